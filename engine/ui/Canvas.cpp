/*
 * Keeps one process-wide list of enabled canvases and works out a canvas's scale from its screen
 * size. Enabling adds the canvas to the list and marks its rect transform as driven by it;
 * disabling or destroying undoes both. The version number rises with each change to the list, so
 * callers can notice one cheaply.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace tw::ui {
namespace {

std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t registryVersion = 1;

}  // namespace

Canvas::~Canvas() {
    if (registered_) {
        std::erase(registry(), this);
        ++registryVersion;
    }
    // Cleared only while it still names this canvas, as another may have taken the rect over
    // since.
    if (RectTransform* r = rect_.get(); r && r->drivingCanvas_ == this) r->drivingCanvas_ = nullptr;
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize_.x <= 0.0f ||
        screenSize_.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms keeps the result fair: matching halfway between a screen twice as
    // wide and one half as tall gives 1, not the 1.25 a plain average would.
    const float w = std::log2(screenSize_.x / referenceResolution.x);
    const float h = std::log2(screenSize_.y / referenceResolution.y);
    // A negative narrowMatchWidthOrHeight turns this case off; w < h means a screen narrower in
    // shape than the reference.
    const bool narrow = narrowMatchWidthOrHeight >= 0.0f && w < h;
    const float match = std::clamp(narrow ? narrowMatchWidthOrHeight : matchWidthOrHeight, 0.0f, 1.0f);
    // With a match of 0.5, 1600x600 against 800x600 gives w = 1 and h = 0, so 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * match);
}

RectTransform& Canvas::rectTransform() const {
    if (RectTransform* r = rect_.get()) return *r;
    return RectTransform::of(gameObject());
}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return registry(); }

uint64_t Canvas::enabledVersion() { return registryVersion; }

void Canvas::sortedCanvases(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : registry())
        if (&c->engine() == &engine && c->isActiveAndEnabled()) out.push_back(c);
    // By sort order, keeping the enabling order; in place, as the list is short.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j) std::swap(out[j], out[j - 1]);
}

void Canvas::awake() { rect_ = &RectTransform::of(gameObject()); }

void Canvas::onEnable() {
    if (!registered_) {
        // A canvas enabled again goes to the end, so sortedCanvases puts it after others of equal
        // sortOrder.
        registry().push_back(this);
        ++registryVersion;
    }
    registered_ = true;
    rect_ = &rectTransform();
    rect_->drivingCanvas_ = this;
}

void Canvas::onDisable() {
    if (registered_) {
        std::erase(registry(), this);
        ++registryVersion;
    }
    registered_ = false;
    if (RectTransform* r = rect_.get(); r && r->drivingCanvas_ == this) r->drivingCanvas_ = nullptr;
}

}  // namespace tw::ui
