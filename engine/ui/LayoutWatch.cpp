/*
 * Keeps the list of enabled layout controllers and computes the number that tells whether a
 * rectangle needs a new layout. Controllers enter the list when enabled and leave it when disabled
 * or destroyed. The fingerprint mixes the rectangle, its controllers and its direct children in a
 * fixed order, so reordering children changes it too.
 */
#include "engine/ui/LayoutWatch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {
namespace {

// Rotation and scale are left out, so changing only those does not alter the fingerprint.
void addPlacement(LayoutHasher& h, const RectTransform& r) {
    h.add(r.anchorMin());
    h.add(r.anchorMax());
    h.add(r.pivot());
    h.add(r.anchoredPosition());
    h.add(r.sizeDelta());
}

void addAskedSizes(LayoutHasher& h, const RectTransform& r) {
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        h.add(LayoutUtility::minSize(r, axis));
        h.add(LayoutUtility::preferredSize(r, axis));
        h.add(LayoutUtility::flexibleSize(r, axis));
    }
}

// One list shared by all engines, holding plain pointers. Enabling or disabling a controller
// changes it, so references and iterators into it do not survive that.
std::vector<LayoutWatch::Watched>& registry() {
    static std::vector<LayoutWatch::Watched> list;
    return list;
}

}  // namespace

LayoutControllerComponent::~LayoutControllerComponent() { std::erase_if(registry(), [this](auto& w) { return w.component == this; }); }

// A subclass that overrides this or onDisable must call the base version, or the list goes out of
// step. A new entry starts at 0, which no fingerprint equals, so a controller enabled again counts
// as never laid out.
void LayoutControllerComponent::onEnable() {
    for (const auto& w : registry())
        if (w.component == this) return;
    registry().push_back({this, 0});
}

void LayoutControllerComponent::onDisable() {
    std::erase_if(registry(), [this](auto& w) { return w.component == this; });
}

namespace LayoutWatch {

std::vector<Watched>& watched() { return registry(); }

uint64_t fingerprint(const RectTransform& rect) {
    LayoutHasher h;
    addPlacement(h, rect);
    // A stretched element changes size with its parent while its own anchors and size delta stay
    // the same, so the resulting size is mixed in as well.
    h.add(rect.size());
    addAskedSizes(h, rect);
    const auto& controllers = rect.parts().controllers;
    for (size_t i = 0; i < controllers.size(); ++i) {
        const Component* c = controllers[i].first;
        h.add(c);
        h.add(c->enabled() && !GameObject::isPending(*c));
        h.add(controllers[i].second->settingsHash());
    }
    const auto& children = rect.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        const GameObject& o = children[i]->gameObject();
        // The object's address makes swapping one child for an identical one count as a change.
        h.add(&o);
        h.add(o.activeSelf());
        h.add(o.isDestroyPending());
        const RectTransform* r = o.findComponent<RectTransform>();
        if (!r) continue;
        h.add(LayoutUtility::takesPartInLayout(*r));
        addPlacement(h, *r);
        addAskedSizes(h, *r);
    }
    // 0 stands for "never laid out".
    return h.value ? h.value : 1;
}

}  // namespace LayoutWatch

}  // namespace tw::ui
