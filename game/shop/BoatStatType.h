#pragma once
// The upgradeable stats of a ship and the two currencies. Saved as their integer values; the
// authored ship data writes them by name ("topspeed", "Diamonds") and may still give numbers.
#include <string>

#include <nlohmann/json.hpp>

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

inline std::string inGameCurrencyName(InGameCurrency c) { return c == InGameCurrency::Diamonds ? "Diamonds" : "Dollars"; }

namespace enum_json {
/// Reads `e` from its name (as `nameOf` gives it) or its integer value in [0, count).
template <class E, class NameOf>
void read(const nlohmann::ordered_json& j, E& e, int count, NameOf nameOf) {
    if (j.is_number_integer()) {
        int value = j.get<int>();
        if (value < 0 || value >= count)
            throw nlohmann::json::type_error::create(302, "no value " + std::to_string(value), &j);
        e = static_cast<E>(value);
        return;
    }
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (int i = 0; i < count; ++i)
            if (nameOf(static_cast<E>(i)) == name) {
                e = static_cast<E>(i);
                return;
            }
        throw nlohmann::json::type_error::create(302, "no value named '" + name + "'", &j);
    }
    throw nlohmann::json::type_error::create(302, std::string("must be a name or a number, but is ") + j.type_name(), &j);
}
}  // namespace enum_json

// Written as integers (the save record keeps that form); read from names or integers.
inline void to_json(nlohmann::ordered_json& j, BoatStatType t) { j = static_cast<int>(t); }
inline void from_json(const nlohmann::ordered_json& j, BoatStatType& t) { enum_json::read(j, t, 5, boatStatTypeName); }
inline void to_json(nlohmann::ordered_json& j, InGameCurrency c) { j = static_cast<int>(c); }
inline void from_json(const nlohmann::ordered_json& j, InGameCurrency& c) { enum_json::read(j, c, 2, inGameCurrencyName); }

}  // namespace tide
