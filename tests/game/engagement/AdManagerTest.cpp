#include "game/core/GameState.h"
#include "game/core/AdManager.h"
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
    /// Frames until the video on screen has ended (at most `limit` seconds).
    void runUntilTheVideoEnds(double limit = 60.0) {
        for (double t = 0; service->isShowing() && t < limit; t += 0.05) engine->step(0.05);
        ASSERT_FALSE(service->isShowing());
    }
    bool saveMentions(const std::string& text) const {
        return store.getString("savedData.v1", "").find(text) != std::string::npos;
    }
    // A reward button as the game's buttons use it: pressing asks for the video.
    struct RewardButton {
        AdManager* ads;
        int rewards = 0;
        void press() { ads->RequestRewardAd(tw::Handler<>::bind(this, &RewardButton::reward)); }
        void reward() { ++rewards; }
    };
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
    // The seconds counter runs on; the reset is read in the frame the video ends, whether or
    // not that frame also counts a second.
    for (float videoSeconds : {15.0f, 15.5f}) {
        SCOPED_TRACE(videoSeconds);
        service->settings.videoSeconds = videoSeconds;
        GameState::instance()->data().adTimePassed = 99;
        const int rewardsBefore = player.rewards;
        player.request();
        runUntilTheVideoEnds();
        EXPECT_EQ(player.rewards, rewardsBefore + 1);
        EXPECT_EQ(GameState::instance()->data().adTimePassed, 0);
        EXPECT_TRUE(saveMentions("\"adTimePassed\":0"));
    }

    const int rewardsBefore = player.rewards;
    player.request();
    service->skip();  // too early: the skip button is not there yet
    EXPECT_TRUE(service->isShowing());
    engine->run(service->settings.skipAfterSeconds + 0.1, 0.05);
    service->skip();
    EXPECT_FALSE(service->isShowing());
    EXPECT_EQ(player.rewards, rewardsBefore + 1);  // skipping still rewards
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

TEST_F(AdManagerTest, AButtonPressedAgainIsPaidOnceByTheVideoThatFinishes) {
    RewardButton rescue{ads}, doubleProfit{ads};
    service->failNextVideo();
    rescue.press();
    runUntilTheVideoEnds();
    EXPECT_EQ(rescue.rewards, 0);
    rescue.press();  // retried after the failure
    rescue.press();  // and pressed again while the video shows
    EXPECT_EQ(ads->onShouldReward.size(), 1u);
    runUntilTheVideoEnds();
    EXPECT_EQ(rescue.rewards, 1);
    EXPECT_TRUE(ads->onShouldReward.empty());  // paid handlers leave, even without unsubscribing

    doubleProfit.press();  // a later video pays only who waits for it
    runUntilTheVideoEnds();
    EXPECT_EQ(doubleProfit.rewards, 1);
    EXPECT_EQ(rescue.rewards, 1);

    rescue.press();
    ads->CancelRewardAd(tw::Handler<>::bind(&rescue, &RewardButton::reward));
    runUntilTheVideoEnds();
    EXPECT_EQ(rescue.rewards, 1);  // withdrawn before the video ended
}

// The service takes a moment to initialise; a request made meanwhile shows once it is ready.
TEST_F(AdManagerTest, ARequestDuringTheStartWaitsForTheServiceAndShows) {
    restartEngine();
    startGame();
    ads = AdManager::instance();
    service = &tw::RewardedVideoService::get();
    ASSERT_TRUE(service->isInitializing());
    RewardButton button{ads};
    button.press();
    EXPECT_FALSE(
        log.contains(tw::LogLevel::Log, "Advertisement error: show called before the service was initialised"));
    engine->run(service->settings.initSeconds + 0.05, 0.05);
    EXPECT_TRUE(service->isShowing());
    runUntilTheVideoEnds();
    EXPECT_EQ(button.rewards, 1);
}

TEST_F(AdManagerTest, AServiceThatCannotStartFailsTheRequestClearlyAndItWaitsForTheNextTry) {
    restartEngine();
    startGame();
    ads = AdManager::instance();
    service = &tw::RewardedVideoService::get();
    service->settings.unreachable = true;
    RewardButton button{ads};
    button.press();
    engine->run(service->settings.initSeconds + 0.05, 0.05);
    EXPECT_FALSE(service->isShowing());
    EXPECT_TRUE(
        log.contains(tw::LogLevel::Log, "Advertisement error: initialisation failed: the service cannot be reached"));
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "The ad did not finish due to an error."));
    EXPECT_EQ(button.rewards, 0);

    service->settings.unreachable = false;  // back on line: the next press initialises again
    button.press();
    engine->run(service->settings.initSeconds + 0.05, 0.05);
    runUntilTheVideoEnds();
    EXPECT_EQ(button.rewards, 1);
}

TEST_F(AdManagerTest, TheTimerCountsSecondsAndRestartsWithoutDoubling) {
    GameState::instance()->data().adTimePassed = 0;
    ads->StartAdTimer();
    ads->StartAdTimer();
    engine->run(3.0, 0.05);
    EXPECT_EQ(GameState::instance()->data().adTimePassed, 3);
}

}  // namespace
