#pragma once
// One port's experience and level. XP awarded after a delivery fills the level; reaching the
// threshold raises the level, and what is left over goes on into the next one, so one award can
// climb several levels. At the highest level the XP is held at the threshold (a full bar).
// Every change is announced, so the saver can store it and the bars can show it, in an order
// that lets a bar play a level-up: first full under the new level's number, then empty at the
// new threshold, then the level event, then the rest of the award.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progression/LevelRule.h"

namespace tide {

class LevelingSystem : public tw::Component {
public:
    /// XP gathered towards the next level.
    int currentHarbourXp = 0;
    /// 1 for a port that was never played; 0 until the saved record is loaded.
    int currentHarbourLevel = 0;
    /// The XP that completes the current level.
    int nextLevelXp = 0;
    static constexpr int maxLevel = kMaxPortLevel;

    /// (xp, level, nextLevelXp) after every change of the XP or the level: the values to show.
    tw::Event<int, int, int> onNewXpReached;
    /// Once per level gained, with the new level.
    tw::Event<int> onNewLevelReached;
    /// When a level-up ends at the highest level.
    tw::Event<> onMaxLevelReached;

    /// Adds XP and applies the level rule. A negative award is refused with a warning.
    void AddExperience(int amount);
    /// Takes a loaded record (a level outside 1..12 or XP outside 0..threshold is brought into
    /// range with a warning) and announces it.
    void DoSetSavedProgress(int _xp, int _level);
    /// Announces the current values unchanged, so that listeners show them.
    void DoManuallyUpdateXp();
    /// The threshold from the current level, without an announcement.
    void DoSetNextLevelMaxXp();

private:
    void addExperience(int64_t amount);
    void raiseXp(int xp) { onNewXpReached.raise(xp, currentHarbourLevel, nextLevelXp); }
};

}  // namespace tide
