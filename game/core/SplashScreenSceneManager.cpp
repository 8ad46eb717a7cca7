/*
 * Runs two timed sequences side by side: one marks the minimum wait as over, the other loads the
 * game scene with activation held back and polls its progress. While progress is past the
 * threshold, each frame starts an activation attempt, which reads the shared waitOver flag, plays
 * the fade-out and only then releases the scene. The locked flag keeps a second load from starting
 * while one runs.
 */
#include "game/core/SplashScreenSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/LevelLoader.h"

namespace tide {
namespace {
constexpr float kLoadDelay = 0.3f;        // s before the load starts
constexpr float kActivationProgress = 0.85f;
constexpr float kFadeOutSeconds = 0.6f;
constexpr float kRetrySeconds = 0.5f;
}  // namespace

void SplashScreenSceneManager::start() {
    startSequence(c_Wait());
    startSequence(c_Load());
}

tw::Sequence SplashScreenSceneManager::c_Wait() {
    co_await tw::waitSeconds(minWaitTime);
    waitOver = true;
}

tw::Sequence SplashScreenSceneManager::c_Load() {
    co_await tw::waitSeconds(kLoadDelay);
    if (locked) co_return;
    locked = true;
    asyncOperation = engine().loadSceneAsync(SceneNames::game);
    asyncOperation->allowSceneActivation = false;
    for (;;) {
        if (asyncOperation->isDone()) {
            locked = false;
            co_return;
        }
        progress = asyncOperation->progress();
        percentageLoaded = progress;
        // Every such frame starts an attempt; the first that finds the wait over activates.
        if (progress > kActivationProgress) startSequence(activationAttempt());
        co_await tw::nextFrame();
    }
}

tw::Sequence SplashScreenSceneManager::activationAttempt() {
    if (waitOver) {
        if (auto* tweens = tw::TweenSystem::of(engine())) tweens->play("out");
        co_await tw::waitSeconds(kFadeOutSeconds);
        // Lifts the hold set in c_Load; attempts begun in later frames just set the same flag
        // again.
        if (asyncOperation) asyncOperation->allowSceneActivation = true;
    } else {
        co_await tw::waitSeconds(kRetrySeconds);
    }
}

}  // namespace tide
