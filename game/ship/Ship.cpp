/*
 * Links a ship's cargo area, controller, camera views and saved upgrades. While enabled it listens
 * to the cargo trigger, which keeps `loadedContainers` current for the bonus timers and order
 * checks, and to the controller, whose control changes move the camera. Docking changes go out as
 * events, and undocking also reaches the controller. `ApplyBoatStats` brings the saved level and
 * skin to the engine, hull and flag.
 */
#include "game/ship/Ship.h"

#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/ship/ShipFlag.h"
#include "game/util/FloatExtensions.h"

namespace tide {

void Ship::onEnable() {
    if (containerTrigger) {
        containerTrigger->OnContainerEnter.add(this, &Ship::AddToContainerList);
        containerTrigger->OnContainerLeave.add(this, &Ship::RemoveFromContainerList);
    }
    if (cl_boatcontroller) {
        cl_boatcontroller->d_OnControlchange.add(this, &Ship::f_HandleBoatControlChange);
        OnUndock.add(cl_boatcontroller.get(), &BoatController::SetSailboat);  // releases the dock clamp
    }
    // The views are gathered afresh at every enabling; without the clear, a ship switched off and
    // on would list each one twice.
    arr_cameraStandpoints.clear();
    if (go_CameraStandPoints)
        for (CameraStandPoint* point : go_CameraStandPoints->getComponentsInChildren<CameraStandPoint>())
            arr_cameraStandpoints.emplace_back(point);
}

// Mirrors the subscriptions of `onEnable` one for one: a handler left behind would run twice after
// the next enabling, listing each container double.
void Ship::onDisable() {
    if (containerTrigger) {
        containerTrigger->OnContainerEnter.remove(this, &Ship::AddToContainerList);
        containerTrigger->OnContainerLeave.remove(this, &Ship::RemoveFromContainerList);
    }
    if (cl_boatcontroller) {
        cl_boatcontroller->d_OnControlchange.remove(this, &Ship::f_HandleBoatControlChange);
        OnUndock.remove(cl_boatcontroller.get(), &BoatController::SetSailboat);
    }
}

void Ship::AddToContainerList(Container* container) { loadedContainers.emplace_back(container); }

// Drops one entry per leave event, so a container that entered twice stays listed until it has
// left twice: A, B, A becomes B, A. One that isn't listed changes nothing.
void Ship::RemoveFromContainerList(Container* container) {
    for (auto it = loadedContainers.begin(); it != loadedContainers.end(); ++it)
        if (it->get() == container) {
            loadedContainers.erase(it);
            return;
        }
}

void Ship::StopLoadedContainerTimers() {
    for (auto& c : loadedContainers)
        if (c) c->StopBonusTimer();
    if (!loadedContainers.empty())
        if (auto* audio = AudioManager::instance()) audio->PlayOneShot(audioId::timelock);
}

void Ship::StartLoadedContainerTimers() {
    for (auto& c : loadedContainers)
        if (c) c->StartBonusTimer();
}

// Orders are compared by the identity of their `CargoSet`. The container asked about counts as
// well if it is still listed, and one without an order gives false.
bool Ship::GetIfShipmentOfOrderLeftOnShip(const Container* container) const {
    const CargoSet* order = container ? container->parentSet.get() : nullptr;
    if (!order) return false;
    for (auto& c : loadedContainers)
        if (c && c->parentSet.get() == order) return true;
    return false;
}

void Ship::SetIsDocked(bool docked) {
    if (docked == isDocked_) return;
    // Stored before the events go out, so listeners that ask `IsDocked` get the new state, and one
    // that sets the same state again raises nothing.
    isDocked_ = docked;
    if (docked)
        OnDock.raise();
    else
        OnUndock.raise();
}

void Ship::f_SwitchBoatviewStandpoint() {
    if (arr_cameraStandpoints.empty()) return;
    // The index moves on even without a game camera, so the next control change focuses the newly
    // chosen view.
    standPointViewIndexNr =
        ArrayHelpers::f_GetNextIndex(standPointViewIndexNr, static_cast<int>(arr_cameraStandpoints.size()));
    if (auto* camera = GameCamera::instance())
        camera->f_FocusOnCameraStandPoint(arr_cameraStandpoints[standPointViewIndexNr].get());
}

void Ship::f_HandleBoatControlChange(bool state) {
    if (!state || arr_cameraStandpoints.empty()) return;
    // The list may have been rebuilt shorter since the index was chosen, so a stale index falls
    // back to the first view.
    if (standPointViewIndexNr >= static_cast<int>(arr_cameraStandpoints.size())) standPointViewIndexNr = 0;
    if (auto* camera = GameCamera::instance())
        camera->f_FocusOnCameraStandPoint(arr_cameraStandpoints[standPointViewIndexNr].get());
}

void Ship::ApplyBoatStats(const BaseBoatStats* /*givenStats*/) {
    auto* saved = SavedBoatStatsHelper::instance();
    SavedBoatStats* record = saved ? saved->GetSyncedBoatStatsForBoat(boatId) : nullptr;
    // Without a saved record for this `boatId` the ship keeps its present skin, mesh and top
    // speed.
    if (!record) return;
    int level = record->GetSavedStatLevel(BoatStatType::topspeed);
    if (auto* base = BaseBoatStatsHelper::instance())
        hullSkin = base->GetBoatSkinForSkinId(record->boatId, record->currentSkinId);
    // Must follow the skin lookup above, since the mesh is built in `hullSkin`; without the base
    // stats helper, the skin already set is used.
    if (shipMeshRenderer) shipMeshRenderer->setMesh(buildShipMesh(model, hullSkin));
    if (auto* flag = gameObject().getComponentInChildren<ShipFlag>(true)) flag->FlyFlagInUse();
    // The engine resizes its thrust for the new top speed, so an upgrade takes effect without the
    // ship being created again.
    if (cl_boatcontroller && cl_boatcontroller->engine)
        cl_boatcontroller->engine->SetNewTopspeed(model.topSpeedAtLevel(level));
}

}  // namespace tide
