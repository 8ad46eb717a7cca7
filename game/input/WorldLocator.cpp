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
    // A point behind the camera can still project to x and y inside the picture, so depth is
    // tested too; points exactly on a limit pass.
    if (s.z < camera->nearClip || s.z > camera->farClip || s.x < 0.0f || s.y < 0.0f || s.x > size.x || s.y > size.y)
        return std::nullopt;
    return glm::vec2(s.x, s.y);
}

tw::ControlLocator worldLocator(tw::Engine& engine) {
    return [&engine](std::string_view name) -> std::optional<tw::ControlPlacement> {
        // Every harbour names its containers alike ("Container 0"): take the one in view that
        // lies nearest the camera, as a player would tap the one they see.
        const tw::Camera* camera = GameCamera::instance() ? GameCamera::instance()->GetCamera() : tw::Camera::main();
        std::optional<glm::vec2> best;
        float bestDistance = 0.0f;
        for (const auto& object : engine.objects()) {
            if (!object || object->name() != name || !object->activeInHierarchy()) continue;
            const glm::vec3 at = object->transform().position();
            auto shown = screenPointOf(at);
            if (!shown) continue;
            const float distance = camera ? glm::distance(camera->transform().position(), at) : 0.0f;
            if (!best || distance < bestDistance) {
                best = shown;
                bestDistance = distance;
            }
        }
        if (!best) return std::nullopt;
        return tw::ControlPlacement{*best, glm::vec2(0.0f), 0.0f};
    };
}

}  // namespace tide
