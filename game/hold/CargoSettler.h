#pragma once
// Loose containers that have come to rest in a ship's hold ride with the hull as one piece
// until something shakes them loose. A packed hold otherwise costs the physics a few hundred
// contact points every step while nothing moves against the hull.
//
// The hold settles once every container aboard has stood still against the hull for a while
// (CargoSettling). Settled containers become kinematic bodies that the hull carries at their
// places, passing through the hull itself; other bodies still meet them, and the crane's rays
// and cell checks still see them. Everything aboard turns loose again, with the hull's velocity
// at its place, when a container comes aboard or leaves, the crane takes one, or the gravity
// the containers feel in the hull's frame changes enough that one might slide; and after a few
// seconds anyway, to look again.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "game/hold/CargoSettling.h"

namespace tide {

class Container;

class CargoSettler : public tw::Component {
public:
    /// The hull that carries the hold.
    tw::Ref<tw::Rigidbody> hull;
    /// The containers aboard (the ship's loaded containers; one may be listed twice).
    const std::vector<tw::Ref<Container>>* cargo = nullptr;
    CargoSettling settling;

    bool isSettled() const { return settled_; }
    /// Every settled container turns loose again.
    void wake();

    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    struct Rider {
        tw::Ref<Container> container;
        tw::Ref<tw::Rigidbody> body;
        glm::vec3 position{0.0f};  // in the hull's frame: where it stands still, or stood when it settled
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 felt{0.0f};      // felt gravity in the hull's frame when it settled
        int stillSteps = 0;
    };
    struct HullMotion {
        glm::vec3 origin{0.0f}, centre{0.0f}, velocity{0.0f}, spin{0.0f}, acceleration{0.0f}, spinUp{0.0f};
        glm::vec3 gravity{0.0f, -9.81f, 0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };

    void collectAboard(std::vector<Container*>& out) const;
    bool sameAsRiders(const std::vector<Container*>& aboard) const;
    void followLoose(const std::vector<Container*>& aboard, const HullMotion& hull);
    bool shaken(const HullMotion& hull) const;
    void settle(const HullMotion& hull);
    void carry(const HullMotion& hull);
    glm::vec3 feltGravity(glm::vec3 worldPoint, const HullMotion& hull) const;

    std::vector<Rider> riders_;
    std::vector<Rider> nextRiders_;  // scratch for rebuilding riders_
    std::vector<Container*> aboard_;  // reused each step
    std::vector<tw::Rigidbody::CarriedMass> loads_;  // reused each settling
    bool settled_ = false;
    int settledSteps_ = 0;
    bool hasLastMotion_ = false;
    glm::vec3 lastVelocity_{0.0f}, lastSpin_{0.0f};
    glm::vec3 acceleration_{0.0f}, spinUp_{0.0f};  // smoothed
};

}  // namespace tide
