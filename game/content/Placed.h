#pragma once
// An empty object at a place under its parent: the marks the builders hang things on.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"

namespace tide {

inline tw::GameObject& placed(tw::Engine& engine, const std::string& name, tw::Transform& parent, glm::vec3 position,
                              float yawDegrees = 0.0f) {
    tw::GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(position);
    if (yawDegrees != 0.0f) o.transform().setLocalEulerAngles({0, yawDegrees, 0});
    return o;
}

}  // namespace tide
