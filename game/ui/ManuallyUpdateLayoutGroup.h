#pragma once
// A late layout fix for a row whose content sizes itself after the game has started (a label
// filled in at start): a second after its first frame it re-runs the child's size fitter and
// the row's width pass.
#include "engine/core/Component.h"

namespace tw::ui {
class ContentSizeFitter;
class HorizontalLayoutGroup;
}  // namespace tw::ui

namespace tide {

class ManuallyUpdateLayoutGroup : public tw::Component {
public:
    static constexpr float kDelaySeconds = 1.0f;

    tw::Ref<tw::ui::HorizontalLayoutGroup> myLayoutGroup;
    tw::Ref<tw::ui::ContentSizeFitter> childContentSizeFitter;

    void start() override;
    /// The refresh itself, at once.
    void refresh();
};

}  // namespace tide
