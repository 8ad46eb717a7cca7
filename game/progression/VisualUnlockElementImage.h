#pragma once
// One level card of the unlock list: the picture of the level's element, the level number and
// the cover shown over it while the port has not reached that level.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace tw {
class Texture;
}
namespace tw::ui {
class Image;
class Text;
}  // namespace tw::ui

namespace tide {

class VisualUnlockElementImage : public tw::Component {
public:
    tw::Ref<tw::ui::Image> myImage;
    tw::Ref<tw::ui::Text> levelText;
    /// What the level unlocks, in words.
    tw::Ref<tw::ui::Text> titleText;
    tw::Ref<tw::GameObject> lockedCover;

    /// Shows `sprite` (none: an empty card) and the level as digits.
    void SetInfo(std::shared_ptr<tw::Texture> sprite, int correspondingLevel);
    /// Shows or hides the cover (a card without one shows its picture either way).
    void SetLocked(bool locked);
    void SetTitle(const std::string& title);
};

}  // namespace tide
