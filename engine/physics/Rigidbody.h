#pragma once
// Makes its object move under the physics. The body's shape is the compound of the solid
// colliders on its object and its child objects (those without a nearer Rigidbody); its centre
// of mass and inertia follow from them (uniform density) unless the centre is set by hand.
//
// Every physics step the body first gains the step's acceleration (forces / mass + gravity),
// then its velocity is multiplied by (1 − drag × 0.02 s), clamped at 0; the angular velocity
// likewise with the angular drag. After the step the object's transform takes the body's pose.
// Setting the transform by hand teleports the body (its velocity stays). A kinematic body
// follows its transform (or movePosition/moveRotation, which sweep it and push what it meets)
// and ignores forces. Bodies never fall asleep by themselves; one put to sleep (sleep) stands
// still and costs the physics nothing until it is woken (wakeUp) or an awake body strikes it.
//
// Settings can be changed at any time; velocities and forces act only while the body is in a
// physics world (its object active, the component enabled, a PhysicsSystem present).
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace tw {

class PhysicsSystem;
namespace detail {
struct BodyRecord;
}

class Rigidbody : public Component {
public:
    /// A load riding rigidly with the body, such as cargo come to rest on it, in the object's
    /// frame: its mass, its centre, and its principal moments of inertia with their axes.
    struct CarriedMass {
        float mass = 0.0f;              // kg
        glm::vec3 centre{0.0f};
        glm::vec3 inertia{0.0f};        // kg·m²
        glm::quat axes{1, 0, 0, 0};
    };

    Rigidbody() = default;
    ~Rigidbody() override;

    // --- Mass and motion settings ---
    /// kg, with the carried masses.
    float mass() const { return mass_ + carriedMass_; }
    /// The body's own mass, without what it carries.
    void setMass(float kg);
    float ownMass() const { return mass_; }
    /// Loads carried with the body, without colliders of their own: they add to its mass, move
    /// its centre of mass (worldCenterOfMass; centerOfMass keeps a centre set by hand) and add
    /// their inertia. The material of the body keeps its velocity. Rebuilds the body. The list
    /// is copied into storage the body keeps, so loads set again and again allocate only when
    /// they outgrow what was set before.
    void setCarriedMasses(const std::vector<CarriedMass>& loads);
    const std::vector<CarriedMass>& carriedMasses() const { return carried_; }
    float drag() const { return drag_; }  // 1/s, see above
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // 1/s
    void setAngularDrag(float drag);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s, default 7
    void setMaxAngularVelocity(float radiansPerSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    /// With detection off, the body's colliders touch nothing and trigger nothing (queries still see them).
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool detect);
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    /// One other body this one passes through: their solid colliders never touch, while their
    /// triggers still see each other. A load carried along with its carrier must not push it.
    Rigidbody* ignoredBody() const { return ignoredBody_.get(); }
    void setIgnoredBody(Rigidbody* other);

    /// Centre of mass relative to the object's position, in its local axes and world units
    /// (the object's scale does not apply).
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(glm::vec3 local);
    /// Back to the centre computed from the colliders.
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    /// Principal moments of inertia in kg·m².
    glm::vec3 inertiaTensor() const;

    // --- State ---
    glm::vec3 velocity() const;  // m/s, of the centre of mass
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;  // rad/s, world axes
    void setAngularVelocity(glm::vec3 velocity);
    /// Velocity of the body's material at a world point: linear plus rotational part.
    glm::vec3 getPointVelocity(glm::vec3 worldPoint) const;
    /// The object's pose as the physics holds it.
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Teleports the body and its object.
    void setPosition(glm::vec3 position);
    void setRotation(glm::quat rotation);
    /// Kinematic bodies: moves there during the next step, with the velocity that takes, so
    /// what lies in the way is pushed. Dynamic bodies are teleported at the next step.
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);

    // --- Forces (ignored by kinematic bodies) ---
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// `force` in the body's local axes.
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// Also turns the body: the torque is (point − centre of mass) × force.
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from an explosion at `position`: `force` at the centre, falling off linearly
    /// to 0 at `radius` from the explosion (measured to the body's nearest collider point; no
    /// falloff with radius 0). The push points from the explosion centre lowered by
    /// `upwardsModifier` towards the centre of mass, which throws bodies upwards.
    void addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // --- Sleep ---
    /// Stops the body where it is: no motion, no contacts with static or sleeping bodies, no
    /// box refresh, until wakeUp (which gives it back the velocity it had) or until an awake
    /// body strikes it (which starts it from rest).
    void sleep();
    void wakeUp();
    /// Put to sleep and not woken since (by wakeUp or a blow).
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    void changed();             // tells the system to rebuild the body
    void applyDetectionMode();  // continuous detection settings on the Bullet body
    bool ready() const;         // in a world, with its mass properties built

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool hasCenterOfMass_ = false;
    bool sleeping_ = false;  // asked to sleep; a blow may have woken it since
    glm::vec3 sleptVelocity_{0.0f}, sleptAngularVelocity_{0.0f};  // as it fell asleep
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    Ref<Rigidbody> ignoredBody_;
    std::vector<CarriedMass> carried_;
    float carriedMass_ = 0.0f;
    glm::vec3 centerOfMass_{0.0f};  // set by hand (hasCenterOfMass_) or computed at the last rebuild
    glm::vec3 inertia_{1.0f};
    glm::vec3 velocity_{0.0f};         // kept while the body is out of the world
    glm::vec3 angularVelocity_{0.0f};

    PhysicsSystem* system_ = nullptr;  // set while registered
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace tw
