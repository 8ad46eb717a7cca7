#pragma once
// Measurements on 16-bit sound, shared by the clip and the recording tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace tw::test {

/// Root mean square as a fraction of full scale.
inline double rms(std::span<const int16_t> s) {
    double sum = 0.0;
    for (int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / s.size()) / 32768.0;
}

/// Loudest sample as a fraction of full scale.
inline double peak(std::span<const int16_t> s) {
    int loudest = 0;
    for (int16_t v : s) loudest = std::max(loudest, std::abs(int(v)));
    return loudest / 32768.0;
}

/// Sign changes per second: a rough measure of how high a sound sits.
inline double zeroCrossingRate(std::span<const int16_t> s, int sampleRate) {
    size_t crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i] >= 0) != (s[i - 1] >= 0);
    return s.empty() ? 0.0 : crossings * double(sampleRate) / s.size();
}

/// Mean size of the step from one sample to the next.
inline double meanStep(std::span<const int16_t> s) {
    double sum = 0.0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::abs(int(s[i]) - int(s[i - 1]));
    return s.size() < 2 ? 0.0 : sum / (s.size() - 1);
}

/// Normalised correlation of two sounds over their common length, in [−1, 1].
inline double correlation(std::span<const int16_t> a, std::span<const int16_t> b) {
    const size_t n = std::min(a.size(), b.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < n; ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace tw::test
