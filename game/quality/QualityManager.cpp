/*
 * Applies a quality level and a frame-rate cap at start, and on a first run measures the real
 * frame rate to correct that level. The measurement is a sequence that opens and closes a counting
 * window, while update adds one per frame inside it. The average then goes through a threshold
 * test that steps the quality and writes the result to the save, where the next start reads it. A
 * quality set for this run takes the place of the saved one and skips the measurement.
 */
#include "game/quality/QualityManager.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/persist/Preferences.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameState.h"
#include "game/core/PreferenceKeys.h"
#include "game/quality/QualityChangeable.h"

namespace tide {
namespace {

// Held outside the manager, so it can be set before one exists; start reads it once, and setting
// it later does not change the level already applied.
std::optional<bool> g_qualityForThisRun;

template <class F>
void forEachChangeable(tw::Engine& engine, F&& f) {
    // Inactive objects too: a page or a model shown later must already have the quality.
    for (auto& object : engine.objects())
        if (object && !object->isDestroyPending())
            for (QualityChangeable* c : object->getComponents<QualityChangeable>()) f(*c);
}

}  // namespace

void setQualityForThisRun(std::optional<bool> high) { g_qualityForThisRun = high; }
std::optional<bool> qualityForThisRun() { return g_qualityForThisRun; }

void QualityManager::start() {
    GameState* state = GameState::instance();
    const SettingSaveValues settings = state ? state->GetSavedData().settings : SettingSaveValues{};
    if (g_qualityForThisRun) {
        SetQualityLevel(*g_qualityForThisRun ? 1 : 0);
    } else {
        SetQualityLevel(settings.waterQuality);
    }
    // The cap comes from the save even when the quality is overridden for this run.
    SetTargetFrameRate(settings.fpsLevel);
    if (g_qualityForThisRun) return;
    tw::PreferenceStore& store = tw::Preferences::store();
    if (store.getInt(PreferenceKeys::sampled, 0) == 0) {
        store.setInt(PreferenceKeys::sampled, 1);
        startSequence(Sample(sampleSeconds));
    }
}

void QualityManager::update() {
    if (isSampling) ++framesPassed;
}

tw::Sequence QualityManager::Sample(double seconds) {
    // Real time: a menu opened during the count stops the game's clock, not the frames.
    co_await tw::waitRealSeconds(settleSeconds);
    // Cleared before the flag goes up, so a second sampling would not begin with the frames of the
    // first.
    framesPassed = 0;
    isSampling = true;
    co_await tw::waitRealSeconds(seconds);
    isSampling = false;
    // Divides by the length asked for, not by a measured time: 96 frames over 3 s give 32.
    const float average = static_cast<float>(framesPassed / seconds);
    tw::Log::log("Quality: measured " + std::to_string(static_cast<int>(std::lround(average))) +
                 " frames per second over " + std::to_string(static_cast<int>(seconds)) + " s");
    CheckIfQualityChangeIsNeeded(average);
}

// There is no test for the level already held: each call reaches the listeners again, so one that
// moves by steps moves another step.
void QualityManager::IncreaseQuality() {
    highQuality_ = true;
    forEachChangeable(engine(), [](QualityChangeable& c) { c.IncreaseQuality(); });
}

void QualityManager::DecreaseQuality() {
    highQuality_ = false;
    forEachChangeable(engine(), [](QualityChangeable& c) { c.DecreaseQuality(); });
}

void QualityManager::SetQualityLevel(int level) {
    if (level == 1) {
        IncreaseQuality();
    } else {
        DecreaseQuality();
    }
}

void QualityManager::SetTargetFrameRate(int level) {
    if (level == 2) {
        SetTargetFrameRate(TargetFrameRate::SCREEN);
    } else if (level == 1) {
        SetTargetFrameRate(TargetFrameRate::SIXTY);
    } else {
        SetTargetFrameRate(TargetFrameRate::THIRTHY);
    }
}

void QualityManager::SetTargetFrameRate(TargetFrameRate rate) {
    tw::RenderSystem* render = engine().findSystem<tw::RenderSystem>();
    switch (rate) {
        case TargetFrameRate::THIRTHY: frameRateCap_ = 30; break;
        case TargetFrameRate::SIXTY: frameRateCap_ = 60; break;
        // Without a render system the screen's rate is unknown, and 60 stands in for it.
        case TargetFrameRate::SCREEN: frameRateCap_ = render ? render->screenRefreshRate() : 60; break;
        default: frameRateCap_ = -1; break;
    }
    applyCap();
}

void QualityManager::applyCap() {
    // Only a window is paced: screenshots and headless runs go as fast as they can.
    tw::RenderSystem* render = engine().findSystem<tw::RenderSystem>();
    if (render && render->window()) render->setTargetFrameRate(frameRateCap_);
}

QualityManager::QualityChangeRequest QualityManager::GetQualityChangeRequest(float frameRate) {
    const float d = frameRate - static_cast<float>(desiredFrameRate);
    // The comparison is strict, so the edges change nothing: 25 and 35 are exactly 5 away and give
    // None, while 24 gives Decrease and 36 gives Increase.
    if (std::abs(d) > static_cast<float>(maxFrameRateDeviation))
        return d < 0 ? QualityChangeRequest::Decrease : QualityChangeRequest::Increase;
    return QualityChangeRequest::None;
}

void QualityManager::CheckIfQualityChangeIsNeeded(float avarageFrameRate) {
    const QualityChangeRequest request = GetQualityChangeRequest(avarageFrameRate);
    if (request == QualityChangeRequest::None) {
        tw::Log::log("Quality: unchanged");
        return;
    }
    const bool up = request == QualityChangeRequest::Increase;
    if (up) {
        IncreaseQuality();
    } else {
        DecreaseQuality();
    }
    tw::Log::log(std::string("Quality: ") + (up ? "raised to high" : "lowered to low"));
    if (GameState* state = GameState::instance()) {
        // Stored in the form SetQualityLevel takes, so the next start brings back the same level.
        state->GetSavedData().settings.waterQuality = up ? 1 : 0;
        state->SaveGame();
    }
}

}  // namespace tide
