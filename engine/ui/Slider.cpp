/*
 * Funnels every way of changing the value through set(), which clamps, optionally rounds, stores,
 * redraws and only then raises the event, so listeners read the new value and see updated anchors.
 * Pointer input takes the same path: a press or drag becomes a 0..1 position along the track, then
 * a value in the range. Going back, refreshVisuals() turns the value into anchors for the fill and
 * handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace tw::ui {

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }
void Slider::setNormalizedValue(float t) { set(min_ + (max_ - min_) * t, true); }

void Slider::set(float v, bool notify) {
    // Setting the two limits one after the other can leave min_ above max_ for a while; std::clamp
    // is undefined for swapped bounds, so they are ordered here.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float clamped = std::clamp(v, lo, hi);
    if (wholeNumbers_) clamped = std::round(clamped);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Redrawn even when the value stays the same, since a new limit moves its normalized position.
    refreshVisuals();
    if (changed && notify) onValueChanged.raise(value_);
}

RectTransform& Slider::track() const {
    if (RectTransform* f = fillRect.get())
        if (RectTransform* p = f->parentRect()) return *p;
    if (RectTransform* h = handleRect.get())
        if (RectTransform* p = h->parentRect()) return *p;
    return rectTransform();
}

void Slider::setFromPointer(const PointerEventData& eventData) {
    const RectTransform& t = track();
    const Rect r = t.rect();
    const glm::vec2 local = t.screenToLocal(eventData.position);
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float length = r.size()[axis];
    if (length <= 0.0f) return;
    // With a track from -100 to 100, a press at local -50 gives 50 / 200 = 0.25; reversed
    // directions turn that into 0.75.
    float t01 = std::clamp((local[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t01 = 1.0f - t01;
    setNormalizedValue(t01);
}

void Slider::onPointerDown(PointerEventData& eventData) {
    if (!isInteractable()) return;
    Selectable::onPointerDown(eventData);
    eventData.useDragThreshold = false;  // follow the finger from the first move
    setFromPointer(eventData);
}

void Slider::onDrag(PointerEventData& eventData) {
    if (!isInteractable() || !isPressed()) return;
    eventData.use();
    setFromPointer(eventData);
}

void Slider::onEnable() {
    Selectable::onEnable();
    refreshVisuals();
}

// The direction and both rectangles are plain public fields, so changing one shows at the next
// set() or enable.
void Slider::refreshVisuals() {
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        f->setAnchors(lo, hi);
    }
    if (RectTransform* h = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors along the axis pin the handle to a point.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        h->setAnchors(lo, hi);
    }
}

}  // namespace tw::ui
