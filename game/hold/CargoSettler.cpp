#include "game/hold/CargoSettler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/port/Container.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

constexpr float kStep = static_cast<float>(tw::Time::fixedDeltaTime);

glm::vec3 gravityNow() {
    tw::PhysicsSystem* physics = tw::PhysicsSystem::current();
    return physics ? physics->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

/// A container the crane (or anything else) holds: not a loose body.
bool held(const tw::Rigidbody& body) { return body.isKinematic() || !body.detectCollisions(); }

// The order containers are kept in: by object id, which a replay gives out alike.
bool madeBefore(const Container* a, const Container* b) {
    const tw::ObjectId x = a->id(), y = b->id();
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

}  // namespace

void CargoSettler::awake() { settling = AssetRecords::get().record<CargoSettling>(); }

void CargoSettler::onDisable() {
    wake();
    // Without this, the first step after enabling again would take the velocity change over the
    // whole pause for one step's acceleration.
    hasLastMotion_ = false;
}

void CargoSettler::collectAboard(std::vector<Container*>& out) const {
    out.clear();
    if (cargo)
        for (const tw::Ref<Container>& ref : *cargo)
            if (Container* c = ref.get(); c && c->body) out.push_back(c);
    // By object id, not by where they lie in memory: the physics meets them in this order, and
    // a run must play the same on every start.
    std::sort(out.begin(), out.end(), madeBefore);
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool CargoSettler::sameAsRiders(const std::vector<Container*>& aboard) const {
    if (aboard.size() != riders_.size()) return false;
    for (size_t i = 0; i < aboard.size(); ++i)
        if (riders_[i].container.get() != aboard[i]) return false;  // riders are kept in the same order
    return true;
}

glm::vec3 CargoSettler::feltGravity(glm::vec3 worldPoint, const HullMotion& h) const {
    const glm::vec3 arm = worldPoint - h.centre;
    // Acceleration of a point on a turning rigid body: that of the centre, plus the part from
    // changing spin, plus the centripetal part. A level hull at rest gives (0, -9.81, 0); one
    // accelerating upward at 2 gives (0, -11.81, 0), so cargo feels heavier.
    const glm::vec3 pointAcceleration = h.acceleration + glm::cross(h.spinUp, arm) + glm::cross(h.spin, glm::cross(h.spin, arm));
    return glm::inverse(h.rotation) * (h.gravity - pointAcceleration);
}

void CargoSettler::fixedUpdate() {
    tw::Rigidbody* body = hull.get();
    if (!body) {
        wake();
        return;
    }
    // The hull's pose from its object: a ship moved by hand (a rescue) has its transform there
    // before the physics catches up, and its cargo goes with it.
    HullMotion h;
    // The centre of mass is taken into the hull's frame with the body's pose, then placed again
    // with the transform's pose, as the two can differ.
    const glm::vec3 centreOnHull = glm::inverse(body->rotation()) * (body->worldCenterOfMass() - body->position());
    h.origin = body->transform().position();
    h.rotation = body->transform().rotation();
    h.centre = h.origin + h.rotation * centreOnHull;
    h.velocity = body->velocity();
    h.spin = body->angularVelocity();
    h.gravity = gravityNow();
    const bool knowsAcceleration = hasLastMotion_;
    if (knowsAcceleration) {
        // Share of the new reading taken in each step. With a step of 0.02 s and 0.2 s of
        // smoothing it is 0.1. The inner max avoids a division by zero when smoothing is set to 0.
        const float blend = std::min(1.0f, kStep / std::max(kStep, settling.loadSmoothingSeconds));
        acceleration_ += ((h.velocity - lastVelocity_) / kStep - acceleration_) * blend;
        spinUp_ += ((h.spin - lastSpin_) / kStep - spinUp_) * blend;
    } else {
        acceleration_ = spinUp_ = glm::vec3(0.0f);
    }
    h.acceleration = acceleration_;
    h.spinUp = spinUp_;
    lastVelocity_ = h.velocity;
    lastSpin_ = h.spin;
    hasLastMotion_ = true;

    collectAboard(aboard_);
    if (settled_) {
        const int maxSettledSteps = std::max(1, static_cast<int>(std::lround(settling.maxSettledSeconds / kStep)));
        // The counter stands first in the condition so that it advances on each settled step,
        // whatever the other checks say.
        if (++settledSteps_ < maxSettledSteps && sameAsRiders(aboard_) && !shaken(h)) {
            carry(h);
            return;
        }
        // Goes on to followLoose in the same step; the still counts are back at zero, so the hold
        // needs the full rest time before it settles again.
        wake();
    }
    followLoose(aboard_, h);
    // Without a previous step the acceleration is only a placeholder zero, and settle would record
    // a wrong felt gravity.
    if (!knowsAcceleration || riders_.empty()) return;
    const int restSteps = std::max(1, static_cast<int>(std::lround(settling.restSeconds / kStep)));
    for (const Rider& r : riders_)
        if (r.stillSteps < restSteps) return;
    settle(h);
}

void CargoSettler::followLoose(const std::vector<Container*>& aboard, const HullMotion& h) {
    // The riders follow the containers aboard, in the same order; one that stays keeps its count.
    std::vector<Rider>& next = nextRiders_;  // reused: no allocation once the hold is known
    next.clear();
    size_t k = 0;
    for (Container* c : aboard) {
        while (k < riders_.size() && (!riders_[k].container.get() || madeBefore(riders_[k].container.get(), c))) ++k;
        if (k < riders_.size() && riders_[k].container.get() == c)
            next.push_back(riders_[k]);
        else
            next.push_back(Rider{c, c->body.get()});
    }
    riders_.swap(next);
    const glm::quat toHull = glm::inverse(h.rotation);
    const float maxTurn = glm::radians(settling.turnDegrees);
    for (Rider& r : riders_) {
        tw::Rigidbody* b = r.body.get();
        if (!b || held(*b)) {
            r.stillSteps = 0;
            continue;
        }
        const glm::vec3 position = toHull * (b->transform().position() - h.origin);
        const glm::quat rotation = toHull * b->transform().rotation();
        const float turned = 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(rotation, r.rotation))));
        if (r.stillSteps == 0 || glm::distance(position, r.position) > settling.driftMetres || turned > maxTurn) {
            r.position = position;
            r.rotation = rotation;
            r.stillSteps = 1;
        } else {
            ++r.stillSteps;
        }
    }
}

bool CargoSettler::shaken(const HullMotion& h) const {
    const float g = glm::length(h.gravity);
    for (const Rider& r : riders_) {
        const tw::Rigidbody* b = r.body.get();
        if (!b || !b->isKinematic() || !b->detectCollisions()) return true;  // taken or changed by someone else
        const glm::vec3 felt = feltGravity(b->transform().position(), h);
        if (glm::distance(felt, r.felt) <= settling.loadChange) continue;
        const float down = -felt.y;
        // A large change is accepted while friction still holds. With g = 9.81 and the default
        // limits, a felt (2, -6, 0) stays settled: 6 is above 4.9 and 2 is below 3. At (3.5, -6,
        // 0) the sideways pull exceeds 3 and the hold wakes.
        if (down >= settling.pressedDown * g && glm::length(glm::vec2(felt.x, felt.z)) <= settling.slipRatio * down) continue;
        return true;
    }
    return false;
}

void CargoSettler::settle(const HullMotion& h) {
    tw::Rigidbody* carrier = hull.get();
    const glm::quat toHull = glm::inverse(h.rotation);
    // The hull takes on the containers' mass where they stand: their weight still presses it
    // down and their inertia still swings with it.
    std::vector<tw::Rigidbody::CarriedMass>& loads = loads_;  // reused: no allocation once the hold is known
    loads.clear();
    for (Rider& r : riders_) {
        tw::Rigidbody* b = r.body.get();
        r.position = toHull * (b->transform().position() - h.origin);
        r.rotation = toHull * b->transform().rotation();
        r.felt = feltGravity(b->transform().position(), h);
        const glm::vec3 centre = b->transform().position() + b->transform().rotation() * b->centerOfMass();
        loads.push_back({b->mass(), toHull * (centre - h.origin), b->inertiaTensor(), r.rotation});
        b->setIgnoredBody(carrier);
        b->setKinematic(true);
    }
    carrier->setCarriedMasses(loads);
    settled_ = true;
    settledSteps_ = 0;
    carry(h);
}

void CargoSettler::carry(const HullMotion& h) {
    // Where the hull will be at the end of this step, from its motion now.
    const glm::vec3 originVelocity = h.velocity + glm::cross(h.spin, h.origin - h.centre);
    // The velocity is that of the centre of mass, so the origin's own velocity adds the spin about
    // that centre.
    const glm::vec3 origin = h.origin + originVelocity * kStep;
    const float spin = glm::length(h.spin);
    // The threshold avoids dividing by a spin of zero length; the hull then keeps its rotation.
    const glm::quat turn = spin > 1e-9f ? glm::angleAxis(spin * kStep, h.spin / spin) : glm::quat(1, 0, 0, 0);
    const glm::quat rotation = glm::normalize(turn * h.rotation);
    for (Rider& r : riders_) {
        tw::Rigidbody* b = r.body.get();
        b->movePosition(origin + rotation * r.position);
        b->moveRotation(rotation * r.rotation);
    }
}

void CargoSettler::wake() {
    tw::Rigidbody* carrier = hull.get();
    if (settled_) {
        for (Rider& r : riders_) {
            tw::Rigidbody* b = r.body.get();
            if (!b) continue;
            b->setIgnoredBody(nullptr);
            if (!b->detectCollisions()) continue;  // the crane holds it now
            b->setKinematic(false);
            if (carrier) {
                b->setVelocity(carrier->getPointVelocity(b->position()));
                b->setAngularVelocity(carrier->angularVelocity());
            }
        }
    }
    if (settled_ && hull) {
        loads_.clear();
        hull->setCarriedMasses(loads_);
    }
    settled_ = false;
    for (Rider& r : riders_) r.stillSteps = 0;
}

}  // namespace tide
