#pragma once
// The renderer in the engine's frame loop. Every frame its render() hook works out which
// renderers the cameras can see — the same box-in-view test with or without a GPU, so game
// logic that listens to onBecameVisible behaves identically headless — and, when it has a GL
// device, draws the cameras' views, runs the full-screen passes at the render scale and shows
// the picture. Three ways to make one:
//   createWithWindow  a window on the screen (desktop, phone)
//   createOffscreen   a GL context without a display (screenshots, tests)
//   createHeadless    no GL context at all; visibility only
// It adds itself to the engine's systems and removes itself when destroyed, which must happen
// before the engine is destroyed.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/FramePacer.h"
#include "engine/render/FrameStats.h"
#include "engine/render/FullscreenPass.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

namespace tw {

class Camera;
class MeshRenderer;
class Texture;

class RenderSystem : public EngineSystem {
public:
    /// None (logged) when no window with a GL context can be made.
    static std::unique_ptr<RenderSystem> createWithWindow(Engine& engine, const WindowOptions& options = {});
    /// None (logged) when no GL context can be made.
    static std::unique_ptr<RenderSystem> createOffscreen(Engine& engine, int width, int height);
    /// The cameras see a picture of this many pixels, though none is drawn.
    static std::unique_ptr<RenderSystem> createHeadless(Engine& engine, int width = 1280, int height = 720);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool hasDevice() const { return gl_ != nullptr; }
    /// "OpenGL ES 3.2 Mesa 22.3.6 on llvmpipe (...)", or "none" headless.
    std::string deviceDescription() const;
    /// The window, or none offscreen and headless.
    Window* window() const { return offscreen_ ? nullptr : window_.get(); }
    /// Pixels of the finished picture.
    glm::ivec2 outputSize() const;

    RenderSettings settings;
    PassList passes;
    /// Fraction of the output size the scene is drawn at, then scaled up (0.1 .. 1).
    float renderScale() const { return renderScale_; }
    void setRenderScale(float scale);

    /// Frames per second: -1 the platform's default (30 on phones, the screen's rate on
    /// desktops, none offscreen), else a cap such as 30 or 60.
    void setTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return targetFrameRate_; }
    /// The screen's refresh rate in Hz (60 without a screen).
    int screenRefreshRate() const;

    const FrameStats& stats() const { return stats_.last(); }

    /// A picture of `mesh` alone (at `objectToWorld`, with `material`) seen through
    /// `worldToClip` from `eye` in the scene's light, on `background`, of `size` pixels; for
    /// card pictures made once, between frames. None without a device.
    std::shared_ptr<Texture> renderPicture(const Mesh& mesh, const Material& material, const glm::mat4& objectToWorld,
                                           const glm::mat4& worldToClip, glm::vec3 eye, glm::ivec2 size,
                                           Color background);

    /// Writes the last rendered frame as a PNG; false (logged) without a device or a frame.
    bool saveScreenshot(const std::string& path);
    /// The last rendered frame; false without a device or a frame.
    bool readFrame(Image& out);

    /// Raised for each camera just before the frame's views are worked out (objects that
    /// follow the view move here).
    Event<Camera&> onBeginCameraRendering;
    /// Raised with a device once the 3D picture and its passes are finished and before it is
    /// shown, with that picture bound for drawing; the interface draws itself here.
    Event<glm::ivec2> onRenderOverlay;

    tw::SystemSlot slot() const override { return tw::SystemSlot::Render; }
    void beginFrame() override;
    void render() override;
    void endFrame() override;

private:
    explicit RenderSystem(Engine& engine);
    void collectCameras();
    void cullAndCollect();
    void draw();
    void deliverNotices();
    Lighting sceneLighting() const;

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> gl_;
    bool offscreen_ = false;
    glm::ivec2 headlessSize_{1280, 720};
    float renderScale_ = 1.0f;
    int targetFrameRate_ = -1;
    FramePacer pacer_;
    FrameStatsCounter stats_;
    double lastFrameEnd_ = -1.0;

    // Per-frame scratch, kept to avoid allocating every frame.
    std::vector<Camera*> cameras_;
    std::vector<int> cameraDepths_;  // the depths cameras_ was sorted by
    uint64_t camerasVersion_ = 0;
    std::vector<Frustum> frustums_;
    std::vector<std::vector<DrawItem>> drawLists_;
    std::vector<std::pair<Ref<MeshRenderer>, bool>> changed_;  // renderer, now visible
    std::vector<Ref<GameObject>> noticeScratch_;
};

}  // namespace tw
