/*
 * Builds the video screen once and then keeps it in step with the service by polling. create makes
 * the canvas and its widgets, ties the skip button to the service and leaves the panel switched
 * off. From then on update asks the service whether a video is showing, switches the panel to
 * match and refreshes the countdown, ring and skip button. The service is never told about the
 * screen; the only call back into it is the button's skip.
 */
#include "engine/services/VideoScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/RewardedVideoService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace tw {
namespace {

// Both anchors sit at the parent's middle, so the offset is measured from there. The ring and the
// countdown share {0, 60}, which puts the number inside the ring.
ui::RectTransform& centred(Engine& engine, const char* name, ui::RectTransform& parent, glm::vec2 offset,
                           glm::vec2 size) {
    ui::RectTransform& r = ui::RectTransform::create(engine, name, &parent);
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setAnchoredPosition(offset);
    r.setSizeDelta(size);
    return r;
}

ui::Text& text(Engine& engine, ui::RectTransform& parent, const char* content, float size) {
    ui::RectTransform& r = ui::RectTransform::create(engine, "Label", &parent);
    r.stretchToParent();
    auto& t = r.gameObject().addComponent<ui::Text>();
    t.style.fontSize = size;
    t.style.alignment = ui::TextAnchor::MiddleCenter;
    t.setText(content);
    return t;
}

}  // namespace

VideoScreen& VideoScreen::create(Engine& engine, RewardedVideoService& service) {
    GameObject& holder = engine.createObject("Video screen");
    engine.dontDestroyOnLoad(holder);
    auto& canvas = holder.addComponent<ui::Canvas>();
    canvas.sortOrder = 1000;  // over every game canvas
    auto& screen = holder.addComponent<VideoScreen>();
    screen.service_ = &service;

    ui::RectTransform& root = ui::RectTransform::of(holder);
    ui::RectTransform& panel = ui::RectTransform::create(engine, "VideoPanel", &root);
    panel.stretchToParent();
    panel.gameObject().addComponent<ui::Image>().color = hexColor(0x05080c, 0.96f);
    screen.panel_ = &panel.gameObject();

    ui::RectTransform& picture = centred(engine, "Picture", panel, {0, 60}, {220, 220});
    auto& disc = picture.gameObject().addComponent<ui::Image>();
    disc.sprite = ui::Sprites::ring();
    disc.color = hexColor(0xf0b429);
    disc.type = ui::Image::Type::Filled;
    disc.fillMethod = ui::Image::FillMethod::Radial360;
    screen.progress_ = &disc;
    screen.picture_ = &picture.gameObject();

    ui::RectTransform& title = centred(engine, "Title", panel, {0, 260}, {1400, 90});
    text(engine, title, "Rewarded video", 64.0f);
    ui::RectTransform& count = centred(engine, "Countdown", panel, {0, 60}, {220, 120});
    screen.countdown_ = &text(engine, count, "15", 72.0f);
    ui::RectTransform& note = centred(engine, "Note", panel, {0, -140}, {1400, 60});
    text(engine, note, "Your reward arrives when the video ends", 36.0f).color = hexColor(0xb8c4cf);

    ui::RectTransform& skip = ui::RectTransform::create(engine, "SkipVideoButton", &panel);
    skip.setAnchors({1, 1}, {1, 1});
    skip.setAnchoredPosition({-170, -100});
    skip.setSizeDelta({240, 100});
    auto& skipImage = skip.gameObject().addComponent<ui::Image>();
    skipImage.sprite = ui::Sprites::roundedRect();
    skipImage.color = hexColor(0x2a3b4a);
    auto& skipButton = skip.gameObject().addComponent<ui::Button>();
    // The handler keeps a reference to the service, so the service must live as long as the button
    // can be pressed.
    skipButton.onClick.addListener(Handler<>::keyed(&screen, 0, [&service] { service.skip(); }));
    text(engine, skip, "Skip", 44.0f);
    screen.skipButton_ = &skip.gameObject();

    // Only the panel is switched, not the holder that carries this component, whose update must go
    // on running to bring the panel back.
    panel.gameObject().setActive(false);
    return screen;
}

void VideoScreen::update() {
    // A service that is gone counts as not showing, so the panel closes.
    RewardedVideoService* service = service_.get();
    bool showing = service && service->isShowing();
    if (panel_ && panel_->activeSelf() != showing) panel_->setActive(showing);
    if (!showing) return;
    float left = service->secondsLeft();
    // Rounded up, so 14.2 s left reads 15 and 0 appears only when no time is left.
    if (countdown_) countdown_->setText(std::to_string(static_cast<int>(std::ceil(left))));
    // The ring fills as time runs out: with 6 s left of 15 it is at 1 - 6/15 = 0.6. The lower
    // bound avoids dividing by zero for a video of no length.
    if (progress_) progress_->fillAmount = 1.0f - left / std::max(0.01f, service->settings.videoSeconds);
    if (skipButton_ && skipButton_->activeSelf() != service->canSkip()) skipButton_->setActive(service->canSkip());
}

}  // namespace tw
