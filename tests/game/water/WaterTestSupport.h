#pragma once
// Shared set-up for the sea's tests: known wave settings instead of the asset, an empty list of
// damping areas before and after each test, and bitwise float comparison.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/core/SingletonAsset.h"
#include "game/water/Ocean.h"

namespace twtest {

inline bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class OceanSettingsScope {
public:
    explicit OceanSettingsScope(float noiseScale = 0.05f, float speed = 0.3f, float waveHeight = 4.0f) {
        auto ocean = std::make_unique<tide::Ocean>();
        ocean->noiseScale = noiseScale;
        ocean->speed = speed;
        ocean->waveHeight = waveHeight;
        tide::SingletonAsset<tide::Ocean>::setInstance(std::move(ocean));
        tide::Ocean::waveDampingAreas.clear();
    }
    ~OceanSettingsScope() {
        tide::Ocean::waveDampingAreas.clear();
        tide::SingletonAsset<tide::Ocean>::setInstance(nullptr);
    }
    OceanSettingsScope(const OceanSettingsScope&) = delete;
    OceanSettingsScope& operator=(const OceanSettingsScope&) = delete;

    const tide::Ocean& ocean() const { return *tide::SingletonAsset<tide::Ocean>::Instance(); }
};

}  // namespace twtest
