#pragma once
// A port's level unlocks in the world: one element per level under it, in level order. When
// the game starts it hides them all and lets the elements of the levels already reached rise into place;
// every level the port reaches afterwards waits in a queue until the delivery summary has
// closed and asks for them to be played: for each, the camera flies to the element, waits, the
// element rises, a short pause (on real time), then the next, and finally the caller's callback.
// Meanwhile a caption says which level brought what ("Level 2 unlocked: Container stack").
#include <deque>
#include <functional>
#include <vector>

#include <string>

#include "engine/core/Component.h"
#include "game/progression/UnlockTuning.h"

namespace tw::ui {
class Text;
}

namespace tide {

class LevelingSaver;
class LevelingSystem;
class VisualUnlockElement;

class VisualElementUnlocker : public tw::Component {
public:
    tw::Ref<LevelingSystem> levelingSystem;
    tw::Ref<LevelingSaver> levelingSaver;
    /// Every element under the unlocker, in hierarchy order: element i belongs to level i + 1.
    std::vector<tw::Ref<VisualUnlockElement>> unlockElements;
    /// Element indices waiting to be played, oldest first.
    std::deque<int> unlockBuffer;
    UnlockTuning tuning;
    /// Shown over the flight to each element; "{level}" and "{piece}" are filled in. Optional.
    tw::Ref<tw::GameObject> captionPanel;
    tw::Ref<tw::ui::Text> captionText;
    std::string captionPattern = "Level {level} unlocked: {piece}";

    /// Before the first frame (the elements are set up by then): gathers the elements, hides
    /// them, raises those of the saved level and starts listening for new levels.
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    /// Drops the queue and shows exactly the elements of the system's level, without rising.
    void Refresh();
    /// Plays the oldest queued unlock and then the rest; `onComplete` (may be empty) runs once,
    /// when the queue is empty (at once when it already is). Asked again while playing, the
    /// running play goes on and calls both callbacks at its end.
    void DoPlayUnlockBuffer(std::function<void()> onComplete);
    /// The camera move, wait, rise and pause of element `index`, then the rest of the queue.
    tw::Sequence PlayUnlock(int index);

    bool isPlaying() const { return playing_; }
    /// The caption for element `index` (level index + 1) made of the piece `piece` ("containerStack").
    std::string captionFor(int index, const std::string& piece) const;

private:
    void OnNewLevelReached(int level);
    VisualUnlockElement* element(int index) const;
    void finishPlaying();
    void showCaption(int index);
    std::vector<std::function<void()>> waiting_;  // callbacks of the play that runs
    bool playing_ = false;
    bool listening_ = false;
};

}  // namespace tide
