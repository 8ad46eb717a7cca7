#pragma once
// Base of the game's popups: a full-screen panel that fades in and out through its canvas group
// and takes the pointer only while shown. Derived popups extend the show and hide operations and
// check their own references in DoAssert. Created, it covers its parent and hides at once.
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace tw::ui {
class CanvasGroup;
}

namespace tide {

class Popup : public tw::Component {
public:
    static constexpr float kFadeSeconds = 0.7f;

    /// The group it fades; the one on its own object unless set.
    tw::Ref<tw::ui::CanvasGroup> canvasGroup;

    void awake() override;

    /// Fades in; takes the pointer at once.
    virtual void DoShow();
    /// Fades out; lets the pointer through at once.
    virtual void DoHide();
    virtual void DoHideInstant();
    virtual void DoAssert() {}

private:
    tw::ui::CanvasGroup* group();
    void setTakesPointer(bool on);

    tw::TweenHandle fade_;
};

}  // namespace tide
