#pragma once
// A local stand-in for an advertising service that shows rewarded videos. It behaves like a
// real one from the game's side: it must be initialised with a game id, tells its listener when
// a placement is ready, started and finished (failed, skipped or finished) and reports errors.
// A video asked for while the service is still initialising shows as soon as it is ready (or
// ends failed if the initialisation fails). A shown video runs for its duration of game time;
// the player may skip it once the skip delay has passed; a failure can be forced through the
// settings or from tests. A video screen (VideoScreen) draws it over the game and offers the
// skip button; without one it simply runs out.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace tw {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onVideoReady(const std::string& placementId) = 0;
    virtual void onVideoError(const std::string& message) = 0;
    virtual void onVideoStarted(const std::string& placementId) = 0;
    virtual void onVideoFinished(const std::string& placementId, ShowResult result) = 0;
};

struct RewardedVideoSettings {
    float videoSeconds = 15.0f;     // s of game time a video plays
    float skipAfterSeconds = 5.0f;  // s before the skip button appears
    float initSeconds = 0.5f;       // s from initialise to ready
    bool forceFailure = false;      // every show fails (tests, QA)
    bool unreachable = false;       // initialising fails, as without a network (tests, QA)
};

/// The service, as a component on a persistent object. One video plays at a time.
class RewardedVideoService : public Component {
public:
    RewardedVideoSettings settings;

    /// The service of the current engine, made on first use.
    static RewardedVideoService& get();

    void setListener(RewardedVideoListener* listener) { listener_ = listener; }
    /// Starts initialising; the listener hears ready for each known placement shortly after.
    /// An empty game id or an unreachable service is an error (reported through the listener).
    void initialize(std::string gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    bool isInitializing() const { return initializing_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }

    /// Shows a placement: started now, or once ready while initialising; finished after the
    /// video. Not initialised at all, or already showing, is an error.
    void show(std::string_view placementId);
    bool isShowing() const { return showing_; }
    /// The player pressed skip; ignored until the skip delay has passed.
    void skip();
    /// Seconds of video left and whether skip is offered now (for the video screen).
    float secondsLeft() const;
    bool canSkip() const;
    const std::string& showingPlacement() const { return placement_; }

    /// Tests: the next shown video fails part way.
    void failNextVideo() { failNext_ = true; }

    void onDisable() override;

private:
    Sequence initialise();
    Sequence play();
    void begin();
    void end(ShowResult result);
    void fail(const std::string& placementId, const std::string& message);

    RewardedVideoListener* listener_ = nullptr;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    bool showing_ = false;
    bool failNext_ = false;
    bool waitingToShow_ = false;  // asked for during the initialisation
    std::string placement_;
    double startedAt_ = 0.0;
    SequenceHandle playback_;
};

}  // namespace tw
