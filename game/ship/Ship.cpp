#include "game/ship/Ship.h"

#include "game/shop/BaseBoatStatsHelper.h"
#include "game/shop/SavedBoatStatsHelper.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"

namespace tide {

// Top speed gained per top-speed level.
constexpr float kKmhPerTopspeedLevel = 7.5f;

void Ship::SetIsDocked(bool docked) {
    if (docked == isDocked_) return;
    isDocked_ = docked;
    if (docked)
        OnDock.raise();
    else
        OnUndock.raise();
}

void Ship::ApplyBoatStats(const BaseBoatStats* /*givenStats*/) {
    auto* saved = SavedBoatStatsHelper::instance();
    SavedBoatStats* record = saved ? saved->GetSyncedBoatStatsForBoat(boatId) : nullptr;
    if (!record) return;
    int level = record->GetSavedStatLevel(BoatStatType::topspeed);
    if (auto* base = BaseBoatStatsHelper::instance())
        hullSkin = base->GetBoatSkinForSkinId(record->boatId, record->currentSkinId);
    if (cl_boatcontroller && cl_boatcontroller->engine)
        cl_boatcontroller->engine->SetNewTopspeed(level * kKmhPerTopspeedLevel);
}

}  // namespace tide
