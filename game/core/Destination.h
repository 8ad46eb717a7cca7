#pragma once
// Which port: the seven the game was made with have fixed values 1 .. 7; a port known only from
// the port layout takes a value after them, in the layout's order, once the catalogue has read it
// (`setDataDestinations`). Saved by the port's name ("Bergen"); there is no value 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// Makes the ports of the data that are not among the seven known by name: the i-th of `names`
/// (none empty, none twice, none of the seven) becomes value 8 + i. Replaces the ones set before.
void setDataDestinations(std::vector<std::string> names);

}  // namespace tide
