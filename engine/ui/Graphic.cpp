/*
 * Shared parts of the drawable elements: the cached rectangle, the final colour, the default hit
 * area and the mapping from local points to canvas pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace tw::ui {

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* r = rect_.get()) return *r;
    RectTransform& r = RectTransform::of(gameObject());
    rect_ = &r;
    return r;
}

Color Graphic::drawColor(const UiNode& node) const {
    Color c = color * tint;
    // Canvas groups fade only the alpha; red, green and blue stay as they are.
    c.a *= node.alpha;
    return c;
}

bool Graphic::hitTest(glm::vec2 localPoint, const UiNode& node) const { return node.localRect.contains(localPoint); }

glm::vec2 toPixels(const UiNode& node, glm::vec2 local) {
    return glm::vec2(node.toPixels * glm::vec4(local, 0.0f, 1.0f));
}

}  // namespace tw::ui
