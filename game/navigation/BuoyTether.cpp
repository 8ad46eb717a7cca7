#include "game/navigation/BuoyTether.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace tide {
namespace {

constexpr float kRestDistance = 0.05f;  // m from the anchor
constexpr float kRestSpeed = 0.05f;     // m/s

}  // namespace

void BuoyTether::fixedUpdate() {
    tw::Rigidbody* b = body.get();
    if (!b || b->isSleeping()) return;
    const float step = static_cast<float>(tw::Time::fixedDeltaTime);
    const glm::vec3 position = b->position();
    glm::vec3 velocity = b->velocity();
    glm::vec3 off = position - anchor;
    const float across = std::hypot(off.x, off.z);
    const float flatSpeed = std::hypot(velocity.x, velocity.z);
    if (across < kRestDistance && flatSpeed < kRestSpeed && std::abs(off.y) < kRestDistance) {
        b->setVelocity(glm::vec3(0.0f));
        b->setAngularVelocity(glm::vec3(0.0f));
        b->sleep();
        return;
    }
    // The chain pulls it back over the anchor; the water damps the swing.
    const float omega = 2.0f * 3.14159265f / std::max(mooring.swingSeconds, 0.1f);
    const float stiffness = b->mass() * omega * omega;
    const float resistance = 2.0f * mooring.damping * b->mass() * omega;
    glm::vec3 pull = -stiffness * glm::vec3(off.x, 0.0f, off.z) - resistance * glm::vec3(velocity.x, 0.0f, velocity.z);
    b->addForce(pull);
    // Afloat: it keeps its height and stands upright whatever struck it.
    velocity.y = -off.y / step * 0.5f;
    b->setVelocity(velocity);
    b->setAngularVelocity(glm::vec3(0.0f));
    if (std::abs(glm::dot(b->rotation(), glm::quat(1, 0, 0, 0))) < 0.9999f) b->setRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace tide
