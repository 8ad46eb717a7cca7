/*
 * Runs the interface's share of a frame in two stages. beginFrame lays out changed branches before
 * the event system gets the pointer samples, so events meet the current layout. Later the frame is
 * laid out again and meshed, by render without a GL device or by drawOverFrame, through the render
 * system's hook, with one. Both stages find work by comparing each watched element's fingerprint
 * with the one stored after the last layout.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <epoxy/gl.h>

#include "engine/input/PointerInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTree.h"

namespace tw::ui {

UiSystem::UiSystem(Engine& engine, PointerInput* pointer, RenderSystem* render)
    : engine_(engine), pointer_(pointer), render_(render), events_(engine) {
    engine_.addSystem(this);
    if (render_) render_->onRenderOverlay.add(this, &UiSystem::drawOverFrame);
}

UiSystem::~UiSystem() {
    // The hook and the engine's system list both hold this object's address, so both registrations
    // end before any member is destroyed.
    if (render_) render_->onRenderOverlay.remove(this, &UiSystem::drawOverFrame);
    engine_.removeSystem(this);
    gl_.reset();  // while the render system's context is still there
}

glm::vec2 UiSystem::screenSize() const { return render_ ? glm::vec2(render_->outputSize()) : screenSize_; }

const std::vector<Canvas*>& UiSystem::canvases() {
    bool stale = canvasesVersion_ != Canvas::enabledVersion() || canvasOrders_.size() != canvases_.size();
    // Catches a sortOrder written since the last sort: cached orders 0 and 5 with the first now 7
    // force a new sort. The loop is skipped once the version differs, so outdated pointers are not
    // followed.
    for (size_t i = 0; !stale && i < canvases_.size(); ++i) stale = canvases_[i]->sortOrder != canvasOrders_[i];
    if (stale) {
        Canvas::sortedCanvases(engine_, canvases_);
        canvasOrders_.clear();
        for (const Canvas* c : canvases_) canvasOrders_.push_back(c->sortOrder);
        canvasesVersion_ = Canvas::enabledVersion();
    }
    return canvases_;
}

void UiSystem::layoutAll() {
    const glm::vec2 size = screenSize();
    for (Canvas* c : canvases()) {
        c->setScreenSize(size);
        laidOutElements_ += LayoutRebuilder::rebuildBranch(c->rectTransform());
        ++layoutPasses_;
    }
    // Without this the next layoutChanged would compare against old fingerprints and lay the same
    // branches out again.
    refreshFingerprints();
}

void UiSystem::layoutChanged() {
    const auto start = std::chrono::steady_clock::now();
    const glm::vec2 size = screenSize();
    for (Canvas* c : canvases()) c->setScreenSize(size);
    dirtyRoots_.clear();
    for (const LayoutWatch::Watched& w : LayoutWatch::watched()) {
        // The watched list is shared between engines, so elements of others are passed over.
        if (&w.component->engine() != &engine_) continue;
        RectTransform* rect = w.component->gameObject().findComponent<RectTransform>();
        if (!rect || !rect->canvas() || LayoutWatch::fingerprint(*rect) == w.fingerprint) continue;
        RectTransform* root = &LayoutRebuilder::branchRoot(*rect);
        // Each branch root is kept once: three changed elements under one root cost one rebuild.
        // Rebuilding waits until the scan ends, so every comparison sees the state before this
        // pass.
        if (std::find(dirtyRoots_.begin(), dirtyRoots_.end(), root) == dirtyRoots_.end()) dirtyRoots_.push_back(root);
    }
    for (RectTransform* root : dirtyRoots_) {
        laidOutElements_ += LayoutRebuilder::rebuildBranch(*root);
        ++layoutPasses_;
    }
    // What the layout left is what the next frame compares against.
    if (!dirtyRoots_.empty()) refreshFingerprints();
    layoutSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void UiSystem::refreshFingerprints() {
    for (LayoutWatch::Watched& w : LayoutWatch::watched()) {
        if (&w.component->engine() != &engine_) continue;
        RectTransform* rect = w.component->gameObject().findComponent<RectTransform>();
        if (rect && rect->canvas()) w.fingerprint = LayoutWatch::fingerprint(*rect);
    }
}

void UiSystem::beginFrame() {
    layoutChanged();
    if (engine_.paused()) events_.cancelAll();  // a finger lifted while away never reports
    if (pointer_) events_.process(pointer_->samples());
}

const UiMesh& UiSystem::buildMesh() {
    mesh_.clear();
    for (Canvas* c : canvases()) {
        walkCanvas(*c, [&](const UiNode& node) {
            const auto& graphics = node.rect->parts().graphics;
            for (size_t i = 0; i < graphics.size(); ++i) {
                Graphic* g = graphics[i];
                if (g->enabled() && !GameObject::isPending(*g)) g->populate(mesh_, node);
            }
        });
    }
    return mesh_;
}

void UiSystem::drawOverlay(glm::ivec2 targetSize) {
    if (!render_ || !render_->hasDevice() || glFailed_) return;
    if (!gl_) {
        // Made on the first draw because the constructor needs a current GL context. A failure is
        // remembered in glFailed_, so it is not retried every frame.
        gl_ = std::make_unique<UiRenderer>(!epoxy_is_desktop_gl());
        if (!gl_->valid()) {
            glFailed_ = true;
            gl_.reset();
            return;
        }
    }
    gl_->draw(mesh_, targetSize);
}

void UiSystem::render() {
    // With a device the interface is drawn from the render system's overlay moment instead.
    if (render_ && render_->hasDevice()) return;
    // Clearing has to come before layout and meshing; afterwards, the mesh could refer to glyphs
    // no longer in the atlas.
    GlyphAtlas::shared().clearIfFull();
    layoutChanged();
    buildMesh();
}

void UiSystem::drawOverFrame(glm::ivec2 size) {
    GlyphAtlas::shared().clearIfFull();
    layoutChanged();
    buildMesh();
    drawOverlay(size);
}

}  // namespace tw::ui
