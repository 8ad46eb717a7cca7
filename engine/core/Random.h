#pragma once
// Random numbers. `Random` is the engine's shared source; `Rng` is a general-purpose generator.
// With a seed given at start (--seed), every draw of the game follows from that one seed:
// the shared source and every generator made by Random::makeGenerator().
#include <cstdint>
#include <random>

namespace tw {

/// A general-purpose generator; same seed, same draws on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) : engine_(seed) {}
    /// Integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    /// Float in [min, max], both ends included.
    float range(float min, float max);
    /// Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

namespace Random {
/// Seeds the shared source and the stream that seeds new generators.
void initState(uint64_t seed);
/// A seed drawn from the wall clock, used when no seed is given.
uint64_t clockSeed();
uint64_t seed();

int range(int min, int maxExclusive);
float range(float min, float max);
float value();
/// A new generator seeded from the master seed, in creation order.
Rng makeGenerator();
}  // namespace Random

}  // namespace tw
