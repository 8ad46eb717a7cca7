/*
 * Wraps a typed getter and setter in a track that the tween system can drive without knowing the
 * value's type. to and fromTo both go through start, which finds the owner's system and hands it
 * the track. The start value is either given or read by captureStart, and must be there before
 * apply writes anything.
 */
#include "engine/tween/Tween.h"

#include <cassert>
#include <optional>

#include "engine/tween/TweenSystem.h"

namespace tw {
namespace {

// Both ends are exact: a tween leaves its value on the very target it was given.
template <class T>
T interpolate(const T& a, const T& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    // Progress may pass 1 on overshooting curves: from 0 to 10 at 1.1 this gives 11, beyond the
    // target.
    return a * (1.0f - t) + b * t;
}

// Blending components directly would not turn at an even rate, so rotations use slerp; normalising
// removes rounding drift from the unit length.
template <>
glm::quat interpolate(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, t));
}

template <class T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, std::optional<T> from, T to)
        : get_(std::move(get)), set_(std::move(set)), from_(from), to_(to) {}

    void captureStart() override {
        // Fills the start only if it is empty, so an explicit start, or one read earlier, is kept
        // however often this is called.
        if (!from_ && get_) from_ = get_();
    }
    bool hasStart() const override { return from_.has_value(); }
    void apply(float easedProgress) override {
        if (from_) set_(interpolate(*from_, to_, easedProgress));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    std::optional<T> from_;
    T to_;
};

template <class T>
TweenHandle start(Object& owner, std::function<T()> get, std::function<void(T)> set, std::optional<T> from,
                  T to, float duration) {
    assert(set && "a tween needs a setter");
    TweenSystem* system = TweenSystem::of(owner);
    // Without a system or a setter the caller gets an empty handle and no tween is made.
    if (!system || !set) return {};
    return system->add(&owner, std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), from, to),
                       duration);
}

}  // namespace

template <Tweenable T>
TweenHandle Tween::to(Object& owner, Getter<T> get, Setter<T> set, T target, float duration) {
    assert(get && "a tween towards a target needs a getter");
    return start<T>(owner, std::move(get), std::move(set), std::nullopt, target, duration);
}

template <Tweenable T>
TweenHandle Tween::fromTo(Object& owner, Setter<T> set, T from, T to, float duration) {
    // No getter is needed, since the start is already set and captureStart leaves it alone.
    return start<T>(owner, nullptr, std::move(set), from, to, duration);
}

TweenHandle Tween::value(Object& owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
    return fromTo<float>(owner, std::move(onUpdate), from, to, duration);
}

// The template bodies exist only in this source, so each value type is instantiated here to match
// the header's extern declarations. A new type needs both, and a place in Tweenable.
template TweenHandle Tween::to<float>(Object&, Getter<float>, Setter<float>, float, float);
template TweenHandle Tween::to<glm::vec2>(Object&, Getter<glm::vec2>, Setter<glm::vec2>, glm::vec2, float);
template TweenHandle Tween::to<glm::vec3>(Object&, Getter<glm::vec3>, Setter<glm::vec3>, glm::vec3, float);
template TweenHandle Tween::to<glm::vec4>(Object&, Getter<glm::vec4>, Setter<glm::vec4>, glm::vec4, float);
template TweenHandle Tween::to<glm::quat>(Object&, Getter<glm::quat>, Setter<glm::quat>, glm::quat, float);
template TweenHandle Tween::fromTo<float>(Object&, Setter<float>, float, float, float);
template TweenHandle Tween::fromTo<glm::vec2>(Object&, Setter<glm::vec2>, glm::vec2, glm::vec2, float);
template TweenHandle Tween::fromTo<glm::vec3>(Object&, Setter<glm::vec3>, glm::vec3, glm::vec3, float);
template TweenHandle Tween::fromTo<glm::vec4>(Object&, Setter<glm::vec4>, glm::vec4, glm::vec4, float);
template TweenHandle Tween::fromTo<glm::quat>(Object&, Setter<glm::quat>, glm::quat, glm::quat, float);

}  // namespace tw
