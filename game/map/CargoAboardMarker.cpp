/*
 * Counts the active ship's containers bound for one port and puts the number on a badge; the count
 * is taken on enabling and not followed afterwards.
 */
#include "game/map/CargoAboardMarker.h"

#include "engine/ui/Text.h"
#include "game/port/GameManager.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/Ship.h"

namespace tide {

int CargoAboardMarker::countAboard() const {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!ship) return 0;
    int count = 0;
    for (auto& c : ship->loadedContainers)
        if (c && c->cl_destination && c->cl_destination->portId == destination) ++count;
    return count;
}

void CargoAboardMarker::onEnable() {
    const int count = countAboard();
    if (badge) badge->setActive(count > 0);
    if (!countText || count == 0) return;
    std::string text = pattern.empty() ? std::string("{count}") : pattern;
    // Only the first token is replaced, 7 being its length: with 3 aboard, "x{count}" becomes
    // "x3".
    if (const size_t at = text.find("{count}"); at != std::string::npos) text.replace(at, 7, std::to_string(count));
    countText->setText(text);
}

}  // namespace tide
