// The money display as the builder makes it: a won amount flies in as a label, is counted up a
// second later with the coin loop at the amount's pitch, and the label is put away 3 s after the
// call; spending counts straight to the new sum.
#include "UiWidgetFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MoneyAnimator.h"
#include "game/content/MoneyDisplay.h"
#include "game/util/IncrementToNr.h"

using namespace tide;

namespace {

class MoneyAnimatorTest : public twtest::UiWidgetFixture {
protected:
    void SetUp() override {
        UiWidgetFixture::SetUp();
        animator = &buildMoneyDisplay(*engine, canvas("ScoreCanvas"), 2);
        runner = &engine->createObject("GameManager").addComponent<tw::Component>();
        engine->step(twtest::kFrame);
    }
    tw::ui::Text& counterLabel() { return *animator->toNrincrementer->txt_el; }
    tw::ui::Text& flyLabel(int slot) { return *animator->arr_tweeners[static_cast<size_t>(slot)]; }
    bool shown(int slot) { return flyLabel(slot).gameObject().activeInHierarchy(); }

    MoneyAnimator* animator = nullptr;
    tw::Component* runner = nullptr;  // the game manager runs the animations on itself
};

TEST_F(MoneyAnimatorTest, AWonAmountFliesInThenCountsWithTheCoinLoopAndIsPutAway) {
    tw::AudioSource& loop = *animator->coinloop;
    ASSERT_TRUE(loop.clip());
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(counterLabel().text(), "$0");

    runner->startSequence(animator->IncreaseScore(250, "Double profit!"));
    EXPECT_TRUE(shown(1));  // the slot after the last used one
    EXPECT_EQ(flyLabel(1).text(), "$250 Double profit!");
    for (auto* a : flyLabel(1).gameObject().getComponents<tw::TweenAnimation>()) EXPECT_TRUE(a->handle().isPlaying());

    run(0.95);
    EXPECT_EQ(counterLabel().text(), "$0");
    EXPECT_FALSE(loop.isPlaying());
    run(0.05);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_NEAR(loop.pitch(), 0.8559f, 1e-4f);  // 0.75 + 250 / 5.9 x 0.0025
    EXPECT_EQ(animator->toNrincrementer->targetScore, 250);

    run(1.95);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(loop.isPlaying());
    run(0.05);
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(counterLabel().text(), "$250");
}

TEST_F(MoneyAnimatorTest, TheCoinLoopPitchGrowsWithTheAmountWithinItsRange) {
    struct Case {
        int amount;
        float pitch;
    } cases[] = {{-40, 0.75f}, {100, 0.792373f}, {590, 1.0f}, {5000, 1.0f}};
    for (const Case& c : cases) {
        runner->startSequence(animator->IncreaseScore(c.amount, ""));
        run(1.0);
        EXPECT_NEAR(animator->coinloop->pitch(), c.pitch, 1e-5f) << c.amount;
        run(2.0);
    }
    EXPECT_EQ(counterLabel().text(), "$5650");
}

TEST_F(MoneyAnimatorTest, OverlappingWinsTakeSuccessiveSlotsAndAllAddUp) {
    runner->startSequence(animator->IncreaseScore(10, "a"));
    run(0.5);
    runner->startSequence(animator->IncreaseScore(20, "b"));
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(flyLabel(1).text(), "$10 a");
    EXPECT_EQ(flyLabel(0).text(), "$20 b");
    run(0.5);
    runner->startSequence(animator->IncreaseScore(30, "c"));  // wraps onto the first win's slot
    EXPECT_EQ(flyLabel(1).text(), "$30 c");
    run(4.0);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(counterLabel().text(), "$60");
}

TEST_F(MoneyAnimatorTest, SpendingCountsStraightToTheNewSumWithoutALabel) {
    tw::SequenceHandle h = runner->startSequence(animator->AnimateScoreTo(1200));
    EXPECT_TRUE(engine->scheduler().running(h));
    engine->step(twtest::kFrame);
    EXPECT_FALSE(engine->scheduler().running(h));  // ends after one frame; the count goes on
    run(2.1);
    EXPECT_EQ(counterLabel().text(), "$1200");
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(animator->coinloop->isPlaying());
}

}  // namespace
