#pragma once
// The record of one pointer contact (a press or a drag) that drag and pointer sources report and
// the router passes through unchanged: the interface toolkit's own, with the screen position in
// window pixels (origin top-left, y down), the movement since the pointer's previous event and
// the pointer id.
#include "engine/ui/PointerEventData.h"

namespace tide {

using PointerEvent = tw::ui::PointerEventData;

}  // namespace tide
