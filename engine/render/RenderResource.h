#pragma once
// Base of the data the GPU keeps a copy of (meshes, textures, shaders). Each one has a unique id
// and a version that grows on every change, so the renderer knows when to upload again; when a
// resource dies its id is queued, and the renderer frees the GPU copy on its next frame (GL
// objects may only be deleted with the context current).
#include <cstdint>
#include <vector>

namespace tw {

class RenderResource {
public:
    RenderResource();
    virtual ~RenderResource();
    RenderResource(const RenderResource& other);
    RenderResource& operator=(const RenderResource& other);

    uint64_t resourceId() const { return id_; }
    /// Grows with every change of the data.
    uint64_t version() const { return version_; }

    /// Ids of resources destroyed since the last call (renderer only).
    static void takeReleased(std::vector<uint64_t>& out);

protected:
    void touch() { ++version_; }

private:
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace tw
