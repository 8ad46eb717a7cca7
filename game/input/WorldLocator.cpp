#include "game/input/WorldLocator.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/camera/GameCamera.h"

namespace tide {

std::optional<glm::vec2> screenPointOf(glm::vec3 world) {
    // The camera the crane and the player look through.
    tw::Camera* camera = nullptr;
    if (GameCamera* game = GameCamera::instance()) camera = game->GetCamera();
    if (!camera) camera = tw::Camera::main();
    if (!camera) return std::nullopt;
    glm::vec3 s = camera->worldToScreenPoint(world);
    glm::vec2 size = camera->pixelSize();
    if (s.z < camera->nearClip || s.z > camera->farClip || s.x < 0.0f || s.y < 0.0f || s.x > size.x || s.y > size.y)
        return std::nullopt;
    return glm::vec2(s.x, s.y);
}

tw::ControlLocator worldLocator(tw::Engine& engine) {
    return [&engine](std::string_view name) -> std::optional<tw::ControlPlacement> {
        // Many objects share a name (every order has its "Container 0"): the one meant is the
        // one the player sees, the first of them in view.
        for (const auto& object : engine.objects()) {
            if (object->isDestroyPending() || object->name() != name || !object->activeInHierarchy()) continue;
            if (auto at = screenPointOf(object->transform().position()))
                return tw::ControlPlacement{*at, glm::vec2(0.0f), 0.0f};
        }
        return std::nullopt;
    };
}

}  // namespace tide
