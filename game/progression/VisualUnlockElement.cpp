/*
 * Moves one unlock's object between two resting states: inactive at sunkHeight_, or active at
 * local height 0. awake works out the sunk height, DoUnlockElement tweens from the current height
 * to 0, and HideElement and ShowElement jump straight to either end. A rise still running is
 * stopped before any of these moves begins.
 */
#include "game/progression/VisualUnlockElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace tide {
namespace {

void setLocalHeight(tw::GameObject& object, float y) {
    glm::vec3 p = object.transform().localPosition();
    p.y = y;
    object.transform().setLocalPosition(p);
}

}  // namespace

void VisualUnlockElement::awake() {
    if (floorLineRef) floorLineRef->setActive(false);
    tw::GameObject* object = visualObject.get();
    if (!object) {
        tw::Log::warning("An unlock element has no object to reveal", this);
        return;
    }
    object->setActive(false);
    // The top of the mesh (in its own space) ends just below the place's ground.
    if (auto* renderer = object->getComponentInChildren<tw::MeshRenderer>(true); renderer && renderer->mesh()) {
        // A mesh reaching from 0 to 10 m, with a margin of 0.3, waits at -10.3, which puts its top
        // at -0.3.
        const tw::Bounds& b = renderer->mesh()->bounds();
        sunkHeight_ = -sinkMargin - (b.max.y + b.min.y);
        setLocalHeight(*object, sunkHeight_);
    }
    if (object->isStatic()) tw::Log::error("Unlock element is static", this);
}

void VisualUnlockElement::DoUnlockElement(std::function<void()> onComplete) {
    tw::GameObject* object = visualObject.get();
    if (!object) {
        // With nothing to lift, the caller is still answered, so a sequence waiting on the rise
        // goes on.
        if (onComplete) onComplete();
        return;
    }
    rise_.kill();
    risen_ = false;
    object->setActive(true);
    rise_ = tw::Tween::moveLocalY(*object, 0.0f, riseSeconds)
                .ease(tw::Ease::SineIn)
                .onComplete([this, done = std::move(onComplete)] {
                    arrive();
                    if (done) done();
                });
}

void VisualUnlockElement::HideElement() {
    rise_.kill();
    risen_ = false;
    if (tw::GameObject* object = visualObject.get()) {
        setLocalHeight(*object, sunkHeight_);
        object->setActive(false);
    }
}

void VisualUnlockElement::ShowElement() {
    rise_.kill();
    if (tw::GameObject* object = visualObject.get()) {
        object->setActive(true);
        setLocalHeight(*object, 0.0f);
    }
    // Listeners of onRisen hear of this jump too, even when there is no object.
    arrive();
}

void VisualUnlockElement::arrive() {
    // Set first, so listeners find isRisen() true.
    risen_ = true;
    onRisen.raise(this);
}

}  // namespace tide
