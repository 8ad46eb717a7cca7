#pragma once
// Easing curves: how a tween's progress through its duration maps to progress between its start
// and end values. The curves come from tweeny; every curve starts at exactly 0 and ends at exactly
// 1, and the back and elastic curves overshoot in between.
#include <optional>
#include <string_view>

namespace tw {

enum class Ease {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
};

/// The eased progress for a time progress `t` (0 at the start, 1 at the end; clamped to 0..1).
float ease(Ease curve, float t);

/// "linear", "sineIn", "quadOut", … as authored in data; none for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease curve);

}  // namespace tw
