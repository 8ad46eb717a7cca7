/*
 * Subscribes to the renderer's camera event while enabled and moves its object to a grid point
 * ahead of the camera about to render.
 */
#include "game/camera/MainCameraAlign.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace tide::WaterSystem {
void MainCameraAlign::onEnable() {
    if (auto* render = engine().findSystem<tw::RenderSystem>()) render->onBeginCameraRendering.add(this, &MainCameraAlign::alignTo);
}

// Removes the same object and method pair that onEnable added, so the event does not call a
// disabled component.
void MainCameraAlign::onDisable() {
    if (auto* render = engine().findSystem<tw::RenderSystem>()) render->onBeginCameraRendering.remove(this, &MainCameraAlign::alignTo);
}

void MainCameraAlign::alignTo(tw::Camera& camera) {
    // With a step of 6.25, an x of 14 snaps to 12.5. The step must not be zero.
    glm::vec3 p = camera.transform().transformPoint({0.0f, 0.0f, forwards});
    // Truncation towards zero: the cells on both sides of 0 snap to 0.
    transform().setPosition({quantizeValue * std::trunc(p.x / quantizeValue), yOffset,
                             quantizeValue * std::trunc(p.z / quantizeValue)});
}

}  // namespace tide::WaterSystem
