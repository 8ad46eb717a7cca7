// The transform builders of Tween: each reads the object's current value when the tween starts.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace tw {
namespace {

// One axis of a position, leaving the other two to whatever else moves them meanwhile.
TweenHandle moveAxis(GameObject& object, int axis, float value, float duration, bool local) {
    // The raw pointer is valid because the object owns the tween, which stops when the object is
    // destroyed.
    Transform* t = &object.transform();
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    // Reads the whole position afresh at each step and replaces one component. A moveX and a moveY
    // can thus run together on one object, each keeping what the other has just written.
    auto set = [t, axis, local](float v) {
        glm::vec3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        if (local)
            t->setLocalPosition(p);
        else
            t->setPosition(p);
    };
    return Tween::to<float>(object, get, set, value, duration);
}

}  // namespace

// Writes all three components at each step, so it overrides anything else that moves the object
// meanwhile; use the single-axis forms to combine movements.
TweenHandle Tween::move(GameObject& object, glm::vec3 position, float duration) {
    Transform* t = &object.transform();
    return to<glm::vec3>(
        object, [t] { return t->position(); }, [t](glm::vec3 p) { t->setPosition(p); }, position, duration);
}

TweenHandle Tween::moveX(GameObject& object, float x, float duration) { return moveAxis(object, 0, x, duration, false); }
TweenHandle Tween::moveY(GameObject& object, float y, float duration) { return moveAxis(object, 1, y, duration, false); }
TweenHandle Tween::moveZ(GameObject& object, float z, float duration) { return moveAxis(object, 2, z, duration, false); }

TweenHandle Tween::moveLocal(GameObject& object, glm::vec3 localPosition, float duration) {
    Transform* t = &object.transform();
    return to<glm::vec3>(
        object, [t] { return t->localPosition(); }, [t](glm::vec3 p) { t->setLocalPosition(p); }, localPosition,
        duration);
}

// The last argument selects the position relative to the parent, so the object still follows a
// parent that moves during the tween.
TweenHandle Tween::moveLocalX(GameObject& object, float x, float duration) { return moveAxis(object, 0, x, duration, true); }
TweenHandle Tween::moveLocalY(GameObject& object, float y, float duration) { return moveAxis(object, 1, y, duration, true); }
TweenHandle Tween::moveLocalZ(GameObject& object, float z, float duration) { return moveAxis(object, 2, z, duration, true); }

TweenHandle Tween::scale(GameObject& object, glm::vec3 localScale, float duration) {
    Transform* t = &object.transform();
    return to<glm::vec3>(
        object, [t] { return t->localScale(); }, [t](glm::vec3 s) { t->setLocalScale(s); }, localScale, duration);
}

// Each axis runs from its own start to the same end: an object at (1, 2, 4) scaled to 2 ends at
// (2, 2, 2), its y unchanged throughout.
TweenHandle Tween::scale(GameObject& object, float uniformScale, float duration) {
    return scale(object, glm::vec3(uniformScale), duration);
}

// A full turn ends in the same orientation as it starts, so a target 360 degrees away shows no
// movement here; rotateLocalEuler is the one for whole turns.
TweenHandle Tween::rotate(GameObject& object, glm::quat rotation, float duration) {
    Transform* t = &object.transform();
    return to<glm::quat>(
        object, [t] { return t->rotation(); }, [t](glm::quat r) { t->setRotation(r); }, rotation, duration);
}

TweenHandle Tween::rotateLocal(GameObject& object, glm::quat localRotation, float duration) {
    Transform* t = &object.transform();
    return to<glm::quat>(
        object, [t] { return t->localRotation(); }, [t](glm::quat r) { t->setLocalRotation(r); }, localRotation,
        duration);
}

// The angles are blended as plain numbers, with no wrapping. If the getter reads 350 and the
// target is 10, the object turns back through 180 rather than 20 degrees forward; pass 370 for the
// short way.
TweenHandle Tween::rotateLocalEuler(GameObject& object, glm::vec3 degrees, float duration) {
    Transform* t = &object.transform();
    return to<glm::vec3>(
        object, [t] { return t->localEulerAngles(); }, [t](glm::vec3 e) { t->setLocalEulerAngles(e); }, degrees,
        duration);
}

}  // namespace tw
