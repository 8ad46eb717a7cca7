#pragma once
// The systems a benchmark runs the game on: an engine on a manual clock, then (from `start`)
// physics, a renderer (offscreen when asked and the machine has one, else headless), silent
// audio with the game's clips and the interface; `stop` takes them down in the reverse order.
// Install the preferences before `start` and take them away after `stop`.
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/GameClips.h"

struct GameSystems {
    std::unique_ptr<tw::Engine> engine = std::make_unique<tw::Engine>(std::make_unique<tw::ManualClock>());
    std::unique_ptr<tw::PhysicsSystem> physics;
    std::unique_ptr<tw::RenderSystem> render;
    std::unique_ptr<tw::AudioSystem> audio;
    std::unique_ptr<tw::ui::UiSystem> ui;

    GameSystems() = default;
    GameSystems(const GameSystems&) = delete;
    GameSystems& operator=(const GameSystems&) = delete;
    ~GameSystems() { stop(); }

    void start(bool offscreen = false) {
        physics = std::make_unique<tw::PhysicsSystem>(*engine);
        if (offscreen) render = tw::RenderSystem::createOffscreen(*engine, 1280, 720);
        if (!render) render = tw::RenderSystem::createHeadless(*engine, 1280, 720);
        tw::AudioSystemOptions audioOptions;
        audioOptions.device.output = tw::AudioOutput::Silent;
        audioOptions.makeClips = tide::synthesiseGameClips;
        audio = std::make_unique<tw::AudioSystem>(*engine, audioOptions);
        ui = std::make_unique<tw::ui::UiSystem>(*engine, nullptr, render.get());
    }
    void stop() {
        if (!engine) return;
        engine->quit();
        ui.reset();
        audio.reset();
        render.reset();
        physics.reset();
        engine.reset();
    }
};
