/*
 * Turns awards into XP and levels, carrying what is left over from one level to the next by
 * recursion. A saved record must be loaded first, since level 0 has no valid threshold. Listeners
 * run inside these calls, so they see each intermediate step and not just the result.
 */
#include "game/progression/LevelingSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace tide {

void LevelingSystem::AddExperience(int amount) {
    if (amount < 0) {
        tw::Log::warning("A port cannot lose experience; an award of " + std::to_string(amount) + " XP is ignored",
                         this);
        return;
    }
    if (currentHarbourLevel < 1) {
        tw::Log::warning("A port's experience was awarded before its saved progress was loaded; ignored", this);
        return;
    }
    addExperience(amount);
}

// Takes 64 bits so that the current XP plus a very large award cannot overflow.
void LevelingSystem::addExperience(int64_t amount) {
    if (currentHarbourLevel >= maxLevel) {
        // The last level never fills further: the bar stays full and only a change is announced.
        if (currentHarbourXp == nextLevelXp) return;
        // A climb to level 12 arrives here with XP 0, so even an award with nothing left over ends
        // at 1400 of 1400.
        currentHarbourXp = nextLevelXp;
        raiseXp(currentHarbourXp);
        return;
    }
    const int64_t sum = currentHarbourXp + amount;
    if (sum < nextLevelXp) {
        currentHarbourXp = static_cast<int>(sum);
        raiseXp(currentHarbourXp);
        return;
    }
    // Example: 250 XP at level 1 plus 600 gives 850. Level 1 takes 300 and level 2 takes 400,
    // which leaves 150 of 500 at level 3.
    const int oldThreshold = nextLevelXp;
    ++currentHarbourLevel;
    currentHarbourXp = oldThreshold;
    onNewXpReached.raise(oldThreshold, currentHarbourLevel, oldThreshold);  // full, under the new number
    currentHarbourXp = 0;
    DoSetNextLevelMaxXp();
    raiseXp(0);
    onNewLevelReached.raise(currentHarbourLevel);
    addExperience(sum - oldThreshold);
    // Every level-up step of a chain that ends at the top says so (twice for 10 to 12).
    if (currentHarbourLevel == maxLevel) {
        onMaxLevelReached.raise();
        raiseXp(nextLevelXp);
    }
}

void LevelingSystem::DoSetSavedProgress(int _xp, int _level) {
    // The level is clamped first because the XP range depends on it.
    const int level = std::clamp(_level, 1, maxLevel);
    const int xp = std::clamp(_xp, 0, levelThresholdXp(level));
    if (level != _level || xp != _xp)
        tw::Log::warning("Saved port progress out of range (xp " + std::to_string(_xp) + ", level " +
                             std::to_string(_level) + "); using xp " + std::to_string(xp) + ", level " +
                             std::to_string(level),
                         this);
    currentHarbourXp = xp;
    currentHarbourLevel = level;
    DoSetNextLevelMaxXp();
    raiseXp(currentHarbourXp);
}

void LevelingSystem::DoManuallyUpdateXp() { raiseXp(currentHarbourXp); }

void LevelingSystem::DoSetNextLevelMaxXp() { nextLevelXp = levelThresholdXp(currentHarbourLevel); }

}  // namespace tide
