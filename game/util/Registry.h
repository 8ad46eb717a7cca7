#pragma once
// Makers of one sort of thing by the name the data gives them (a pickup's kind, a screen's
// layout). Each maker registers itself from its own file when the program starts, so a new kind
// touches only its own file and its data:
//   const bool registered = Registry<PickupMaker>::get().add("nitro", makeNitro);
// The game's libraries are linked whole, so a file that only registers is not left out.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tide {

template <class Maker>
class Registry {
public:
    /// The one registry of makers of this type (made on first use, so registering from a
    /// constant of another file is safe whatever the order of start-up).
    static Registry& get() {
        static Registry registry;
        return registry;
    }

    /// Registers `maker` under `name`; a name taken keeps its first maker. True when added,
    /// so a file can register from a namespace-scope constant.
    bool add(std::string name, Maker maker) { return makers_.emplace(std::move(name), std::move(maker)).second; }

    /// The maker registered under `name`, or none.
    const Maker* find(std::string_view name) const {
        auto it = makers_.find(name);
        return it == makers_.end() ? nullptr : &it->second;
    }

    /// Every registered name, in alphabetical order.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : makers_) all.push_back(entry.first);
        return all;
    }

private:
    Registry() = default;
    std::map<std::string, Maker, std::less<>> makers_;
};

}  // namespace tide
