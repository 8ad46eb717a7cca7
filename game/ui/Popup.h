#pragma once
// Base of the game's popups: a full-screen panel that fades in and out through its canvas group
// and takes the pointer only while shown. Derived popups extend the show and hide operations and
// check their own references in DoAssert. Created, it covers its parent and hides at once.
// Back (Escape, the gamepad's east button) closes a popup that is up, and nothing under it.
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/BackPress.h"

namespace tw::ui {
class CanvasGroup;
}

namespace tide {

class Popup : public tw::Component {
public:
    static constexpr float kFadeSeconds = 0.7f;

    /// The group it fades; the one on its own object unless set.
    tw::Ref<tw::ui::CanvasGroup> canvasGroup;

    Popup();
    ~Popup() override;
    void awake() override;
    /// Frame by frame, as the main menu above it reads its back press.
    void lateUpdate() override;

    /// Fades in; takes the pointer at once.
    virtual void DoShow();
    /// Fades out; lets the pointer through at once.
    virtual void DoHide();
    virtual void DoHideInstant();
    virtual void DoAssert() {}
    bool isShown() const { return shown_; }
    /// Whether a popup of `engine` is up or closed on the back press seen now.
    static bool takesBack(const tw::Engine& engine);

private:
    tw::ui::CanvasGroup* group();
    void setTakesPointer(bool on);

    tw::TweenHandle fade_;
    bool shown_ = false;
    BackPress closedByBack_;
};

}  // namespace tide
