/*
 * Gathers a snapshot of the running game into one JSON object, reading the engine clock, the save
 * record, the active ship and the ports through their current instances. Whatever is absent is
 * reported as zero, empty text or null, so the top-level keys are the same in every report.
 */
#include "game/core/GameReport.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace tide {

nlohmann::ordered_json describeGame() {
    nlohmann::ordered_json out;
    tw::Engine* engine = tw::Engine::current();
    out["gameTime"] = engine ? engine->time().time : 0.0;
    GameState* state = GameState::instance();
    // data() loads the save record if that has not happened yet, so asking for a report can
    // trigger the first load.
    const GameSaveData_v1* save = state ? &state->data() : nullptr;
    out["money"] = save ? save->score : 0;
    out["diamonds"] = save ? save->diamonds : 0;
    out["lastDockedHarbour"] = save ? save->lastDockedHarbour : "";

    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (ship) {
        nlohmann::ordered_json s;
        s["boatId"] = ship->boatId;
        // With a boat controller, position and speed come from the controller's transform and
        // body; a ship without one reports its own transform and speed 0.
        glm::vec3 p = ship->cl_boatcontroller ? ship->cl_boatcontroller->transform().position()
                                              : ship->transform().position();
        s["position"] = {p.x, p.y, p.z};
        tw::Rigidbody* body = ship->cl_boatcontroller ? ship->cl_boatcontroller->rigidBody.get() : nullptr;
        s["speedMps"] = body ? glm::length(body->velocity()) : 0.0f;
        s["docked"] = ship->IsDocked();
        out["activeShip"] = s;
    } else {
        out["activeShip"] = nullptr;
    }
    // A port counts as docked when it is what the manager currently controls.
    Port* docked = nullptr;
    if (manager)
        for (auto& port : manager->cl_allports)
            if (port && manager->currentControllable == static_cast<IControllable*>(port.get())) docked = port.get();
    out["dockedPort"] = docked ? nlohmann::ordered_json(destinationName(docked->portId)) : nlohmann::ordered_json();
    return out;
}

}  // namespace tide
