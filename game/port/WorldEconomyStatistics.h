#pragma once
// The shared economy values (data asset "WorldEconomyStatistics"): money per hold cell of a
// container and per coin picked up at sea. Values stored in the asset override these defaults;
// reached through SingletonAsset<WorldEconomyStatistics>::Instance().
#include <cstdint>

#include "engine/persist/JsonRecord.h"
#include "game/core/SingletonAsset.h"

namespace tide {

struct WorldEconomyStatistics {
    static constexpr const char* assetPath = "WorldEconomyStatistics";
    int32_t ShippingPricePerM3 = 10;
    int32_t CollectablePrice = 1;
};

TW_JSON_RECORD(WorldEconomyStatistics, ShippingPricePerM3, CollectablePrice)

}  // namespace tide
