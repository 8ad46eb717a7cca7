/*
 * Plays the part of a rewarded video service with timers, reporting each step to an optional
 * listener. initialize() starts a timed start-up, show() begins a video or leaves a request
 * waiting until start-up ends, and play() runs the video's time. A video that began ends through
 * end(), whether it finished, broke off, was skipped or was cut short by onDisable(). The flags
 * are changed before the listener is told, so it may call back into the service.
 */
#include "engine/services/RewardedVideoService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/VideoScreen.h"

namespace tw {
namespace {

// A real service offers the placements set up for the game; the stand-in knows one.
constexpr const char* kKnownPlacement = "rewardedVideo";

}  // namespace

// Needs a current engine. The holder outlives scene changes, so later calls find the same service
// instead of making another.
RewardedVideoService& RewardedVideoService::get() {
    Engine* engine = Engine::current();
    if (auto* service = engine->findObjectOfType<RewardedVideoService>()) return *service;
    GameObject& holder = engine->createObject("Rewarded video service");
    engine->dontDestroyOnLoad(holder);
    auto& service = holder.addComponent<RewardedVideoService>();
    VideoScreen::create(*engine, service);
    return service;
}

void RewardedVideoService::initialize(std::string gameId, bool testMode) {
    // Repeated calls are harmless. After a failed start-up both flags are false, so a new call
    // tries again.
    if (initialized_ || initializing_) return;
    if (gameId.empty()) {
        if (listener_) listener_->onVideoError("initialisation failed: no game id is set");
        return;
    }
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    initializing_ = true;
    startSequence(initialise());
}

Sequence RewardedVideoService::initialise() {
    // The settings are read after the wait, so a change to `unreachable` during start-up still
    // counts.
    co_await waitRealSeconds(settings.initSeconds);
    initializing_ = false;
    if (settings.unreachable) {
        // Not initialised: the next show asks for a new initialisation.
        if (waitingToShow_) {
            waitingToShow_ = false;
            fail(placement_, "initialisation failed: the service cannot be reached");
        } else if (listener_) {
            listener_->onVideoError("initialisation failed: the service cannot be reached");
        }
        co_return;
    }
    initialized_ = true;
    // Ready is told before a waiting video starts. If the listener calls show() from here with
    // none waiting, that video begins at once and the check below finds nothing to start twice.
    if (listener_) listener_->onVideoReady(kKnownPlacement);
    if (waitingToShow_) {
        waitingToShow_ = false;
        begin();
    }
}

void RewardedVideoService::show(std::string_view placementId) {
    if (showing_ || waitingToShow_) {
        // Only an error and no onVideoFinished, which would read as the end of the video already
        // under way.
        if (listener_) listener_->onVideoError("a video is already showing");
        return;
    }
    if (!initialized_ && !initializing_) {
        fail(std::string(placementId), "show called before the service was initialised");
        return;
    }
    placement_ = placementId;
    if (placement_ != kKnownPlacement) {
        fail(placement_, "unknown placement " + placement_);
        return;
    }
    if (initializing_) {
        waitingToShow_ = true;  // shown the moment the service is ready
        return;
    }
    begin();
}

void RewardedVideoService::begin() {
    showing_ = true;
    startedAt_ = engine().time().time;
    if (listener_) listener_->onVideoStarted(placement_);
    playback_ = startSequence(play());
}

void RewardedVideoService::fail(const std::string& placementId, const std::string& message) {
    // Reported as an error, then as a failed video, as a video that broke off is.
    if (!listener_) return;
    listener_->onVideoError(message);
    listener_->onVideoFinished(placementId, ShowResult::Failed);
}

Sequence RewardedVideoService::play() {
    const bool breaksOff = settings.forceFailure || failNext_;
    // Used up by this one video, while forceFailure holds for each.
    failNext_ = false;
    if (breaksOff) {
        // A broken stream: it stops a little way in.
        co_await waitSeconds(std::min(2.0f, settings.videoSeconds * 0.25f));
        playback_ = {};
        if (listener_) listener_->onVideoError("the video stream broke off");
        end(ShowResult::Failed);
        co_return;
    }
    co_await waitSeconds(settings.videoSeconds);
    // Cleared before end(), because the listener may start the next video from there and its new
    // handle must not be wiped.
    playback_ = {};
    end(ShowResult::Finished);
}

void RewardedVideoService::skip() {
    if (!showing_ || !canSkip()) return;
    if (playback_) stopSequence(playback_);
    playback_ = {};
    end(ShowResult::Skipped);
}

void RewardedVideoService::end(ShowResult result) {
    showing_ = false;
    // A copy, since a show() called by the listener overwrites placement_ while this result is
    // still being reported.
    std::string placement = placement_;
    if (listener_) listener_->onVideoFinished(placement, result);
}

float RewardedVideoService::secondsLeft() const {
    if (!showing_) return 0.0f;
    // With a 30 second video started at 100, time 112.5 gives 17.5; past the end it stays at 0.
    return std::max(0.0f, settings.videoSeconds - static_cast<float>(engine().time().time - startedAt_));
}

bool RewardedVideoService::canSkip() const {
    // The small margin lets a video count as skippable when rounding leaves the elapsed time a
    // hair short of the limit.
    return showing_ && engine().time().time - startedAt_ + 1e-6 >= settings.skipAfterSeconds;
}

void RewardedVideoService::onDisable() {
    // Sequences stop with the object; a video cut off this way counts as failed.
    initializing_ = false;
    // Waiting and showing are never both set, so at most one failure is reported here.
    // initialized_ is kept, so a service that was ready needs no new start-up.
    if (waitingToShow_) {
        waitingToShow_ = false;
        fail(placement_, "the service stopped before the video could show");
    }
    if (showing_) end(ShowResult::Failed);
}

}  // namespace tw
