/*
 * Copies a reference rectangle's size plus padding onto its own, with flags choosing the moments
 * and the axes.
 */
#include "game/ui/SizeRectToOther.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace tide {

void SizeRectToOther::awake() {
    if (onAwake) SizeRect();
}

void SizeRectToOther::onEnable() {
    if (b_onEnable) SizeRect();
}

void SizeRectToOther::SizeRect() {
    tw::ui::RectTransform* other = reference.get();
    if (!other) {
        tw::Log::warning("SizeRectToOther has no reference rectangle", this);
        return;
    }
    tw::ui::RectTransform& own = tw::ui::RectTransform::of(gameObject());
    // Read before either axis changes, so an axis that is not fitted gets its old size back. A
    // reference width of 300 with padding 20 gives 320.
    const glm::vec2 size = own.size();
    own.setSizeWithCurrentAnchors(tw::ui::Axis::Horizontal, xFit ? other->width() + xPadding : size.x);
    own.setSizeWithCurrentAnchors(tw::ui::Axis::Vertical, yFit ? other->height() + yPadding : size.y);
}

}  // namespace tide
