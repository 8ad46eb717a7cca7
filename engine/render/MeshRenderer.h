#pragma once
// Draws a mesh with a material at its object's transform, and tells its object when it comes
// into or goes out of every camera's view (onBecameVisible / onBecameInvisible on each of the
// object's components). A renderer without a mesh draws nothing but still counts as a point at
// its object's position, so scripts can use it just for the visibility notifications.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tw {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}
    ~MeshRenderer() override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    /// This renderer's overrides of its material's properties, made on first use.
    MaterialPropertyBlock& propertyBlock();
    void setPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock() = block; }
    void clearPropertyBlock() { block_.reset(); }
    const MaterialPropertyBlock* propertyBlockIfAny() const { return block_.get(); }

    /// The mesh's bounds in world space, as the view test sees them.
    Bounds worldBounds() const { return worldBounds(transform().localToWorldMatrix()); }
    Bounds worldBounds(const glm::mat4& localToWorld) const;
    /// In view of at least one camera at the last rendered frame.
    bool isVisible() const { return visible_; }

    void onEnable() override;
    void onDisable() override;

    /// Every enabled renderer of every engine (the render system filters by engine).
    static const std::vector<MeshRenderer*>& enabledRenderers();

private:
    friend class RenderSystem;
    /// The world matrix and bounds the view test uses, made again only when the transform, the
    /// mesh or the mesh's bounds changed since they were last made.
    void refreshPlacement();

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::unique_ptr<MaterialPropertyBlock> block_;
    bool visible_ = false;
    bool registered_ = false;
    uint64_t placedAt_ = ~uint64_t(0);  // the transform's world version they were made at
    const Mesh* placedMesh_ = nullptr;
    Bounds placedMeshBounds_;
    glm::mat4 localToWorld_{1.0f};
    Bounds worldBounds_;
};

}  // namespace tw
