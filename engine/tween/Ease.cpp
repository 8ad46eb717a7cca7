/*
 * Maps a tween's time progress to eased progress through tweeny's curves, and translates between
 * curves and the names used in data. ease picks the curve in a switch, while both name lookups
 * search one shared table. A new curve therefore needs an enum value, a table row and a switch
 * case.
 */
#include "engine/tween/Ease.h"

// tweeny's headers use these without including them.
#include <array>
#include <cmath>
#include <cstdint>

#include <tweeny/tweeny.h>

namespace tw {
namespace {

struct NamedEase {
    Ease curve;
    std::string_view name;
};

// The spelling here is what data must use. The views point at string literals, so a name handed
// out by easeName stays valid for the whole run.
constexpr NamedEase kNames[] = {
    {Ease::Linear, "linear"},
    {Ease::SineIn, "sineIn"},       {Ease::SineOut, "sineOut"},       {Ease::SineInOut, "sineInOut"},
    {Ease::QuadIn, "quadIn"},       {Ease::QuadOut, "quadOut"},       {Ease::QuadInOut, "quadInOut"},
    {Ease::CubicIn, "cubicIn"},     {Ease::CubicOut, "cubicOut"},     {Ease::CubicInOut, "cubicInOut"},
    {Ease::QuartIn, "quartIn"},     {Ease::QuartOut, "quartOut"},     {Ease::QuartInOut, "quartInOut"},
    {Ease::QuintIn, "quintIn"},     {Ease::QuintOut, "quintOut"},     {Ease::QuintInOut, "quintInOut"},
    {Ease::ExpoIn, "expoIn"},       {Ease::ExpoOut, "expoOut"},       {Ease::ExpoInOut, "expoInOut"},
    {Ease::CircIn, "circIn"},       {Ease::CircOut, "circOut"},       {Ease::CircInOut, "circInOut"},
    {Ease::BackIn, "backIn"},       {Ease::BackOut, "backOut"},       {Ease::BackInOut, "backInOut"},
    {Ease::ElasticIn, "elasticIn"}, {Ease::ElasticOut, "elasticOut"}, {Ease::ElasticInOut, "elasticInOut"},
    {Ease::BounceIn, "bounceIn"},   {Ease::BounceOut, "bounceOut"},   {Ease::BounceInOut, "bounceInOut"},
};

// Running a curve from 0 to 1 makes its result the eased progress itself, whatever type the tween
// drives. The extra template keyword is required because the curve's type is a template parameter.
template <class Curve>
float run(const Curve& curve, float t) {
    return curve.template run<float>(t, 0.0f, 1.0f);
}

}  // namespace

float ease(Ease curve, float t) {
    // The exponential curves never quite reach 0 and 1 (2^-10 short); pin both ends so a tween
    // always starts and ends on its exact values.
    if (t <= 0.0f) return 0.0f;
    // From here on t lies strictly between the ends. Only the input is limited; the result may
    // leave 0..1, as it does for the back and elastic curves.
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // There is no default case, so compilers that check enum switches can warn when a curve is
    // left out.
    switch (curve) {
        case Ease::Linear: return run(E::linear, t);
        case Ease::SineIn: return run(E::sinusoidalIn, t);
        case Ease::SineOut: return run(E::sinusoidalOut, t);
        case Ease::SineInOut: return run(E::sinusoidalInOut, t);
        // At t = 0.5 this gives 0.25 and QuadOut gives 0.75: the In form starts slowly, the Out
        // form ends slowly and InOut does both, meeting at 0.5.
        case Ease::QuadIn: return run(E::quadraticIn, t);
        case Ease::QuadOut: return run(E::quadraticOut, t);
        case Ease::QuadInOut: return run(E::quadraticInOut, t);
        case Ease::CubicIn: return run(E::cubicIn, t);
        case Ease::CubicOut: return run(E::cubicOut, t);
        case Ease::CubicInOut: return run(E::cubicInOut, t);
        case Ease::QuartIn: return run(E::quarticIn, t);
        case Ease::QuartOut: return run(E::quarticOut, t);
        case Ease::QuartInOut: return run(E::quarticInOut, t);
        case Ease::QuintIn: return run(E::quinticIn, t);
        case Ease::QuintOut: return run(E::quinticOut, t);
        case Ease::QuintInOut: return run(E::quinticInOut, t);
        case Ease::ExpoIn: return run(E::exponentialIn, t);
        case Ease::ExpoOut: return run(E::exponentialOut, t);
        case Ease::ExpoInOut: return run(E::exponentialInOut, t);
        case Ease::CircIn: return run(E::circularIn, t);
        case Ease::CircOut: return run(E::circularOut, t);
        case Ease::CircInOut: return run(E::circularInOut, t);
        case Ease::BackIn: return run(E::backIn, t);
        case Ease::BackOut: return run(E::backOut, t);
        case Ease::BackInOut: return run(E::backInOut, t);
        case Ease::ElasticIn: return run(E::elasticIn, t);
        case Ease::ElasticOut: return run(E::elasticOut, t);
        case Ease::ElasticInOut: return run(E::elasticInOut, t);
        case Ease::BounceIn: return run(E::bounceIn, t);
        case Ease::BounceOut: return run(E::bounceOut, t);
        case Ease::BounceInOut: return run(E::bounceInOut, t);
    }
    // Reached only by a value that is none of the named curves, such as a cast integer; it then
    // runs linearly.
    return t;
}

// The match is exact and case-sensitive: "sineIn" is found, "SineIn" is not. The caller chooses
// what to do with none.
std::optional<Ease> easeFromName(std::string_view name) {
    for (const NamedEase& n : kNames)
        if (n.name == name) return n.curve;
    return std::nullopt;
}

// The fallback name agrees with ease, which treats a curve it does not know as linear.
std::string_view easeName(Ease curve) {
    for (const NamedEase& n : kNames)
        if (n.curve == curve) return n.name;
    return "linear";
}

}  // namespace tw
