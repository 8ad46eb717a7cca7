// What the game reports and how it reaches out: the analytics events with their parameters in
// order, the feedback mail's escaping, the review popup's links, and the diamond display.
#include "engine/services/AnalyticsService.h"
#include "engine/services/CrashReports.h"
#include "engine/services/LinkOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/AdManager.h"
#include "game/engagement/AnalyticsManager.h"
#include "game/engagement/DiamondUIEventHandler.h"
#include "game/core/OutreachSettings.h"
#include "game/engagement/PopupManager.h"
#include "game/engagement/ReviewAppPopup.h"
#include "game/core/UserFeedback.h"
#include "game/hold/Voxel.h"
#include "game/port/Container.h"
#include "game/shop/Shop.h"
#include "game/tutorial/TutorialManager.h"
#include "game/content/DiamondDisplay.h"
#include "game/content/screens/PopupScreens.h"
#include "game/util/IncrementToNr.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// Takes the place of the platform's link opener: a link that gets this far is kept in order and
// reported as opened, so a test can read its exact text and no browser or mail program starts. The
// error string stays untouched because the answer is always true.
class RecordingOpener : public tw::LinkOpener {
public:
    std::vector<std::string> opened;

protected:
    bool openAccepted(const std::string& link, std::string&) override {
        opened.push_back(link);
        return true;
    }
};

class EngagementTest : public twtest::GameFixture {
protected:
    // The recorders go in before a test adds its components, so whatever these report from their
    // first frame on is caught. GameState sits on the Managers object, to which tests add further
    // managers.
    void SetUp() override {
        GameFixture::SetUp();
        tw::Analytics::install(&analytics);
        tw::Links::install(&links);
        managers = &engine->createObject("Managers");
        state = &managers->addComponent<GameState>();
    }
    // The base goes first, so anything reported while the game is taken down still finds the
    // recorders installed. The pointers are cleared afterwards because both recorders are members
    // and die with the fixture.
    void TearDown() override {
        GameFixture::TearDown();
        tw::Links::install(nullptr);
        tw::Analytics::install(nullptr);
    }
    // Renders the newest event as its name, a blank and its parameters as JSON, so one string
    // comparison checks name, values and key order together. With no event recorded it gives an
    // empty string, which fails the comparison instead of reading from an empty list.
    std::string lastEvent() const {
        if (analytics.events.empty()) return "";
        return analytics.events.back().name + " " + analytics.events.back().params.dump();
    }

    tw::MemoryAnalytics analytics;
    RecordingOpener links;
    tw::GameObject* managers = nullptr;
    GameState* state = nullptr;
};

// The 1×1×4 shape has four cells and earns 40. The event must still say 960: had the 40 been added
// to the score first, it would report 1000.
TEST_F(EngagementTest, ADeliveredContainerRecordsItsOwnPriceAndTheBalanceBeforeTheOrderIsPaid) {
    managers->addComponent<AnalyticsManager>();
    state->data().score = 960;
    tw::GameObject& box = engine->createObject("Container");
    Voxel& shape = box.addComponent<Voxel>();
    shape.i_voxelSize = {1, 1, 4};
    shape.Rebuild();
    Container& container = box.addComponent<Container>();
    container.voxelRepresentation = &shape;
    engine->step(0.02);
    container.f_HandleDelivery();
    container.f_HandleDelivery();  // set down again: reported once
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(lastEvent(), R"(onDeliverCargoItem {"earnings":40,"money":960})");
}

// Raises each event at its source with made-up values, so no purchase, tutorial run or video is
// needed to reach AnalyticsManager. The shop and the tutorial are handed over before the first
// frame.
TEST_F(EngagementTest, EveryEventCarriesItsParametersInTheirOrder) {
    Shop& shop = engine->createObject("Shop").addComponent<Shop>();
    TutorialManager& tutorial = engine->createObject("Tutorial").addComponent<TutorialManager>();
    AdManager& ads = managers->addComponent<AdManager>();
    AnalyticsManager& analyticsManager = managers->addComponent<AnalyticsManager>();
    analyticsManager.shop = &shop;
    analyticsManager.tutorialManager = &tutorial;
    engine->step(0.02);
    // The keys need not follow the order of the arguments: the reward ad is raised as reason,
    // earnings, money and written as earnings, reason, money.
    struct Case {
        std::function<void()> raise;
        const char* line;
    } cases[] = {
        {[&] { shop.onPurchaseShip.raise("medium", 1500); }, R"(onPurchaseShip {"shipId":"medium","money":1500})"},
        {[&] { shop.onUpgradeShip.raise("small", "topspeed", 3, 420); },
         R"(onUpgradeShip {"shipId":"small","stat":"topspeed","newLevel":3,"money":420})"},
        {[&] { tutorial.onCompleteTutorial.raise(312); }, R"(onCompleteTutorial {"timeSecondsNeeded":312})"},
        {[&] { ads.onWatchedRewardAd.raise("reset boat", 0, 75); },
         R"(onWatchRewardAd {"earnings":0,"reason":"reset boat","money":75})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.raise();
        // Each expected line differs from the one before it, so an event that never arrived would
        // leave the previous line in place and fail here.
        EXPECT_EQ(lastEvent(), c.line);
    }
    // Catches a double subscription, which the comparisons above would miss because they read only
    // the newest event.
    EXPECT_EQ(analytics.events.size(), 4u);
    EXPECT_TRUE(log.contains(tw::LogLevel::Log, "Analytics: Reward ad"));
}

// Form encoding writes a blank as a plus sign, which a mail program would show as a plus. So "1+1
// = 2" has to become 1%2B1%20%3D%202, with the real plus escaped too. Other letters are escaped
// byte by byte in UTF-8: ö gives %C3%B6.
TEST_F(EngagementTest, TheFeedbackMailEscapesBlanksAsPercentTwentyAndPlusSigns) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Feedback Tidewright", "Feedback%20Tidewright"},
        {"1+1 = 2", "1%2B1%20%3D%202"},
        {"Model: X\n", "Model%3A%20X%0A"},
        {"Größe", "Gr%C3%B6%C3%9Fe"},
        {"a-b_c.d*", "a-b_c.d*"},
    };
    for (const Case& c : cases) EXPECT_EQ(UserFeedback::MyEscapeURL(c.text), c.escaped) << c.text;

    UserFeedback::SendNativeEmailFeedback();
    ASSERT_EQ(links.opened.size(), 1u);
    const std::string& mail = links.opened[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and the rest of the body may vary.
    EXPECT_EQ(mail.rfind("mailto:" + OutreachSettings::get().feedbackAddress +
                             "?subject=Feedback%20Tidewright&body=Dear%20Vormelt%2C%0A%0AI%20have%20some%20feedback%20"
                             "for%20the%20app%3A%20Tidewright.%0A%0A***Please%20enter",
                         0),
              0u)
        << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
    EXPECT_NE(mail.find("%0AAppversion%20%3A%20"), std::string::npos);
}

// Needs no engine: it reads the settings as shipped, so a mistyped link or address fails here
// rather than when a player presses the button.
TEST(OutreachSettings, TheShippedLinksOpenAndTheCrashReportAddressHasItsShape) {
    const OutreachSettings& settings = OutreachSettings::get();
    EXPECT_TRUE(tw::isOpenableLink(settings.storePageLink)) << settings.storePageLink;
    EXPECT_TRUE(tw::isOpenableLink(settings.privacyLink)) << settings.privacyLink;
    EXPECT_TRUE(tw::isOpenableLink("mailto:" + settings.feedbackAddress));
    EXPECT_NE(settings.feedbackAddress.find('@'), std::string::npos);
    EXPECT_TRUE(tw::parseCrashReportAddress(settings.crashReportDsn));
}

TEST_F(EngagementTest, RatingOrGivingFeedbackOpensItsLinkAndSwitchesTheReviewPopupOff) {
    PopupManager& popups = managers->addComponent<PopupManager>();
    buildPopupScreens(*engine, popups, nullptr);
    engine->step(0.02);
    ReviewAppPopup& review = *popups.reviewAppPopup;
    struct Case {
        void (ReviewAppPopup::*press)();
        void (ReviewAppPopup::*answer)();
        std::string linkStart;
    } cases[] = {
        {&ReviewAppPopup::DoPressLikeApp, &ReviewAppPopup::DoPressReviewApp, OutreachSettings::get().storePageLink},
        {&ReviewAppPopup::DoPressDontLikeApp, &ReviewAppPopup::DoPressFeedback, "mailto:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linkStart);
        // The previous case switched the popup off, and a popup that is switched off refuses to
        // show.
        state->data().dontshowReviewPopupSet = false;
        links.opened.clear();
        review.DoShow();
        (review.*c.press)();
        engine->run(1.6, 0.05);  // the question fades out, the answer's page in
        (review.*c.answer)();
        ASSERT_EQ(links.opened.size(), 1u);
        EXPECT_EQ(links.opened[0].rfind(c.linkStart, 0), 0u);
        EXPECT_TRUE(state->data().dontshowReviewPopupSet);
    }
    EXPECT_TRUE(review.likeCanvasGroup && review.dontlikeCanvasGroup);
}

// Runs both orders of destruction, because the display may go while its manager is still on the
// way out or after it has gone completely.
TEST_F(EngagementTest, TheDiamondDisplayCountsToTheBalanceAndLeavesADyingManagerAlone) {
    for (bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame);
        restartEngine();  // each case a run of its own, with its own managers
        // The restart leaves the fixture's pointer on the old run's GameState, so it is taken anew
        // before the balance is read through it.
        state = &engine->createObject("Managers").addComponent<GameState>();
        auto& canvas = engine->createObject("ScoreCanvas").addComponent<tw::ui::Canvas>();
        tw::GameObject& managerObject = engine->createObject("Game manager");
        GameManager& manager = managerObject.addComponent<GameManager>();
        DiamondUIEventHandler* display = buildDiamondDisplay(*engine, canvas.rectTransform());
        ASSERT_TRUE(display && display->diamondScoreIncrementer);
        engine->step(0.02);
        manager.AddDiamonds(25);
        engine->run(2.5, 0.05);
        EXPECT_EQ(display->diamondScoreIncrementer->txt_el->text(), std::to_string(state->data().diamonds));
        // The manager goes, and the display with it or a frame later: nobody makes a new one.
        engine->destroy(managerObject);
        if (!sameFrame) engine->step(0.02);
        engine->destroy(display->gameObject());
        engine->step(0.02);
        engine->step(0.02);
        // A display that asked for the manager while being taken down could bring one back, and
        // this search would find it.
        EXPECT_EQ(engine->findObjectOfType<GameManager>(), nullptr);
    }
}

}  // namespace
