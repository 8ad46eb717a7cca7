/*
 * Measures a row of children and then places them, one axis at a time. The horizontal calculation
 * must come first: it rebuilds the child list that the later passes reuse and fills the width
 * totals that horizontal placing reads. Totals include padding, and gaps along the row, which
 * placing takes off again to compare with the inner width. The height totals are only reported,
 * since each child is fitted to the group's height separately.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace tw::ui {

void HorizontalLayoutGroup::collectChildren() {
    children_.clear();
    for (Transform* t : transform().children()) {
        GameObject& o = t->gameObject();
        if (o.isDestroyPending()) continue;
        if (auto* r = o.findComponent<RectTransform>(); r && LayoutUtility::takesPartInLayout(*r)) children_.push_back(r);
    }
}

HorizontalLayoutGroup::Sizes HorizontalLayoutGroup::childSizes(const RectTransform& child, int axis) const {
    const bool controls = axis == 0 ? controlChildWidth : controlChildHeight;
    const bool expand = axis == 0 ? forceExpandWidth : forceExpandHeight;
    Sizes s;
    if (controls) {
        s.min = LayoutUtility::minSize(child, Axis(axis));
        s.preferred = LayoutUtility::preferredSize(child, Axis(axis));
        s.flexible = LayoutUtility::flexibleSize(child, Axis(axis));
    } else {
        // A child that is not controlled asks for its present size, so it can neither shrink nor
        // stretch.
        s.min = s.preferred = child.size()[axis];
    }
    // Raises the share to at least 1; a child that already asks for 3 keeps 3.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalLayoutGroup::calculateLayoutInputHorizontal() {
    collectChildren();
    calculate(0);
}

void HorizontalLayoutGroup::calculateLayoutInputVertical() { calculate(1); }

void HorizontalLayoutGroup::calculate(int axis) {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    Sizes t;
    for (const RectTransform* c : children_) {
        const Sizes s = childSizes(*c, axis);
        if (axis == 0) {  // along the row: sums
            t.min += s.min;
            t.preferred += s.preferred;
            t.flexible += s.flexible;
        } else {  // across: the largest
            t.min = std::max(t.min, s.min);
            t.preferred = std::max(t.preferred, s.preferred);
            t.flexible = std::max(t.flexible, s.flexible);
        }
    }
    // The empty check also keeps the unsigned size() - 1 from wrapping. Three children of 50 with
    // spacing 5 and padding 10 on both sides give 150 + 10 + 20 = 180.
    if (axis == 0 && !children_.empty()) {
        const float gaps = spacing * float(children_.size() - 1);
        t.min += gaps;
        t.preferred += gaps;
    }
    t.min += pad;
    t.preferred = std::max(t.preferred + pad, t.min);
    total_[axis] = t;
}

// Covers each public setting; a new one has to be added here to change the hash.
uint64_t HorizontalLayoutGroup::settingsHash() const {
    LayoutHasher h;
    for (float f : {padding.left, padding.right, padding.top, padding.bottom, spacing}) h.add(f);
    h.add(uint64_t(childAlignment));
    for (bool b : {controlChildWidth, controlChildHeight, forceExpandWidth, forceExpandHeight}) h.add(b);
    return h.value;
}

void HorizontalLayoutGroup::setLayoutHorizontal() { set(0); }
void HorizontalLayoutGroup::setLayoutVertical() { set(1); }

void HorizontalLayoutGroup::set(int axis) {
    const RectTransform& self = RectTransform::of(gameObject());
    const float size = self.size()[axis];
    const int a = int(childAlignment);
    // Reads the anchor as a 3 by 3 grid, row by row: value 5 gives column 2, so 1.0 (right), and
    // row 1, so 0.5 (middle).
    const float align = axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;  // from left / from top
    const bool controls = axis == 0 ? controlChildWidth : controlChildHeight;

    const auto place = [&](RectTransform& child, float offset, float length) {
        // Children are anchored at the group's top-left corner on the axis being placed.
        glm::vec2 amin = child.anchorMin(), amax = child.anchorMax();
        amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
        child.setAnchors(amin, amax);
        glm::vec2 sd = child.sizeDelta();
        if (controls) sd[axis] = length;
        child.setSizeDelta(sd);
        glm::vec2 pos = child.anchoredPosition();
        const float pivot = child.pivot()[axis];
        // Offsets run down from the top while y points up, hence the minus. Offset 10, size 40 and
        // pivot 0.5 give 30 across or -30 down. The child's own size is used here when it is not
        // controlled.
        pos[axis] = axis == 0 ? offset + sd[axis] * pivot : -(offset + sd[axis] * (1.0f - pivot));
        child.setAnchoredPosition(pos);
    };

    if (axis == 1) {
        const float inner = size - padding.top - padding.bottom;
        for (RectTransform* c : children_) {
            const Sizes s = childSizes(*c, 1);
            float length = s.preferred;
            // The upper bound is raised to the minimum because std::clamp needs ordered bounds.
            // With 100 inside, a preferred 30 stays 30, or becomes 100 if flexible; a minimum of
            // 120 stays 120 and, centred, sticks out by 10 at both ends.
            if (controls) length = std::clamp(s.flexible > 0.0f ? inner : s.preferred, s.min, std::max(inner, s.min));
            place(*c, padding.top + (inner - length) * align, length);
        }
        return;
    }

    const float inner = size - padding.left - padding.right;
    const Sizes& t = total_[0];
    const float innerPreferred = t.preferred - padding.left - padding.right;
    const float innerMin = t.min - padding.left - padding.right;
    // Below the preferred width children shrink towards their minimums; above it the spare room
    // goes to the flexible ones.
    float shrink = 1.0f, spare = 0.0f;
    // With minimum 100, preferred 200 and 150 inside, shrink is 0.5, so a child of 20 to 60 gets
    // 40. With 300 inside and a flexible total of 2, each unit gets 50. Equal minimum and
    // preferred widths skip the division.
    if (controls) {
        if (inner < innerPreferred)
            shrink = innerPreferred > innerMin ? std::clamp((inner - innerMin) / (innerPreferred - innerMin), 0.0f, 1.0f) : 0.0f;
        else if (t.flexible > 0.0f)
            spare = (inner - innerPreferred) / t.flexible;
    }
    float row = innerPreferred;  // the length the children take together
    // Shrunk or stretched children fill the inner width, which leaves nothing to align.
    if (controls && (inner < innerPreferred || t.flexible > 0.0f)) row = std::max(inner, innerMin);
    // A row that is too long starts at the left padding and overflows to the right, whatever the
    // alignment.
    float x = padding.left + std::max(inner - row, 0.0f) * align;
    for (RectTransform* c : children_) {
        const Sizes s = childSizes(*c, 0);
        float length = s.preferred;
        if (controls) length = s.min + (s.preferred - s.min) * shrink + s.flexible * spare;
        place(*c, x, length);
        x += length + spacing;
    }
}

}  // namespace tw::ui
