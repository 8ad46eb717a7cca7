// The level rule as a port lives it: awards fill the level, a full level goes up and passes on
// what is left, the top level holds a full bar, and every step is announced in the order the
// bars play it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/LevelingSystem.h"
#include "support/TestEngine.h"

using tide::LevelingSystem;

namespace {

// Drives one LevelingSystem with loaded records and awards, and compares both where it ends and
// what it announces on the way. SetUp writes its three events as text into one shared list, so
// their order is checked across events and not just within one. load() has to come before an
// award, because a system without a record ignores awards; it also empties the list, so a case
// sees its own events alone. The expected numbers follow a threshold of 200 + 100 times the level:
// 300 at level 1, 1300 at level 11.
class LevelingSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = &engine->createObject("Port").addComponent<LevelingSystem>();
        // The threshold can lag behind the level: when level 1 fills up, the text is "xp 300/300
        // L2", the old bar's threshold with the new level.
        system->onNewXpReached.add(tw::Handler<int, int, int>::keyed(this, 0, [this](int xp, int level, int max) {
            events.push_back("xp " + std::to_string(xp) + "/" + std::to_string(max) + " L" + std::to_string(level));
        }));
        system->onNewLevelReached.add(
            tw::Handler<int>::keyed(this, 0, [this](int level) { events.push_back("level " + std::to_string(level)); }));
        system->onMaxLevelReached.add(tw::Handler<>::keyed(this, 0, [this] { events.push_back("max"); }));
    }
    /// Starts from a loaded record; the load's own announcement is not kept.
    void load(int xp, int level) {
        system->DoSetSavedProgress(xp, level);
        events.clear();
    }
    // Matches at position 0, so the "xp" and "max" entries drop out and the level-ups keep their
    // order.
    std::vector<std::string> levelEvents() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("level", 0) == 0) out.push_back(e);
        return out;
    }

    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    LevelingSystem* system = nullptr;
    std::vector<std::string> events;
};

// From level 1, 1000 XP pays 300 and 400 and leaves 300 at level 3. Passing a level gives a full
// bar, an empty bar with the next threshold, then the level event; the rest is announced last,
// even when it is 0. At the top a positive award fills the bar whatever its size: 1000 + 100 ends
// at 1400, not 1100.
TEST_F(LevelingSystemTest, AnAwardAnnouncesEveryStepInOrderAndEndsWhereTheRuleSays) {
    struct Case {
        const char* what;
        int xp, level, award;
        std::vector<std::string> events;
        int endXp, endLevel, endThreshold;
    } cases[] = {
        {"below the threshold", 100, 3, 50, {"xp 150/500 L3"}, 150, 3, 500},
        {"a level-up with a rest", 250, 1, 100,
         {"xp 300/300 L2", "xp 0/400 L2", "level 2", "xp 50/400 L2"}, 50, 2, 400},
        {"exactly the threshold", 0, 1, 300, {"xp 300/300 L2", "xp 0/400 L2", "level 2", "xp 0/400 L2"}, 0, 2, 400},
        {"two levels at once", 0, 1, 1000,
         {"xp 300/300 L2", "xp 0/400 L2", "level 2", "xp 400/400 L3", "xp 0/500 L3", "level 3", "xp 300/500 L3"},
         300, 3, 500},
        {"into the top level", 1200, 11, 200,
         {"xp 1300/1300 L12", "xp 0/1400 L12", "level 12", "xp 1400/1400 L12", "max", "xp 1400/1400 L12"},
         1400, 12, 1400},
        {"two levels into the top one", 0, 10, 2500,
         {"xp 1200/1200 L11", "xp 0/1300 L11", "level 11", "xp 1300/1300 L12", "xp 0/1400 L12", "level 12",
          "xp 1400/1400 L12", "max", "xp 1400/1400 L12", "max", "xp 1400/1400 L12"},
         1400, 12, 1400},
        {"a small award at the top fills the bar", 1000, 12, 100, {"xp 1400/1400 L12"}, 1400, 12, 1400},
        {"a large award at the top fills it too", 1300, 12, 200, {"xp 1400/1400 L12"}, 1400, 12, 1400},
        {"a full top level takes no more", 1400, 12, 100, {}, 1400, 12, 1400},
        {"a negative award is refused", 100, 3, -50, {}, 100, 3, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One system serves the whole table, so each load overwrites the level and XP the case
        // before left behind.
        load(c.xp, c.level);
        system->AddExperience(c.award);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(system->currentHarbourXp, c.endXp);
        EXPECT_EQ(system->currentHarbourLevel, c.endLevel);
        EXPECT_EQ(system->nextLevelXp, c.endThreshold);
    }
}

// Levels 1 to 11 cost 300 + 400 + ... + 1300 = 8800. With 8799 the first ten take 7500 and leave
// 1299, one short of what level 11 needs.
TEST_F(LevelingSystemTest, AFreshPortReachesTheTopWith8800XpAndNotBefore) {
    load(0, 1);
    system->AddExperience(8799);
    EXPECT_EQ(system->currentHarbourLevel, 11);
    EXPECT_EQ(system->currentHarbourXp, 1299);
    const std::vector<std::string> climbed = levelEvents();
    ASSERT_EQ(climbed.size(), 10u);
    EXPECT_EQ(climbed.front(), "level 2");
    EXPECT_EQ(climbed.back(), "level 11");

    load(0, 1);
    system->AddExperience(8800);
    EXPECT_EQ(system->currentHarbourLevel, 12);
    EXPECT_EQ(system->currentHarbourXp, 1400);
    EXPECT_EQ(events.back(), "xp 1400/1400 L12");
}

// Loading clamps and does not level up: 700 XP at level 1 becomes 300, a full bar still at level
// 1. Levels 0 and 40 become 1 and 12, and XP below zero becomes 0.
TEST_F(LevelingSystemTest, ALoadedRecordIsBroughtIntoRangeAndAnnounced) {
    struct Case {
        int xp, level;
        int endXp, endLevel, endThreshold;
    } cases[] = {{50, 2, 50, 2, 400}, {0, 0, 0, 1, 300}, {-5, 3, 0, 3, 500}, {9999, 40, 1400, 12, 1400}, {700, 1, 300, 1, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xp) + " at level " + std::to_string(c.level));
        events.clear();
        system->DoSetSavedProgress(c.xp, c.level);
        EXPECT_EQ(system->currentHarbourXp, c.endXp);
        EXPECT_EQ(system->currentHarbourLevel, c.endLevel);
        EXPECT_EQ(system->nextLevelXp, c.endThreshold);
        EXPECT_EQ(events, std::vector<std::string>{"xp " + std::to_string(c.endXp) + "/" + std::to_string(c.endThreshold) +
                                                    " L" + std::to_string(c.endLevel)});
    }
}

// Without load() the level is still 0, and the award must neither move it nor raise an event.
TEST_F(LevelingSystemTest, AnAwardBeforeTheRecordIsLoadedChangesNothing) {
    system->AddExperience(500);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(system->currentHarbourLevel, 0);
}

}  // namespace
