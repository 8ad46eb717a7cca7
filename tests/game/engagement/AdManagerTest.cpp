#include "game/core/GameState.h"
#include "game/engagement/AdManager.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class AdManagerTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startGame();
        ads = AdManager::instance();
        service = &tw::RewardedVideoService::get();
        engine->run(1.0, 0.05);  // initialised and ready
    }
    // A reward handler as the callers write them: unsubscribe first, then grant.
    struct Rewardee {
        AdManager* ads;
        int rewards = 0;
        void request() {
            ads->onShouldReward.add(this, &Rewardee::reward);
            ads->ShowRewardAd();
        }
        void reward() {
            ads->onShouldReward.remove(this, &Rewardee::reward);
            ++rewards;
        }
    };
    AdManager* ads = nullptr;
    tw::RewardedVideoService* service = nullptr;
};

TEST_F(AdManagerTest, FinishedAndSkippedVideosRewardAndResetTheTimer) {
    ASSERT_TRUE(service->isInitialized());
    EXPECT_EQ(service->gameId(), "4817302");  // from the advertising settings, not the code
    Rewardee player{ads};
    GameState::instance()->data().adTimePassed = 99;
    player.request();
    engine->run(service->settings.videoSeconds + 0.5, 0.05);
    EXPECT_EQ(player.rewards, 1);
    EXPECT_EQ(GameState::instance()->data().adTimePassed, 0);
    EXPECT_NE(store.getString("savedData.v1", "").find("\"adTimePassed\":0"), std::string::npos);

    player.request();
    service->skip();  // too early: the skip button is not there yet
    EXPECT_TRUE(service->isShowing());
    engine->run(service->settings.skipAfterSeconds + 0.1, 0.05);
    service->skip();
    EXPECT_FALSE(service->isShowing());
    EXPECT_EQ(player.rewards, 2);  // skipping still rewards
}

TEST_F(AdManagerTest, AFailedVideoGrantsNothingAndItsHandlerWaitsForTheNextOne) {
    Rewardee doubleProfit{ads}, shipReset{ads};
    service->failNextVideo();
    doubleProfit.request();
    engine->run(service->settings.videoSeconds, 0.05);
    EXPECT_EQ(doubleProfit.rewards, 0);
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "The ad did not finish due to an error."));
    shipReset.request();
    engine->run(service->settings.videoSeconds + 0.5, 0.05);
    EXPECT_EQ(doubleProfit.rewards, 1);  // both waiting handlers, each once
    EXPECT_EQ(shipReset.rewards, 1);
    EXPECT_TRUE(ads->onShouldReward.empty());
}

TEST_F(AdManagerTest, TheTimerCountsSecondsAndRestartsWithoutDoubling) {
    GameState::instance()->data().adTimePassed = 0;
    ads->StartAdTimer();
    ads->StartAdTimer();
    engine->run(3.0, 0.05);
    EXPECT_EQ(GameState::instance()->data().adTimePassed, 3);
}

TEST(RewardedVideoServiceTest, AMissingGameIdIsAnErrorNotAVideo) {
    auto engine = twtest::makeTestEngine();
    struct Listener : tw::RewardedVideoListener {
        std::vector<std::string> notices;
        void onVideoReady(const std::string& p) override { notices.push_back("ready " + p); }
        void onVideoError(const std::string& m) override { notices.push_back("error " + m); }
        void onVideoStarted(const std::string& p) override { notices.push_back("started " + p); }
        void onVideoFinished(const std::string& p, tw::ShowResult r) override {
            notices.push_back("finished " + p + " " + std::to_string(static_cast<int>(r)));
        }
    } listener;
    auto& service = tw::RewardedVideoService::get();
    service.setListener(&listener);
    service.initialize("", true);
    service.show("rewardedVideo");
    EXPECT_EQ(listener.notices,
              (std::vector<std::string>{"error initialisation failed: no game id is set",
                                        "error show called before the service was initialised",
                                        "finished rewardedVideo 0"}));
}

}  // namespace
