#pragma once
// Manages the preview models of every ship: places them at the shipyard's berths, paints each
// in the skin in use, shows them all while the shop is open and, outside the shop, only those of
// the ships the player owns except the equipped one (the sailing ship stands in for it). The
// shop shows one at a time by sending the camera to its viewing place.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/shop/BoatPreview.h"
#include "game/shop/PreviewFraming.h"
#include "game/shop/ShipyardLayout.h"

namespace tide {

class Boatpreviewer : public tw::Component {
public:
    /// Seconds after the start before the models take their skins in use, and before the models
    /// of ships not owned and of the equipped one go.
    static constexpr float kSkinDelay = 3.0f;
    static constexpr float kHideDelay = 10.0f;

    std::vector<BoatPreview> boatpreviews;
    /// What the shop's panels leave free of the screen (from "ships/Shipyard").
    ShopFraming framing;

    void start() override;
    /// Puts the models at the given places, one per frame after a second; none when the counts differ.
    tw::Sequence IEPlaceBoat(std::vector<tw::Ref<tw::GameObject>> transforms);
    /// The camera glides to the ship's viewing place and the model wears the skin in use.
    void PreviewBoat(std::string_view boatId);
    /// Paints the model of that ship in `skin` (a hull colour).
    void PreviewSkin(std::string_view boatId, const std::string& skin);
    /// Moves the ship's viewing place so that its whole model (hull, hold, staff and flag) shows
    /// inside `free`, looking the way its authored view looks.
    void FrameBoat(std::string_view boatId, ScreenRect free, float fieldOfViewDegrees, float aspect);
    /// Every point the model of that ship may cover: its parts' corners and the flag's reach.
    std::vector<glm::vec3> modelOutline(const BoatPreview& preview) const;
    /// Hoists that flag on the model of that ship.
    void PreviewFlag(std::string_view boatId, std::string_view flagId);
    void SetBoatsActive();
    void SetNonOwnedBoatsInactive();
    void SetEquippedBoatInactive();
    void SetEquippedSkinsForBoats();
    /// The preview of that ship, or none.
    BoatPreview* find(std::string_view boatId);
};

}  // namespace tide
