/*
 * Drives the hull with a thrust worked out to hold the top speed against body drag and the
 * resistance of the sea. Each fixed step first updates the sea estimate from the force on the
 * hull, then applies forward thrust, then a sideways push for steering, and last records the
 * speed. Boost time is spent only in steps with forward or astern throttle. A separate sampler
 * logs the body's drag, to help choose the average that the precalculated force uses.
 */
#include "game/ship/BoatEngine.h"

#include <algorithm>
#include <sstream>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/water/BuoyantObject.h"

namespace tide {

void BoatEngine::awake() {
    // Comes before the top speed is set, because that calculation reads the body's mass.
    if (!rigidBody) rigidBody = getComponent<tw::Rigidbody>();
    if (setSpeedOnAwake) SetNewTopspeed(topspeedKmh);
}

namespace {

/// N that holds `speedMps` against `drag` (1/s) in steps of `step` s: the step's acceleration
/// comes first, then the velocity shrinks by (1 - drag * step).
float thrustAgainstBodyDrag(float speedMps, float mass, float drag, float step) {
    // Steady speed means (v + a * step) * (1 - drag * step) = v, solved for a and multiplied by
    // mass. At 10 m/s, 1000 kg, drag 0.5 and step 0.02 this is 5000 / 0.99, about 5050 N. The
    // product of step and drag must stay below 1.
    return speedMps * mass * drag / (1.0f - step * drag);
}

}  // namespace

void BoatEngine::SetNewTopspeed(float speedKmh) {
    topspeedKmh = speedKmh;
    float mass = rigidBody ? rigidBody->mass() : 1.0f;
    // Uses the average drag and a fixed step of 0.02 s, unlike fullThrottleThrust, which reads the
    // body's present drag. With a body present this force only sets the strength of steering, so a
    // higher top speed also steers harder.
    precalculatedforce = thrustAgainstBodyDrag(speedKmh / 3.6f, mass, avgRigidbodyDrag, 0.02f);
}

float BoatEngine::fullThrottleThrust(bool astern) const {
    const float speedFraction = astern ? asternSpeedFraction : 1.0f;
    const tw::Rigidbody* body = rigidBody.get();
    if (!body) return precalculatedforce * speedFraction;
    const float step = static_cast<float>(tw::Time::fixedDeltaTime);
    const float speedMps = topspeedKmh / 3.6f * speedFraction;
    // A sea that pushes the hull along eases the thrust, but never by more than half the hull's
    // own drag: full throttle always drives the ship.
    const float seaDrag = std::max(seaResistance_.drag(), -kMostSeaPushShare * body->drag());
    // For 10 m/s, 1000 kg and drag 0.5, a sea pushing at the limit takes off 10 * 1000 * 0.25 =
    // 2500 N of about 5050 N, which leaves some 2550 N.
    return std::max(0.0f, thrustAgainstBodyDrag(speedMps, body->mass(), body->drag(), step) +
                              speedMps * body->mass() * seaDrag);
}

void BoatEngine::learnSeaResistance(tw::Rigidbody& body, float step) {
    const WaterSystem::BuoyantObject* hull = buoyancyScript.get();
    if (!hull) return;
    glm::vec3 forward = body.rotation() * glm::vec3(0, 0, 1);
    // Flattened to the horizontal, so pitching on a wave does not mix vertical force and speed
    // into the estimate.
    glm::vec3 heading(forward.x, 0.0f, forward.z);
    float length = glm::length(heading);
    if (length < 1e-3f) return;  // standing on end: no heading to learn along
    heading /= length;
    seaResistance_.addStep(glm::dot(hull->curSeaForce, heading), glm::dot(body.velocity(), heading), body.mass(), step);
}

void BoatEngine::AddBoost(float nitroTime) { boostTimeLeft = std::clamp(boostTimeLeft + nitroTime, 0.0f, maxBoostTime); }

float BoatEngine::GetBoostMultiplier(float usedBoostTime) {
    if (boostTimeLeft == 0.0f) return 1.0f;
    // The floor lands on exactly 0, which the equality test above relies on. A step that begins
    // with 0.01 s left and uses 0.02 s still gets the full doubling.
    boostTimeLeft = std::max(boostTimeLeft - usedBoostTime, 0.0f);
    return 2.0f;
}

void BoatEngine::fixedUpdate() {
    tw::Rigidbody* body = rigidBody.get();
    if (!body) return;
    const float step = static_cast<float>(tw::Time::fixedDeltaTime);
    glm::vec3 forward = body->rotation() * glm::vec3(0, 0, 1);
    glm::vec3 right = body->rotation() * glm::vec3(1, 0, 0);
    // Runs before the thrust is computed, so this step already uses the new estimate, and runs
    // without throttle too, so learning goes on while coasting.
    learnSeaResistance(*body, step);
    if (forwardInput == 0.0f) {
        curForwardForce = glm::vec3(0.0f);
    } else {
        // The thrust is a magnitude of zero or more; the sign of forwardInput gives the direction,
        // and its size scales the force.
        curForwardForce = forward * fullThrottleThrust(forwardInput < 0.0f) * forwardInput * GetBoostMultiplier(step);
        body->addForce(curForwardForce);
    }
    if (sidewaysInput == 0.0f) {
        curSidewaysForce = glm::vec3(0.0f);
    } else {
        // Pushing the stern to the left turns the bow right.
        curSidewaysForce = -right * precalculatedforce * sidewaysInput / 2.5f;
        // Applied at this object's position, so the turning effect depends on how far that lies
        // from the centre of mass. Full steering is 1 / 2.5, or 40 percent, of the precalculated
        // force.
        body->addForceAtPosition(curSidewaysForce, transform().position());
    }
    currentSpeedMps = glm::length(body->velocity());
    currentSpeedKmh = currentSpeedMps * 3.6f;
}

void BoatEngine::DoSampleCountAvarageDrag() { startSequence(c_SampleDrag()); }

tw::Sequence BoatEngine::c_SampleDrag() {
    tw::Log::warning("Starting rigidbody drag sample counter.");
    float start = rigidBody ? rigidBody->drag() : 0.0f;
    float sum = 0.0f, lowest = start, highest = 0.0f;
    constexpr int kSamples = 600;
    for (int i = 0; i < kSamples; ++i) {
        // One sample per rendered frame, so 600 samples last about 10 s at 60 frames per second.
        co_await tw::endOfFrame();
        float drag = rigidBody ? rigidBody->drag() : 0.0f;
        sum += drag;
        lowest = std::min(lowest, drag);
        highest = std::max(highest, drag);
    }
    auto text = [](float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    };
    tw::Log::warning("End of sample count");
    tw::Log::warning("Avarage submerged was " + text(sum / kSamples) +
                     ", please set avgRigidbodyDrag to this value on this component.");
    tw::Log::warning("Min was" + text(lowest));
    tw::Log::warning("Max was" + text(highest));
}

}  // namespace tide
