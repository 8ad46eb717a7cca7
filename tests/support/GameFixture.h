#pragma once
// A headless game on a manual clock with an in-memory preference store: the real game scene,
// or an empty scene with the managers only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "support/TestEngine.h"

namespace twtest {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tw::Preferences::install(&store);
        addSystems();
    }
    void TearDown() override {
        engine->quit();  // components leave before the systems they use
        driver.reset();
        ui.reset();
        input.reset();
        render.reset();
        audio.reset();
        physics.reset();
        engine.reset();
        tw::Preferences::install(nullptr);
    }
    /// Builds and activates the real game scene (managers, ports, ships); one frame runs.
    void startGame();
    /// Stores a save record text before the game starts.
    void storeSave(const std::string& json);
    /// A new run: a fresh engine (with its silent sound) on the same store.
    void restartEngine();
    /// The engine's systems a game needs headless: physics and a silent sound device.
    void addSystems();
    /// A silent sound device with the built-in clips, for the engine in `engine`.
    void addSilentAudio();
    /// What the player's input goes through, headless at 1280x720: input devices, the
    /// interface's pointer routing and a scripted driver that finds the game's on-screen controls
    /// and world objects by name. Call before startGame.
    void addPlayerInput();

    /// Whether a save that does not say runs the tutorial (else it counts as finished).
    bool playTutorial = false;
    tw::MemoryPreferenceStore store;
    tw::CapturingLogSink log;
    std::unique_ptr<tw::Engine> engine = makeTestEngine();
    std::unique_ptr<tw::AudioSystem> audio;
    std::unique_ptr<tw::PhysicsSystem> physics;
    std::unique_ptr<tw::RenderSystem> render;
    std::unique_ptr<tw::InputSystem> input;
    std::unique_ptr<tw::ui::UiSystem> ui;
    std::unique_ptr<tw::ScriptedInputDriver> driver;
};

}  // namespace twtest
