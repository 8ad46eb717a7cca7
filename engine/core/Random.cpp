/*
 * Draws integers and floats from a 64-bit Mersenne Twister and keeps one shared generator for the
 * program. A second engine, the seeder, supplies the seeds for makeGenerator, so extra draws from
 * the shared source do not alter generators made later. initState must run before the draws it is
 * meant to determine.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace tw {

int Rng::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Rejection-free modulo over 64 bits: the bias is below 2^-32 for any int range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // For range(-3, 4) the span is 7, and the remainders 0 to 6 give -3 to 3.
    return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

float Rng::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over [0, 2^24] inclusive, so both ends can be drawn.
    uint64_t r = engine_() % ((1ull << 24) + 1);
    // Both numbers are exact in a float, so r = 2^24 gives exactly 1.
    float t = static_cast<float>(r) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

namespace Random {
namespace {
struct State {
    uint64_t seed = 0;
    Rng shared{0x5eed};
    std::mt19937_64 seeder{0x5eed};
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void initState(uint64_t seed) {
    auto& s = state();
    s.seed = seed;
    s.shared = Rng(seed);
    s.seeder.seed(seed ^ 0x9e3779b97f4a7c15ull);
}

uint64_t clockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

uint64_t seed() { return state().seed; }
int range(int min, int maxExclusive) { return state().shared.range(min, maxExclusive); }
float range(float min, float max) { return state().shared.range(min, max); }
float value() { return state().shared.value(); }
Rng makeGenerator() { return Rng(state().seeder()); }

}  // namespace Random
}  // namespace tw
