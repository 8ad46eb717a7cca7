/*
 * Each frame the bar is filled from the active ship's engine, reached through its controller;
 * while a link in that chain is absent, the bar keeps its last fill.
 */
#include "game/ship/DisplayBoostAmount.h"

#include "engine/ui/Image.h"
#include "game/port/GameManager.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"

namespace tide {

void DisplayBoostAmount::update() {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!boostbar || !ship || !ship->cl_boatcontroller || !ship->cl_boatcontroller->engine) return;
    const BoatEngine& engine = *ship->cl_boatcontroller->engine;
    // 5 s left of 20 fills a quarter.
    boostbar->fillAmount = engine.maxBoostTime > 0.0f ? engine.boostTimeLeft / engine.maxBoostTime : 0.0f;
}

}  // namespace tide
