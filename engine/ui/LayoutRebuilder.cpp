/*
 * Walks a branch of rectangles twice per axis: upwards from the leaves to gather wanted sizes,
 * then downwards from the root to hand out sizes and places. The horizontal pair must finish
 * before the vertical one starts. forceRebuild first climbs to the topmost rectangle affected,
 * then runs the same passes as rebuildBranch.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {
namespace {

template <class F>
void forEachActive(RectTransform& rect, bool childrenFirst, F&& f) {
    if (!childrenFirst) f(rect);
    const auto& children = rect.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& o = children[i]->gameObject();
        // An inactive child is left out with all that lies below it. So is a child without a
        // RectTransform, as the walk goes down only through rectangles. The starting rectangle
        // itself is not tested.
        if (!o.activeSelf() || o.isDestroyPending()) continue;
        if (auto* r = o.getComponent<RectTransform>()) forEachActive(*r, childrenFirst, f);
    }
    if (childrenFirst) f(rect);
}

template <class T, class F>
void forEachLive(RectTransform& rect, F&& f) {
    const auto& components = rect.gameObject().components();
    // Indexed, with the size read again each round, because a callback may add components to this
    // object while the loop runs.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (GameObject::isPending(*c) || !c->enabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) f(*t);
    }
}

void calculate(RectTransform& root, Axis axis) {
    forEachActive(root, true, [axis](RectTransform& r) {
        forEachLive<ILayoutElement>(r, [axis](ILayoutElement& e) {
            if (axis == Axis::Horizontal)
                e.calculateLayoutInputHorizontal();
            else
                e.calculateLayoutInputVertical();
        });
    });
}

void set(RectTransform& root, Axis axis) {
    forEachActive(root, false, [axis](RectTransform& r) {
        // Own size first, then the children's places inside it.
        for (const bool own : {true, false})
            forEachLive<ILayoutController>(r, [&](ILayoutController& c) {
                if (c.controlsOwnSize() != own) return;
                if (axis == Axis::Horizontal)
                    c.setLayoutHorizontal();
                else
                    c.setLayoutVertical();
            });
    });
}

bool hasLayoutController(RectTransform& rect) {
    bool found = false;
    // A size fitter alone does not count: it sizes its own element and places no children.
    forEachLive<ILayoutController>(rect, [&](ILayoutController& c) { found = found || !c.controlsOwnSize(); });
    return found;
}

}  // namespace

namespace LayoutRebuilder {

void rebuildBranch(RectTransform& root) {
    calculate(root, Axis::Horizontal);
    set(root, Axis::Horizontal);
    calculate(root, Axis::Vertical);
    set(root, Axis::Vertical);
}

void forceRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    // Climbs while the parent has a live group, and never above a canvas root. For a label in a
    // row in a column in a plain panel, the rebuild starts at the column.
    for (RectTransform* p = rect.parentRect(); p && !root->isCanvasRoot(); p = p->parentRect()) {
        if (!hasLayoutController(*p)) break;
        root = p;
    }
    rebuildBranch(*root);
}

}  // namespace LayoutRebuilder

}  // namespace tw::ui
