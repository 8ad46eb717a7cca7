#pragma once
// The ports as data (asset "world/PortLayout"): one definition per port (PortDefinition),
// from which the game scene builds the port, its quay, its working areas and its marker.
#include <vector>

#include <string>

#include "engine/persist/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "game/port/PortDefinition.h"

namespace tide {

struct PortLayout {
    static constexpr const char* assetPath = "world/PortLayout";
    std::vector<PortDefinition> ports;
};

TW_JSON_RECORD(PortLayout, ports)

/// Ports for orders to go between, and docking times a ship can wait out.
inline void checkRecord(PortLayout& layout, tw::Resources::RecordCheck& check) {
    check.atLeast("ports", layout.ports.size(), 2);
    for (size_t i = 0; i < layout.ports.size(); ++i)
        check.inRange("ports[" + std::to_string(i) + "].dockingSeconds", layout.ports[i].dockingSeconds, 0.5f, 60.0f,
                      PortDefinition{}.dockingSeconds);
}

}  // namespace tide
