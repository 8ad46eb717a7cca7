#pragma once
// The full-screen speed blur: on while the game camera moves fast along its view, stronger the
// faster. The camera's motion counts only along its own forward axes (each world component of
// the motion times the same component of the forward direction), so a sideways slide is no
// speed. The blur is the renderer's pass "SpeedBlur", switched on and off as a whole; its
// material's "Strength" runs over `normalizedRange`.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/util/Range.h"

namespace tw {
class FullscreenPass;
class Material;
}  // namespace tw

namespace tide {

class SpeedEffectsManager : public tw::Component {
public:
    static constexpr const char* passName = "SpeedBlur";

    /// The pass's material; "Strength" is set on it.
    tw::Material* speedBlurPostProcessMaterial = nullptr;
    tw::FullscreenPass* speedBlur = nullptr;
    tw::Ref<tw::GameObject> gameCameraTransform;
    glm::vec3 lastPosition{0.0f};
    Range velocityBlurRange{20.0f, 40.0f};  // m/s
    Range normalizedRange{0.0f, 1.0f};

    void awake() override;
    void update() override;
    /// The blur for a camera that moved `motion` in `seconds` looking along `forward`: on or
    /// off, and the strength it then takes.
    void apply(glm::vec3 motion, glm::vec3 forward, float seconds);
};

/// Adds the speed blur pass to the renderer (when there is one) and its manager on the camera.
void addSpeedEffects(tw::Engine& engine, tw::GameObject& camera);

}  // namespace tide
