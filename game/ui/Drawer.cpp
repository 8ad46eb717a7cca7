#include "game/ui/Drawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiTweens.h"

namespace tide {
namespace {
constexpr float kClosedMargin = 100.0f;      // canvas units beyond the panel's width
constexpr float kInstantSeconds = 0.001f;
constexpr float kCloseSpeedUp = 1.5f;        // closing is this much quicker than opening
}  // namespace

void Drawer::awake() {
    if (!sliderRoot) tw::Log::warning("Drawer has no panel to slide", this);
    Close(true);
}

float Drawer::closedX() const { return sliderRoot ? -kClosedMargin - sliderRoot->width() : -kClosedMargin; }

void Drawer::killTweens() {
    // The opposite move may still be running: it would fight this one, and a close's fade would
    // put the background away under an open drawer.
    slide_.kill();
    fade_.kill();
}

void Drawer::Open() {
    killTweens();
    if (tw::GameObject* bg = background.get()) bg->setActive(true);
    if (tw::ui::RectTransform* panel = sliderRoot.get())
        slide_ = uitween::moveAnchoredX(*panel, 0.0f, slideTime).ease(tw::Ease::QuadOut);
    if (backgroundAlpha != 0.0f)
        if (tw::ui::Image* image = bgImage.get()) fade_ = uitween::fadeAlpha(*image, backgroundAlpha, slideTime);
    opened = true;
}

void Drawer::Close(bool instant) {
    killTweens();
    const float seconds = instant ? kInstantSeconds : slideTime / kCloseSpeedUp;
    if (tw::ui::RectTransform* panel = sliderRoot.get())
        slide_ = uitween::moveAnchoredX(*panel, closedX(), seconds).ease(tw::Ease::QuadIn);
    if (tw::ui::Image* image = bgImage.get()) {
        tw::Ref<tw::GameObject> bg = background;
        fade_ = uitween::fadeAlpha(*image, 0.0f, seconds).onComplete([bg] {
            if (tw::GameObject* object = bg.get()) object->setActive(false);
        });
    } else if (tw::GameObject* bg = background.get()) {
        bg->setActive(false);  // nothing to fade out first
    }
    opened = false;
}

void Drawer::ToggleSlide() {
    const bool wasOpen = opened;
    opened = !opened;
    if (wasOpen)
        Close(false);
    else
        Open();
}

}  // namespace tide
