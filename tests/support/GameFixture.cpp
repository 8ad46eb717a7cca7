#include "support/GameFixture.h"

#include "game/audio/GameClips.h"
#include "game/content/GameScene.h"
#include "game/core/LevelLoader.h"
#include "game/core/PreferenceKeys.h"

namespace twtest {

void GameFixture::startGame() {
    tide::registerGameScenes(*engine);
    engine->loadSceneNow(tide::SceneNames::game);
    engine->step(1.0 / 60.0);
}

void GameFixture::restartEngine() {
    engine->quit();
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
    audio.reset();
    tw::AudioSystemOptions options;
    options.device.output = tw::AudioOutput::Silent;
    options.makeClips = tide::synthesiseGameClips;
    audio = std::make_unique<tw::AudioSystem>(*engine, options);
}

void GameFixture::storeSave(const std::string& json) { store.setString(tide::PreferenceKeys::saveRecordV1, json); }

}  // namespace twtest
