/*
 * Turns pointer samples into calls on handler components found by walking up the object hierarchy.
 * Each sample picks or creates a record by pointer id: Down fills it through a raycast, Move may
 * turn the press into a drag, and Up or Cancel ends it and drops its targets. What was hit at the
 * press decides who hears the drag and the release; the raycast at release only decides whether a
 * click may follow. Targets are held as Ref and fetched again in each step, because handlers can
 * change the tree in between.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"

namespace tw::ui {
namespace {

GameObject* parentOf(GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

/// Calls `call` on every live handler of type H on `object`; true if it has one.
template <class H, class Call>
bool callHandlers(GameObject& object, Call&& call) {
    bool had = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (GameObject::isPending(*c) || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            // Set whatever the handler does, so the result says that a handler exists, not that it
            // used the event. Handlers on one object all get the call; the used mark is tested
            // only between objects.
            had = true;
            call(*h);
        }
    }
    return had;
}

template <class H>
bool hasHandler(GameObject& object) {
    for (const auto& c : object.components())
        if (!GameObject::isPending(*c) && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

/// From `from` up the hierarchy until a handler uses the event; the last object that had a
/// handler, or none.
template <class H, class Call>
GameObject* bubble(GameObject* from, PointerEventData& data, Call&& call) {
    // The same data serves one event after another, so a used mark left by the last one must not
    // stop this walk.
    data.reset();
    GameObject* last = nullptr;
    for (GameObject* o = from; o; o = parentOf(*o)) {
        // An inactive or dying object ends the walk instead of being skipped, so its parents hear
        // nothing.
        if (!o->activeInHierarchy() || o->isDestroyPending()) break;
        if (callHandlers<H>(*o, call)) {
            last = o;
            if (data.used()) break;
        }
    }
    return last;
}

template <class H>
GameObject* firstWithHandler(GameObject* from) {
    for (GameObject* o = from; o; o = parentOf(*o))
        if (hasHandler<H>(*o)) return o;
    return nullptr;
}

bool isAtOrBelow(const GameObject* object, const GameObject& ancestor) {
    for (const GameObject* o = object; o; o = parentOf(const_cast<GameObject&>(*o)))
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

void EventSystem::process(std::span<const PointerSample> samples) {
    for (const PointerSample& s : samples) process(s);
}

void EventSystem::process(const PointerSample& sample) {
    Pointer& p = pointer(sample.pointerId);
    switch (sample.phase) {
    case PointerSample::Phase::Down:
        if (p.down) release(p, p.data.position, true);  // the release was lost
        press(p, sample.position);
        break;
    case PointerSample::Phase::Move:
        // Moves of a pointer that is not held are dropped, so nothing here tracks hovering.
        if (p.down) move(p, sample.position);
        break;
    case PointerSample::Phase::Up:
        if (p.down) release(p, sample.position, false);
        break;
    case PointerSample::Phase::Cancel:
        if (p.down) release(p, sample.position, true);
        break;
    }
}

EventSystem::Pointer& EventSystem::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    // Records stay after the release and are reused by id. Adding one can move the others in
    // memory, so a pointer from heldPointer should not be kept across samples.
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    p.dragChain.reserve(4);
    return p;
}

const PointerEventData* EventSystem::heldPointer(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId && p.down) return &p.data;
    return nullptr;
}

void EventSystem::cancelAll() {
    // Passing the pointer's own last position makes the final delta zero.
    for (Pointer& p : pointers_)
        if (p.down) release(p, p.data.position, true);
}

Graphic* EventSystem::raycast(glm::vec2 screenPosition) {
    Canvas::sortedCanvases(engine_, canvases_);
    // Runs from the end of the drawing order, so the canvas on top answers first.
    for (size_t i = canvases_.size(); i-- > 0;) {
        Canvas& canvas = *canvases_[i];
        // Samples count y down from the top, canvas pixels count it up: in a window 1080 high, y
        // 100 becomes 980.
        const glm::vec2 pixel(screenPosition.x, canvas.screenSize().y - screenPosition.y);
        Graphic* top = nullptr;  // the last one drawn is on top
        Graphic* topSurface = nullptr;  // surfaces lie under everything else of their canvas
        walkCanvas(canvas, [&](const UiNode& node) {
            if (!node.blocksRaycasts || (node.clipped && !node.clip.contains(pixel))) return;
            glm::vec2 local(0.0f);
            bool localKnown = false;
            for (const auto& c : node.rect->gameObject().components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || !g->raycastTarget || !g->enabled() || GameObject::isPending(*g)) continue;
                // Converted at most once per node, and only if some graphic on it can be hit.
                if (!localKnown) {
                    local = pixelsToLocal(node, pixel);
                    localKnown = true;
                }
                if (g->hitTest(local, node)) (g->touchSurface ? topSurface : top) = g;
            }
        });
        if (top) return top;
        // A surface gives way to other graphics of its own canvas only; it still wins over
        // canvases below.
        if (topSurface) return topSurface;
    }
    return nullptr;
}

void EventSystem::press(Pointer& p, glm::vec2 position) {
    PointerEventData& d = p.data;
    d = PointerEventData{};
    d.pointerId = p.id;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    p.down = true;
    p.dragChain.clear();

    Graphic* hit = raycast(position);
    GameObject* object = hit ? &hit->gameObject() : nullptr;
    d.pointerCurrentRaycast = object;
    p.pressHit = object;
    // Chosen before the down handlers run, so changes they make to the tree do not pick another
    // click target.
    p.clickTarget = firstWithHandler<IPointerClickHandler>(object);
    GameObject* receiver = bubble<IPointerDownHandler>(object, d, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
    // With no down handler on the way up, the click target counts as the pressed element.
    d.pointerPress = receiver ? receiver : p.clickTarget.get();
}

void EventSystem::move(Pointer& p, glm::vec2 position) {
    PointerEventData& d = p.data;
    const glm::vec2 delta = position - d.position;
    if (delta == glm::vec2(0.0f)) return;
    d.position = position;
    d.delta = delta;
    if (!d.dragging) {
        // Measured from the press, not the last sample, so slow creeping adds up. With a threshold
        // of 10, an offset of (6, 8) has length 10 and starts the drag.
        const bool far = !d.useDragThreshold || glm::length(position - d.pressPosition) >= dragThreshold;
        if (!far || !p.pressHit) return;
        beginDrag(p);
        // Without a drag handler above the pressed element no drag starts, and the press can still
        // become a click however far the pointer went. Otherwise the same sample goes on to
        // deliver the first onDrag.
        if (!d.dragging) return;
    }
    d.reset();
    for (size_t i = 0; i < p.dragChain.size(); ++i) {
        GameObject* o = p.dragChain[i].get();
        if (!o || !o->activeInHierarchy()) continue;
        callHandlers<IDragHandler>(*o, [&](IDragHandler& h) { h.onDrag(d); });
        if (d.used()) break;
    }
}

void EventSystem::beginDrag(Pointer& p) {
    // For a press at x 100 and moves to 104 and then 112, the first drag reports 12, not 8.
    PointerEventData& d = p.data;
    // The first drag carries the whole way from the press, so the drags add up to the move.
    d.delta = d.position - d.pressPosition;
    d.reset();
    for (GameObject* o = p.pressHit.get(); o; o = parentOf(*o)) {
        if (!o->activeInHierarchy() || o->isDestroyPending()) break;
        // Any one of the three interfaces is enough to join the chain, so an object with only an
        // end handler is told too.
        if (!hasHandler<IBeginDragHandler>(*o) && !hasHandler<IDragHandler>(*o) && !hasHandler<IEndDragHandler>(*o))
            continue;
        if (!d.dragging) {
            d.dragging = true;
            d.eligibleForClick = false;
            d.pointerDrag = o;
        }
        // Joins before its begin handler runs, so an object that uses the event is still in the
        // chain for the drags and the end. Parents beyond it are left out of both.
        p.dragChain.emplace_back(o);
        callHandlers<IBeginDragHandler>(*o, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
        if (d.used()) break;
    }
}

void EventSystem::release(Pointer& p, glm::vec2 position, bool cancelled) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    GameObject* over = nullptr;
    if (!cancelled) {
        Graphic* hit = raycast(position);
        over = hit ? &hit->gameObject() : nullptr;
    }
    d.pointerCurrentRaycast = over;

    // Goes to the element that was pressed, wherever the pointer is now, and also when cancelled.
    bubble<IPointerUpHandler>(p.pressHit.get(), d, [&](IPointerUpHandler& h) { h.onPointerUp(d); });

    // Fetched after the up handlers, which may have destroyed or deactivated it. Releasing over a
    // child of the target, such as a label inside a button, still clicks; releasing over nothing
    // does not.
    GameObject* clickTarget = p.clickTarget.get();
    if (!cancelled && d.eligibleForClick && clickTarget && clickTarget->activeInHierarchy() &&
        isAtOrBelow(over, *clickTarget))
        bubble<IPointerClickHandler>(clickTarget, d, [&](IPointerClickHandler& h) { h.onPointerClick(d); });

    if (d.dragging) {
        // Everyone who heard the drag begin hears it end, used or not, so none stays mid-drag.
        d.reset();
        for (size_t i = 0; i < p.dragChain.size(); ++i)
            if (GameObject* o = p.dragChain[i].get())
                callHandlers<IEndDragHandler>(*o, [&](IEndDragHandler& h) { h.onEndDrag(d); });
    }
    // Cleared last, so handlers called above still see the pointer as held and, after a drag, as
    // dragging.
    d.dragging = false;
    p.down = false;
    p.dragChain.clear();
    p.pressHit = nullptr;
    p.clickTarget = nullptr;
}

}  // namespace tw::ui
