#pragma once
// The upgradeable stats of a ship and the two currencies. Saved as their integer values.
#include <string>

namespace tide {

enum class BoatStatType { purchased = 0, fuelcapacity = 1, topspeed = 2, acceleration = 3, fuel = 4 };

enum class InGameCurrency { Dollars = 0, Diamonds = 1 };

inline std::string boatStatTypeName(BoatStatType t) {
    switch (t) {
        case BoatStatType::purchased: return "purchased";
        case BoatStatType::fuelcapacity: return "fuelcapacity";
        case BoatStatType::topspeed: return "topspeed";
        case BoatStatType::acceleration: return "acceleration";
        case BoatStatType::fuel: return "fuel";
    }
    return std::to_string(static_cast<int>(t));
}

}  // namespace tide
