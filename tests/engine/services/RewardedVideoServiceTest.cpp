// The rewarded-video service as its listener hears it: initialisation, a show asked for before
// the service is ready, and the failures it reports.
#include "engine/services/RewardedVideoService.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace {

// Every notice the service gives, in order, as short text.
struct Listener : tw::RewardedVideoListener {
    std::vector<std::string> notices;
    void onVideoReady(const std::string& p) override { notices.push_back("ready " + p); }
    void onVideoError(const std::string& m) override { notices.push_back("error " + m); }
    void onVideoStarted(const std::string& p) override { notices.push_back("started " + p); }
    // The result is recorded as its enum number, so the expected texts depend on the enum's
    // values: 0 appears when a show fails, 2 when a video plays to its end.
    void onVideoFinished(const std::string& p, tw::ShowResult r) override {
        notices.push_back("finished " + p + " " + std::to_string(static_cast<int>(r)));
    }
};

using Notices = std::vector<std::string>;

class RewardedVideoServiceTest : public testing::Test {
protected:
    void SetUp() override { service.setListener(&listener); }
    // Declared ahead of the service reference, so the engine already exists when get() is called.
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    tw::RewardedVideoService& service = tw::RewardedVideoService::get();
    Listener listener;
};

// No engine step runs here, so these notices must arrive during the calls themselves. The refused
// show gives an error and also a finished notice, so a caller waiting for the end is not left
// hanging.
TEST_F(RewardedVideoServiceTest, AMissingGameIdIsAnErrorNotAVideo) {
    service.initialize("", true);
    service.show("rewardedVideo");
    EXPECT_EQ(listener.notices, (Notices{"error initialisation failed: no game id is set",
                                         "error show called before the service was initialised",
                                         "finished rewardedVideo 0"}));
}

// The early show is held without any notice, then starts by itself right after the ready notice,
// with no second call to show.
TEST_F(RewardedVideoServiceTest, AShowAskedForWhileInitialisingPlaysOnceReady) {
    service.initialize("1234567", true);
    service.show("rewardedVideo");
    EXPECT_TRUE(listener.notices.empty());
    // Runs one 0.05 s step past the delay, so rounding in the summed steps cannot leave it just
    // short.
    engine->run(service.settings.initSeconds + 0.05, 0.05);
    EXPECT_EQ(listener.notices, (Notices{"ready rewardedVideo", "started rewardedVideo"}));
    EXPECT_TRUE(service.isShowing());
    engine->run(service.settings.videoSeconds + 0.05, 0.05);
    EXPECT_EQ(listener.notices.back(), "finished rewardedVideo 2");
}

// The held show ends with result 0 and no started notice when initialisation fails. The service
// then stays uninitialised, which leaves it open to a second initialize call; that one succeeds
// once the setting is switched back.
TEST_F(RewardedVideoServiceTest, AnUnreachableServiceFailsTheWaitingShowAndCanBeInitialisedAgain) {
    service.settings.unreachable = true;
    service.initialize("1234567", true);
    service.show("rewardedVideo");
    engine->run(service.settings.initSeconds + 0.05, 0.05);
    EXPECT_EQ(listener.notices, (Notices{"error initialisation failed: the service cannot be reached",
                                         "finished rewardedVideo 0"}));
    EXPECT_FALSE(service.isInitialized());
    service.settings.unreachable = false;
    service.initialize("1234567", true);
    engine->run(service.settings.initSeconds + 0.05, 0.05);
    EXPECT_TRUE(service.isInitialized());
}

}  // namespace
