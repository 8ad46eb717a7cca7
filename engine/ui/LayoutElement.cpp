/*
 * Merges the answers of the layout elements on one object into a single minimum, preferred or
 * flexible size per axis. The three size functions differ only in the getter they hand to a shared
 * query, which walks the cached element list and skips disabled or pending components. Layout
 * groups can also ask here whether a child counts at all.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace tw::ui {
namespace {

/// The answer of the highest-priority element with an opinion; ties take the largest.
template <class Get>
float query(const RectTransform& rect, float fallback, Get&& get) {
    int bestPriority = -1000000;
    float best = fallback;
    const auto& elements = rect.parts().elements;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Component* c = elements[i].first;
        if (!c->enabled() || GameObject::isPending(*c)) continue;
        const ILayoutElement* e = elements[i].second;
        const float v = get(*e);
        // Skipped before priorities are compared, so a high-priority element without an opinion
        // hides nobody. If a label answers 120 at priority 0 and a LayoutElement at priority 1
        // answers 80, the result is 80; if it answers -1, the result stays 120.
        if (v < 0.0f) continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

namespace LayoutUtility {

float minSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? query(rect, 0.0f, [](const ILayoutElement& e) { return e.minWidth(); })
                                    : query(rect, 0.0f, [](const ILayoutElement& e) { return e.minHeight(); });
}

float preferredSize(const RectTransform& rect, Axis axis) {
    const float pref = axis == Axis::Horizontal
                           ? query(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredWidth(); })
                           : query(rect, 0.0f, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // A preferred 50 with a minimum of 80 gives 80, even when the two come from different
    // elements.
    return std::max(pref, minSize(rect, axis));
}

float flexibleSize(const RectTransform& rect, Axis axis) {
    return axis == Axis::Horizontal ? query(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                                    : query(rect, 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

// Looks at the object's own active flag, not its parents'. A disabled LayoutElement loses its say,
// so its ignoreLayout no longer takes the object out.
bool takesPartInLayout(const RectTransform& rect) {
    if (!rect.gameObject().activeSelf()) return false;
    const auto* e = rect.getComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}

}  // namespace LayoutUtility

}  // namespace tw::ui
