/*
 * Turns the authored fields into one tween, made on first need and reused by each later play,
 * restart or rewind. Fields changed after that do not reach it.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace tw {

bool TweenAnimation::make() {
    if (handle_) return true;
    if (!channel) {
        Log::warning("Tween animation has nothing to drive", this);
        return false;
    }
    GameObject* object = &gameObject();
    // Copies the channel's function, so the tween does not depend on the channel field afterwards.
    auto write = [object, write = channel.write](glm::vec4 v) { write(*object, v); };
    if (fromCurrent)
        handle_ = Tween::to<glm::vec4>(
            *this, [object, read = channel.read] { return read(*object); }, write, to, duration);
    else
        handle_ = Tween::fromTo<glm::vec4>(*this, write, from, to, duration);
    // Paused at once, so that making the tween does not play it, and kept when done so that it can
    // run again.
    handle_.pause().keepWhenDone().ease(ease).delay(delay).loops(loops, loopMode).ignoreTimeScale(ignoreTimeScale).tag(
        tag);
    return static_cast<bool>(handle_);
}

void TweenAnimation::start() {
    // A play before start sets played_, so autoplay does not undo a pause made in between.
    if (make() && autoplay && !played_) play();
}

void TweenAnimation::onDestroy() { handle_.kill(); }

void TweenAnimation::play() {
    played_ = true;
    if (make()) handle_.play();
}

void TweenAnimation::pause() { handle_.pause(); }

void TweenAnimation::restart() {
    played_ = true;
    if (make()) handle_.restart();
}

void TweenAnimation::rewind() {
    if (make()) handle_.rewind();
}

void TweenAnimation::playAll(GameObject& object) {
    for (TweenAnimation* a : object.getComponents<TweenAnimation>()) a->play();
}

void TweenAnimation::restartAll(GameObject& object) {
    for (TweenAnimation* a : object.getComponents<TweenAnimation>()) a->restart();
}

void TweenAnimation::rewindAll(GameObject& object) {
    for (TweenAnimation* a : object.getComponents<TweenAnimation>()) a->rewind();
}

}  // namespace tw
