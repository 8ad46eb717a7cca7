#pragma once
// What the sea pickups' makers share: their object riding the waves, the lump their models are
// made of and the model on a child that spins.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/ModelBuilder.h"

namespace tw {
class Engine;
class GameObject;
class SphereCollider;
class Transform;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace tw

namespace tide {

// Pickups are drawn larger than life, so they catch the eye a few hundred metres off.
inline constexpr float kPickupScale = 1.8f;

/// A pickup's object at `at` under `parent`, riding the waves, with its touch sphere of `radius`
/// (a trigger when `trigger`).
struct FloatingPickup {
    tw::GameObject& object;
    tw::SphereCollider& sphere;
};
FloatingPickup addFloatingPickup(tw::Engine& engine, tw::Transform& parent, const char* name, glm::vec3 at, float radius,
                                 bool trigger = true);

/// A rounded lump of about `radius`: three drums crossed on the three axes.
void addBall(tw::ModelBuilder& b, float radius, tw::Color color, glm::vec3 at);

/// The model on a child of `pickup` that turns `spin` degrees a second (none at 0).
tw::MeshRenderer& addPickupModel(tw::Engine& engine, tw::GameObject& pickup, std::shared_ptr<tw::Mesh> mesh,
                                 const std::shared_ptr<tw::Material>& material, float spin);

}  // namespace tide
