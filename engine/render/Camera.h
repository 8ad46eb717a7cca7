#pragma once
// A perspective camera looking along its object's forward axis (+z). Its settings can change at
// any time (the far plane follows the quality level, for one); the render system gives it the
// output size in pixels every frame. Projection helpers answer in that pixel space.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Color.h"

namespace tw {

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClip = 0.3f;      // world units
    float farClip = 1000.0f;    // world units
    Color backgroundColor = hexColor(0x8fb8d8);
    /// Clear to the background colour first; otherwise draw over the cameras before it.
    bool clearColor = true;
    /// Cameras draw in increasing depth.
    int depth = 0;
    /// Bit n set: objects on layer n are seen.
    uint32_t cullingMask = 0xffffffffu;

    glm::vec2 pixelSize() const { return pixelSize_; }
    void setPixelSize(glm::vec2 size) { pixelSize_ = size; }

    /// The camera's maths at its current pose and settings.
    CameraProjection projection() const;
    glm::vec3 worldToScreenPoint(glm::vec3 world) const { return projection().worldToScreenPoint(world); }
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const { return projection().screenToWorldPoint(screen); }
    glm::vec3 worldToViewportPoint(glm::vec3 world) const { return projection().worldToViewportPoint(world); }
    Ray screenPointToRay(glm::vec2 screen) const { return projection().screenPointToRay(screen); }
    Frustum frustum() const { return projection().frustum(); }

    /// The enabled camera tagged "MainCamera", else the first enabled one, of the current engine.
    static Camera* main();
    /// Every enabled camera of every engine.
    static const std::vector<Camera*>& enabledCameras();
    /// Changes whenever a camera is enabled or disabled.
    static uint64_t enabledVersion();

    void onEnable() override;
    void onDisable() override;

private:
    glm::vec2 pixelSize_{1280.0f, 720.0f};
    bool registered_ = false;
};

}  // namespace tw
