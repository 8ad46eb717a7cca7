#pragma once
// The batch water-height query: heights[i] = Ocean::GetWaterHeightAtPosition at worldPositions[i]
// (a world x and z) with the record's own copy of the wave settings and damping areas. The record
// only views its arrays; whoever schedules it owns them and completes the handle before reading
// `heights` or touching any of them.
#include <cstddef>
#include <span>

#include <glm/vec2.hpp>

#include "engine/jobs/JobHandle.h"
#include "game/water/WaveDampingAreaData.h"

namespace tide {

struct GetWaterHeightAtPositionsJob {
    std::span<const glm::vec2> worldPositions;  // (world x, world z)
    float timeSinceLevelLoad = 0.0f;            // s
    float speed = 1.0f;
    float noiseScale = 1.0f;
    float waveHeight = 10.0f;  // m
    std::span<const WaveDampingAreaData> waveDampingAreasData;
    std::span<float> heights;  // written; as long as worldPositions

    /// Fills heights[begin, end).
    void Execute(size_t begin, size_t end) const;
    /// Runs Execute over every position on the workers, in batches of `batchSize`.
    tw::JobHandle Schedule(size_t batchSize = 16) const;
};

}  // namespace tide
