#pragma once
// An image shown only while the player's ship carries a container for one given port; it
// looks each time it is enabled.
#include "engine/core/Component.h"
#include "game/core/Destination.h"

namespace tw::ui {
class Image;
}

namespace tide {

class AttentionMarkerEnabler : public tw::Component {
public:
    tw::Ref<tw::ui::Image> image;
    Destination destination = Destination::Bergen;

    void awake() override;
    void onEnable() override;
    /// Whether the active ship carries a container bound for `destination`.
    bool shipCarriesCargoFor() const;
};

}  // namespace tide
