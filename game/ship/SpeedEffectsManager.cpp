/*
 * Blurs the screen according to how far the camera moved since the last frame. addSpeedEffects
 * registers the pass before it adds the component, because awake looks the pass up by name and
 * keeps pointers to it and its material. After that, update measures the motion and apply decides
 * whether the pass runs and how strongly. Without a renderer or pass the pointers stay null and
 * the measuring goes on without effect.
 */
#include "game/ship/SpeedEffectsManager.h"

#include "engine/core/Engine.h"
#include "engine/render/FullscreenPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "game/util/FloatExtensions.h"

namespace tide {
namespace {

// Must match the uniform's name in the shader below.
constexpr const char* kStrength = "Strength";

// A zoom blur: each pixel mixes samples towards the middle of the screen, more at the edges.
constexpr std::string_view kSpeedBlur = R"(
uniform float Strength;
void main() {
    vec2 fromMiddle = v_uv - vec2(0.5);
    float reach = Strength * 0.06 * length(fromMiddle) * 2.0;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        float t = float(i) / 7.0;
        sum += texture(tw_Source, v_uv - fromMiddle * reach * t).rgb;
    }
    tw_FragColor = vec4(sum / 8.0, 1.0);
})";

}  // namespace

void SpeedEffectsManager::awake() {
    if (auto* render = engine().findSystem<tw::RenderSystem>()) {
        speedBlur = render->passes.find(passName);
        if (speedBlur) {
            speedBlurPostProcessMaterial = &speedBlur->material();
            speedBlur->setActive(false);
        }
    }
    if (!gameCameraTransform) gameCameraTransform = &gameObject();
    // Starting from the present position keeps the first update from seeing a jump from the origin
    // as speed.
    lastPosition = gameCameraTransform->transform().position();
}

void SpeedEffectsManager::update() {
    if (!gameCameraTransform) return;
    const tw::Transform& camera = gameCameraTransform->transform();
    const glm::vec3 now = camera.position();
    apply(now - lastPosition, camera.forward(), static_cast<float>(engine().time().deltaTime));
    lastPosition = now;
}

void SpeedEffectsManager::apply(glm::vec3 motion, glm::vec3 forward, float seconds) {
    // A frame without elapsed time would divide by zero; written this way, the test rejects NaN
    // too.
    if (!(seconds > 0.0f)) return;
    // Moving 0.5 m straight along a world axis in 1/60 s while looking along it gives 30 m/s,
    // above the lower limit of 20, so the blur is on.
    const float speed = glm::length(motion * forward) / seconds;
    const bool fast = speed > velocityBlurRange.Min;
    if (speedBlur && speedBlur->isActive() != fast) speedBlur->setActive(fast);
    if (fast && speedBlurPostProcessMaterial)
        speedBlurPostProcessMaterial->setFloat(kStrength,
                                               FloatExtensions::MapRangeClamped(speed, velocityBlurRange, normalizedRange));
}

void addSpeedEffects(tw::Engine& engine, tw::GameObject& camera) {
    if (auto* render = engine.findSystem<tw::RenderSystem>()) {
        // The pass is shared by name, so a second call reuses it instead of stacking another blur.
        if (!render->passes.find(SpeedEffectsManager::passName)) {
            auto material = std::make_shared<tw::Material>(tw::Shader::createFullscreen("SpeedBlur", kSpeedBlur));
            material->setFloat(kStrength, 0.0f);
            render->passes.add(SpeedEffectsManager::passName, material);
        }
    }
    camera.addComponent<SpeedEffectsManager>();
}

}  // namespace tide
