#include "game/port/menu/PickupArea.h"

#include <algorithm>
#include <vector>

#include <glm/common.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"

namespace tide {
namespace {

constexpr int kIgnoreRaycastLayer = 2;

bool isPartOf(const tw::Collider* collider, const tw::GameObject& container) {
    for (const tw::Transform* t = &collider->transform(); t; t = t->parent())
        if (&t->gameObject() == &container) return true;
    return false;
}

}  // namespace

bool hasItemsInPickupArea(const tw::BoxCollider* area, const CargoSet& order) {
    if (!area) return false;
    // The area's own box, turned as the area is. (Its world bounds would be the box around the
    // turned box, which on a turned quay reaches the ship alongside.)
    const tw::Transform& frame = area->transform();
    const glm::vec3 center = frame.transformPoint(area->center());
    const glm::vec3 halfExtents = glm::abs(area->size() * frame.lossyScale()) * 0.5f;
    static thread_local std::vector<tw::Collider*> overlapping;
    tw::Physics::overlapBox(center, halfExtents, overlapping, frame.rotation(),
                            tw::kAllLayers & ~tw::layerBit(kIgnoreRaycastLayer));
    for (const auto& container : order.cargoItems) {
        if (!container) continue;
        const tw::GameObject& object = container->gameObject();
        if (std::any_of(overlapping.begin(), overlapping.end(),
                        [&](const tw::Collider* c) { return c && isPartOf(c, object); }))
            return true;
    }
    return false;
}

}  // namespace tide
