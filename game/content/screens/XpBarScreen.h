#pragma once
// The experience bar (layout "ui/XpBar", tuning "ui/XpBarAnimation"): the panel with the level
// text, the bar between this level's number and the next one's, the XP text under it, the
// level-up burst over the bar and the ticker, wired to a LevelingSystemProgress. The port menu
// and the delivery summary each put one where their layout wants it.
#include "game/progression/LevelingSystemProgress.h"

namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

/// Builds a bar under `parent`, shown, with no system yet (SetLevelingSystem gives it one).
LevelingSystemProgress& buildXpBar(tw::Engine& engine, tw::ui::RectTransform& parent,
                                   LevelingSystemProgress::UpdateMode mode);

}  // namespace tide
