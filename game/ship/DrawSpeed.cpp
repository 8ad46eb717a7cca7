/*
 * Rebuilds the label every frame from the body's velocity, converting m/s to km/h and then to the
 * chosen unit. The unit's name can stand before the number, after it, or both.
 */
#include "game/ship/DrawSpeed.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/util/Logger.h"

namespace tide {
namespace {

const char* unitName(DrawSpeed::UnitSystem unit) {
    switch (unit) {
        case DrawSpeed::UnitSystem::kmh: return "kmh";
        case DrawSpeed::UnitSystem::kts: return "kts";
        case DrawSpeed::UnitSystem::mph: return "mph";
    }
    return "";
}

// Factors are relative to km/h, since speedText applies the 3.6 from m/s itself.
float unitFactor(DrawSpeed::UnitSystem unit) {
    switch (unit) {
        case DrawSpeed::UnitSystem::kmh: return 1.0f;
        case DrawSpeed::UnitSystem::kts: return 0.53f;
        case DrawSpeed::UnitSystem::mph: return 0.64f;
    }
    return 1.0f;
}

}  // namespace

void DrawSpeed::start() {
    if (!text) text = getComponent<tw::ui::Text>();
}

std::string DrawSpeed::speedText(glm::vec3 velocity) const {
    // The velocity is a copy, so flattening it leaves the body's motion alone.
    if (nullifyY) velocity.y = 0.0f;
    // With the defaults, 6 m/s gives 6 * 0.53 * 3.6 = 11.448, shown as "11 kts".
    double shown = static_cast<double>(glm::length(velocity)) * unitFactor(unitSystem) * 3.6;
    long number = std::lrint(shown);  // halves to the even number, as the default rounding does
    std::string out;
    if (drawPrefix) out += std::string(unitName(unitSystem)) + " ";
    out += std::to_string(number);
    if (drawSuffix) out += std::string(" ") + unitName(unitSystem);
    return out;
}

void DrawSpeed::update() {
    if (!rigidBody) {
        Logger::Log("Please set a rigidbody in order to draw speed", 1, &gameObject());
        return;
    }
    if (text) text->setText(speedText(rigidBody->velocity()));
}

}  // namespace tide
