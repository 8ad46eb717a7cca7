#pragma once
// Answers questions about the authored stats of the ships (the ship catalogue asset).
#include <memory>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/core/BaseBoatStats.h"

namespace tide {

class BaseBoatStatsHelper : public Singleton<BaseBoatStatsHelper> {
public:
    /// The ship catalogue; set by the scene.
    std::shared_ptr<const ScriptableBoats> boatData;

    /// The first ship with this id, or none.
    const BaseBoatStats* GetBaseBoatStatsForId(std::string_view id) const;
    /// The hull texture of that skin, else (with a warning) the ship's "default" skin.
    std::string GetBoatSkinForSkinId(std::string_view boatId, std::string_view skinId) const;
    /// The authored minLevel of the first stat of that type, else 1 with a warning.
    int GetInitialLevelForStat(std::string_view id, BoatStatType type) const;
    /// The ship's position in the catalogue: the last one for a repeated id, 0 for an unknown one.
    int GetIndexOfBoat(std::string_view boatId) const;
};

}  // namespace tide
