#pragma once
// The stretch of sea the map shows (data asset "world/SeaChart"): two opposite corners in world
// metres (x, y, z; y is ignored). Only their distances apart set the map's scale: the world
// origin lies at the middle of the chart.
#include <array>

#include "engine/persist/JsonRecord.h"

namespace tide {

struct SeaChartArea {
    static constexpr const char* assetPath = "world/SeaChart";
    std::array<float, 3> bottomLeft{-1200.0f, 0.0f, -1200.0f};
    std::array<float, 3> topRight{1200.0f, 0.0f, 1200.0f};
};

TW_JSON_RECORD(SeaChartArea, bottomLeft, topRight)

}  // namespace tide
