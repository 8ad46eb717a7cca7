#pragma once
// The ship's controller: takes the player's control at sea, turns throttle, steering and
// camera-drag input into engine inputs and camera swings, and offers a rescue video for a
// ship that is stuck, bringing it back at the nearest port's spawn point.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/input/IControllable.h"
#include "game/input/InputComponent.h"

namespace tw {
class Rigidbody;
namespace ui {
class Button;
}
}  // namespace tw

namespace tide {

class AudioSourcePitcher;
class BoatEngine;
namespace WaterSystem {
class BuoyantObject;
}
class ClampRigidbodyPosition;
class LookController;
class Ship;

class BoatController : public tw::Component, public IControllable {
public:
    tw::Ref<WaterSystem::BuoyantObject> buoyantScript;
    /// Raised with true when the player takes control of the ship, false when control ends.
    tw::Event<bool> d_OnControlchange;
    InputComponent inputComponent;
    tw::Ref<BoatEngine> engine;
    tw::Ref<tw::Rigidbody> rigidBody;
    tw::Ref<Ship> ship;
    /// The sailing controls on screen (joystick, view switch, speed), shown while the ship is controlled.
    tw::Ref<tw::GameObject> joystickCanvas;
    tw::Ref<tw::ui::Button> resetBoatButton;
    tw::Ref<AudioSourcePitcher> audioSourcePitcher;
    float rotationFromDragSpeedMultiplier = 0.25f;
    tw::Ref<LookController> lookController;
    float idleTime = 0.0f;  // s stuck
    tw::Ref<ClampRigidbodyPosition> positionClamper;
    float forwardThrottle = 0.0f;
    float sidewaysThrottle = 0.0f;
    float cameraInput = 0.0f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void update() override;

    void f_OnStartControl() override;
    void f_OnEndControl() override;
    bool hasControl() const { return hasControl_; }

    void OnAxisInput(const std::string& name, float axisValue);
    /// Pulls the ship to the dock position.
    void ParkBoat(tw::GameObject* target);
    /// Releases the dock clamp.
    void SetSailboat();
    /// Moves the ship to `destination` with its cargo in place on board.
    void TeleportTo(const tw::Transform& destination);
    void TeleportTo(glm::vec3 position, glm::quat rotation);
    /// The spawn point of the nearest port; the earlier port wins a tie.
    tw::Transform* GetClosestSpawnPoint() const;
    /// The rescue button: watch a video to bring the ship back. Pressed again while a rescue
    /// waits for its video, it asks for the video again but is still rescued once.
    void ResetBoat();
    void OnWatchedResetBoat();
    bool rescueOffered() const;

private:
    void closeRescueOffer();
    bool hasControl_ = false;
};

}  // namespace tide
