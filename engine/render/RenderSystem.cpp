/*
 * Runs the frame in fixed stages that hand data on through member vectors. collectCameras() fills
 * cameras_ sorted by depth, cullAndCollect() tests the renderers against those cameras and fills
 * one draw list per camera plus the list of visibility changes, draw() feeds the lists to the GL
 * renderer, and deliverNotices() tells the objects last. The draw lists hold raw mesh and material
 * pointers, so they are good just for the frame that filled them. Without a GL device the drawing
 * stage is skipped and the others run unchanged.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VisibilityNotices.h"

namespace tw {
namespace {

double secondsNow() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set; its starting point is arbitrary,
    // so just differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { engine_.addSystem(this); }

RenderSystem::~RenderSystem() {
    engine_.removeSystem(this);
    gl_.reset();  // GL objects go while the context is still there
    window_.reset();
}

std::unique_ptr<RenderSystem> RenderSystem::createWithWindow(Engine& engine, const WindowOptions& options) {
    // The window comes first because the constructor registers the system with the engine; a
    // failure here returns before anything is registered.
    auto window = Window::create(options);
    if (!window) return nullptr;
    std::unique_ptr<RenderSystem> r(new RenderSystem(engine));
    r->window_ = std::move(window);
    r->gl_ = std::make_unique<GlRenderer>(r->window_->isGles());
    r->window_->onPauseChanged.add(Handler<bool>::keyed(r.get(), 0, [&engine](bool p) { engine.setPaused(p); }));
    r->window_->onQuitRequested.add(Handler<>::keyed(r.get(), 1, [&engine] { engine.requestQuit(); }));
    Log::log("Renderer: " + r->deviceDescription());
    // Must follow the assignment of window_, since the default cap is read from the window's
    // screen.
    r->setTargetFrameRate(-1);
    return r;
}

std::unique_ptr<RenderSystem> RenderSystem::createOffscreen(Engine& engine, int width, int height) {
    auto window = Window::createOffscreen(width, height);
    if (!window) return nullptr;
    std::unique_ptr<RenderSystem> r(new RenderSystem(engine));
    r->window_ = std::move(window);
    r->offscreen_ = true;
    // Each side is at least one pixel, so a request for 0 x 720 gives 1 x 720 and the cameras are
    // not handed an empty picture.
    r->headlessSize_ = glm::max(glm::ivec2(width, height), glm::ivec2(1));
    r->gl_ = std::make_unique<GlRenderer>(r->window_->isGles());
    Log::log("Renderer (offscreen): " + r->deviceDescription());
    // With offscreen_ already set, the default resolves to a cap of 0 on desktops.
    r->setTargetFrameRate(-1);
    return r;
}

std::unique_ptr<RenderSystem> RenderSystem::createHeadless(Engine& engine, int width, int height) {
    std::unique_ptr<RenderSystem> r(new RenderSystem(engine));
    r->headlessSize_ = glm::max(glm::ivec2(width, height), glm::ivec2(1));
    r->offscreen_ = true;
    return r;
}

std::string RenderSystem::deviceDescription() const {
    return window_ ? window_->glVersion() + " on " + window_->glRenderer() : "none";
}

glm::ivec2 RenderSystem::outputSize() const {
    // Offscreen, the picture has exactly the asked size whatever the hidden window got.
    return offscreen_ || !window_ ? headlessSize_ : glm::max(window_->drawableSize(), glm::ivec2(1));
}

void RenderSystem::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.1f, 1.0f); }

int RenderSystem::screenRefreshRate() const { return window_ && !offscreen_ ? window_->screenRefreshRate() : 60; }

void RenderSystem::setTargetFrameRate(int framesPerSecond) {
    // The request is stored as given and the resolved cap goes to the pacer alone: on a desktop
    // with a 144 Hz screen, -1 gives a cap of 144 while targetFrameRate() still returns -1. Zero
    // is treated like a negative value.
    targetFrameRate_ = framesPerSecond;
    int cap = framesPerSecond;
    if (framesPerSecond <= 0) {
#if defined(__ANDROID__)
        cap = 30;
#else
        cap = offscreen_ ? 0 : screenRefreshRate();
#endif
    }
    pacer_.setCap(cap);
}

void RenderSystem::beginFrame() {
    if (window_) window_->pollEvents();
}

// The order matters. Handlers of onBeginCameraRendering may move objects, so they run before
// culling. Visibility notices go out after drawing, because their handlers may destroy meshes that
// the draw lists still point to.
void RenderSystem::render() {
    stats_.beginFrame();
    collectCameras();
    for (Camera* c : cameras_) onBeginCameraRendering.raise(*c);
    visibility::deliverQueued(engine_, noticeScratch_);
    cullAndCollect();
    if (gl_) draw();
    deliverNotices();
}

void RenderSystem::collectCameras() {
    // The list is kept; it is gathered and sorted again only when a camera was enabled or
    // disabled or a depth changed.
    bool stale = camerasVersion_ != Camera::enabledVersion() || cameraDepths_.size() != cameras_.size();
    // When the version has already moved on, this loop does not run, so camera pointers kept from
    // earlier frames are not followed.
    for (size_t i = 0; !stale && i < cameras_.size(); ++i) stale = cameras_[i]->depth != cameraDepths_[i];
    if (stale) {
        cameras_.clear();
        for (Camera* c : Camera::enabledCameras())
            if (&c->engine() == &engine_ && c->isActiveAndEnabled()) cameras_.push_back(c);
        // By depth, keeping the order they were enabled in; in place, as the list is short.
        for (size_t i = 1; i < cameras_.size(); ++i)
            for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
                std::swap(cameras_[j], cameras_[j - 1]);
        cameraDepths_.clear();
        for (const Camera* c : cameras_) cameraDepths_.push_back(c->depth);
        camerasVersion_ = Camera::enabledVersion();
    }
    const glm::vec2 size(outputSize());
    // Done even when the camera list was kept, as the window may have been resized since the last
    // frame.
    for (Camera* c : cameras_) c->setPixelSize(size);
}

void RenderSystem::cullAndCollect() {
    frustums_.clear();
    for (Camera* c : cameras_) frustums_.push_back(c->frustum());
    // The outer vector grows but does not shrink, and clearing the inner lists keeps their memory.
    // Lists beyond the current camera count stay empty and draw() does not reach them.
    if (drawLists_.size() < cameras_.size()) drawLists_.resize(cameras_.size());
    for (auto& list : drawLists_) list.clear();
    changed_.clear();

    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (&r->engine() != &engine_ || !r->isActiveAndEnabled()) continue;
        r->refreshPlacement();
        const glm::mat4& localToWorld = r->localToWorld_;
        const Bounds& bounds = r->worldBounds_;
        // Layer 5 gives the mask 32. The & 31 keeps the shift within the width of the integer, so
        // layer 33 would share bit 1 with layer 1.
        const uint32_t layerBit = 1u << (uint32_t(r->gameObject().layer()) & 31u);
        const bool drawable = gl_ && r->mesh() && r->material();
        bool visible = false;
        for (size_t i = 0; i < cameras_.size(); ++i) {
            // There is no early exit after the first camera that sees the renderer, because each
            // camera needs its own draw item.
            if (!(cameras_[i]->cullingMask & layerBit) || !frustums_[i].intersects(bounds)) continue;
            visible = true;
            if (drawable) {
                // Measured to the centre of the world bounds, not to the object's origin, which
                // may lie far from the geometry.
                const float distance = glm::distance(bounds.center(), cameras_[i]->transform().position());
                drawLists_[i].push_back(
                    {r->mesh().get(), r->material().get(), r->propertyBlockIfAny(), localToWorld, distance});
            }
        }
        if (visible) stats_.countVisible();
        // Records transitions, not states: a renderer that stays in view adds nothing. The Ref
        // lets deliverNotices() notice that a renderer was destroyed in between.
        if (visible != r->visible_) {
            r->visible_ = visible;
            changed_.emplace_back(Ref<MeshRenderer>(r), visible);
        }
    }
}

Lighting RenderSystem::sceneLighting() const {
    Lighting lighting;
    lighting.time = float(engine_.time().timeSinceLevelLoad());
    lighting.ambientColor = glm::vec3(settings.ambientColor);
    lighting.fogColor = glm::vec3(settings.fogColor);
    // Fog that is switched off is passed on as the range (0, 0).
    lighting.fogRange = settings.fog ? glm::vec2(settings.fogStart, settings.fogEnd) : glm::vec2(0.0f);
    lighting.sunColor = glm::vec3(0.0f);
    // The first active light of this engine, in list order, becomes the sun and the rest are
    // ignored. With none, the sun colour stays black and the ambient colour remains.
    for (Light* l : Light::enabledLights()) {
        if (&l->engine() != &engine_ || !l->isActiveAndEnabled()) continue;
        lighting.sunDirection = l->direction();
        lighting.sunColor = glm::vec3(l->color) * l->intensity;
        break;
    }
    return lighting;
}

std::shared_ptr<Texture> RenderSystem::renderPicture(const Mesh& mesh, const Material& material,
                                                     const glm::mat4& objectToWorld, const glm::mat4& worldToClip,
                                                     glm::vec3 eye, glm::ivec2 size, Color background) {
    // Goes through the same beginFrame/endFrame cycle of gl_ as draw(), so it must not be called
    // while draw() is between the two. It uses full scale and an empty pass list, leaving
    // renderScale_ and passes out of the picture.
    if (!gl_ || size.x <= 0 || size.y <= 0) return nullptr;
    Lighting lighting = sceneLighting();
    lighting.fogRange = glm::vec2(0.0f);  // a close-up: no haze
    ViewSetup view;
    view.worldToClip = worldToClip;
    view.cameraPosition = eye;
    view.clearColor = background;
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.objectToWorld = objectToWorld;
    FrameStatsCounter uncounted;  // a picture is not part of any frame's figures
    gl_->beginFrame(size, 1.0f);
    gl_->drawView(view, lighting, std::span<DrawItem>(&item, 1), uncounted);
    gl_->endFrame(PassList{}, lighting.time, uncounted);
    Image image;
    if (!gl_->readFrame(image) || image.width != size.x || image.height != size.y) return nullptr;
    auto texture = std::make_shared<Texture>(size.x, size.y, TextureFormat::RGBA8);
    texture->wrap = WrapMode::Clamp;
    texture->setRgba8(image.rgba);
    texture->apply();
    return texture;
}

void RenderSystem::draw() {
    const glm::ivec2 size = outputSize();
    gl_->beginFrame(size, renderScale_);
    const Lighting lighting = sceneLighting();
    for (size_t i = 0; i < cameras_.size(); ++i) {
        const Camera& c = *cameras_[i];
        ViewSetup view;
        view.worldToClip = c.projection().worldToClip();
        view.cameraPosition = c.transform().position();
        view.clearColor = c.backgroundColor;
        view.clearColorBuffer = c.clearColor;
        gl_->drawView(view, lighting, drawLists_[i], stats_);
    }
    // The passes run once over the combined result of all the camera views, not once per camera.
    gl_->endFrame(passes, lighting.time, stats_);
    if (!onRenderOverlay.empty()) {
        gl_->bindFinalForDrawing();
        onRenderOverlay.raise(size);
    }
    // An offscreen system also owns a window, which carries its GL context, so both conditions are
    // needed to decide whether there is something to show.
    if (window_ && !offscreen_) {
        gl_->present(window_->drawableSize());
        window_->swapBuffers();
    } else {
        gl_->finishOffscreenFrame();
    }
}

void RenderSystem::deliverNotices() {
    // Handlers run inside this loop while changed_ is being walked, and cullAndCollect() clears
    // and refills that vector, so a handler must not call render().
    for (auto& [ref, visible] : changed_) {
        MeshRenderer* r = ref.get();
        // Skip renderers whose state flipped back meanwhile (a handler disabled one).
        if (!r || r->gameObject().isDestroyPending() || r->visible_ != visible) continue;
        visibility::notify(r->gameObject(), visible);
    }
    changed_.clear();
}

void RenderSystem::endFrame() {
    // Waiting before the clock is read makes the measured time include the pacing. Frames ending
    // at 10.000 and 10.016 report 0.016 seconds; the first frame has no predecessor, as
    // lastFrameEnd_ starts at -1, and reports 0.
    pacer_.wait();
    const double now = secondsNow();
    stats_.endFrame(lastFrameEnd_ < 0.0 ? 0.0 : now - lastFrameEnd_);
    lastFrameEnd_ = now;
}

bool RenderSystem::readFrame(Image& out) { return gl_ && gl_->readFrame(out); }

bool RenderSystem::saveScreenshot(const std::string& path) {
    if (!gl_) {
        Log::error("Screenshot: no GL device (headless); nothing written to " + path);
        return false;
    }
    Image image;
    if (!gl_->readFrame(image)) {
        Log::error("Screenshot: no frame has been rendered yet; nothing written to " + path);
        return false;
    }
    return writePng(path, image);
}

}  // namespace tw
