/*
 * Hands the content and its own object's rectangle to the shared placement helper, on creation and
 * on each call of Position.
 */
#include "game/ui/PositionContentObject.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ContentPlacement.h"

namespace tide {

void PositionContentObject::awake() { Position(); }

void PositionContentObject::Position() {
    tw::ui::RectTransform* content = contentObject.get();
    if (!content) {
        tw::Log::warning("PositionContentObject has no content to place", this);
        return;
    }
    // The flag is true for BOTTOM, the one-height-down placement.
    contentplacement::place(*content, tw::ui::RectTransform::of(gameObject()), startOrigin == RectOrigin::BOTTOM);
}

}  // namespace tide
