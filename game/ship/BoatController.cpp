/*
 * Passes the player's input on to the ship's engine and camera, and watches for a ship that is
 * throttled but hardly moves. Input events only store axis values; the fixed step hands them on
 * and keeps the stuck time, and the frame update opens the rescue offer once that time is long
 * enough. Pressing the rescue button only asks for a video, and the move to a port happens in the
 * callback that follows it. Docking and teleporting are separate calls that act on the position
 * clamp and the transforms.
 */
#include "game/ship/BoatController.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioSourcePitcher.h"
#include "game/camera/GameCamera.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/AdManager.h"
#include "game/input/InputManager.h"
#include "game/input/LookController.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "game/water/ClampRigidbodyPosition.h"

namespace tide {
namespace {

constexpr float kStuckSpeed = 2.0f;        // m/s below which a throttled ship counts as stuck
constexpr float kStuckThrottle = 0.5f;     // |throttle| above which stuck time counts
constexpr float kRescueAfterSeconds = 5.0f;

}  // namespace

// References already bound are kept; only empty ones are looked up on this object.
void BoatController::awake() {
    if (!engine) engine = getComponent<BoatEngine>();
    if (!rigidBody) rigidBody = getComponent<tw::Rigidbody>();
}

void BoatController::onEnable() { inputComponent.OnAxisInput.add(this, &BoatController::OnAxisInput); }

void BoatController::onDisable() { inputComponent.OnAxisInput.remove(this, &BoatController::OnAxisInput); }

void BoatController::f_OnStartControl() {
    // Set before the event is raised, so a listener that asks hasControl gets the new answer.
    hasControl_ = true;
    d_OnControlchange.raise(true);
    if (joystickCanvas) joystickCanvas->setActive(true);
    if (auto* input = InputManager::instance()) input->f_AddInputComponent(&inputComponent);
}

void BoatController::f_OnEndControl() {
    hasControl_ = false;
    if (joystickCanvas) joystickCanvas->setActive(false);
    d_OnControlchange.raise(false);
    // The fixed step goes on feeding the stored throttles to the engine after control ends, so
    // without these resets the ship would sail on with its last input.
    forwardThrottle = 0.0f;
    sidewaysThrottle = 0.0f;
    if (audioSourcePitcher) audioSourcePitcher->ChangePitchOnInput(0.0f, 0.0f);
    if (auto* input = InputManager::instance()) input->f_RemoveInputComponent(&inputComponent);
}

void BoatController::OnAxisInput(const std::string& name, float axisValue) {
    if (name == "PrimaryVertical")
        forwardThrottle = axisValue;
    else if (name == "PrimaryHorizontal")
        sidewaysThrottle = axisValue;
    else if (name == "boat_rotate_game_camera")
        cameraInput = axisValue * 10.0f;
}

void BoatController::fixedUpdate() {
    if (engine) {
        engine->forwardInput = forwardThrottle;
        engine->sidewaysInput = sidewaysThrottle;
    }
    // A drag value of 0.2 is stored as 2 and, at the default multiplier of 0.25, turns into 0.5 of
    // yaw input for each fixed step.
    if (cameraInput != 0.0f) {
        if (auto* camera = GameCamera::instance())
            camera->AddCameraRotationInput({0.0f, cameraInput * rotationFromDragSpeedMultiplier, 0.0f},
                                           SmoothFollow::RotationInputType::Temporary);
        if (lookController) lookController->SetLookTouched();
    }
    // This is the length of the whole velocity, so drift and heave count as movement too. Without
    // a rigid body the speed reads as 0 and a throttled ship counts as stuck.
    float speed = rigidBody ? glm::length(rigidBody->velocity()) : 0.0f;
    if (speed < kStuckSpeed) {
        // Separate pushes add up as long as the ship stays slow. With a step of 0.02 s, 250
        // throttled steps make the 5 s.
        if (std::abs(forwardThrottle) > kStuckThrottle) idleTime += static_cast<float>(tw::Time::fixedDeltaTime);
        return;  // a released throttle neither counts on nor resets
    }
    // Reaching the stuck speed again withdraws an open offer, so a ship that frees itself loses
    // the button.
    if (rescueOffered()) closeRescueOffer();
    idleTime = 0.0f;
}

void BoatController::update() {
    // The button's active flag is the only record of an open offer. It has to start inactive, or
    // the listener would not be added; while it is active this block is skipped, so the listener
    // is not added every frame.
    if (idleTime > kRescueAfterSeconds && resetBoatButton && !rescueOffered()) {
        resetBoatButton->onClick.addListener(tw::Handler<>::bind(this, &BoatController::ResetBoat));
        resetBoatButton->gameObject().setActive(true);
    }
    if (audioSourcePitcher && engine)
        audioSourcePitcher->ChangePitchOnInput(std::abs(forwardThrottle), engine->boostTimeLeft != 0.0f ? 0.25f : 0.0f);
}

bool BoatController::rescueOffered() const { return resetBoatButton && resetBoatButton->gameObject().activeSelf(); }

void BoatController::closeRescueOffer() {
    if (resetBoatButton) {
        resetBoatButton->onClick.removeListener(tw::Handler<>::bind(this, &BoatController::ResetBoat));
        resetBoatButton->gameObject().setActive(false);
    }
    idleTime = 0.0f;
}

void BoatController::ParkBoat(tw::GameObject* target) {
    if (!positionClamper) return;
    // The target is in place before the clamper is enabled, so it does not start out pulling
    // towards an older dock.
    positionClamper->targetposition = target;
    positionClamper->setEnabled(true);
}

void BoatController::SetSailboat() {
    if (!positionClamper) return;
    positionClamper->targetposition = nullptr;
    positionClamper->setEnabled(false);
}

void BoatController::TeleportTo(const tw::Transform& destination) {
    TeleportTo(destination.position(), destination.rotation());
}

// Cargo is placed by hand from poses taken relative to the ship. A container at local (0, 1, 3)
// ends up at local (0, 1, 3) of the new pose, with its rotation relative to the deck unchanged.
void BoatController::TeleportTo(glm::vec3 position, glm::quat rotation) {
    tw::Transform& self = transform();
    struct Placed {
        Container* container;
        glm::vec3 localPosition;
        glm::quat relativeRotation;
    };
    // Must be filled before the ship moves: afterwards the same conversions would measure the
    // containers against the new pose and leave them behind.
    std::vector<Placed> cargo;
    if (ship)
        for (auto& ref : ship->loadedContainers)
            if (Container* c = ref.get())
                cargo.push_back({c, self.inverseTransformPoint(c->transform().position()),
                                 glm::inverse(self.rotation()) * c->transform().rotation()});
    self.setPositionAndRotation(position, rotation);
    for (const Placed& p : cargo)
        p.container->transform().setPositionAndRotation(self.transformPoint(p.localPosition),
                                                        self.rotation() * p.relativeRotation);
}

// Distance is a straight line to the spawn point, not to the port itself. Ports without a spawn
// location are passed over, and null comes back when none is left.
tw::Transform* BoatController::GetClosestSpawnPoint() const {
    GameManager* manager = GameManager::instance();
    if (!manager) return nullptr;
    tw::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    glm::vec3 here = transform().position();
    for (auto& port : manager->cl_allports) {
        if (!port || !port->portBoatSpawnLocation) continue;
        tw::Transform& spawn = port->portBoatSpawnLocation->transform();
        float d = glm::distance(here, spawn.position());
        if (d < best) {  // strictly nearer: on a tie the earlier port stays
            best = d;
            closest = &spawn;
        }
    }
    return closest;
}

void BoatController::ResetBoat() {
    if (AdManager* ads = AdManager::instance())
        ads->RequestRewardAd(tw::Handler<>::bind(this, &BoatController::OnWatchedResetBoat));
}

// The call is qualified because this class has a member named engine that hides the base class
// function.
void BoatController::onDestroy() {
    // A rescue still waiting for its video must not reach a ship that is gone.
    if (AdManager* ads = tw::Component::engine().findObjectOfType<AdManager>())
        ads->CancelRewardAd(tw::Handler<>::bind(this, &BoatController::OnWatchedResetBoat));
}

void BoatController::OnWatchedResetBoat() {
    AdManager* ads = AdManager::instance();
    // Unsubscribes first, so a later raise of this event does not move the ship a second time.
    if (ads) ads->onShouldReward.remove(this, &BoatController::OnWatchedResetBoat);
    tw::Log::log("Completed watching ad to reset boat.");
    closeRescueOffer();
    int money = GameState::instance() ? GameState::instance()->data().score : 0;
    if (ads) ads->onWatchedRewardAd.raise("reset boat", 0, money);
    // With no spawn point to go to, the ship stays where it is, though the offer is closed and the
    // event has been raised.
    if (tw::Transform* spawn = GetClosestSpawnPoint()) TeleportTo(*spawn);
}

}  // namespace tide
