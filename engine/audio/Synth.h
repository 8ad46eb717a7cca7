#pragma once
// Building blocks for the procedural clips: a table sine, seeded noise, filters and a canvas
// that sounds are drawn onto in seconds. Noise comes from fixed seeds, so a clip is the same
// sample for sample on every run; the inner loops are plain arithmetic so that making every
// clip at start-up stays cheap.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tw::synth {

inline constexpr int kSineTableBits = 12;
inline constexpr int kSineTableSize = 1 << kSineTableBits;
/// One cycle of a sine in kSineTableSize + 1 entries (the last repeats the first).
const float* sineTable();

/// sin(2π·phase) with linear interpolation in the table. A phase is a 32-bit fraction of a
/// cycle, so it wraps by itself, exactly.
inline float tableSine(const float* table, uint32_t phase) {
    constexpr int fractionBits = 32 - kSineTableBits;
    const uint32_t i = phase >> fractionBits;
    const float f = static_cast<float>(phase & ((1u << fractionBits) - 1)) * (1.0f / (1u << fractionBits));
    return table[i] + (table[i + 1] - table[i]) * f;
}

/// A phase accumulator: each call advances by one sample at the given frequency.
class Oscillator {
public:
    explicit Oscillator(int sampleRate) : table_(sineTable()), stepsPerHz_(4294967296.0 / sampleRate) {}
    /// The sine at the current phase, then one sample on at `hz`.
    float sine(double hz) {
        float s = tableSine(table_, phase_);
        phase_ += static_cast<uint32_t>(static_cast<int64_t>(hz * stepsPerHz_));
        return s;
    }

private:
    const float* table_;
    double stepsPerHz_;
    uint32_t phase_ = 0;
};

/// White noise in [-1, 1] from a fixed seed (xorshift32): the same sequence everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
    }
    float uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

/// One-pole low pass.
class LowPass {
public:
    LowPass(double cutoffHz, int sampleRate);
    float process(float x) { return z_ += a_ * (x - z_); }

private:
    float a_;
    float z_ = 0.0f;
};

/// State-variable filter in the topology-preserving form: stays stable while its cutoff moves.
class StateVariableFilter {
public:
    struct Out {
        float low, band, high;
    };
    explicit StateVariableFilter(int sampleRate) : sampleRate_(sampleRate) {}
    /// Cutoff in Hz (below the Nyquist frequency), q > 0. Costs a tan(); call it every few samples.
    void set(double cutoffHz, double q);
    Out process(float x) {
        float high = (x - (r2_ + g_) * s1_ - s2_) * h_;
        float band = g_ * high + s1_;
        s1_ = g_ * high + band;
        float low = g_ * band + s2_;
        s2_ = g_ * band + low;
        return {low, band, high};
    }

private:
    int sampleRate_;
    float g_ = 0.0f, r2_ = 1.0f, h_ = 1.0f;
    float s1_ = 0.0f, s2_ = 0.0f;
};

/// One partial of a struck sound: frequency as a ratio of the fundamental, amplitude and decay.
struct Partial {
    double ratio;
    float amplitude;
    double decay;  // s for the partial to fall to 1/e
};

/// A mono buffer that sounds are drawn onto, times in seconds. A wrapping canvas (for loops)
/// folds whatever runs past its end back onto its start, so a loop built from whole events has
/// no seam.
class Canvas {
public:
    Canvas(double seconds, int sampleRate, bool wrap);

    int sampleRate() const { return sampleRate_; }
    size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    std::span<float> samples() { return samples_; }
    size_t index(double seconds) const;

    /// A struck sound: sum of amplitude·e^(−t/decay)·sin(2π·ratio·hz·t) with a linear attack (s).
    void strike(double start, double hz, std::span<const Partial> partials, float gain, double attack = 0.002);
    /// A tone whose frequency glides exponentially from `fromHz` to `toHz` with time constant
    /// `glide` (s), under an amplitude that decays with `decay` (s).
    void glideTone(double start, double length, double fromHz, double toHz, double glide, float gain,
                   double decay, double attack = 0.002);
    /// Band-passed noise (centre `hz`, `q`) under an exponentially decaying envelope.
    void noiseBurst(double start, float gain, double decay, double hz, double q, Noise& noise,
                    double attack = 0.0005);

    /// Linear fades at both ends (s): one-shot clips start and end on silence, never on a click.
    void fadeEdges(double fadeIn, double fadeOut);
    /// Scales so the loudest sample reaches `peak` (a silent canvas stays silent).
    void normalise(float peak);
    std::vector<float> take() { return std::move(samples_); }

private:
    /// How many of `count` samples from `begin` can be drawn: up to the end, or once round.
    size_t span(size_t begin, size_t count) const;

    int sampleRate_;
    bool wrap_;
    std::vector<float> samples_;
};

/// Runs a filter over a periodic signal as if it had always been playing: one pass warms the
/// filter state up, the second writes the output, so the result loops without a seam.
template <class Filter>
void filterPeriodic(std::span<float> signal, Filter&& step) {
    float* s = signal.data();
    const size_t n = signal.size();
    for (size_t i = 0; i < n; ++i) (void)step(s[i]);
    for (size_t i = 0; i < n; ++i) s[i] = step(s[i]);
}

}  // namespace tw::synth
