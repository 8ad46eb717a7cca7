#pragma once
// Draws the interface mesh with OpenGL (ES 3.0, or desktop 3.3 core) on the context that is
// current, into whatever framebuffer is bound for drawing: blended, without depth, one draw per
// batch with its texture and clip rectangle. It keeps GPU copies of the textures it has drawn
// (the glyph atlas and sprites), uploads them again when their version changes, and frees the
// ones it has not drawn for a while. The renderer's own texture cache is private to it, hence
// this small one.
#include <cstdint>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace tw {
class Texture;
}

namespace tw::ui {

class UiMesh;

class UiRenderer {
public:
    /// With the GL context current; `gles` chooses the shader dialect.
    explicit UiRenderer(bool gles);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool valid() const { return program_ != 0; }
    /// Draws over the bound framebuffer, which is `targetSize` pixels.
    void draw(const UiMesh& mesh, glm::ivec2 targetSize);

private:
    struct GpuTexture {
        unsigned name = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
    };
    unsigned bind(const Texture& texture);
    void evictUnused();

    unsigned program_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int targetLocation_ = -1, textureLocation_ = -1;
    size_t vboBytes_ = 0, iboBytes_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, GpuTexture> textures_;
};

}  // namespace tw::ui
