#pragma once
// Two-dimensional gradient (Perlin) noise with values in about [0, 1]; the one function the whole
// game samples (waves, variation). Deterministic: the same point gives the same bits everywhere.

namespace tw {

float perlinNoise(float x, float y);

}  // namespace tw
