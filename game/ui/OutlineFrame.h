#pragma once
// An outline that hugs a rectangle: four straight strokes and four rounded corners of one width
// whatever the frame's size and shape (a stretched ring sprite would be an ellipse, thick along
// its long sides). Its corners round with a radius of a few strokes.
#include "engine/render/Color.h"

namespace tw::ui {
class RectTransform;
}

namespace tide {

/// Builds the outline as children of `frame` (which keeps no image of its own), `stroke` canvas
/// units wide, tinted `color` and taking no touches.
void buildOutlineFrame(tw::ui::RectTransform& frame, const tw::Color& color, float stroke);
/// The outer radius of the corners of an outline `stroke` wide.
float outlineCornerRadius(float stroke);

}  // namespace tide
