#pragma once
// Tweens of interface values for the widgets: a canvas group's alpha, a graphic's alpha and a
// rectangle's anchored x, plus the channels through which authored TweenAnimations drive a
// rectangle's anchored position and a canvas group's alpha. Each tween is owned by the element
// it changes, so it stops when that element goes and never writes into a destroyed one.
#include "engine/tween/TweenChannel.h"
#include "engine/tween/TweenHandle.h"

namespace tw::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace tw::ui

namespace tide::uitween {

/// The group's alpha from where it is when the tween starts to `alpha`.
tw::TweenHandle fadeAlpha(tw::ui::CanvasGroup& group, float alpha, float seconds);
/// The group's alpha from `from` to `to`, whatever it is now.
tw::TweenHandle fadeAlpha(tw::ui::CanvasGroup& group, float from, float to, float seconds);
/// The alpha of the graphic's colour to `alpha`; its red, green and blue stay.
tw::TweenHandle fadeAlpha(tw::ui::Graphic& graphic, float alpha, float seconds);
/// The anchored x to `x` (canvas units); the anchored y stays.
tw::TweenHandle moveAnchoredX(tw::ui::RectTransform& rect, float x, float seconds);

/// x and y: the anchored position of the object's rectangle (none: reads 0, writes nothing).
tw::TweenChannel anchoredPositionChannel();
/// x: the alpha of the object's canvas group (none: reads 1, writes nothing).
tw::TweenChannel canvasGroupAlphaChannel();

}  // namespace tide::uitween
