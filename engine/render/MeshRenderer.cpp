/*
 * Keeps one process-wide list of enabled renderers and caches the world matrix and bounds of each.
 * onEnable() adds a renderer to the list, and onDisable() or the destructor takes it out, with
 * registered_ guarding against a double entry. RenderSystem walks the list and calls
 * refreshPlacement() before it reads the cached values.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/VisibilityNotices.h"

namespace tw {
namespace {

std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return registry(); }

MeshRenderer::~MeshRenderer() {
    if (registered_) std::erase(registry(), this);
}

MaterialPropertyBlock& MeshRenderer::propertyBlock() {
    if (!block_) block_ = std::make_unique<MaterialPropertyBlock>();
    return *block_;
}

Bounds MeshRenderer::worldBounds(const glm::mat4& m) const {
    if (!mesh_) {
        const glm::vec3 p(m[3]);
        return {p, p};
    }
    return mesh_->bounds().transformed(m);
}

void MeshRenderer::refreshPlacement() {
    const uint64_t version = transform().worldVersion();
    const Mesh* mesh = mesh_.get();
    // The mesh's bounds are compared as well as its pointer, because setPositions() can reshape
    // the same mesh in place.
    if (version == placedAt_ && mesh == placedMesh_ && (!mesh || mesh->bounds() == placedMeshBounds_)) return;
    localToWorld_ = transform().localToWorldMatrix();
    worldBounds_ = worldBounds(localToWorld_);
    placedAt_ = version;
    placedMesh_ = mesh;
    if (mesh) placedMeshBounds_ = mesh->bounds();
}

void MeshRenderer::onEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void MeshRenderer::onDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
    // Leaving the scene ends being seen; the object hears of it on the next rendered frame,
    // outside the teardown that disabled it.
    if (visible_) {
        // Clearing the flag here means a renderer enabled again while in view counts as a fresh
        // change.
        visible_ = false;
        visibility::queueInvisible(gameObject());
    }
}

}  // namespace tw
