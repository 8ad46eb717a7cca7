#pragma once
// Starting tweens. A tween drives one value (a float, a 2-, 3- or 4-vector or a rotation) from a
// start to an end over a duration, through a setter, and is owned by a scene object or component:
// when the owner is destroyed the tween stops silently. The setter (and getter) may only touch
// things that live as long as the owner.
//
//   Tween::to(owner, getter, setter, target, seconds)    from the value the getter reads when
//                                                        the tween starts (after its delay)
//   Tween::fromTo(owner, setter, from, to, seconds)      from an explicit start
//   Tween::value(owner, from, to, seconds, onUpdate)     a number, handed to onUpdate each frame
//
// Each returns a TweenHandle to set the tween up in a chain: ease (linear unless set), delay,
// onComplete, tag, ignoreTimeScale, loops, keepWhenDone. Tweens run on game time unless marked.
// Widgets wrap these for their own values, e.g. a fade of a canvas group's alpha to 0:
//
//   Tween::to<float>(group, [g = &group] { return g->alpha; },
//                    [g = &group](float a) { g->alpha = a; }, 0.0f, 0.7f)
//
// Rotations are interpolated along the shortest arc; Euler angles per axis (so whole turns work).
#include <concepts>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenHandle.h"

namespace tw {

class GameObject;
class Object;

/// The value types a tween can drive.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
                    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

class Tween {
public:
    template <Tweenable T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <Tweenable T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    // --- Any value ---
    template <Tweenable T>
    static TweenHandle to(Object& owner, Getter<T> get, Setter<T> set, T target, float duration);
    template <Tweenable T>
    static TweenHandle fromTo(Object& owner, Setter<T> set, T from, T to, float duration);
    static TweenHandle value(Object& owner, float from, float to, float duration,
                             std::function<void(float)> onUpdate);

    // --- Transforms; the object owns the tween, which starts from where the object is then ---
    static TweenHandle move(GameObject& object, glm::vec3 position, float duration);
    static TweenHandle moveX(GameObject& object, float x, float duration);
    static TweenHandle moveY(GameObject& object, float y, float duration);
    static TweenHandle moveZ(GameObject& object, float z, float duration);
    static TweenHandle moveLocal(GameObject& object, glm::vec3 localPosition, float duration);
    static TweenHandle moveLocalX(GameObject& object, float x, float duration);
    static TweenHandle moveLocalY(GameObject& object, float y, float duration);
    static TweenHandle moveLocalZ(GameObject& object, float z, float duration);
    static TweenHandle scale(GameObject& object, glm::vec3 localScale, float duration);
    static TweenHandle scale(GameObject& object, float uniformScale, float duration);
    /// World rotation, along the shortest arc.
    static TweenHandle rotate(GameObject& object, glm::quat rotation, float duration);
    static TweenHandle rotateLocal(GameObject& object, glm::quat localRotation, float duration);
    /// Local Euler angles in degrees, each axis on its own: from 0 to 720 about y turns twice.
    static TweenHandle rotateLocalEuler(GameObject& object, glm::vec3 degrees, float duration);
};

extern template TweenHandle Tween::to<float>(Object&, Getter<float>, Setter<float>, float, float);
extern template TweenHandle Tween::to<glm::vec2>(Object&, Getter<glm::vec2>, Setter<glm::vec2>, glm::vec2, float);
extern template TweenHandle Tween::to<glm::vec3>(Object&, Getter<glm::vec3>, Setter<glm::vec3>, glm::vec3, float);
extern template TweenHandle Tween::to<glm::vec4>(Object&, Getter<glm::vec4>, Setter<glm::vec4>, glm::vec4, float);
extern template TweenHandle Tween::to<glm::quat>(Object&, Getter<glm::quat>, Setter<glm::quat>, glm::quat, float);
extern template TweenHandle Tween::fromTo<float>(Object&, Setter<float>, float, float, float);
extern template TweenHandle Tween::fromTo<glm::vec2>(Object&, Setter<glm::vec2>, glm::vec2, glm::vec2, float);
extern template TweenHandle Tween::fromTo<glm::vec3>(Object&, Setter<glm::vec3>, glm::vec3, glm::vec3, float);
extern template TweenHandle Tween::fromTo<glm::vec4>(Object&, Setter<glm::vec4>, glm::vec4, glm::vec4, float);
extern template TweenHandle Tween::fromTo<glm::quat>(Object&, Setter<glm::quat>, glm::quat, glm::quat, float);

}  // namespace tw
