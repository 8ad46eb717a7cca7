/*
 * Ties a component's shape to the physics system and places it in the world. Enabling registers
 * the collider, disabling or destroying it takes it out, and the setters report through
 * shapeChanged(), which does nothing while no system holds the collider. World queries build the
 * collider's frame with framePose(), move the question into it and leave the geometry to the
 * subclass overrides.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace tw {

Collider::~Collider() {
    if (system_) system_->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
}

void Collider::setMaterial(std::optional<PhysicsMaterial> material) {
    material_ = material;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (system_) system_->changed(*this);
}

void Collider::onEnable() {
    if (PhysicsSystem* system = PhysicsSystem::of(engine())) system->add(*this);
}

void Collider::onDisable() {
    if (system_) system_->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::framePose(glm::vec3 objectPosition, glm::quat objectRotation, glm::vec3 scale, glm::vec3& position,
                         glm::quat& rotation) const {
    // The centre offset is scaled before it is rotated: centre (1, 0, 0) at scale 2 lies 2 units
    // along the object's turned x axis.
    position = objectPosition + objectRotation * (center_ * scale);
    rotation = objectRotation;
}

ColliderBounds Collider::bounds() const {
    const Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    glm::vec3 p;
    glm::quat q;
    framePose(t.position(), t.rotation(), scale, p, q);
    // The signed scale has already placed the centre; the shape itself takes the absolute scale,
    // so a mirrored object keeps a positive size.
    ColliderBounds b = rotatedBounds(glm::mat3_cast(q), glm::abs(scale));
    b.center += p;
    return b;
}

glm::vec3 Collider::closestPoint(glm::vec3 worldPoint) const {
    return closestPoint(worldPoint, transform().position(), transform().rotation());
}

glm::vec3 Collider::closestPoint(glm::vec3 point, glm::vec3 position, glm::quat rotation) const {
    glm::vec3 scale = transform().lossyScale();
    glm::vec3 p;
    glm::quat q;
    framePose(position, rotation, scale, p, q);
    glm::vec3 local = glm::inverse(q) * (point - p);
    glm::vec3 nearest = closestPointLocal(local, glm::abs(scale));
    return nearest == local ? point : p + q * nearest;  // inside: the point itself, exactly
}

float Collider::volume() const { return localVolume(glm::abs(transform().lossyScale())); }

}  // namespace tw
