#pragma once
// One tween authored on a scene object: what it drives (a channel), from where to where, how long,
// how it eases, its tag and whether it plays by itself. Scene builders set the fields after adding
// the component; the tween is made from them at the component's start (or at its first play, if
// that comes earlier) and kept, so the animation can be played, rewound and played again. Its
// tag reaches the tween system's tag calls, e.g. the splash's fade-out tagged "out".
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenChannel.h"
#include "engine/tween/TweenHandle.h"

namespace tw {

class TweenAnimation : public Component {
public:
    // Set by the scene.
    TweenChannel channel;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    /// Starts from the value the object has when the animation first starts, not from `from`.
    bool fromCurrent = false;
    float duration = 1.0f;  // s
    float delay = 0.0f;     // s
    Ease ease = Ease::Linear;
    int loops = 1;          // plays in all; -1 forever
    TweenLoop loopMode = TweenLoop::Restart;
    bool ignoreTimeScale = false;
    std::string tag;
    /// Plays at the component's start; otherwise it waits for a play (its own or its tag's).
    bool autoplay = true;

    void start() override;
    void onDestroy() override;

    /// Plays from where it is paused; once ended, from the start again.
    void play();
    void pause();
    /// Start value now, then plays from the delay.
    void restart();
    /// Start value now, paused there.
    void rewind();
    TweenHandle handle() const { return handle_; }

    /// Every TweenAnimation on this object (not its children).
    static void playAll(GameObject& object);
    static void restartAll(GameObject& object);
    static void rewindAll(GameObject& object);

private:
    bool make();

    TweenHandle handle_;
    bool played_ = false;
};

}  // namespace tw
