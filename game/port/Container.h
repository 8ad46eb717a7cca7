#pragma once
// One container of an order. It knows its order and destination port, counts its delivery
// time down once a second while it sails (glowing red and ticking in its last 15 seconds),
// shows the seconds left above itself, pops up its price when delivered, hands its body to the
// crane and back, and turns with its own voxel shape. Far from the ship it can sleep: its body
// stands still in the physics, its stack check stops and a running countdown is kept as the
// time its next second is due, so it reads the same as one that ticked and wakes in step.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Color.h"

#include <glm/vec3.hpp>

namespace tw {
class Collider;
class MeshRenderer;
class Rigidbody;
class WorldText;
}  // namespace tw

namespace tide {

class CargoSet;
class Port;
class Voxel;

class Container : public tw::Component {
public:
    static constexpr int kRunningOutSeconds = 15;  // the warning shows from this many seconds left

    tw::Ref<CargoSet> parentSet;
    bool b_delivered = false;
    /// Which of its order template's containers this is.
    int orderIndex = 0;
    tw::Ref<tw::Rigidbody> body;
    tw::Ref<Port> cl_destination;
    /// Where the crane grips it.
    tw::Ref<tw::GameObject> handle;
    int i_timeleft = 60;  // s
    /// Shows the reward above the container on delivery.
    tw::Ref<tw::GameObject> obj_dollarRewards;
    /// Accumulated turns, degrees.
    glm::vec3 rotation{0.0f};
    /// The panels that show the destination port's colour and symbol.
    tw::Ref<tw::MeshRenderer> targetPortRenderer;
    tw::Ref<tw::WorldText> txt_timeLeft;
    tw::Ref<Voxel> voxelRepresentation;
    tw::Event<> OnCargoItemDelivered;
    /// The renderer whose material glows.
    tw::Ref<tw::MeshRenderer> myRenderer;
    tw::CollisionDetectionMode pre_pickupCollisionDetectionMode = tw::CollisionDetectionMode::Discrete;
    tw::Ref<tw::Collider> myCollider;
    bool runningOutOfTimeFeedbackIsActive = false;

    void start() override;

    /// Money per hold cell × its cells.
    int ShippingPrice() const;
    int cellCount() const;
    void SetDeliveryTimeTxt(int seconds);
    void Glow(bool state) { Glow(state, tw::Color(1.0f)); }
    void Glow(bool state, tw::Color color);
    bool isGlowing() const { return glowing_; }

    /// Counts down once a second from one second from now; a running countdown restarts.
    void StartBonusTimer();
    /// Stops the countdown and the running-out warning.
    void StopBonusTimer();
    /// Stops the countdown only.
    void StopTimer();
    bool bonusTimerRunning() const;
    void f_CountTime();
    static bool IsTimeRunningOut(int time) { return time > 0 && time <= kRunningOutSeconds; }
    /// The seconds left now, also while asleep.
    int f_GetTimeLeft() const;

    /// Stops its body, its stack check and its countdown's ticks (not the countdown).
    void Sleep();
    /// Catches up on the seconds that passed asleep and runs on as if it had never slept.
    void Wake();
    bool isAsleep() const { return asleep_; }
    void SetRunningOutOfTimeFeedbackIsActive(bool isActive);

    /// Hides the seconds left while another container rests on this one.
    void ShowTimeOnTopOnly();
    void f_HandleDelivery();
    /// Plays the reward pop-up again.
    void f_HandleBonus();
    void f_SetDestination(Port* destination);
    Port* f_GetDestination() const { return cl_destination.get(); }

    /// The crane takes the body: kinematic, no collisions.
    void f_Pickup();
    /// The crane lets go: dynamic again with the detection it had.
    void f_Release();
    /// Turns the container about its own axes and its voxel shape with it, degrees.
    void f_Rotate(glm::vec3 euler);
    bool f_IsDelivered() const { return b_delivered; }
    Voxel* f_GetVoxelRepresentation() const { return voxelRepresentation.get(); }

private:
    tw::Sequence popReward();
    void startCountdown(double firstTickIn);
    /// Seconds of the countdown that fell due while asleep, counting the one that stops it.
    int ticksMissed() const;
    bool glowing_ = false;
    bool asleep_ = false;
    bool countdownAsleep_ = false;  // its countdown was running when it fell asleep
    double countdownDue_ = 0.0;     // game time of the countdown's next second
};

}  // namespace tide
