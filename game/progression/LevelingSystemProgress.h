#pragma once
// An experience bar for one port's leveling system at a time: a slider filling towards the
// level's threshold, "50XP / 400XP", "Level 2", and the numbers of this level and the next at
// the bar's two ends; the level shown is always the one whose threshold shows. In Immediate mode it shows each change at once (the port menu's bar). In
// Buffer mode it collects the changes and plays them back on request, one counted second
// after another with a ticking sound; a count that ends on a full bar under a new level
// bounces the bar and the level text, bursts particles and sounds the horn (the delivery
// summary's bar). The tuning comes from the asset "ui/XpBarAnimation".
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/progression/XpBarTuning.h"

namespace tw {
class AudioSource;
}
namespace tw::ui {
class ParticleBurst;
class Slider;
class Text;
}  // namespace tw::ui

namespace tide {

class LevelingSystem;

class LevelingSystemProgress : public tw::Component {
public:
    enum class UpdateMode { Buffer = 0, Immediate = 1 };
    /// The values of one announced change.
    struct ProgressBuffer {
        int xp = 0;
        int level = 0;
        int maxXp = 0;
    };

    /// The system shown; a preset one is shown when the bar starts.
    tw::Ref<LevelingSystem> levelingSystem;
    tw::Ref<tw::ui::Slider> xpSlider;
    tw::Ref<tw::ui::Text> nextLevelSliderText;
    tw::Ref<tw::ui::Text> currentLevelSliderText;
    tw::Ref<tw::ui::Text> currentXpText;
    tw::Ref<tw::ui::Text> currentLevelText;
    tw::Ref<tw::ui::ParticleBurst> particleSplash;
    tw::Ref<tw::AudioSource> tickerSound;
    UpdateMode updateMode = UpdateMode::Buffer;
    XpBarTuning tuning;

    // Run time.
    int curXp = 0;     // the XP shown or being counted to
    int curLevel = 0;  // the level whose level-up has been played
    bool animating = false;
    /// Called once, when the buffer has been played out.
    std::function<void()> onCompletePlaying;
    std::deque<ProgressBuffer> animationBuffer;  // oldest first

    /// Stops listening to the system shown before (dropping what it collected) and shows this one.
    void SetLevelingSystem(LevelingSystem* _levelingSystem);
    /// Counts the bar to the system's current values and drops what was collected.
    void RefreshUI();
    /// Plays the collected changes; `_onComplete` (may be empty) runs once they have played.
    void DoPlayUnlockBuffer(std::function<void()> _onComplete);
    /// The system's change announcement: collected, or shown at once in Immediate mode.
    void DoProcessNewValue(int xp, int level, int nextLevelXp);
    /// Starts the oldest collected change unless a count runs; with none left, the completion.
    void TryAnimateNext();
    /// Counts the bar from the XP shown (0 when the new XP is lower) to `_newXp` of `_nextLevelXp`.
    void AnimateXpSlider(int _newXp, int _level, int _nextLevelXp);
    /// The level-up: bar and level text grow and settle, particles burst, the horn sounds.
    tw::Sequence LevelUpBounce();

    void start() override;
    void onDisable() override;

private:
    void showCount(int xp, int maxXp, int level);
    void writeXpText(int xp, int maxXp);
    void writeLevelText(int level);
    void writeLevelEnds(int level);
    void finishCount(int level);

    tw::TweenHandle count_;
    int lastCounted_ = -1;  // the number the running count showed last
    std::string label_;     // reused for every text written during a count
};

}  // namespace tide
