#pragma once
// Full-screen passes drawn after the scene, in list order, each reading the image so far
// (tw_Source) and writing the next. A pass is found by name and switched on and off as a whole;
// its strength and the like are properties of its own material. The list itself can be switched
// off (a low quality setting drops every pass at once).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace tw {

class FullscreenPass {
public:
    FullscreenPass(std::string name, std::shared_ptr<Material> material)
        : name_(std::move(name)), material_(std::move(material)) {}

    const std::string& name() const { return name_; }
    Material& material() const { return *material_; }
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

private:
    std::string name_;
    std::shared_ptr<Material> material_;
    bool active_ = true;
};

class PassList {
public:
    /// Appends a pass; its material's shader must be a full-screen one (else logged, not added).
    FullscreenPass* add(std::string name, std::shared_ptr<Material> material);
    /// The first pass with this name, or none.
    FullscreenPass* find(std::string_view name) const;
    void remove(std::string_view name);
    const std::vector<std::unique_ptr<FullscreenPass>>& passes() const { return passes_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Enabled, with at least one active pass.
    bool anyActive() const;

private:
    std::vector<std::unique_ptr<FullscreenPass>> passes_;
    bool enabled_ = true;
};

}  // namespace tw
