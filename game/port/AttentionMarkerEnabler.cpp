/*
 * Switches an image by whether the active ship has a container for one port. The answer is taken
 * once per enabling, so cargo loaded while the marker is already enabled changes nothing until the
 * next one.
 */
#include "game/port/AttentionMarkerEnabler.h"

#include "engine/ui/Image.h"
#include "game/port/GameManager.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/Ship.h"

namespace tide {

void AttentionMarkerEnabler::awake() {
    if (!image) image = gameObject().getComponent<tw::ui::Image>();
    if (image) image->setEnabled(false);
}

bool AttentionMarkerEnabler::shipCarriesCargoFor() const {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!ship) return false;
    // Emptied references and containers without a destination are passed over.
    for (auto& c : ship->loadedContainers)
        if (c && c->cl_destination && c->cl_destination->portId == destination) return true;
    return false;
}

void AttentionMarkerEnabler::onEnable() {
    if (image) image->setEnabled(shipCarriesCargoFor());
}

}  // namespace tide
