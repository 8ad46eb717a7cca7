/*
 * Works out what each element of a canvas walk inherits. rootNode makes the starting state and
 * childNode derives each further one from a copy of its parent's, so siblings cannot affect each
 * other. Both finish by folding in the element's own groups and masks.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace tw::ui {
namespace {

// Needs localRect and toPixels already set, since a mask's clip is computed from them.
void applyGroupsAndMask(UiNode& node, const RectTransform& rect) {
    const auto& list = rect.parts().groupsAndMasks;
    for (size_t i = 0; i < list.size(); ++i) {
        const Component* c = list[i].component;
        if (GameObject::isPending(*c) || !c->enabled()) continue;
        if (const CanvasGroup* g = list[i].group) {
            if (g->ignoreParentGroups) {
                // Replaces the inherited value: under a parent at 0.5, a group of 0.5 gives 0.5
                // here but 0.25 when multiplied below.
                node.alpha = g->alpha;
                node.interactable = g->interactable;
                node.blocksRaycasts = g->blocksRaycasts;
            } else {
                node.alpha *= g->alpha;
                node.interactable = node.interactable && g->interactable;
                node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
            }
        } else {
            // All four corners are transformed because the matrix may rotate; the clip is their
            // upright bounding box. A 100 by 100 mask turned 45 degrees clips to about 141 by 141.
            glm::vec2 lo(1e30f), hi(-1e30f);
            const Rect& r = node.localRect;
            for (glm::vec2 corner : {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)}) {
                const glm::vec2 p(node.toPixels * glm::vec4(corner, 0.0f, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            if (node.clipped) {
                lo = glm::max(lo, node.clip.min);
                // Keeps a disjoint overlap empty, not inverted: a clip of 0 to 100 and a mask of
                // 150 to 200 give 150 to 150.
                hi = glm::max(glm::min(hi, node.clip.max), lo);
            }
            node.clip = {lo, hi};
            node.clipped = true;
        }
    }
}

}  // namespace

namespace detail {

UiNode rootNode(Canvas& canvas) {
    RectTransform& rect = canvas.rectTransform();
    const RectPlacement p = rect.placeIn(Rect{});
    UiNode node;
    node.rect = &rect;
    node.localRect = p.rect;
    node.toPixels = p.toParent;
    // Groups above the canvas count too (a canvas inside a faded branch fades with it).
    if (const Transform* parent = rect.transform().parent()) {
        // Asks from the parent, not the canvas, whose own groups are applied below and would
        // otherwise count twice.
        node.alpha = CanvasGroup::alphaOf(parent->gameObject());
        node.interactable = CanvasGroup::interactableAt(parent->gameObject());
        node.blocksRaycasts = CanvasGroup::blocksRaycastsAt(parent->gameObject());
    }
    applyGroupsAndMask(node, rect);
    return node;
}

UiNode childNode(RectTransform& rect, const UiNode& parent) {
    const RectPlacement p = rect.placeIn(parent.localRect);
    UiNode node = parent;
    node.rect = &rect;
    node.localRect = p.rect;
    // The rightmost matrix acts first: own space to parent space, then to pixels.
    node.toPixels = parent.toPixels * p.toParent;
    applyGroupsAndMask(node, rect);
    return node;
}

}  // namespace detail

glm::vec2 pixelsToLocal(const UiNode& node, glm::vec2 pixel) {
    return glm::vec2(glm::inverse(node.toPixels) * glm::vec4(pixel, 0.0f, 1.0f));
}

}  // namespace tw::ui
