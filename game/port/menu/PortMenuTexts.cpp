/*
 * Builds the port menu's variable sentences by choosing a template string for the case at hand and
 * putting numbers and names into its brace placeholders, so the wording itself stays in the loaded
 * texts.
 */
#include "game/port/menu/PortMenuTexts.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tide {
namespace {

std::string filled(std::string text, std::initializer_list<std::pair<const char*, std::string>> values) {
    // The search resumes after the inserted value, so a port name that contains the key cannot
    // make the loop run forever.
    for (const auto& [key, value] : values)
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, std::char_traits<char>::length(key), value);
    return text;
}

}  // namespace

std::string PortMenuTexts::aboard(const std::vector<std::string>& destinations, const std::string& here) const {
    if (destinations.empty()) return holdEmpty;
    // With two containers for A and one for B, seen from A, there are 2 distinct ports, n is 3 and
    // k is 2, which gives "2 for this port, 1 more".
    const std::set<std::string> ports(destinations.begin(), destinations.end());
    const auto n = static_cast<long>(destinations.size());
    const long k = std::count(destinations.begin(), destinations.end(), here);
    const std::string count = std::to_string(n);
    if (ports.size() == 1)
        return filled(k == n ? aboardForHere : aboardFor, {{"{n}", count}, {"{port}", *ports.begin()}});
    if (k > 0) return filled(aboardSomeHere, {{"{k}", std::to_string(k)}, {"{r}", std::to_string(n - k)}});
    return filled(aboardMixed, {{"{n}", count}, {"{m}", std::to_string(ports.size())}});
}

std::string PortMenuTexts::destinationButton(bool chosen, const std::string& port) const {
    return chosen ? filled(destinationSet, {{"{port}", port}}) : setDestination;
}

std::string PortMenuTexts::travel(int seconds, int limitSeconds) const {
    // Negative seconds stand for no possible voyage; a time equal to the limit still counts as in
    // time.
    if (seconds < 0) return cannotSail;
    std::string text = seconds <= limitSeconds ? inTime : tooSlow;
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

}  // namespace tide
