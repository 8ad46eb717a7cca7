/*
 * Builds, starts and restarts the headless game that tests play. The engine comes first, then the
 * systems attached to it, then the scene; the preference store outlives a restart, which is how a
 * save reaches the next run.
 */
#include "support/GameFixture.h"

#include "game/audio/GameClips.h"
#include "game/content/GameScene.h"
#include "game/core/LevelLoader.h"
#include "game/core/PreferenceKeys.h"
#include "game/input/InterfaceLocator.h"
#include "game/input/WorldLocator.h"

#include <nlohmann/json.hpp>

namespace twtest {

void GameFixture::startGame() {
    // Tests that are not about the tutorial play as a player who has finished it: its steps move
    // the ship and take the camera. A save that says either way is kept as it is.
    if (!playTutorial) {
        nlohmann::json save = nlohmann::json::object();
        const std::string stored = store.getString(tide::PreferenceKeys::saveRecordV1);
        // With exceptions off, unreadable text parses to a discarded value; is_object() then fails
        // and the stored text stays as it was.
        if (!stored.empty()) save = nlohmann::json::parse(stored, nullptr, false);
        if (save.is_object() && !save.contains("hasFinishedTutorial")) {
            save["hasFinishedTutorial"] = true;
            storeSave(save.dump());
        }
    }
    tide::registerGameScenes(*engine);
    engine->loadSceneNow(tide::SceneNames::game);
    engine->step(1.0 / 60.0);
}

void GameFixture::restartEngine() {
    // The engine quits while its systems still exist, then users go before what they use: the
    // driver and interface before input and render. Input stays empty until addPlayerInput is
    // called again.
    engine->quit();
    driver.reset();
    ui.reset();
    input.reset();
    render.reset();
    audio.reset();
    physics.reset();
    engine = makeTestEngine();
    addSystems();
}

void GameFixture::addSystems() {
    physics = std::make_unique<tw::PhysicsSystem>(*engine);
    addSilentAudio();
}

void GameFixture::addSilentAudio() {
    // Assignment alone would destroy the old system only after the new one was built.
    audio.reset();
    tw::AudioSystemOptions options;
    options.device.output = tw::AudioOutput::Silent;
    options.makeClips = tide::synthesiseGameClips;
    audio = std::make_unique<tw::AudioSystem>(*engine, options);
}

void GameFixture::addPlayerInput() {
    render = tw::RenderSystem::createHeadless(*engine, 1280, 720);
    input = std::make_unique<tw::InputSystem>(*engine);
    // The interface takes pointers to the input and render systems, so both must exist first.
    ui = std::make_unique<tw::ui::UiSystem>(*engine, &input->pointers(), render.get());
    driver = std::make_unique<tw::ScriptedInputDriver>(*input, tide::interfaceLocator(*engine));
    driver->setWorldLocator(tide::worldLocator(*engine));
}

void GameFixture::storeSave(const std::string& json) { store.setString(tide::PreferenceKeys::saveRecordV1, json); }

}  // namespace twtest
