#pragma once
// How much experience a port's level asks for: level L is passed at 100 × L + 200 XP (300 at
// level 1, 1300 at level 11), and level 12 is the highest. The saved records keep only the XP
// within the level and the level, so this rule is part of what a save means and lives in code.
namespace tide {

inline constexpr int kMaxPortLevel = 12;

/// The XP that completes `level`.
constexpr int levelThresholdXp(int level) { return 100 * level + 200; }

}  // namespace tide
