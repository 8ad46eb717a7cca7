/*
 * Serves as the scripting face of a Bullet rigid body: settings and velocities are kept in the
 * component and passed on to the body in record_ while there is one. Without a record, velocities
 * come from the component's own fields, moves go straight to the transform, and forces are
 * dropped. Changes to mass, gravity use, kinematic state or collision pairs go through changed(),
 * which only notifies the system. The build they call for is done later, or at once when ready()
 * finds the record dirty. Code that needs current mass properties must therefore call ready()
 * before it touches the Bullet body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/Convert.h"

namespace tw {

using detail::toBt;
using detail::toGlm;

Rigidbody::~Rigidbody() {
    if (system_) system_->remove(*this);
}

// With no physics system in the engine the body gets no record and works from its own fields.
void Rigidbody::onEnable() {
    if (PhysicsSystem* system = PhysicsSystem::of(engine())) system->add(*this);
}

void Rigidbody::onDisable() {
    if (system_) system_->remove(*this);
}

void Rigidbody::sleep() {
    if (isSleeping()) return;
    sleeping_ = true;
    // Both velocities must be saved before the zeroing below, because the getters read the live
    // Bullet body.
    sleptVelocity_ = velocity();
    sleptAngularVelocity_ = angularVelocity();
    if (!record_) return;
    // Bullet holds a sleeping body's velocity at zero.
    record_->body->setLinearVelocity(btVector3(0, 0, 0));
    record_->body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain setActivationState does not replace DISABLE_DEACTIVATION,
    // which wakeUp() sets.
    record_->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    // Read first: isSleeping() depends on both the flag and the Bullet state that are overwritten
    // below.
    const bool slept = isSleeping();
    sleeping_ = false;
    if (!record_) return;
    // Keeps Bullet from putting the body to sleep by itself, so only sleep() does that here.
    record_->body->forceActivationState(DISABLE_DEACTIVATION);
    record_->body->activate(true);
    if (!slept) return;  // woken by a blow: it moves as that left it
    setVelocity(sleptVelocity_);
    setAngularVelocity(sleptAngularVelocity_);
}

// The flag records the request, but Bullet may have activated the body since, for example through
// a contact. Once the body is built, both must agree; before that the flag alone decides.
bool Rigidbody::isSleeping() const {
    if (!sleeping_) return false;
    return !record_ || !record_->built || record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::changed() {
    if (system_) system_->changed(*this);
}

bool Rigidbody::ready() const {
    if (!record_) return false;
    if (record_->dirty) system_->prepare();
    // Tested again, since prepare() runs between the two looks at record_.
    return record_ != nullptr;
}

// --- Settings ---

void Rigidbody::setMass(float kg) {
    // Written as !(kg > 0) so that NaN is refused along with zero and negatives; infinity needs
    // the second test.
    if (!(kg > 0) || !std::isfinite(kg)) {
        Log::error("A rigid body's mass must be positive; it stays " + std::to_string(mass_), this);
        return;
    }
    mass_ = kg;
    changed();
}

void Rigidbody::setCarriedMasses(const std::vector<CarriedMass>& loads) {
    // Repeated calls without loads cost no rebuild. The call that empties a filled list still goes
    // through, so the old load is taken off.
    if (loads.empty() && carried_.empty()) return;
    carried_.assign(loads.begin(), loads.end());  // keeps the capacity of earlier loads
    float total = 0.0f;
    for (CarriedMass& load : carried_) {
        // A bad load keeps its place in the list but weighs nothing: masses 2, -1 and 3 total 5.
        if (!(load.mass > 0) || !std::isfinite(load.mass)) load.mass = 0.0f;
        total += load.mass;
    }
    carriedMass_ = total;
    changed();
}

void Rigidbody::setDrag(float drag) {
    // Negative drag becomes 0, and so does NaN, because std::max keeps its first argument when the
    // comparison fails.
    drag_ = std::max(0.0f, drag);
    if (record_) record_->proxy.drag = drag_;  // every step may change it (buoyancy): no rebuild
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (record_) record_->proxy.angularDrag = angularDrag_;
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
    if (record_) record_->proxy.maxAngularVelocity = maxAngularVelocity_;
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    changed();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    changed();
}

void Rigidbody::setDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    changed();  // back into the world, so every pair of the body is judged anew
}

void Rigidbody::setIgnoredBody(Rigidbody* other) {
    // A body cannot ignore itself; passing it clears the setting.
    if (other == this) other = nullptr;
    if (other == ignoredBody_.get()) return;
    ignoredBody_ = other;
    changed();  // back into the world, so every pair of the body is judged anew
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    detectionMode_ = mode;
    applyDetectionMode();
}

// The three continuous modes are treated alike. The sphere is sized from the current shape, so
// this must run again when the shape is replaced. A shape with bounds 2 × 0.5 × 1 gives a radius
// and threshold of 0.2.
void Rigidbody::applyDetectionMode() {
    if (!record_) return;
    btRigidBody& body = *record_->body;
    if (detectionMode_ == CollisionDetectionMode::Discrete) {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
        return;
    }
    // Sweep a sphere that fits inside the body once it moves more than that sphere's radius a step.
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // The floor keeps the threshold above zero, which Bullet takes as continuous detection being
    // off.
    float smallest = std::max(0.01f, std::min(size.x(), std::min(size.y(), size.z())));
    body.setCcdSweptSphereRadius(smallest * 0.4f);
    body.setCcdMotionThreshold(smallest * 0.4f);
}

glm::vec3 Rigidbody::centerOfMass() const {
    // Called for the pending build it triggers; the result does not matter, as the stored value is
    // returned either way.
    ready();
    return centerOfMass_;
}

void Rigidbody::setCenterOfMass(glm::vec3 local) {
    centerOfMass_ = local;
    hasCenterOfMass_ = true;
    changed();
}

void Rigidbody::resetCenterOfMass() {
    hasCenterOfMass_ = false;
    changed();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (ready()) return toGlm(record_->body->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

glm::vec3 Rigidbody::inertiaTensor() const {
    ready();
    return inertia_;
}

// --- State ---

glm::vec3 Rigidbody::velocity() const { return record_ ? toGlm(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(glm::vec3 velocity) {
    // Stored even with a record, so the getter has a value to return when there is none.
    velocity_ = velocity;
    if (record_) record_->body->setLinearVelocity(toBt(velocity));
}

glm::vec3 Rigidbody::angularVelocity() const {
    return record_ ? toGlm(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 velocity) {
    angularVelocity_ = velocity;
    if (record_) record_->body->setAngularVelocity(toBt(velocity));
}

// Adds the spin's share, ω × r, to the velocity of the centre of mass. With ω = (0, 2, 0) and a
// point 1 along x from the centre, that share is (0, 0, -2).
glm::vec3 Rigidbody::getPointVelocity(glm::vec3 worldPoint) const {
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// While the body is in the world its simulated pose counts, so a setPosition() does not show here
// until the system has taken the move in.
glm::vec3 Rigidbody::position() const {
    return record_ && record_->inWorld ? toGlm(record_->objectPose().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return record_ && record_->inWorld ? toGlm(record_->objectPose().getRotation()) : transform().rotation();
}

void Rigidbody::setPosition(glm::vec3 position) {
    transform().setPosition(position);  // the next step sees the move and teleports the body
}

void Rigidbody::setRotation(glm::quat rotation) { transform().setRotation(rotation); }

void Rigidbody::movePosition(glm::vec3 position) {
    if (!record_) {
        transform().setPosition(position);
        return;
    }
    // Only stored as a target for the system to take up; a second call before then replaces the
    // first.
    record_->movePosition = position;
    record_->hasMovePosition = true;
}

void Rigidbody::moveRotation(glm::quat rotation) {
    if (!record_) {
        transform().setRotation(rotation);
        return;
    }
    record_->moveRotation = rotation;
    record_->hasMoveRotation = true;
}

// --- Forces ---

namespace {

// World inertia tensor times a vector: turns an angular acceleration into a torque.
btVector3 inertiaTimes(const btRigidBody& body, const btVector3& v) {
    btVector3 inv = body.getInvInertiaDiagLocal();
    // Bullet stores the inverse inertia, with 0 for an axis that cannot turn. Such an axis gets 0
    // here instead of a division by zero: (0.5, 0, 0.25) becomes (2, 0, 4).
    btVector3 local(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = body.getCenterOfMassTransform().getBasis();
    // Right to left: into the body's principal axes, scaled per axis, back to world.
    return r * (local * (r.transpose() * v));
}

}  // namespace

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    // ready(): a body just made dynamic again must be rebuilt before it can take an impulse.
    if (!ready() || isKinematic_) return;
    btRigidBody& body = *record_->body;
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // The factor cancels Bullet's division by mass: 3 m/s² on a 2 kg body is applied as 6 N.
        case ForceMode::Acceleration: body.applyCentralForce(f * mass()); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * mass()); break;
    }
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (!ready() || isKinematic_) return;
    btRigidBody& body = *record_->body;
    // Bullet wants the offset from the centre of mass, not a world point, hence the ready() above.
    btVector3 arm = toBt(worldPoint) - body.getCenterOfMassPosition();
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * mass(), arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body.applyImpulse(f * mass(), arm); break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (!ready() || isKinematic_) return;
    btRigidBody& body = *record_->body;
    btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        // Scaled by inertia rather than mass, so that Bullet's inverse inertia cancels out.
        case ForceMode::Acceleration: body.applyTorque(inertiaTimes(body, t)); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body.applyTorqueImpulse(inertiaTimes(body, t)); break;
    }
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

// Pushes through the centre of mass, so it adds no spin. The force fades linearly with distance:
// at 4 from a blast of radius 10 the falloff is 0.6, and a force of 500 acts as 300. A radius of
// zero or less means full force at any distance.
void Rigidbody::addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!ready() || isKinematic_) return;
    glm::vec3 com = worldCenterOfMass();
    // Distance from the explosion to the body's nearest surface point (its centre without colliders).
    float distance = glm::length(com - position);
    for (Collider* c : record_->proxy.colliders)
        distance = std::min(distance, glm::length(c->closestPoint(position) - position));
    float falloff = 1.0f;
    if (radius > 0) {
        if (distance >= radius) return;
        falloff = 1.0f - distance / radius;
    }
    // Lowering the centre tilts only the direction; the falloff was measured from the real
    // position. For a body 2 to the side at the same height, a modifier of 2 gives a push 45°
    // upwards.
    glm::vec3 centre = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 away = com - centre;
    float len = glm::length(away);
    // When the two centres coincide there is no direction to normalize, so the push goes straight
    // up.
    glm::vec3 direction = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
    addForce(direction * (force * falloff), mode);
}

}  // namespace tw
