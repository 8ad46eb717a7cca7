/*
 * Translates between port values and names through two tables, a fixed one compiled in and a list
 * that can be replaced at run time. Both lookups try the fixed table first, without the lock
 * because it cannot change, and then search the list under the mutex.
 */
#include "game/core/Destination.h"

#include <array>
#include <mutex>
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
// Seven fixed names put the first port of the data at 8.
constexpr int kFirstDataValue = static_cast<int>(kNames.size()) + 1;

// The ports of the data beyond the seven, in value order; set when the catalogue loads, read
// from any thread.
std::mutex dataNamesMutex;
std::vector<std::string> dataNames;

}  // namespace

std::string destinationName(Destination d) {
    for (auto& [value, name] : kNames)
        if (value == d) return std::string(name);
    // Value 9 gives index 1, the second data name. Value 0 gives -8, fails the range test and
    // comes back as the text "0".
    const int index = static_cast<int>(d) - kFirstDataValue;
    std::lock_guard lock(dataNamesMutex);
    if (index >= 0 && index < static_cast<int>(dataNames.size())) return dataNames[static_cast<size_t>(index)];
    return std::to_string(static_cast<int>(d));
}

std::optional<Destination> parseDestination(std::string_view name) {
    for (auto& [value, n] : kNames)
        if (n == name) return value;
    std::lock_guard lock(dataNamesMutex);
    for (size_t i = 0; i < dataNames.size(); ++i)
        if (dataNames[i] == name) return static_cast<Destination>(kFirstDataValue + static_cast<int>(i));
    return std::nullopt;
}

void setDataDestinations(std::vector<std::string> names) {
    std::lock_guard lock(dataNamesMutex);
    dataNames = std::move(names);
}

}  // namespace tide
