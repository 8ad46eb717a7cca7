#pragma once
// The seven ports. Saved by the value's name ("Bergen"); there is no value 0.
#include <optional>
#include <string>
#include <string_view>

namespace tide {

enum class Destination {
    NewStrasso = 1,
    Drimic = 2,
    Bergen = 3,
    StrawberryRiver = 4,
    StoneTown = 5,
    LosSontaras = 6,
    VineyardHill = 7,
};

std::string destinationName(Destination d);
std::optional<Destination> parseDestination(std::string_view name);

}  // namespace tide
