#pragma once
// The game's definitions, read from the data assets once per run (AssetRecords) and checked
// against each other: one assembled definition per ship from its four files, matched by its
// `boatId` (stats and skins, model, shipyard berth and view, display name), and the ports by id.
// Loading reports each reference that leads nowhere in one line naming the file and the field,
// and the game goes on with a default (a ship without a model takes the first one, a ship
// without a berth lies past the last berth). The port layout's ports, the seven the game was made
// with and any others, get their `Destination` here. Builders, screens and the autopilot read from here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AssetRecords.h"
#include "game/core/Destination.h"
#include "game/port/PortDefinition.h"
#include "game/ship/ShipModel.h"
#include "game/core/BaseBoatStats.h"
#include "game/shop/ShipyardLayout.h"

namespace tide {

/// A ship's id, as its files spell it ("feeder").
struct BoatId {
    std::string value;
    bool operator==(const BoatId&) const = default;
};

/// One ship as its files describe it together.
struct ShipDefinition {
    BoatId id;
    BaseBoatStats stats;                  // ships/ScriptableBoats
    ShipModel model;                      // ships/ShipModels; the first model when it has none
    bool hasModel = false;
    ShipyardBerth berth;                  // ships/Shipyard; past the last berth when it has none
    bool hasBerth = false;
    ShipyardView view;                    // ships/Shipyard, where the shop's camera looks from
    std::string name;                     // ui/ShopTexts; its id when it has none
};

class Catalogue {
public:
    /// The catalogue of this run; loaded and checked the first time it is asked for.
    static Catalogue& get();

    /// Every ship of the shop's catalogue, in its order.
    const std::vector<ShipDefinition>& ships() const { return ships_; }
    const ShipDefinition* ship(const BoatId& id) const;
    /// The ports of the port layout, in its order: each with an id, once.
    const std::vector<Destination>& ports() const { return ports_; }
    /// The definition of a port in the port layout, or none.
    const PortDefinition* port(Destination id) const;
    /// The name the player reads for a port: its displayName, else its id.
    std::string portName(Destination id) const;

    /// Checks that the controls the tutorial points at are in the screens read so far; called
    /// once the scene's screens are built.
    void checkControls();

    /// Every fault the checks found, one line each, as logged.
    const std::vector<std::string>& faults() const { return faults_; }

    /// The typed record of an asset (AssetRecords of this run).
    template <class T>
    static const T& record(std::string_view path = T::assetPath) {
        return AssetRecords::get().record<T>(path);
    }

private:
    Catalogue() = default;
    void load();
    void assembleShips();
    void loadPorts();
    void checkPorts();
    void checkTutorialPorts();
    void report(std::string_view asset, std::string_view field, std::string_view fault);

    const AssetRecords* records_ = nullptr;  // the run it was loaded in
    uint64_t serial_ = 0;
    std::vector<ShipDefinition> ships_;
    std::vector<Destination> ports_;
    std::vector<std::string> faults_;
    bool controlsChecked_ = false;
};

}  // namespace tide
