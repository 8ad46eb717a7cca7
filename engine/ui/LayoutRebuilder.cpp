/*
 * Runs the layout passes over a branch by walking its active rectangles and calling the elements
 * and controllers cached on each. Sizes are gathered from the leaves up and then set from the root
 * down, first for the horizontal axis and then for the vertical. A forced rebuild first climbs to
 * the rectangle where the layout has to start, then runs the passes from there.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {
namespace {

// Children first lets a group sum up sizes its children have already worked out; parent first lets
// a child divide a size it has already been given. The root is visited whether active or not, and
// a child without a RectTransform hides everything below it from the walk.
template <class F>
void forEachActive(RectTransform& rect, bool childrenFirst, F&& f) {
    if (!childrenFirst) f(rect);
    const auto& children = rect.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& o = children[i]->gameObject();
        if (!o.activeSelf() || o.isDestroyPending()) continue;
        if (auto* r = o.findComponent<RectTransform>()) forEachActive(*r, childrenFirst, f);
    }
    if (childrenFirst) f(rect);
}

// The enabled, live layout elements (or controllers) on the element's object, in order.
template <class F>
void forEachLiveElement(RectTransform& rect, F&& f) {
    const auto& list = rect.parts().elements;
    for (size_t i = 0; i < list.size(); ++i)
        if (!GameObject::isPending(*list[i].first) && list[i].first->enabled()) f(*list[i].second);
}

template <class F>
void forEachLiveController(RectTransform& rect, F&& f) {
    const auto& list = rect.parts().controllers;
    for (size_t i = 0; i < list.size(); ++i)
        if (!GameObject::isPending(*list[i].first) && list[i].first->enabled()) f(*list[i].second);
}

/// Returns how many elements it visited.
size_t calculate(RectTransform& root, Axis axis) {
    size_t visited = 0;
    forEachActive(root, true, [axis, &visited](RectTransform& r) {
        ++visited;
        forEachLiveElement(r, [axis](ILayoutElement& e) {
            if (axis == Axis::Horizontal)
                e.calculateLayoutInputHorizontal();
            else
                e.calculateLayoutInputVertical();
        });
    });
    return visited;
}

// Within one rectangle all controllers that size their own element run before any that place
// children, whatever their component order, because the places depend on the finished size.
void set(RectTransform& root, Axis axis) {
    forEachActive(root, false, [axis](RectTransform& r) {
        // Own size first, then the children's places inside it.
        for (const bool own : {true, false})
            forEachLiveController(r, [&](ILayoutController& c) {
                if (c.controlsOwnSize() != own) return;
                if (axis == Axis::Horizontal)
                    c.setLayoutHorizontal();
                else
                    c.setLayoutVertical();
            });
    });
}

// Counts only controllers that place children. A size fitter alone does not tie its children's
// layout to this rectangle.
bool hasLayoutController(RectTransform& rect) {
    bool found = false;
    forEachLiveController(rect, [&](ILayoutController& c) { found = found || !c.controlsOwnSize(); });
    return found;
}

}  // namespace

namespace LayoutRebuilder {

size_t rebuildBranch(RectTransform& root) {
    const size_t elements = calculate(root, Axis::Horizontal);
    set(root, Axis::Horizontal);
    // The vertical walk visits the same kind of branch, so its count is dropped and the result is
    // not doubled.
    calculate(root, Axis::Vertical);
    set(root, Axis::Vertical);
    return elements;
}

// Climbs while the direct parent has a live layout group and stops at a canvas root. For a label
// in a row group, in a column group, in a plain panel, the result is the column. A gap of one
// parent without a group ends the climb, even if a group sits higher up.
RectTransform& branchRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    for (RectTransform* p = rect.parentRect(); p && !root->isCanvasRoot(); p = p->parentRect()) {
        if (!hasLayoutController(*p)) break;
        root = p;
    }
    return *root;
}

void forceRebuild(RectTransform& rect) { rebuildBranch(branchRoot(rect)); }

}  // namespace LayoutRebuilder

}  // namespace tw::ui
