#include "game/port/CargoDelivery.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameState.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/Container.h"
#include "game/port/Port.h"

namespace tide {

void CargoDelivery::start() {
    if (cl_deliveryTrigger) cl_deliveryTrigger->OnContainerEnter.add(this, &CargoDelivery::f_HandlePlaceVoxel);
    if (ren_portColorRenderer && myport) ren_portColorRenderer->propertyBlock().setColor("Color", myport->portColor);
}

void CargoDelivery::onDestroy() {
    if (cl_deliveryTrigger) cl_deliveryTrigger->OnContainerEnter.remove(this, &CargoDelivery::f_HandlePlaceVoxel);
}

void CargoDelivery::f_HandlePlaceVoxel(Container* container) {
    if (!container) return;
    Port* destination = container->f_GetDestination();
    if (!destination || destination->cl_cargoDelivery.get() != this) {
        tw::Log::warning("WRONG DESTINATION", container);
        return;
    }
    // The delivery, an order it completes (experience, level, the pending pay) and the voyage
    // without the container reach the store in one save.
    GameState::SaveBatch batch;
    container->f_HandleDelivery();
    onContainerDelivery.raise(container);
    if (auto* audio = AudioManager::instance()) audio->PlayOneShot(audioId::delivery);
}

}  // namespace tide
