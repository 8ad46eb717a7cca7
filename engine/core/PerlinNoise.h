#pragma once
// Two-dimensional gradient (Perlin) noise with values in about [0, 1]; the one function the whole
// game samples (waves, variation). Deterministic: the same point gives the same bits everywhere.

namespace tw {

float perlinNoise(float x, float y);

/// The lattice hash behind perlinNoise: 512 entries, the permutation of 0..255 twice, so batch
/// kernels that must give the same bits hash the same lattice corners.
const unsigned char* perlinPermutation();

}  // namespace tw
