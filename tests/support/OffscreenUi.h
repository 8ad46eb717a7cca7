#pragma once
// An offscreen picture with the interface drawn over it, for tests that look at a screen: a
// 1280×720 GL context, the interface system, a sea-blue camera and a canvas to build on. Without
// a GL context on the machine `render` is none and the test skips. It quits the engine before
// the interface and the renderer go.
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace twtest {

struct OffscreenUi {
    explicit OffscreenUi(tw::Engine& engine) : engine(engine) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        render = tw::RenderSystem::createOffscreen(engine, 1280, 720);
        if (!render) return;
        ui = std::make_unique<tw::ui::UiSystem>(engine, nullptr, render.get());
        engine.createObject("Camera").addComponent<tw::Camera>().backgroundColor = tw::hexColor(0x2a6f97);
        canvas = &engine.createObject("Canvas").addComponent<tw::ui::Canvas>();
    }
    ~OffscreenUi() {
        if (!render) return;
        engine.quit();
        ui.reset();  // before the render system it draws with
    }
    OffscreenUi(const OffscreenUi&) = delete;
    OffscreenUi& operator=(const OffscreenUi&) = delete;

    tw::Engine& engine;
    std::unique_ptr<tw::RenderSystem> render;
    std::unique_ptr<tw::ui::UiSystem> ui;
    tw::ui::Canvas* canvas = nullptr;
};

}  // namespace twtest
