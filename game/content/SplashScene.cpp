#include "game/content/SplashScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingBar.h"
#include "game/core/SplashScreenSceneManager.h"
#include "game/ui/UiTweens.h"

namespace tide {
namespace {

using tw::ui::RectTransform;

RectTransform& centred(tw::Engine& engine, const char* name, RectTransform& parent, glm::vec2 offset, glm::vec2 size) {
    RectTransform& r = RectTransform::create(engine, name, &parent);
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setAnchoredPosition(offset);
    r.setSizeDelta(size);
    return r;
}

tw::ui::Text& text(tw::Engine& engine, RectTransform& parent, const char* name, const char* content,
                   glm::vec2 offset, float size, tw::Color color) {
    RectTransform& r = centred(engine, name, parent, offset, {1600, size * 1.6f});
    auto& t = r.gameObject().addComponent<tw::ui::Text>();
    t.style.fontSize = size;
    t.style.alignment = tw::ui::TextAnchor::MiddleCenter;
    t.color = color;
    t.setText(content);
    return t;
}

}  // namespace

void buildSplashScene(tw::Engine& engine, tw::Scene& /*scene*/) {
    const tw::Color night = tw::hexColor(0x0f2a3d), sand = tw::hexColor(0xf0b429), white = tw::hexColor(0xf4f7fa);

    tw::GameObject& cameraObject = engine.createObject("Splash Camera");
    cameraObject.addComponent<tw::Camera>().backgroundColor = night;

    auto& manager = engine.createObject("Splash").addComponent<SplashScreenSceneManager>();

    tw::GameObject& canvasObject = engine.createObject("SplashCanvas");
    canvasObject.addComponent<tw::ui::Canvas>();
    RectTransform& root = RectTransform::of(canvasObject);
    RectTransform& panel = RectTransform::create(engine, "Panel", &root);
    panel.stretchToParent();
    panel.gameObject().addComponent<tw::ui::Image>().color = night;
    panel.gameObject().addComponent<tw::ui::CanvasGroup>();

    text(engine, panel, "Title", "<b>TIDEWRIGHT</b>", {0, 120}, 150.0f, white);
    text(engine, panel, "Subtitle", "Seven ports. One crane. Beat the clock.", {0, -10}, 44.0f, sand);

    RectTransform& track = centred(engine, "LoadingTrack", panel, {0, -180}, {900, 34});
    auto& trackImage = track.gameObject().addComponent<tw::ui::Image>();
    trackImage.color = tw::hexColor(0xffffff, 0.15f);
    RectTransform& fillRect = RectTransform::create(engine, "LoadingFill", &track);
    fillRect.stretchToParent();
    auto& fill = fillRect.gameObject().addComponent<tw::ui::Image>();
    fill.color = sand;
    fill.type = tw::ui::Image::Type::Filled;
    fill.fillMethod = tw::ui::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    auto& bar = track.gameObject().addComponent<LoadingBar>();
    bar.fill = &fill;
    bar.splash = &manager;

    // The fade-out the manager plays before the game scene takes over.
    auto& fade = panel.gameObject().addComponent<tw::TweenAnimation>();
    fade.channel = uitween::canvasGroupAlphaChannel();
    fade.from = glm::vec4(1.0f);
    fade.to = glm::vec4(0.0f);
    fade.duration = 0.6f;
    fade.tag = "out";
    fade.autoplay = false;
}

}  // namespace tide
