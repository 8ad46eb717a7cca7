/*
 * Places the content once in awake, through the same helper as PositionContentObject, with its own
 * object's rectangle as the view.
 */
#include "game/ui/PositionScrollContentObject.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ContentPlacement.h"

namespace tide {

void PositionScrollContentObject::awake() {
    tw::ui::RectTransform* content = contentObject.get();
    // An unset content is logged and left alone.
    if (!content) {
        tw::Log::warning("PositionScrollContentObject has no content to place", this);
        return;
    }
    contentplacement::place(*content, tw::ui::RectTransform::of(gameObject()), startOrigin == RectOrigin::BOTTOM);
}

}  // namespace tide
