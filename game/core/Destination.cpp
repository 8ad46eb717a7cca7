#include "game/core/Destination.h"

#include <array>
#include <utility>

namespace tide {
namespace {

constexpr std::array<std::pair<Destination, std::string_view>, 7> kNames{{
    {Destination::NewStrasso, "NewStrasso"},
    {Destination::Drimic, "Drimic"},
    {Destination::Bergen, "Bergen"},
    {Destination::StrawberryRiver, "StrawberryRiver"},
    {Destination::StoneTown, "StoneTown"},
    {Destination::LosSontaras, "LosSontaras"},
    {Destination::VineyardHill, "VineyardHill"},
}};

}  // namespace

std::string destinationName(Destination d) {
    for (auto& [value, name] : kNames)
        if (value == d) return std::string(name);
    return std::to_string(static_cast<int>(d));
}

std::optional<Destination> parseDestination(std::string_view name) {
    for (auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}

}  // namespace tide
