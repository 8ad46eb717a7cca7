#pragma once
// Range mapping and index wrapping shared across the game.
#include "game/util/Range.h"

namespace tide {

namespace FloatExtensions {
/// Maps `value` from one range onto another; the result never leaves `to`.
float MapRange(float value, Range from, Range to);
/// Clamps `value` into `from` first, then maps it.
float MapRangeClamped(float value, Range from, Range to);
}  // namespace FloatExtensions

namespace ArrayHelpers {
/// i + 1, wrapping from the last index to 0.
int f_GetNextIndex(int currentIndex, int arrayLength);
/// i - 1, wrapping from 0 to the last index.
int f_GetPreviousIndex(int currentIndex, int arrayLength);
}  // namespace ArrayHelpers

}  // namespace tide
