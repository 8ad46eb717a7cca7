#pragma once
// The seven ports as data (asset "world/PortLayout"): one definition per port (PortDefinition),
// from which the game scene builds the port, its quay, its working areas and its marker.
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/port/PortDefinition.h"

namespace tide {

struct PortLayout {
    static constexpr const char* assetPath = "world/PortLayout";
    std::vector<PortDefinition> ports;
};

TW_JSON_RECORD(PortLayout, ports)

}  // namespace tide
