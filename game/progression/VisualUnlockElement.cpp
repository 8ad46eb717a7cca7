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
    if (solidBody) solidBody->setActive(false);
    // The top of the mesh (in its own space) ends just below the place's ground, wherever the
    // mesh's origin lies.
    if (auto* renderer = object->getComponentInChildren<tw::MeshRenderer>(true); renderer && renderer->mesh()) {
        sunkHeight_ = -sinkMargin - renderer->mesh()->bounds().max.y;
        setLocalHeight(*object, sunkHeight_);
    }
    if (object->isStatic()) tw::Log::error("Unlock element is static", this);
}

void VisualUnlockElement::DoUnlockElement(std::function<void()> onComplete) {
    tw::GameObject* object = visualObject.get();
    if (!object) {
        if (onComplete) onComplete();
        return;
    }
    rise_.kill();
    setRisen(false);
    object->setActive(true);
    rise_ = tw::Tween::moveLocalY(*object, 0.0f, riseSeconds)
                .ease(tw::Ease::SineIn)
                .onComplete([this, done = std::move(onComplete)] {
                    setRisen(true);
                    if (done) done();
                });
}

void VisualUnlockElement::HideElement() {
    rise_.kill();
    setRisen(false);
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
    setRisen(true);
}

void VisualUnlockElement::setRisen(bool risen) {
    if (solidBody) solidBody->setActive(risen);
    if (risen_ == risen) return;
    risen_ = risen;
    onStandingChanged.raise(this);
}

}  // namespace tide
