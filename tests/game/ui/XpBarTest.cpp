// The experience bar as the builder makes it, on a port's leveling system: collected changes play
// back one counted second after another with the ticker, a count that fills the bar under a new
// level bounces and bursts with the horn, and the completion runs once at the end; in Immediate
// mode each change shows at once and silently.
#include <functional>

#include "UiWidgetFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/progression/LevelRule.h"
#include "game/progression/LevelingSystem.h"
#include "game/content/screens/XpBarScreen.h"

using namespace tide;
using Mode = LevelingSystemProgress::UpdateMode;

namespace {

// Supplies two ports and a horn source that the tests can watch. The bar is left to barAt, since
// its mode and starting progress differ from test to test.
class XpBarTest : public twtest::UiWidgetFixture {
protected:
    void SetUp() override {
        UiWidgetFixture::SetUp();
        tw::GameObject& sounds = engine->createObject("Audio");
        sounds.addComponent<AudioManager>();
        horn = &engine->createObject("horn", &sounds.transform()).addComponent<tw::AudioSource>();
        horn->setClip(audio->clip("horn"));
        port = &engine->createObject("Port").addComponent<LevelingSystem>();
        other = &engine->createObject("Other port").addComponent<LevelingSystem>();
    }
    /// A bar showing `port` at `xp` of `level`, its first count played out.
    LevelingSystemProgress& barAt(Mode mode, int xp, int level) {
        // Progress is set before the bar is attached, so the bar's first count leads to that
        // state. Running 1.1 s outlasts the one-second count, and the times in a test then start
        // from a bar at rest.
        LevelingSystemProgress& bar = buildXpBar(*engine, canvas(), mode);
        port->DoSetSavedProgress(xp, level);
        engine->step(twtest::kFrame);
        bar.SetLevelingSystem(port);
        run(1.1);
        return bar;
    }
    static std::string xpText(const LevelingSystemProgress& bar) { return bar.currentXpText->text(); }
    static std::string levelText(const LevelingSystemProgress& bar) { return bar.currentLevelText->text(); }
    // The level numbers at the two ends of the bar, such as "1..2" while level 1 is being filled.
    static std::string ends(const LevelingSystemProgress& bar) {
        return bar.currentLevelSliderText->text() + ".." + bar.nextLevelSliderText->text();
    }

    tw::AudioSource* horn = nullptr;
    LevelingSystem* port = nullptr;
    LevelingSystem* other = nullptr;
};

TEST_F(XpBarTest, ALevelUpPlaysBackCountByCountWithABounceThenCompletesOnce) {
    LevelingSystemProgress& bar = barAt(Mode::Buffer, 250, 1);
    tw::ui::Slider& slider = *bar.xpSlider;
    EXPECT_EQ(slider.value(), 250.0f);
    EXPECT_EQ(xpText(bar), "250XP / 300XP");
    EXPECT_EQ(levelText(bar), "Level 1");
    EXPECT_EQ(ends(bar), "1..2");

    port->AddExperience(100);
    // 250 + 100 passes level 1's 300 XP by 50. That makes three counts of a second each: 250 to
    // 300, the reset to 0 under level 2, and 0 to 50.
    ASSERT_EQ(bar.animationBuffer.size(), 3u);
    EXPECT_EQ(slider.value(), 250.0f);  // nothing shows until played
    int completions = 0;
    bar.DoPlayUnlockBuffer([&] { ++completions; });

    // `lowest` and `highest` are inclusive. Mid-count ranges such as 251 to 299 leave out both end
    // values, so a bar that jumps straight to its target fails. The last row repeats the settled
    // state 1.8 s later to catch a second completion.
    struct Checkpoint {
        double at;  // s since the playback began
        float max, lowest, highest;
        const char* xp;  // nullptr: mid-count
        const char* level;
        const char* ends;
        bool bouncing, ticking;
        int completions;
    } checkpoints[] = {
        // The first event already carries level 2, but the bar fills level 1's 300 XP under level 1.
        {0.5, 300, 251, 299, nullptr, "Level 1", "1..2", false, true, 0},
        {1.3, 400, 0, 0, "0XP / 400XP", "Level 2", "2..3", true, false, 0},
        {2.5, 400, 1, 49, nullptr, "Level 2", "2..3", false, true, 0},
        {3.2, 400, 50, 50, "50XP / 400XP", "Level 2", "2..3", false, false, 1},
        {5.0, 400, 50, 50, "50XP / 400XP", "Level 2", "2..3", false, false, 1},
    };
    double now = 0.0;
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        // Checkpoint times are absolute but run takes a duration: from 0.5 to 1.3 it runs 0.8 s.
        run(c.at - now);
        now = c.at;
        EXPECT_EQ(slider.maxValue(), c.max);
        EXPECT_GE(slider.value(), c.lowest);
        EXPECT_LE(slider.value(), c.highest);
        if (c.xp) { EXPECT_EQ(xpText(bar), c.xp); }
        EXPECT_EQ(levelText(bar), c.level);
        EXPECT_EQ(ends(bar), c.ends);
        // Compared with the expected flag rather than just required, so a bounce at the wrong time
        // fails as well.
        EXPECT_EQ(slider.transform().localScale().x > 1.05f, c.bouncing);
        EXPECT_EQ(bar.currentLevelText->transform().localScale().x > 1.05f, c.bouncing);
        EXPECT_EQ(bar.particleSplash->particleCount() > 0, c.bouncing);  // sparks out for about a second
        // False even while sparks are out, because they come as a single burst and not as a
        // stream.
        EXPECT_FALSE(bar.particleSplash->isEmitting());
        EXPECT_EQ(bar.tickerSound->isPlaying(), c.ticking);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(XpBarTest, EveryFrameOfALevelClimbShowsALevelWithItsOwnThreshold) {
    struct Case {
        int xp, level, award;
    };
    // The second case climbs more than one level: 1000 XP fills level 1's 300 and level 2's 400,
    // and leaves 300 of level 3's 500.
    for (const Case& c : {Case{250, 1, 100}, Case{0, 1, 1000}, Case{1200, 11, 500}}) {
        SCOPED_TRACE(std::to_string(c.award) + " XP at level " + std::to_string(c.level));
        LevelingSystemProgress& bar = barAt(Mode::Buffer, c.xp, c.level);
        port->AddExperience(c.award);
        bar.DoPlayUnlockBuffer(nullptr);
        // Eight seconds, frame by frame, so that a level shown with its neighbour's threshold for
        // a single frame is caught. The playback must also be over by the end for the level check
        // after the loop.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            engine->step(twtest::kFrame);
            const int level = std::stoi(levelText(bar).substr(std::string("Level ").size()));
            const std::string xp = xpText(bar);
            // From "250XP / 300XP" this takes what follows the slash and the space, "300XP".
            const std::string threshold = xp.substr(xp.find("/ ") + 2);
            // ASSERT ends the test at the first wrong frame instead of reporting the same fault
            // hundreds of times.
            ASSERT_EQ(threshold, std::to_string(levelThresholdXp(level)) + "XP") << levelText(bar) << " with " << xp;
            ASSERT_EQ(ends(bar), std::to_string(level) + ".." + std::to_string(level + 1));
        }
        EXPECT_EQ(levelText(bar), "Level " + std::to_string(port->currentHarbourLevel));
        // The next case builds another bar on the same port, so this one is switched off first.
        bar.gameObject().setActive(false);
    }
}

TEST_F(XpBarTest, TheLevelUpSoundsTheHornAndBurstsOnlyWhenTheBarIsFullUnderANewLevel) {
    LevelingSystemProgress& bar = barAt(Mode::Buffer, 250, 1);
    port->AddExperience(40);  // no level-up
    bar.DoPlayUnlockBuffer(nullptr);
    run(1.1);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_EQ(bar.particleSplash->particleCount(), 0);
    EXPECT_EQ(xpText(bar), "290XP / 300XP");

    // 290 + 10 lands exactly on 300: reaching the threshold is enough for a level-up, it need not
    // be passed.
    port->AddExperience(10);  // exactly full: up to level 2
    bar.DoPlayUnlockBuffer(nullptr);
    // Stops just after the one-second count has filled the bar, while the horn still sounds and
    // the sparks are still out.
    run(1.1);
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_GT(bar.particleSplash->particleCount(), 0);
    EXPECT_EQ(bar.curLevel, 2);
}

TEST_F(XpBarTest, AnEventDuringACountIsPlayedAfterItAndAnEmptyBufferCompletesAtOnce) {
    LevelingSystemProgress& bar = barAt(Mode::Buffer, 0, 3);
    int completions = 0;
    // With nothing buffered the completion runs inside the call itself; no frame is stepped before
    // the check.
    bar.DoPlayUnlockBuffer([&] { ++completions; });
    EXPECT_EQ(completions, 1);

    port->AddExperience(100);
    bar.DoPlayUnlockBuffer([&] { ++completions; });
    run(0.5);
    port->AddExperience(100);  // arrives while the first count runs
    // The first event left the buffer when its count began, so the new one is the only one
    // waiting.
    EXPECT_EQ(bar.animationBuffer.size(), 1u);
    // 1.1 s in, the first count is over and the second is under way. The completion waits for the
    // buffer to run empty, so it has not been called yet.
    run(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_GT(bar.xpSlider->value(), 100.0f);
    run(1.0);
    EXPECT_EQ(xpText(bar), "200XP / 500XP");
    EXPECT_EQ(completions, 2);

    // Switching ports starts a fresh count, which would call the completion again if the bar still
    // held it after its first use.
    bar.SetLevelingSystem(other);  // a later refresh does not call the old completion again
    run(1.1);
    EXPECT_EQ(completions, 2);
}

TEST_F(XpBarTest, ImmediateModeShowsEachChangeAtOnceWithoutBufferOrSound) {
    LevelingSystemProgress& bar = barAt(Mode::Immediate, 250, 1);
    port->AddExperience(100);
    EXPECT_TRUE(bar.animationBuffer.empty());
    // 350 XP is 50 past level 1's 300, so the bar reads 50 of 400. These checks come before any
    // frame is stepped.
    EXPECT_EQ(bar.xpSlider->maxValue(), 400.0f);
    EXPECT_EQ(bar.xpSlider->value(), 50.0f);
    EXPECT_EQ(xpText(bar), "50XP / 400XP");
    EXPECT_EQ(levelText(bar), "Level 2");
    EXPECT_EQ(ends(bar), "2..3");
    engine->step(twtest::kFrame);
    EXPECT_FALSE(bar.tickerSound->isPlaying());
    EXPECT_FALSE(horn->isPlaying());
}

TEST_F(XpBarTest, SwitchingToAPortWithLessXpCountsUpFromEmpty) {
    LevelingSystemProgress& bar = barAt(Mode::Buffer, 300, 2);
    other->DoSetSavedProgress(100, 1);
    // Leaves a change waiting in the buffer, so that the switch below has something to drop.
    port->AddExperience(50);
    bar.SetLevelingSystem(other);
    EXPECT_TRUE(bar.animationBuffer.empty());  // the old port's changes are dropped
    // Halfway through a count from 0 to 100 the value is near 50. Counting down from the old 300
    // would still be around 200 and fall outside the range.
    run(0.5);
    EXPECT_EQ(bar.xpSlider->maxValue(), 300.0f);
    EXPECT_GT(bar.xpSlider->value(), 20.0f);
    EXPECT_LT(bar.xpSlider->value(), 80.0f);
    run(0.6);
    EXPECT_EQ(xpText(bar), "100XP / 300XP");
    EXPECT_EQ(ends(bar), "1..2");
    // The old port still gains XP, but the bar must have stopped listening to it when it was
    // switched.
    port->AddExperience(50);  // no longer listened to
    EXPECT_TRUE(bar.animationBuffer.empty());
}

}  // namespace
