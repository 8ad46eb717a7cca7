/*
 * Maps linearly in two steps, first to a fraction of the source range and then across the target,
 * and steps array indices with wrapping.
 */
#include "game/util/FloatExtensions.h"

#include <algorithm>

namespace tide {
namespace {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Equal ends would divide by zero; they give 0, which MapRange turns into to.Min.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

}  // namespace

float FloatExtensions::MapRange(float value, Range from, Range to) {
    return lerp(to.Min, to.Max, inverseLerp(from.Min, from.Max, value));
}

float FloatExtensions::MapRangeClamped(float value, Range from, Range to) {
    // Sorted first, since std::clamp needs lo <= hi and a Range may run downwards.
    float lo = std::min(from.Min, from.Max), hi = std::max(from.Min, from.Max);
    return MapRange(std::clamp(value, lo, hi), from, to);
}

int ArrayHelpers::f_GetNextIndex(int currentIndex, int arrayLength) {
    return currentIndex < arrayLength - 1 ? currentIndex + 1 : 0;
}

int ArrayHelpers::f_GetPreviousIndex(int currentIndex, int arrayLength) {
    return currentIndex != 0 ? currentIndex - 1 : arrayLength - 1;
}

}  // namespace tide
