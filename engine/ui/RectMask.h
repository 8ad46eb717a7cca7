#pragma once
// Clips the elements below it to its rectangle: they are drawn only inside it and the pointer
// reaches them only there (a scroll view's viewport). Clipping is to the mask's bounds on the
// screen, so a rotated mask clips to its bounding box.
#include "engine/core/Component.h"

namespace tw::ui {

class RectMask : public Component {};

}  // namespace tw::ui
