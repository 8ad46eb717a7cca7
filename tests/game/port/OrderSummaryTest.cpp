// The delivery summary in the game scene, on a manual clock and tapped through the pointer: the
// receipt counts each line in green or in grey, the total is paid at the end of the count, the
// video offer pays the total once more and is spent until the next summary, and the close button
// takes taps only once the experience page has played its unlocks.
#include "../ui/UiWidgetFixture.h"
#include "engine/services/RewardedVideoService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/CanvasManager.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/AdManager.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/summary/OrderMoneySummary.h"
#include "game/summary/OrderSummary.h"
#include "game/summary/OrderXpSummary.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "engine/ui/SnapScrollView.h"
#include "game/ui/UIColors.h"

using namespace tide;
using Summary = CargoSet::DeliverySummary;

namespace {

class OrderSummaryTest : public twtest::UiWidgetFixture {
protected:
    void SetUp() override {
        UiWidgetFixture::SetUp();
        startGame();
        summary = engine->findObjectOfType<OrderSummary>();
        ASSERT_NE(summary, nullptr);
        money = summary->moneySummary.get();
        ASSERT_NE(money, nullptr);
        port = GameManager::instance()->cl_allports.at(6).get();
        tw::RewardedVideoService::get().settings.videoSeconds = 2.0f;
        run(1.0);  // the ports' first orders, the video service ready
    }
    int score() const { return GameState::instance()->data().score; }
    std::string text(const tw::Ref<tw::ui::Text>& label) const { return label->text(); }
    static bool green(const tw::Ref<tw::ui::Text>& label) { return label->color == UIColors::good; }
    bool visible(const char* name) const {
        tw::GameObject* o = engine->find(name);
        return o && o->activeInHierarchy() && tw::ui::CanvasGroup::alphaOf(*o) > 0.99f;
    }
    /// A finger down and up on the middle of the element, as a player taps it.
    void tap(const char* name) {
        tw::GameObject* o = engine->find(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec2 at = tw::ui::RectTransform::of(*o).screenRect().center();
        for (auto phase : {tw::PointerSample::Phase::Down, tw::PointerSample::Phase::Up}) {
            pointer.push({tw::kMousePointerId, phase, at});
            engine->step(twtest::kFrame);
            pointer.clear();
        }
    }
    /// The port completes an order and the money page counts it to the end.
    void deliver(const Summary& s) {
        port->onOrderCompleted.raise(s);
        run(7.0);
    }

    OrderSummary* summary = nullptr;
    OrderMoneySummary* money = nullptr;
    Port* port = nullptr;
};

constexpr Summary kOnTimeAndWhole{true, true, 3, 280, 1000, 560, 500};

TEST_F(OrderSummaryTest, TheReceiptCountsEachLineGreenOrGreyAndTotalsWhatWasEarned) {
    struct Case {
        const char* name;
        Summary delivery;
        const char* inTime;
        const char* allDelivered;
        int total;
    } cases[] = {
        {"complete and in time", kOnTimeAndWhole, "$ 1000", "$ 560", 2400},
        {"late", {false, true, 3, 280, 1000, 560, 500}, "$ 0", "$ 560", 1400},
        {"one container lost", {false, false, 2, 280, 1000, 560, 500}, "$ 0", "$ 0", 560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = score();
        money->ShowSummary(c.delivery);
        run(0.5);
        EXPECT_EQ(text(money->amountDeliveredText),
                  "Delivered " + std::to_string(c.delivery.amountDelivered) + " X " + std::to_string(c.delivery.containerPrice));
        EXPECT_EQ(text(money->totalMoney), "");
        run(5.5);  // every line counted, the total not yet paid
        EXPECT_EQ(text(money->harbourXp), "500 XP");
        EXPECT_EQ(text(money->amountDeliveredMoney), "$ " + std::to_string(c.delivery.amountDelivered * 280));
        EXPECT_EQ(text(money->inTimeMoney), c.inTime);
        EXPECT_EQ(text(money->allDeliveredMoney), c.allDelivered);
        EXPECT_EQ(green(money->inTimeMoney), c.delivery.inTime);
        EXPECT_EQ(green(money->allDeliveredMoney), c.delivery.allDelivered);
        EXPECT_EQ(money->inTimeMissedNote->activeSelf(), !c.delivery.inTime);  // grey and says so
        EXPECT_EQ(money->allDeliveredMissedNote->activeSelf(), !c.delivery.allDelivered);
        EXPECT_EQ(text(money->totalMoney), "$ " + std::to_string(c.total));
        EXPECT_EQ(score(), before);
        EXPECT_FALSE(money->nextButton->activeSelf());
        run(1.0);
        EXPECT_EQ(score(), before + c.total);
        EXPECT_EQ(text(money->doubleProfitAmount), "$ " + std::to_string(c.total));
        EXPECT_TRUE(money->doubleProfitButton->gameObject().activeSelf());
        EXPECT_TRUE(money->nextButton->activeSelf());
    }
}

TEST_F(OrderSummaryTest, OpeningAddsTheExperienceAndClosesTheGameCanvases) {
    LevelingSystem& levels = *port->levelingSystem;
    const int level = levels.currentHarbourLevel;
    port->onOrderCompleted.raise(kOnTimeAndWhole);
    EXPECT_GT(levels.currentHarbourLevel, level);  // 500 XP climbs from level 1 at once
    auto* canvases = CanvasManager::instance();
    EXPECT_FALSE(canvases->globalCanvas->activeSelf());
    EXPECT_FALSE(canvases->portControlCanvas->activeSelf());
    run(1.0);
    EXPECT_TRUE(visible("OrderSummary"));
    EXPECT_TRUE(visible("MoneyPage"));
    EXPECT_FALSE(visible("XpPage"));
}

TEST_F(OrderSummaryTest, TheVideoPaysTheTotalOnceAndTheOfferIsSpentUntilTheNextSummary) {
    auto& service = tw::RewardedVideoService::get();
    deliver(kOnTimeAndWhole);
    const int paid = score();
    tap("Double Profit Button");
    tap("Double Profit Button");  // pressed again while the video starts: still one request
    run(3.0);
    ASSERT_FALSE(service.isShowing());
    EXPECT_EQ(score(), paid + 2400);
    EXPECT_FALSE(money->doubleProfitButton->interactable());
    tap("Double Profit Button");
    run(3.0);
    EXPECT_EQ(score(), paid + 2400);

    // The next summary offers again; a video that failed for the last one does not pay into it.
    money->ShowSummary(kOnTimeAndWhole);
    run(7.0);
    const int second = score();
    EXPECT_TRUE(money->doubleProfitButton->interactable());
    service.failNextVideo();
    tap("Double Profit Button");
    run(3.0);
    EXPECT_EQ(score(), second);
    money->ShowSummary(kOnTimeAndWhole);
    AdManager::instance()->ShowRewardAd();  // a later video for something else
    run(3.0);
    EXPECT_EQ(score(), second);
}

// A video that failed for one summary leaves nothing waiting that a later video could pay: not
// into the next summary once its total is counted, and that summary's own video pays it once.
TEST_F(OrderSummaryTest, AFailedVideoForOneSummaryNeverPaysIntoTheNext) {
    auto& service = tw::RewardedVideoService::get();
    deliver(kOnTimeAndWhole);
    service.failNextVideo();
    tap("Double Profit Button");
    run(3.0);
    const int first = score();
    money->ShowSummary(kOnTimeAndWhole);
    run(7.0);
    ASSERT_EQ(score(), first + 2400);  // the next summary's total, counted and paid
    AdManager::instance()->ShowRewardAd();  // a video for something else
    run(3.0);
    EXPECT_EQ(score(), first + 2400);
    tap("Double Profit Button");
    run(3.0);
    EXPECT_EQ(score(), first + 4800);
}

// The experience page's close button stands where the video offer was: a tap there while the
// money page is still fading out must not start a video nobody asked for.
TEST_F(OrderSummaryTest, TheMoneyPageTakesNoTapOnceTheExperiencePageIsComing) {
    auto& service = tw::RewardedVideoService::get();
    deliver(kOnTimeAndWhole);
    const int paid = score();
    tap("Summary Next Button");
    tap("Double Profit Button");
    run(3.0);
    EXPECT_FALSE(service.isShowing());
    EXPECT_EQ(score(), paid);
}

TEST_F(OrderSummaryTest, TheCloseButtonTakesTapsOnlyOnceTheUnlocksHavePlayedThenTheGameComesBack) {
    auto* canvases = CanvasManager::instance();
    int closed = 0;
    bool canvasesBack = false;
    summary->onCloseOrderSummary.add(tw::Handler<>::keyed(this, 0, [&] {
        ++closed;
        canvasesBack = canvases->globalCanvas->activeSelf() && canvases->portControlCanvas->activeSelf();
    }));
    tap("Summary Next Button");  // not on screen yet: nothing
    deliver(kOnTimeAndWhole);
    port->onOrderCompleted.raise({true, true, 1, 100, 0, 0, 10});  // a second order waits its turn
    tap("Summary Next Button");
    run(1.5);  // the money page fades out, then the experience page in
    EXPECT_TRUE(visible("XpPage"));
    EXPECT_EQ(summary->phase(), OrderSummary::Phase::Unlocking);
    // 500 XP from level 1: the bar counts to the full first level, empties and counts on; then
    // the cards glide to level 2.
    for (double t = 0; t < 5.0; t += 0.5) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(visible("Summary Close Button"));
        tap("Summary Close Button");
        EXPECT_EQ(summary->phase(), OrderSummary::Phase::Unlocking);
        run(0.5);
    }
    run(1.5);
    EXPECT_TRUE(visible("Summary Close Button"));
    EXPECT_EQ(summary->xpSummary->elementUnlocker->ch->currentPage(), 1);  // the card of level 2
    EXPECT_FALSE(canvases->globalCanvas->activeSelf());
    tap("Summary Close Button");
    EXPECT_EQ(closed, 0);
    // The page fades out, then the port's own unlocks play in the world before the game returns.
    for (double t = 0; closed == 0 && t < 20.0; t += 0.1) run(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(canvasesBack);
    if (port->visual3DElementUnlocker) {
        EXPECT_FALSE(port->visual3DElementUnlocker->isPlaying());
        EXPECT_TRUE(port->visual3DElementUnlocker->unlockBuffer.empty());
    }
    EXPECT_EQ(summary->afterElementunlockStandpoint.get(), port->menuController->GetPortShipStandpoint());

    EXPECT_EQ(summary->phase(), OrderSummary::Phase::Counting);  // the waiting order
    run(7.0);
    EXPECT_EQ(text(money->amountDeliveredText), "Delivered 1 X 100");
    EXPECT_FALSE(visible("Summary Close Button"));
}

}  // namespace
