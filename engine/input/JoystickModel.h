#pragma once
// What an on-screen joystick does with one finger, apart from drawing: where its base sits, how
// far the finger deflects it and what the two values read. Positions are in one plane with y up
// (an interface element's own space); the base is a circle of `radius`, and a finger at its rim
// reads full deflection.
//
// Placement: Fixed keeps the base where it rests; Floating moves it under the finger that goes
// down and shows it only while held; Dynamic does so too and drags the base along when the finger
// runs beyond `dynamicFollowDistance` radii, so the player never runs out of stick.
// The dead zone (a fraction of the radius) reads as rest; beyond the rim the value stays at
// length 1. Axis options drop the other axis before anything else, so a horizontal-only stick
// never reports a vertical value. Snapping turns an axis into -1, 0 or 1.
#include <glm/vec2.hpp>

namespace tw {

class JoystickModel {
public:
    enum class Placement { Fixed, Floating, Dynamic };
    enum class AxisOptions { Both, HorizontalOnly, VerticalOnly };

    struct Settings {
        Placement placement = Placement::Fixed;
        AxisOptions axisOptions = AxisOptions::Both;
        float deadZone = 0.0f;             // fraction of the radius, 0 .. 1
        float handleRange = 1.0f;          // how far the handle travels, in radii
        bool snapX = false;
        bool snapY = false;
        float dynamicFollowDistance = 1.0f;  // radii; Dynamic only
    };

    JoystickModel() = default;
    explicit JoystickModel(const Settings& settings) : settings_(settings) {}

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    /// Where the base rests and its size (units of the plane).
    void setRest(glm::vec2 centre, float radius);

    void pointerDown(glm::vec2 point);
    void pointerMove(glm::vec2 point);
    /// The finger lifts: the values read 0 and a moving base goes back to rest.
    void pointerUp();
    /// Back to rest with no finger: the values read 0.
    void reset();

    bool held() const { return held_; }
    /// -1 .. 1 each, 0 at rest; x right, y up.
    glm::vec2 value() const { return value_; }
    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    glm::vec2 baseCentre() const { return base_; }
    /// The handle's offset from the base centre.
    glm::vec2 handleOffset() const { return value_ * radius_ * settings_.handleRange; }
    /// A floating base shows only while a finger holds it.
    bool baseVisible() const { return settings_.placement != Placement::Floating || held_; }

private:
    void deflect(glm::vec2 point);
    float snap(float value, float other) const;

    Settings settings_;
    glm::vec2 rest_{0.0f};
    float radius_ = 1.0f;
    glm::vec2 base_{0.0f};
    glm::vec2 value_{0.0f};
    bool held_ = false;
};

}  // namespace tw
