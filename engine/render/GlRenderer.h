#pragma once
// Draws on the GL context that is current: keeps GPU copies of meshes, textures and programs
// (uploaded when their version changes, freed when they die), draws the views of a frame into
// an offscreen target at the render scale, runs the full-screen passes and scales the result up
// to the output size, where the window shows it and screenshots read it. Triangles wind
// clockwise from the front; back faces are culled unless the material says otherwise.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/FrameStats.h"
#include "engine/render/FullscreenPass.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tw {

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MaterialProperties* block = nullptr;  // may be none
    glm::mat4 objectToWorld{1.0f};
    float viewDistance = 0.0f;  // world units from the camera, for ordering blended draws
};

struct ViewSetup {
    glm::mat4 worldToClip{1.0f};
    glm::vec3 cameraPosition{0.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearColorBuffer = true;  // else only depth is cleared (a camera drawn over another)
};

struct Lighting {
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
    glm::vec3 sunColor{1.0f};                    // colour × intensity
    glm::vec3 ambientColor{0.3f};
    glm::vec3 fogColor{0.7f};
    glm::vec2 fogRange{0.0f, 0.0f};  // world units; off when end <= start
    float time = 0.0f;               // s, for animated shaders
};

class GlRenderer {
public:
    /// `gles`: the context is OpenGL ES (shaders stay as written), else desktop core.
    explicit GlRenderer(bool gles);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Starts a frame whose finished picture is `outputSize` pixels; the scene is drawn at
    /// `renderScale` of that (0.1 .. 1).
    void beginFrame(glm::ivec2 outputSize, float renderScale);
    /// Draws one camera's items into the scene target; reorders `items`.
    void drawView(const ViewSetup& view, const Lighting& lighting, std::span<DrawItem> items, FrameStatsCounter& stats);
    /// Runs the passes and brings the picture to the output size.
    void endFrame(const PassList& passes, float time, FrameStatsCounter& stats);
    /// Copies the finished picture into the window's framebuffer (`windowSize` pixels).
    /// Binds the finished picture for drawing over it (the interface), with its viewport.
    void bindFinalForDrawing();
    void present(glm::ivec2 windowSize);
    /// Without a swap (offscreen) nothing hands frames to the driver, and their queued work and
    /// the buffers it holds pile up. This flushes the frame and waits until the one before it
    /// is done, so at most one frame's work is ever queued.
    void finishOffscreenFrame();
    /// The finished picture of the last frame, rows from the top; false before the first frame.
    bool readFrame(Image& out);

    glm::ivec2 sceneSize() const { return sceneSize_; }
    glm::ivec2 outputSize() const { return outputSize_; }

private:
    void* previousFrameFence_ = nullptr;  // GLsync of the last offscreen frame
    struct Program;
    struct GpuMesh;
    struct GpuTexture;
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        glm::ivec2 size{0};
    };

    Program& program(const Shader& shader);
    std::unique_ptr<Program> build(const Shader& shader);
    GpuMesh& mesh(const Mesh& mesh);
    unsigned texture(const Texture& texture);
    void setMaterialUniforms(Program& p, const Material& material, const MaterialProperties* block);
    void ensureTarget(Target& t, glm::ivec2 size, bool withDepth);
    void destroyTarget(Target& t);
    void releaseDeadResources();

    bool gles_;
    bool floatLinear_ = false;  // float textures can be filtered
    std::unordered_map<uint64_t, std::unique_ptr<Program>> programs_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
    std::unique_ptr<Program> errorProgram_;      // stands in for mesh shaders that do not build
    std::unique_ptr<Program> errorPassProgram_;  // and for pass shaders
    unsigned whiteTexture_ = 0;
    unsigned emptyVao_ = 0;
    Target scene_, ping_, pong_, output_;
    const Target* final_ = nullptr;
    glm::ivec2 sceneSize_{0}, outputSize_{0};
    uint64_t viewStamp_ = 0;
    Lighting lighting_;
    ViewSetup view_;
    std::vector<float> vertexScratch_;
    std::vector<uint64_t> releasedScratch_;
    std::vector<float> mipScratch_;
    bool reportedGlError_ = false;
};

}  // namespace tw
