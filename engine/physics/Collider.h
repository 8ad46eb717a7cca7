#pragma once
// The shape of a scene object for the physics. A collider moves with the nearest Rigidbody on
// its object or a parent (the body's shape is the compound of all such solid colliders);
// without one it is static. A trigger collider takes no part in contacts: it reports colliders
// that enter and leave it (Component::onTriggerEnter / onTriggerExit, on both sides).
//
// Sizes are given in the object's local space; the object's scale applies. The collider's own
// frame is the object's rotation placed at the object's transform of center().
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderBounds.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionShape;

namespace tw {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    /// Offset of the shape's centre from the object's origin, in local space.
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    /// Friction and bounciness; the defaults of PhysicsMaterial without one. A body's solid
    /// colliders share the material of the first one that has one.
    const std::optional<PhysicsMaterial>& material() const { return material_; }
    void setMaterial(std::optional<PhysicsMaterial> material);

    /// The body this collider moves with: the nearest active Rigidbody on this object or a
    /// parent, or none when the collider is static.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the collider as its object stands now.
    ColliderBounds bounds() const;
    /// The point of the collider nearest to `worldPoint`; the point itself when it is inside.
    glm::vec3 closestPoint(glm::vec3 worldPoint) const;
    /// The same with the object posed at `position` and `rotation` (its scale and the
    /// collider's centre still apply).
    glm::vec3 closestPoint(glm::vec3 point, glm::vec3 position, glm::quat rotation) const;
    /// Volume in cubic world units, with the object's scale.
    float volume() const;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider() = default;
    /// Subclasses call this when a size changes, so the physics rebuilds the shape.
    void shapeChanged();

    // The shape in the collider's own frame (origin at the centre, object axes, world units),
    // for the object's absolute `scale`.
    virtual std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const = 0;
    virtual glm::vec3 closestPointLocal(glm::vec3 p, glm::vec3 scale) const = 0;
    /// The box around the shape, relative to the frame's origin, when the frame has rotation `r`.
    virtual ColliderBounds rotatedBounds(const glm::mat3& r, glm::vec3 scale) const = 0;
    virtual float localVolume(glm::vec3 scale) const = 0;

private:
    friend class PhysicsSystem;
    /// The collider's frame: position and rotation of its centre in the world.
    void framePose(glm::vec3 objectPosition, glm::quat objectRotation, glm::vec3 scale, glm::vec3& position,
                   glm::quat& rotation) const;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::optional<PhysicsMaterial> material_;

    PhysicsSystem* system_ = nullptr;  // set while registered with a physics system
    uint32_t slot_ = 0;                // its entry there
};

}  // namespace tw
