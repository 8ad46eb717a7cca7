#pragma once
// Walks the elements of a canvas in drawing order — a parent before its children, children in
// hierarchy order — with what each one inherits: its matrix to canvas pixels, the alpha and the
// interactable and blocking flags of the canvas groups above it, and the clip rectangle of the
// masks above it. Drawing, raycasting and the screen rectangles all use this one walk, so what
// the player sees is what the pointer hits. Inactive branches, elements without a rectangle and
// nested canvases (drawn on their own) are left out.
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace tw::ui {

class Canvas;

struct UiNode {
    RectTransform* rect = nullptr;
    Rect localRect;                 // its rectangle in its own space
    glm::mat4 toPixels{1.0f};       // own space -> canvas pixels (bottom-left origin, y up)
    float alpha = 1.0f;             // product of the canvas groups above and on it
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;                      // canvas pixels; meaningful when clipped
};

namespace detail {
UiNode rootNode(Canvas& canvas);
UiNode childNode(RectTransform& rect, const UiNode& parent);

template <class Visit>
void walkBelow(const UiNode& node, Visit& visit) {
    visit(node);
    const auto& children = node.rect->transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& object = children[i]->gameObject();
        if (!object.activeSelf() || object.isDestroyPending()) continue;
        auto* rect = object.findComponent<RectTransform>();
        if (!rect || rect->isCanvasRoot()) continue;
        walkBelow(childNode(*rect, node), visit);
    }
}
}  // namespace detail

/// Calls `visit(const UiNode&)` for the canvas's own element and every active one below it.
template <class Visit>
void walkCanvas(Canvas& canvas, Visit&& visit) {
    detail::walkBelow(detail::rootNode(canvas), visit);
}

/// A canvas-pixel point (y up) in a node's own space.
glm::vec2 pixelsToLocal(const UiNode& node, glm::vec2 pixel);

}  // namespace tw::ui
