#include "engine/ui/UiSystem.h"

#include <cstring>

#include <epoxy/gl.h>

#include "engine/input/PointerInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/LayoutRebuilder.h"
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
    if (render_) render_->onRenderOverlay.remove(this, &UiSystem::drawOverFrame);
    engine_.removeSystem(this);
    gl_.reset();  // while the render system's context is still there
}

glm::vec2 UiSystem::screenSize() const { return render_ ? glm::vec2(render_->outputSize()) : screenSize_; }

void UiSystem::layoutAll() {
    ++layoutPasses_;
    const glm::vec2 size = screenSize();
    Canvas::sortedCanvases(engine_, canvases_);
    for (Canvas* c : canvases_) {
        c->setScreenSize(size);
        LayoutRebuilder::rebuildBranch(c->rectTransform());
    }
}

void UiSystem::beginFrame() {
    layoutAll();
    if (engine_.paused()) events_.cancelAll();  // a finger lifted while away never reports
    if (pointer_) events_.process(pointer_->samples());
}

const UiMesh& UiSystem::buildMesh() {
    mesh_.clear();
    Canvas::sortedCanvases(engine_, canvases_);
    for (Canvas* c : canvases_) {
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
    GlyphAtlas::shared().clearIfFull();
    layoutAll();
    buildMesh();
}

void UiSystem::drawOverFrame(glm::ivec2 size) {
    GlyphAtlas::shared().clearIfFull();
    layoutAll();
    buildMesh();
    drawOverlay(size);
}

}  // namespace tw::ui
