#pragma once
// The authored stats of every ship (designer data from the ship catalogue asset, never saved).
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/core/BoatStatType.h"

namespace tw::Resources {
class RecordCheck;
}

namespace tide {

/// One upgradeable stat of a ship with the levels a new record starts at and the shop sells up to.
struct InitialBoatStat {
    std::string label;
    BoatStatType type = BoatStatType::purchased;
    int minLevel = 1;
    int maxLevel = 3;
};

/// A hull skin offered for a ship. `skin` names the hull texture (a colour "#rrggbb" or a
/// texture name); `thumbnail` the picture on its button.
struct BoatSkin {
    std::string id;
    int cost = 0;
    InGameCurrency currency = InGameCurrency::Dollars;
    std::string skin;
    std::string thumbnail;
};

struct BaseBoatStats {
    std::string boatID;
    std::vector<InitialBoatStat> availableUpgradeStats;
    std::vector<BoatSkin> skins;
    int initialFuelCapacity = 1000;
    int price = 100000;  // dollars; also the base of the upgrade prices
    std::string boatImage;

    /// [minLevel, maxLevel] of the first stat of this type; [1, 2] with a warning when absent.
    std::array<int, 2> GetMinMaxLevelRange(BoatStatType type) const;
};

/// The ship catalogue: one entry per ship, in the order the shop cycles through them.
struct ScriptableBoats {
    static constexpr const char* assetPath = "ships/ScriptableBoats";
    std::vector<BaseBoatStats> boats;
};

TW_JSON_RECORD(InitialBoatStat, label, type, minLevel, maxLevel)
TW_JSON_RECORD(BoatSkin, id, cost, currency, skin, thumbnail)
TW_JSON_RECORD(BaseBoatStats, boatID, availableUpgradeStats, skins, initialFuelCapacity, price, boatImage)
TW_JSON_RECORD(ScriptableBoats, boats)

/// Ships to sail, each with its stats and its skins.
void checkRecord(ScriptableBoats& catalogue, tw::Resources::RecordCheck& check);

}  // namespace tide
