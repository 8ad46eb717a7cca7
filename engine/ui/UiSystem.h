#pragma once
// The interface in the engine's frame loop. At the start of each frame it tells every canvas the
// window size, lays out what changed and routes the frame's pointer samples to their elements
// (before any component updates, so presses are latched before the frame's logic). When
// rendering it lays out what the frame's logic changed, builds the frame's interface mesh from
// every canvas in sort order and, with a GL device, draws it over the finished 3D picture.
// Headless (no render system) it does everything but the drawing; the window size then comes
// from setScreenSize. Only the branches whose layout inputs changed are laid out (LayoutWatch),
// so a change is laid out once and a still screen costs no layout.
//
// It must be made after the render system, so its render hook runs after the 3D picture is
// finished; it adds itself to the engine's systems and removes itself when destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiMesh.h"

namespace tw {
class PointerInput;
class RenderSystem;
}  // namespace tw

namespace tw::ui {

class Canvas;
class RectTransform;
class UiRenderer;

class UiSystem : public EngineSystem {
public:
    /// `pointer` none: no pointer routing; `render` none: no drawing.
    explicit UiSystem(Engine& engine, PointerInput* pointer = nullptr, RenderSystem* render = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The window size in pixels; the render system's output size when there is one.
    glm::vec2 screenSize() const;
    void setScreenSize(glm::vec2 pixels) { screenSize_ = pixels; }

    EventSystem& events() { return events_; }
    /// Tells the canvases the window size and lays every one of them out now, whole.
    void layoutAll();
    /// Tells the canvases the window size and lays out the branches whose inputs changed.
    void layoutChanged();
    /// Diagnostics and benchmarks: how many branches have been laid out, how many elements
    /// those held, and the time spent in layoutChanged.
    uint64_t layoutPasses() const { return layoutPasses_; }
    uint64_t laidOutElements() const { return laidOutElements_; }
    double layoutSeconds() const { return layoutSeconds_; }
    /// The enabled canvases of its engine in drawing order, kept between frames.
    const std::vector<Canvas*>& canvases();
    /// This frame's interface mesh from every canvas, in drawing order.
    const UiMesh& buildMesh();
    const UiMesh& mesh() const { return mesh_; }
    /// Draws the last built mesh over the framebuffer bound for drawing (`targetSize` pixels),
    /// for a render pass that calls it between the 3D picture and showing it.
    void drawOverlay(glm::ivec2 targetSize);

    tw::SystemSlot slot() const override { return tw::SystemSlot::Ui; }
    void beginFrame() override;
    void render() override;
    /// Lays out, builds and draws the interface over the finished picture.
    void drawOverFrame(glm::ivec2 size);

private:
    Engine& engine_;
    PointerInput* pointer_;
    RenderSystem* render_;
    EventSystem events_;
    UiMesh mesh_;
    std::unique_ptr<UiRenderer> gl_;
    bool glFailed_ = false;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    void refreshFingerprints();

    std::vector<Canvas*> canvases_;
    std::vector<int> canvasOrders_;  // the sort orders canvases_ was sorted by
    uint64_t canvasesVersion_ = 0;
    std::vector<RectTransform*> dirtyRoots_;
    uint64_t layoutPasses_ = 0;
    uint64_t laidOutElements_ = 0;
    double layoutSeconds_ = 0.0;
};

}  // namespace tw::ui
