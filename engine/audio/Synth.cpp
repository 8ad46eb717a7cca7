/*
 * Draws sounds by adding samples into one buffer, so events that overlap mix. The drawing methods
 * turn seconds into sample positions with index(), ask span() how many samples they may write and
 * walk that many, going back to 0 at the buffer's end. strike() and noiseBurst() derive their
 * length from tailLength(), while glideTone() is given one. fadeEdges() and normalise() rescale
 * what is already drawn, so they belong after the drawing, with normalise() last if the peak is to
 * hold.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace tw::synth {
namespace {

// Below this (−80 dB) an exponential tail is lost under the rest of a clip; drawing stops there.
constexpr double kTailFloor = 1e-4;

// Solves gain·e^(−t/decay) = kTailFloor for t: a gain of 1 with a decay of 0.5 s gives
// 0.5·ln(10000), about 4.6 s. A gain at or below the floor gives 0 rather than a negative length.
double tailLength(double gain, double decay) {
    return gain > kTailFloor ? decay * std::log(gain / kTailFloor) : 0.0;
}

}  // namespace

const float* sineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
        // In floating point sin(2π) is not quite 0, so the copy closes the cycle exactly for
        // tableSine(), which reads entry i + 1 even at the last i.
        t[kSineTableSize] = t[0];
        return t;
    }();
    return table.data();
}

LowPass::LowPass(double cutoffHz, int sampleRate)
    : a_(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate))) {}

void StateVariableFilter::set(double cutoffHz, double q) {
    assert(q > 0.0);
    // The tangent grows without bound towards half the sample rate and is negative just beyond it,
    // so the cutoff stops at 45 %, which is 19845 Hz at 44100.
    double nyquistSafe = std::min(cutoffHz, 0.45 * sampleRate_);
    double g = std::tan(std::numbers::pi * nyquistSafe / sampleRate_);
    double r2 = 1.0 / q;
    g_ = static_cast<float>(g);
    r2_ = static_cast<float>(r2);
    h_ = static_cast<float>(1.0 / (1.0 + r2 * g + g * g));
}

// At least one sample is kept even for zero seconds, because the drawing methods take positions
// modulo size().
Canvas::Canvas(double seconds, int sampleRate, bool wrap)
    : sampleRate_(sampleRate), wrap_(wrap),
      samples_(static_cast<size_t>(std::max(1.0, std::round(seconds * sampleRate))), 0.0f) {}

size_t Canvas::index(double seconds) const {
    return static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate_)));
}

// The inner loops below are written out plainly (no calls per sample) so that start-up stays
// quick in unoptimised builds too.

size_t Canvas::span(size_t begin, size_t count) const {
    if (wrap_) return std::min(count, size());  // a wrapping tail never laps itself
    return begin < size() ? std::min(count, size() - begin) : 0;
}

void Canvas::strike(double start, double hz, std::span<const Partial> partials, float gain, double attack) {
    const size_t n = size();
    const size_t begin = index(start);
    const size_t attackSamples = std::max<size_t>(1, index(attack));
    const double rampStep = 1.0 / static_cast<double>(attackSamples);
    for (const Partial& p : partials) {
        const double freq = hz * p.ratio;
        if (freq >= 0.45 * sampleRate_) continue;  // would alias
        const double amp = gain * p.amplitude;
        const size_t count = span(begin, index(tailLength(std::abs(amp), p.decay)));
        // amp·r^i·sin(w·i) from the recurrence y[i+1] = 2r·cos(w)·y[i] − r²·y[i−1]: exact, and two
        // multiplies a sample.
        const double w = 2.0 * std::numbers::pi * freq / sampleRate_;
        const double r = std::exp(-1.0 / (p.decay * sampleRate_));
        const double c1 = 2.0 * r * std::cos(w);
        const double c2 = r * r;
        double y = 0.0;                        // y[i]
        double previous = -amp * std::sin(w) / r;  // y[i − 1], so that y[1] = amp·r·sin(w)
        float* out = samples_.data();
        // On a wrapping canvas a late start folds back, so 1200 in a buffer of 1000 lands on 200;
        // without wrapping count is 0 there and nothing is written.
        size_t at = begin % n;
        const size_t rising = std::min(count, attackSamples);
        for (size_t i = 0; i < rising; ++i) {
            out[at] += static_cast<float>(y * (static_cast<double>(i) * rampStep));
            const double next = c1 * y - c2 * previous;
            previous = y;
            y = next;
            if (++at == n) at = 0;
        }
        for (size_t i = rising; i < count; ++i) {
            out[at] += static_cast<float>(y);
            const double next = c1 * y - c2 * previous;
            previous = y;
            y = next;
            if (++at == n) at = 0;
        }
    }
}

void Canvas::glideTone(double start, double length, double fromHz, double toHz, double glide, float gain,
                       double decay, double attack) {
    const float* table = sineTable();
    const size_t n = size();
    const size_t begin = index(start);
    const size_t count = span(begin, index(length));
    const float rampStep = 1.0f / static_cast<float>(std::max<size_t>(1, index(attack)));
    const float k = decay > 0.0 ? static_cast<float>(std::exp(-1.0 / (decay * sampleRate_))) : 1.0f;
    // The distance to the target frequency shrinks by a constant factor every sample.
    const double glideFactor = glide > 0.0 ? std::exp(-1.0 / (glide * sampleRate_)) : 0.0;
    const double cyclesPerHz = 4294967296.0 / sampleRate_;
    double offset = fromHz - toHz;
    uint32_t phase = 0;
    float env = gain;
    float ramp = 0.0f;
    float* out = samples_.data();
    size_t at = begin % n;
    for (size_t i = 0; i < count; ++i) {
        out[at] += env * ramp * tableSine(table, phase);
        // 2^32 phase steps make one cycle, so 440 Hz at 44100 adds about 42.85 million a sample.
        // Going through int64_t keeps a negative frequency defined: it wraps to a backward step.
        phase += static_cast<uint32_t>(static_cast<int64_t>((toHz + offset) * cyclesPerHz));
        offset *= glideFactor;
        env *= k;
        ramp = ramp < 1.0f ? std::min(1.0f, ramp + rampStep) : 1.0f;
        if (++at == n) at = 0;
    }
}

// The caller's noise is advanced by one value per sample drawn, so the order and length of bursts
// decide what later users of the same generator get.
void Canvas::noiseBurst(double start, float gain, double decay, double hz, double q, Noise& noise, double attack) {
    const size_t n = size();
    const size_t begin = index(start);
    const size_t count = span(begin, index(tailLength(std::abs(gain), decay)));
    const float rampStep = 1.0f / static_cast<float>(std::max<size_t>(1, index(attack)));
    StateVariableFilter filter(sampleRate_);
    filter.set(hz, q);
    const float k = static_cast<float>(std::exp(-1.0 / (decay * sampleRate_)));
    float env = gain;
    float ramp = 0.0f;
    float* out = samples_.data();
    size_t at = begin % n;
    for (size_t i = 0; i < count; ++i) {
        out[at] += env * ramp * filter.process(noise.next()).band;
        env *= k;
        ramp = ramp < 1.0f ? std::min(1.0f, ramp + rampStep) : 1.0f;
        if (++at == n) at = 0;
    }
}

void Canvas::fadeEdges(double fadeIn, double fadeOut) {
    const size_t n = size();
    const size_t in = std::min(n, index(fadeIn));
    const size_t out = std::min(n, index(fadeOut));
    float* s = samples_.data();
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    // Counted from the last sample inwards: a fade of 4 samples scales by 0, 0.25, 0.5 and 0.75. A
    // fade of 0 samples skips the loop and so the division.
    for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / out;
}

void Canvas::normalise(float peak) {
    float* s = samples_.data();
    const size_t n = size();
    float loudest = 0.0f;
    for (size_t i = 0; i < n; ++i) loudest = s[i] > loudest ? s[i] : (-s[i] > loudest ? -s[i] : loudest);
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (size_t i = 0; i < n; ++i) s[i] *= scale;
}

}  // namespace tw::synth
