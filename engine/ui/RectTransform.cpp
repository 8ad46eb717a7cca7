/*
 * Works out where an interface element lies from its anchors, pivot, offset and size delta, and
 * converts between its local space and the screen. Placement is computed on demand: the chain of
 * parents is collected up to the nearest canvas, then placed from the top down, each step using
 * the rectangle of the one before. Local space has its origin at the pivot with y up, while screen
 * positions have y down, so conversions flip y by the canvas's screen height. The element also
 * caches which of its components matter to layout and drawing.
 */
#include "engine/ui/RectTransform.h"

#include <array>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"

namespace tw::ui {
namespace {

constexpr size_t kMaxDepth = 64;  // deeper interface trees are a mistake in the scene

// Puts the pivot at the origin: a size of 100 by 40 with pivot (0.5, 0) spans (-50, 0) to (50,
// 40).
Rect pivotRect(glm::vec2 size, glm::vec2 pivot) { return {-pivot * size, (glm::vec2(1.0f) - pivot) * size}; }

// The rectangle is in canvas units and the matrix turns those into pixels, so every matrix
// multiplied below it ends up in pixels too.
RectPlacement canvasPlacement(const Canvas& canvas, glm::vec2 pivot) {
    const float scale = canvas.scaleFactor();
    RectPlacement p;
    p.rect = pivotRect(canvas.size(), pivot);
    p.toParent = glm::translate(glm::mat4(1.0f), glm::vec3(pivot * canvas.screenSize(), 0.0f)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    return p;
}

/// Places this element's chain of parents from the top (its canvas, or the top of the element
/// chain) down to the element, calling `f` with each placement.
template <class F>
void placeChain(const RectTransform& rect, F&& f) {
    std::array<const RectTransform*, kMaxDepth> chain{};
    size_t n = 0;
    for (const RectTransform* r = &rect; r; r = r->parentRect()) {
        assert(n < kMaxDepth && "interface hierarchy too deep");
        if (n == kMaxDepth) break;
        chain[n++] = r;
        if (r->isCanvasRoot()) break;
    }
    Rect parent;
    // The canvas ignores the parent it is given. Without a canvas, the topmost element is placed
    // in a default Rect.
    for (size_t i = n; i-- > 0;) {
        const RectPlacement p = chain[i]->placeIn(parent);
        f(p);
        parent = p.rect;
    }
}

}  // namespace

RectTransform& RectTransform::create(Engine& engine, std::string name, RectTransform* parent) {
    GameObject& object = parent ? engine.createObject(std::move(name), &parent->transform())
                                : engine.createObject(std::move(name));
    return object.addComponent<RectTransform>();
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

// Moves the lower-left corner and keeps the upper-right one still. With pivot 0.5 and a shift of
// 10, the size drops by 10 and the position rises by 5, so the upper edge gets +5 - 5 = 0 and the
// lower edge +5 + 5 = 10.
void RectTransform::setOffsetMin(glm::vec2 offset) {
    const glm::vec2 d = offset - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += d * (glm::vec2(1.0f) - pivot_);
}

// The mirror case: the position moves by the pivot's share of the growth, which keeps the
// lower-left corner in place.
void RectTransform::setOffsetMax(glm::vec2 offset) {
    const glm::vec2 d = offset - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
}

void RectTransform::stretchToParent() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    setOffsetMin(glm::vec2(0.0f));
    setOffsetMax(glm::vec2(0.0f));
}

// Solves for the size delta that gives the wanted size under the present anchors. In a parent 400
// wide with anchors 0.25 and 0.75, a width of 300 needs 300 - 200 = 100. The anchored position is
// untouched, so the element grows around its pivot. Without a parent rectangle the delta is the
// size itself.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = int(axis);
    const RectTransform* parent = drivingCanvas_ ? nullptr : parentRect();
    const float parentSize = parent ? parent->size()[i] : 0.0f;
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
}

// Looks at the direct parent only; a plain object in between ends the interface chain.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().findComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (r->drivingCanvas_) return r->drivingCanvas_;
    return nullptr;
}

// For a parent spanning -200 to 200, anchors 0 and 1, pivot 0.5 and a size delta of -20, the
// anchored size is 400, the size 380 and the pivot point 0, so the rectangle runs from -190 to
// 190. The parent's lower corner is added because its rectangle is measured from its own pivot.
RectPlacement RectTransform::placeIn(const Rect& parent) const {
    if (drivingCanvas_) return canvasPlacement(*drivingCanvas_, pivot_);
    const glm::vec2 parentSize = parent.size();
    const glm::vec2 anchoredSize = parentSize * (anchorMax_ - anchorMin_);
    const glm::vec2 size = anchoredSize + sizeDelta_;
    const glm::vec2 anchorCorner = parent.min + parentSize * anchorMin_;
    const glm::vec2 pivotPoint = anchorCorner + anchoredSize * pivot_ + anchoredPosition_;

    const Transform& t = transform();
    RectPlacement p;
    p.rect = pivotRect(size, pivot_);
    // Scale applies first, then rotation, then the move. As the pivot is the local origin, the
    // element turns and scales around it. The Transform's own position plays no part.
    p.toParent = glm::translate(glm::mat4(1.0f), glm::vec3(pivotPoint, 0.0f)) * glm::mat4_cast(t.localRotation()) *
                 glm::scale(glm::mat4(1.0f), t.localScale());
    return p;
}

RectPlacement RectTransform::placement() const {
    RectPlacement last;
    placeChain(*this, [&](const RectPlacement& p) { last = p; });
    return last;
}

// Parents multiply on the left, so a point goes through the element's own matrix first and the
// canvas's last. The chain is walked anew on each call, with nothing cached.
glm::mat4 RectTransform::localToPixels() const {
    glm::mat4 m(1.0f);
    placeChain(*this, [&](const RectPlacement& p) { m = m * p.toParent; });
    return m;
}

Rect RectTransform::screenRect() const {
    const glm::mat4 m = localToPixels();
    const Rect r = rect();
    const float h = screenHeightOf(*this);
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are needed because under rotation any of them can be the outermost. The
    // result is the bounding box.
    for (glm::vec2 corner : {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)}) {
        const glm::vec2 p = glm::vec2(m * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Flipping y swaps the ends: on a screen 1080 high, 100 to 300 from the bottom becomes 780 to
    // 980 from the top.
    return {{lo.x, h - hi.y}, {hi.x, h - lo.y}};
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 screenPosition) const {
    const glm::vec2 pixel(screenPosition.x, screenHeightOf(*this) - screenPosition.y);
    return glm::vec2(glm::inverse(localToPixels()) * glm::vec4(pixel, 0.0f, 1.0f));
}

// Tested in local space, so a rotated element is hit on its true shape and not on its bounding
// box.
bool RectTransform::containsScreenPoint(glm::vec2 screenPosition) const {
    return rect().contains(screenToLocal(screenPosition));
}

// Brings the pivot to the given point. The fourth column of the placement matrix is the pivot in
// the parent's space, and the anchored position shifts it one for one there, so adding the
// difference is enough and the anchors stay as they are.
void RectTransform::setScreenPosition(glm::vec2 screenPosition) {
    if (drivingCanvas_) return;  // the canvas places its own rectangle
    const RectTransform* parent = parentRect();
    const glm::mat4 parentToPixels = parent ? parent->localToPixels() : glm::mat4(1.0f);
    const glm::vec2 pixel(screenPosition.x, screenHeightOf(*this) - screenPosition.y);
    const glm::vec2 wanted = glm::vec2(glm::inverse(parentToPixels) * glm::vec4(pixel, 0.0f, 1.0f));
    const glm::vec2 current = glm::vec2(placement().toParent[3]);
    anchoredPosition_ += wanted - current;
}

std::optional<ControlPlacement> RectTransform::screenPlacement() const {
    if (!gameObject().activeInHierarchy() || !canvas()) return std::nullopt;
    const Rect r = screenRect();
    return ControlPlacement{r.center(), r.size() * 0.5f, 0.0f};
}

// Without a canvas the height is 0, and the flip then only negates y.
float screenHeightOf(const RectTransform& rect) {
    const Canvas* c = rect.canvas();
    return c ? c->screenSize().y : 0.0f;
}

// Rebuilt only when the object's component version has moved. Enabling or disabling is not tracked
// here, so disabled components are listed and callers must check for themselves. The returned
// reference is to the cache, which a later call may refill.
const UiParts& RectTransform::parts() const {
    const GameObject& object = gameObject();
    if (partsVersion_ == object.componentsVersion()) return parts_;
    partsVersion_ = object.componentsVersion();
    parts_.elements.clear();
    parts_.controllers.clear();
    parts_.graphics.clear();
    parts_.groupsAndMasks.clear();
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        // The casts are independent, so one component can land in several lists; an Image is both
        // an element and a graphic.
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) parts_.elements.emplace_back(c, e);
        if (auto* l = dynamic_cast<ILayoutController*>(c)) parts_.controllers.emplace_back(c, l);
        if (auto* g = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(g);
        // A null second member marks the entry as a mask.
        if (auto* g = dynamic_cast<const CanvasGroup*>(c))
            parts_.groupsAndMasks.push_back({c, g});
        else if (dynamic_cast<const RectMask*>(c))
            parts_.groupsAndMasks.push_back({c, nullptr});
    }
    return parts_;
}

}  // namespace tw::ui
