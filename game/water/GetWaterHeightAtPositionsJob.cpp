/*
 * Computes water heights for a range in two passes over the same output: the noise kernel writes
 * fractions, which are then scaled by the wave height and damped in place. Each batch writes only
 * its own range, so batches need no locking.
 */
#include "game/water/GetWaterHeightAtPositionsJob.h"

#include <cassert>

#include "engine/jobs/JobSystem.h"
#include "game/water/Ocean.h"
#include "game/water/WaveNoise.h"

namespace tide {

void GetWaterHeightAtPositionsJob::Execute(size_t begin, size_t end) const {
    assert(heights.size() == worldPositions.size() && end <= worldPositions.size());
    const std::span<float> out = heights.subspan(begin, end - begin);
    const std::span<const glm::vec2> at = worldPositions.subspan(begin, end - begin);
    WaveNoise::normalizedHeights(at, timeSinceLevelLoad, speed, noiseScale, out);
    // The same two steps as Ocean::GetWaterHeightAtPosition, in the same order.
    if (waveDampingAreasData.empty()) {
        for (float& h : out) h *= waveHeight;
        return;
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = Ocean::ApplyDamping(out[i] * waveHeight, at[i].x, at[i].y, waveDampingAreasData);
}

tw::JobHandle GetWaterHeightAtPositionsJob::Schedule(size_t batchSize) const {
    // The lambda carries a copy of the record, so the caller's record may change after scheduling;
    // the viewed arrays may not.
    return tw::parallelForBatches(0, worldPositions.size(), batchSize,
                                  [job = *this](size_t begin, size_t end) { job.Execute(begin, end); });
}

}  // namespace tide
