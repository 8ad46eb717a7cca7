#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace tw::ui {
namespace {

/// Calls `f` with each enabled group from `object` up, stopping after one that ignores its
/// parents or when `f` returns false.
template <class F>
void forEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled() || GameObject::isPending(*g)) continue;
            if (!f(*g) || g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::alphaOf(const GameObject& object) {
    float a = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

}  // namespace tw::ui
