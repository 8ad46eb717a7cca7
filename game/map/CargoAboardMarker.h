#pragma once
// Marks a port on the map while the ship carries containers for it: each time the map opens, a
// badge shows how many are aboard for that port, and hides when none is.
#include <string>

#include "engine/core/Component.h"
#include "game/core/Destination.h"

namespace tw::ui {
class Text;
}

namespace tide {

class CargoAboardMarker : public tw::Component {
public:
    Destination destination = Destination::Bergen;
    tw::Ref<tw::GameObject> badge;
    tw::Ref<tw::ui::Text> countText;
    /// The words, with "{count}" for the number; empty: the number alone.
    std::string pattern;

    void onEnable() override;
    /// Containers on the active ship bound for `destination`.
    int countAboard() const;
};

}  // namespace tide
