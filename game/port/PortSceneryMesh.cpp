/*
 * Keeps a port's merged mesh in step with its unlocked elements. track() subscribes to an element
 * and handles its present state at once; a change of standing hands the drawing over by switching
 * the element's own renderer and setting a stale flag, which lateUpdate answers with one rebuild.
 * A renderer that has been switched off still supplies its mesh to the merge.
 */
#include "game/port/PortSceneryMesh.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "game/progression/VisualUnlockElement.h"

namespace tide {
namespace {

tw::MeshRenderer* rendererOf(const VisualUnlockElement& element) {
    tw::GameObject* object = element.visualObject.get();
    return object ? object->getComponentInChildren<tw::MeshRenderer>(true) : nullptr;
}

}  // namespace

void PortSceneryMesh::track(VisualUnlockElement& element) {
    elements_.emplace_back(&element);
    element.onStandingChanged.add(this, &PortSceneryMesh::OnStandingChanged);
    OnStandingChanged(&element);
}

void PortSceneryMesh::OnStandingChanged(VisualUnlockElement* element) {
    if (tw::MeshRenderer* own = rendererOf(*element)) own->setEnabled(!element->isRisen());
    dirty_ = true;
}

void PortSceneryMesh::lateUpdate() {
    if (dirty_) rebuild();
}

void PortSceneryMesh::rebuild() {
    dirty_ = false;
    tw::MeshRenderer* renderer = target.get();
    if (!renderer) return;
    ++rebuilds_;
    tw::ModelBuilder builder;
    addPortParts(builder, quay, glm::mat4(1.0f));
    // Takes a standing element from its renderer's space through the world into the port's frame,
    // where the quay's parts already lie. With no frame object the identity leaves elements in
    // world coordinates.
    const glm::mat4 worldToFrame =
        frame ? glm::affineInverse(frame->transform().localToWorldMatrix()) : glm::mat4(1.0f);
    for (const auto& ref : elements_) {
        const VisualUnlockElement* element = ref.get();
        if (!element || !element->isRisen()) continue;
        const tw::MeshRenderer* own = rendererOf(*element);
        if (!own || !own->mesh()) continue;
        builder.add(*own->mesh(), tw::Color(1.0f), worldToFrame * own->transform().localToWorldMatrix());
    }
    renderer->setMesh(builder.build("Port"));
}

void PortSceneryMesh::onDestroy() {
    for (const auto& ref : elements_)
        if (VisualUnlockElement* element = ref.get())
            element->onStandingChanged.remove(this, &PortSceneryMesh::OnStandingChanged);
}

}  // namespace tide
