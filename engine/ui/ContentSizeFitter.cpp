/*
 * Sets its element's size to the minimum or preferred size that LayoutUtility reports, one axis at
 * a time, each with its own mode.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace tw::ui {

void ContentSizeFitter::setLayoutHorizontal() { fit(Axis::Horizontal, horizontalFit); }
void ContentSizeFitter::setLayoutVertical() { fit(Axis::Vertical, verticalFit); }

void ContentSizeFitter::fit(Axis axis, FitMode mode) {
    // Leaves the size on this axis as it was.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = RectTransform::of(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::minSize(rect, axis) : LayoutUtility::preferredSize(rect, axis);
    rect.setSizeWithCurrentAnchors(axis, size);
}

}  // namespace tw::ui
