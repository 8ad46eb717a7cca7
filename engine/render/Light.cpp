/*
 * Keeps the process-wide list of enabled lights, in the order they were enabled. registered_
 * mirrors membership, so repeated enables add no duplicate, and the destructor removes a light
 * that is still listed.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace tw {
namespace {

std::vector<Light*>& registry() {
    static std::vector<Light*> list;
    return list;
}

}  // namespace

const std::vector<Light*>& Light::enabledLights() { return registry(); }

Light::~Light() {
    if (registered_) std::erase(registry(), this);
}

void Light::onEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void Light::onDisable() {
    // A light enabled again later joins at the end.
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

glm::vec3 Light::direction() const { return transform().forward(); }

}  // namespace tw
