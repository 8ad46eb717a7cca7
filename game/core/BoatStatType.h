#pragma once
// The upgradeable stats of a ship and the two currencies. Saved as their integer values; the
// authored ship data writes them by name ("topspeed", "Diamonds") and may still give numbers.
#include <string>
#include <string_view>

namespace tide {

enum class BoatStatType { purchased = 0, fuelcapacity = 1, topspeed = 2, acceleration = 3, fuel = 4 };

enum class InGameCurrency { Dollars = 0, Diamonds = 1 };

/// The names the records read (see tw::json_record::NamedEnum).
constexpr std::string_view twEnumName(BoatStatType t) {
    switch (t) {
        case BoatStatType::purchased: return "purchased";
        case BoatStatType::fuelcapacity: return "fuelcapacity";
        case BoatStatType::topspeed: return "topspeed";
        case BoatStatType::acceleration: return "acceleration";
        case BoatStatType::fuel: return "fuel";
    }
    return "?";
}
constexpr int twEnumCount(BoatStatType) { return 5; }
constexpr std::string_view twEnumName(InGameCurrency c) { return c == InGameCurrency::Diamonds ? "Diamonds" : "Dollars"; }
constexpr int twEnumCount(InGameCurrency) { return 2; }

inline std::string boatStatTypeName(BoatStatType t) {
    const std::string_view name = twEnumName(t);
    return name == "?" ? std::to_string(static_cast<int>(t)) : std::string(name);
}

}  // namespace tide
