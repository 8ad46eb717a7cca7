/*
 * Works out the figures the order pages show. Distance feeds both the kilometre text and, with the
 * active ship's top speed, the travel time; missing ports or ships give 0, and a speed of 0
 * becomes -1 seconds.
 */
#include "game/port/menu/OrderFacts.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/port/GameManager.h"
#include "game/port/CargoSet.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"

namespace tide {

std::string orderDestinationName(const CargoSet& order) {
    const Port* to = order.f_GetDestination();
    return destinationName(to ? to->portId : order.cargoDestination);
}

float orderDistanceKm(const Port* from, const CargoSet& order) {
    const Port* to = order.f_GetDestination();
    if (!from || !to) return 0.0f;
    // World units count as metres, so 2500 units give 2.5.
    return glm::distance(from->transform().position(), to->transform().position()) / 1000.0f;
}

std::string kilometresText(float km) {
    // Halves round away from zero, as the pattern does.
    const long long tenths = std::llround(static_cast<double>(km) * 10.0);
    // Split from the rounded tenths: 2.049 gives 20, so whole 2 and decimal 0, written "2"; 0.5
    // gives 5, written ".5".
    const long long whole = std::llabs(tenths) / 10, decimal = std::llabs(tenths) % 10;
    std::string text = tenths < 0 ? "-" : "";
    if (whole > 0) text += std::to_string(whole);
    if (decimal > 0) {
        text += '.';
        text += std::to_string(decimal);
    }
    return text;
}

float activeShipTopSpeedKmh() {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    if (!ship || !ship->cl_boatcontroller || !ship->cl_boatcontroller->engine) return 0.0f;
    return ship->cl_boatcontroller->engine->topspeedKmh;
}

int travelSeconds(float km, float speedKmh) {
    if (speedKmh <= 0.0f) return -1;
    // A started second counts in full: 1 km at 32 km/h is 112.5 seconds, returned as 113.
    return static_cast<int>(std::ceil(km / speedKmh * 3600.0f));
}

}  // namespace tide
