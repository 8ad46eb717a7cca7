#pragma once
// A side drawer that slides in from the left over a dimmed background and slides back out of
// sight. The background is shown while the drawer is open and put away once its fade-out ends.
// Created, it closes at once. The shop's upgrade and customisation menus use it.
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace tw {
class GameObject;
}
namespace tw::ui {
class Image;
class RectTransform;
}  // namespace tw::ui

namespace tide {

class Drawer : public tw::Component {
public:
    tw::Ref<tw::ui::RectTransform> sliderRoot;  // the sliding panel
    tw::Ref<tw::GameObject> background;         // full-screen, shown while open
    tw::Ref<tw::ui::Image> bgImage;             // the background's image, faded
    float backgroundAlpha = 0.2f;
    float slideTime = 0.7f;  // s to open; closing takes two thirds of it
    bool opened = false;

    void awake() override;

    void Open();
    /// Slides out of sight, in a moment when `instant`.
    void Close(bool instant);
    void ToggleSlide();

    /// The anchored x the panel rests at when closed: its width and a margin left of the edge.
    float closedX() const;

private:
    void killTweens();

    tw::TweenHandle slide_;
    tw::TweenHandle fade_;
};

}  // namespace tide
