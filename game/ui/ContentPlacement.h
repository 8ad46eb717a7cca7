#pragma once
// Shared by the content placers: the content's anchored y for an origin at the top (0) or at
// the bottom (the height of the area it is placed in).
namespace tw::ui {
class RectTransform;
}

namespace tide::contentplacement {

/// Keeps the content's anchored x; y becomes 0, or `area`'s height when `fromBottom`.
void place(tw::ui::RectTransform& content, const tw::ui::RectTransform& area, bool fromBottom);

}  // namespace tide::contentplacement
