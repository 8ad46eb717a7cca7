#pragma once
// A shared, mutable world position and rotation: holders share one instance, so a receiver
// that corrects it corrects it for everyone.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tide {

struct WorldTransform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    WorldTransform() = default;
    WorldTransform(glm::vec3 p, glm::quat r) : position(p), rotation(r) {}
};

using WorldTransformRef = std::shared_ptr<WorldTransform>;

/// An optional value in a box; absence is having no box.
template <class T>
struct Nullable {
    explicit Nullable(T v) : value(std::move(v)) {}
    const T value;
};

template <class T>
using NullableRef = std::shared_ptr<const Nullable<T>>;

}  // namespace tide
