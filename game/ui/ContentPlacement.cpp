/*
 * Moves content vertically to one of two origins, using the area's height as the bottom offset.
 */
#include "game/ui/ContentPlacement.h"

#include "engine/ui/RectTransform.h"

namespace tide::contentplacement {

void place(tw::ui::RectTransform& content, const tw::ui::RectTransform& area, bool fromBottom) {
    content.setAnchoredPosition({content.anchoredPosition().x, fromBottom ? area.height() : 0.0f});
}

}  // namespace tide::contentplacement
