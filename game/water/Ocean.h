#pragma once
// The wave settings of the sea and the one height function everything on it agrees on: the
// surface job, the height queries under floating bodies and the surface-following objects all
// call these static functions with the same parameters, so they see the same water. The asset
// "OceanData" holds the settings (reached through SingletonAsset<Ocean>); the damping areas of
// the loaded scenes are one process-wide list owned by the type.
//
// The water height runs from 0 (trough) to `waveHeight` (crest) above world height 0. The wave
// pattern is two-dimensional Perlin noise drifting diagonally (both noise coordinates advance
// by time × speed). Time is seconds since the scene was loaded.
#include <span>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/water/WaveDampingAreaData.h"

namespace tw::Resources {
class RecordCheck;
}

namespace tide {

struct Ocean {
    static constexpr const char* assetPath = "OceanData";

    float noiseScale = 1.0f;   // noise units per world unit (1 / the wave pattern's size)
    float speed = 1.0f;        // noise units per second the pattern drifts
    float waveHeight = 10.0f;  // m, trough to the highest crest

    /// The damping areas of the loaded scenes, in the order they were created.
    static inline std::vector<WaveDampingAreaData> waveDampingAreas;

    /// The undamped height as a fraction of the wave height, about 0..1. Pure: any thread.
    static float GetWaterHeightAtPositionNormalized(float worldX, float worldZ, float timeSinceLevelLoad, float speed,
                                                    float noiseScale);
    /// m above world height 0: the normalised height × `waveHeight`, multiplied by the damping of
    /// the first area in `waveDampingAreasData` that covers (x, z). Pure: any thread.
    static float GetWaterHeightAtPosition(float worldX, float worldZ, float timeSinceLevelLoad, float speed,
                                          float noiseScale, float waveHeight,
                                          std::span<const WaveDampingAreaData> waveDampingAreasData);
    /// The damping step of GetWaterHeightAtPosition on an already scaled height (batch kernels).
    static float ApplyDamping(float height, float worldX, float worldZ,
                              std::span<const WaveDampingAreaData> waveDampingAreasData);

    static void AddWaveDampingArea(const WaveDampingAreaData& waveDampingArea);
    /// Removes every entry with the same GUID, duplicates included.
    static void RemoveWaveDampingArea(const WaveDampingAreaData& waveDampingArea);
};

TW_JSON_RECORD(Ocean, noiseScale, speed, waveHeight)

/// Waves the ships, ports and cameras are built for.
void checkRecord(Ocean& ocean, tw::Resources::RecordCheck& check);

}  // namespace tide
