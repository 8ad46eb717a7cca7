#pragma once
// One level card of the unlock list: the picture of the level's element and the level number.
#include <memory>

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

    /// Shows `sprite` (none: an empty card) and the level as digits.
    void SetInfo(std::shared_ptr<tw::Texture> sprite, int correspondingLevel);
};

}  // namespace tide
