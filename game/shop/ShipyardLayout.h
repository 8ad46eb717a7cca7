#pragma once
// Where the preview models of the ships lie (data asset "ships/Shipyard"): a pier in calm water,
// one berth per ship, named by its boatId (without ids, the berths go to the ships in the
// catalogue's order), and per ship the place from which the shop's
// camera looks at it, in the hull's own frame (m, bow towards +z).
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/port/PortDefinition.h"
#include "game/ship/ShipModel.h"

namespace tide {

struct ShipyardBerth {
    std::string boatId;  // the ship lying there
    std::array<float, 3> position{};
    float yawDegrees = 0.0f;
};

struct ShipyardPier {
    std::array<float, 3> center{};  // m, the middle of the slab; its top stands half its height above
    std::array<float, 3> size{240.0f, 4.0f, 12.0f};
    std::string color = "#9b9a90";
};

struct ShipyardView {
    std::string boatId;
    std::array<float, 3> eye{30.0f, 14.0f, -34.0f};
    std::array<float, 3> focus{0.0f, 3.0f, 2.0f};
};

/// What the shop's panels cover, in canvas units from each edge of the screen: the model is
/// framed in what is left.
struct ShopPanelMargins {
    float left = 700.0f;
    float right = 520.0f;
    float bottom = 230.0f;
    float top = 200.0f;
};

struct ShopFraming {
    ShopPanelMargins page;    // the shop's page
    ShopPanelMargins drawer{980.0f, 60.0f, 60.0f, 200.0f};  // with the upgrades, skins or flags drawer open
    float fill = 0.92f;       // share of the free part's tighter side the model fills
};

struct ShipyardLayout {
    static constexpr const char* assetPath = "ships/Shipyard";
    HarbourCalm calm;  // its centre in world metres
    ShipyardPier pier;
    std::vector<ShipyardBerth> berths;
    std::vector<ShipyardView> views;
    ShopFraming framing;

    /// The view of that ship; a default one when it has none.
    ShipyardView viewOf(const std::string& boatId) const;
};

TW_JSON_RECORD(ShipyardBerth, boatId, position, yawDegrees)
TW_JSON_RECORD(ShipyardPier, center, size, color)
TW_JSON_RECORD(ShipyardView, boatId, eye, focus)
TW_JSON_RECORD(ShopPanelMargins, left, right, bottom, top)
TW_JSON_RECORD(ShopFraming, page, drawer, fill)
TW_JSON_RECORD(ShipyardLayout, calm, pier, berths, views, framing)

}  // namespace tide
