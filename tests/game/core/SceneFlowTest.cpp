/*
 * Drives the splash scene frame by frame until the game scene replaces it, and opens and closes
 * canvases through their manager. The splash tests compare the game time of the switch with the
 * minimum wait, the loading progress and the fade-out, allowing a few frames of slack.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/CanvasManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/SplashScreenSceneManager.h"
#include "support/TestEngine.h"

using namespace tide;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The splash scene plus a game scene that takes `buildFrames` frames to build; returns the game
// time at which the game scene became active.
double runSplash(int buildFrames, float minWaitTime = 3.0f) {
    auto engine = twtest::makeTestEngine();
    // All steps but the last are empty, so the marker appears only when the build is complete.
    // buildFrames must be at least 1: zero would turn into a huge size here.
    std::vector<tw::Engine::SceneBuilder> steps(static_cast<size_t>(buildFrames - 1));
    steps.push_back([](tw::Engine& e, tw::Scene&) { e.createObject("game marker"); });
    engine->registerSceneSteps(SceneNames::game, std::move(steps));
    engine->registerScene(SceneNames::splash, [minWaitTime](tw::Engine& e, tw::Scene&) {
        e.createObject("splash").addComponent<SplashScreenSceneManager>().minWaitTime = minWaitTime;
    });
    engine->loadSceneNow(SceneNames::splash);
    // Gives up after 1200 frames, 20 s of game time. The -1 returned then lies below each lower
    // bound in the tests, so they fail.
    for (int i = 0; i < 60 * 20; ++i) {
        engine->step(kFrame);
        if (engine->find("game marker")) {
            EXPECT_EQ(engine->find("splash"), nullptr);  // the game scene replaced the splash
            return engine->time().time;
        }
    }
    return -1.0;
}

TEST(SplashTest, AFastLoadWaitsForTheMinimumTimeThenTheFadeOut) {
    double activated = runSplash(1);
    EXPECT_GE(activated, 3.0 + 0.6);
    // The 3 s wait and 0.6 s fade give 3.6 s, and four frames more allow up to about 3.67 s.
    EXPECT_LE(activated, 3.0 + 0.6 + 4 * kFrame);
}

TEST(SplashTest, ASlowLoadActivatesAFadeOutAfterPassingTheThreshold) {
    // 300 steps: progress passes 0.85 after about 0.3 + 284 frames, well past the minimum time.
    double activated = runSplash(300);
    // 284 frames take about 4.73 s, so the threshold falls near 5.03 s and the switch is expected
    // between about 5.60 and 5.70 s.
    double pastThreshold = 0.3 + 284 * kFrame;
    EXPECT_GE(activated, pastThreshold + 0.6 - 2 * kFrame);
    EXPECT_LE(activated, pastThreshold + 0.6 + 4 * kFrame);
}

TEST(CanvasManagerTest, CanvasesOpenAndCloseByIdentifierAndByName) {
    auto engine = twtest::makeTestEngine();
    tw::CapturingLogSink log;
    auto& manager = engine->createObject("canvases").addComponent<CanvasManager>();
    tw::GameObject* canvases[5];
    const char* names[5] = {"global", "shop", "menu", "port", "score"};
    for (int i = 0; i < 5; ++i) {
        canvases[i] = &engine->createObject(names[i]);
        // All start closed, so a canvas found open was opened by the manager.
        canvases[i]->setActive(false);
    }
    manager.globalCanvas = canvases[0];
    manager.shopCanvas = canvases[1];
    manager.mainMenuCanvas = canvases[2];
    manager.portControlCanvas = canvases[3];
    manager.scoreCanvas = canvases[4];
    engine->step(kFrame);
    EXPECT_TRUE(canvases[0]->activeSelf());  // opened by the manager's first frame
    manager.DoOpenCanvas("PORTCONTROL");
    manager.DoOpenCanvas(CanvasManager::CANVAS::PORTCONTROL);  // already open: no change
    EXPECT_TRUE(canvases[3]->activeSelf());
    manager.DoCloseCanvas(CanvasManager::CANVAS::SHOP);  // already closed
    EXPECT_FALSE(canvases[1]->activeSelf());
    manager.DoCloseCanvas(CanvasManager::CANVAS::GLOBAL);
    EXPECT_FALSE(canvases[0]->activeSelf());
    // Neither a number outside the enumeration nor an unknown name may open anything; the loop at
    // the end checks the canvases not used above.
    manager.DoOpenCanvas(static_cast<CanvasManager::CANVAS>(9));
    manager.DoOpenCanvas("HARBOUR");
    EXPECT_TRUE(log.contains(tw::LogLevel::Log, "Could not find requested canvas. from HARBOUR"));
    for (int i : {1, 2, 4}) EXPECT_FALSE(canvases[i]->activeSelf());
}

}  // namespace
