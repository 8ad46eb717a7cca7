/*
 * Keeps a process-wide list of enabled cameras in the order they were enabled, and a version
 * counter that moves with each entry added or removed. Cameras enter through onEnable and leave
 * through onDisable or destruction, and main() searches that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tw {
namespace {

std::vector<Camera*>& registry() {
    static std::vector<Camera*> list;
    return list;
}

uint64_t registryVersion = 1;

}  // namespace

const std::vector<Camera*>& Camera::enabledCameras() { return registry(); }

uint64_t Camera::enabledVersion() { return registryVersion; }

// Covers a camera destroyed while still enabled; otherwise the list would keep a dangling pointer.
Camera::~Camera() {
    if (registered_) {
        std::erase(registry(), this);
        ++registryVersion;
    }
}

void Camera::onEnable() {
    if (!registered_) {
        registry().push_back(this);
        ++registryVersion;
    }
    registered_ = true;
}

void Camera::onDisable() {
    if (registered_) {
        std::erase(registry(), this);
        ++registryVersion;
    }
    registered_ = false;
}

CameraProjection Camera::projection() const {
    CameraProjection p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.fieldOfView = fieldOfView;
    p.nearClip = nearClip;
    // Keeps far beyond near so the depth range cannot collapse: near 0.3 with far 0.1 gives 0.301.
    p.farClip = std::max(farClip, nearClip + 1e-3f);
    p.pixelSize = pixelSize_;
    return p;
}

Camera* Camera::main() {
    Engine* engine = Engine::current();
    Camera* first = nullptr;
    for (Camera* c : registry()) {
        if (&c->engine() != engine) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace tw
