#pragma once
// What the order pages write about an order: the name of its destination (its port's id, as
// the order list has always written it), the straight-line distance to it, written as the "#.#" pattern writes kilometres (at most
// one decimal, no leading or trailing zero), and the time the player's ship needs for it at its
// top speed.
#include <string>

namespace tide {

class CargoSet;
class Port;

/// The destination port's id ("StoneTown"), a port added by data included.
std::string orderDestinationName(const CargoSet& order);
/// Kilometres from `from` to the order's destination, in a straight line; 0 without either.
float orderDistanceKm(const Port* from, const CargoSet& order);
/// 1.25 gives "1.3", 0.5 ".5", 3.0 "3", 2.049 "2".
std::string kilometresText(float km);
/// Top speed (km/h) of the ship the player sails now; 0 without one.
float activeShipTopSpeedKmh();
/// Whole seconds needed for `km` at `speedKmh`, rounded up; -1 when the ship cannot move.
int travelSeconds(float km, float speedKmh);

}  // namespace tide
