// The rewarded video's screen, driven through the pointer as a player would: it covers the game
// and takes every press while a video plays, counts down, and offers a skip button after the
// delay whose tap ends the video skipped.
#include "engine/services/VideoScreen.h"

#include "engine/services/RewardedVideoService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

struct Results : RewardedVideoListener {
    std::vector<ShowResult> finished;
    void onVideoReady(const std::string&) override {}
    void onVideoError(const std::string&) override {}
    void onVideoStarted(const std::string&) override {}
    void onVideoFinished(const std::string&, ShowResult r) override { finished.push_back(r); }
};

class VideoScreenTest : public UiTest {
protected:
    void SetUp() override {
        service.setListener(&results);
        service.initialize("1234567", true);
        engine->run(service.settings.initSeconds + kFrame, kFrame);
        ASSERT_TRUE(service.isInitialized());
        // A game button under the screen, in the middle of the window.
        Canvas& game = canvas("Game");
        image("GameButton", game.rectTransform(), {960, 540}, {600, 400})
            .gameObject()
            .addComponent<Button>()
            .onClick.addListener(Handler<>::keyed(this, 0, [this] { ++gameClicks; }));
    }
    // A part of the video screen by name, shown or not.
    static GameObject* part(Transform& under, std::string_view name) {
        for (size_t i = 0; i < under.childCount(); ++i) {
            Transform& c = *under.child(i);
            if (c.gameObject().name() == name) return &c.gameObject();
            if (GameObject* found = part(c, name)) return found;
        }
        return nullptr;
    }
    GameObject& named(const char* name) {
        GameObject* o = part(engine->find("Video screen")->transform(), name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool shown(const char* name) { return named(name).activeInHierarchy(); }
    std::string countdown() {
        return named("Countdown").transform().child(0)->gameObject().getComponent<Text>()->text();
    }
    glm::vec2 skipButtonCentre() { return RectTransform::of(named("SkipVideoButton")).screenRect().center(); }

    RewardedVideoService& service = RewardedVideoService::get();
    Results results;
    int gameClicks = 0;
};

TEST_F(VideoScreenTest, CoversTheGameAndTakesThePointerOnlyWhileAVideoPlays) {
    const glm::vec2 middle{700, 600};  // on the game button, beside the video's picture and texts
    tap(middle);
    EXPECT_EQ(gameClicks, 1);
    EXPECT_FALSE(shown("VideoPanel"));

    service.show("rewardedVideo");
    engine->step(kFrame);
    EXPECT_TRUE(shown("VideoPanel"));
    tap(middle);
    EXPECT_EQ(gameClicks, 1);  // the screen took it

    engine->run(service.settings.videoSeconds, kFrame);
    ASSERT_EQ(results.finished, std::vector<ShowResult>{ShowResult::Finished});
    engine->step(kFrame);
    EXPECT_FALSE(shown("VideoPanel"));
    tap(middle);
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(VideoScreenTest, CountsDownAndATapOnSkipAfterTheDelayEndsTheVideoSkipped) {
    service.show("rewardedVideo");
    engine->step(kFrame);
    EXPECT_EQ(countdown(), "15");
    EXPECT_FALSE(shown("SkipVideoButton"));
    const glm::vec2 skip = skipButtonCentre();
    EXPECT_GT(skip.x, 1920 * 0.75f);  // top right, out of the picture's way
    EXPECT_LT(skip.y, 1080 * 0.25f);
    tap(skip);  // nothing there yet
    EXPECT_TRUE(service.isShowing());

    engine->run(3.0, kFrame);
    EXPECT_EQ(countdown(), "12");
    engine->run(service.settings.skipAfterSeconds - 3.0 + kFrame, kFrame);
    EXPECT_TRUE(shown("SkipVideoButton"));
    EXPECT_TRUE(results.finished.empty());
    tap(skip);
    EXPECT_EQ(results.finished, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(service.isShowing());
}

}  // namespace
}  // namespace uitest
