#pragma once
// The port's order list: one button per order that still has containers waiting in the pickup
// area, with its destination and distance, its value, its time limit and how the player's ship
// would do against that limit; a marker over each listed order in the world. The camera looks
// over the pickup area and the crane waits above the orders.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/port/menu/IState.h"
#include "game/port/menu/PortMenuTexts.h"

namespace tw {
class BoxCollider;
}
namespace tw::ui {
class Text;
}

namespace tide {

class CameraStandPoint;
class CargoSet;
class Crane;
class OffOnScreenIndicator;
class Port;

class OrderSelectionState : public IState {
public:
    /// One per order slot; the actions address slots 0 to 3.
    std::vector<tw::Ref<tw::GameObject>> orderSelectionPageOrderButtons;
    std::vector<tw::Ref<tw::ui::Text>> orderSelectionPageOrderDestinationTexts;
    std::vector<tw::Ref<tw::ui::Text>> orderSelectionPageOrderValueTexts;
    std::vector<tw::Ref<tw::ui::Text>> orderSelectionPageOrderBonusTimeTexts;
    /// The ship's time at top speed against the order's limit.
    std::vector<tw::Ref<tw::ui::Text>> orderSelectionPageOrderTravelTexts;
    std::vector<tw::Ref<OffOnScreenIndicator>> orderTransformFollowers;
    tw::Ref<tw::GameObject> orderSelectionPage;
    /// Shown in place of the buttons when no order has anything left to load.
    tw::Ref<tw::GameObject> noOrdersNote;
    tw::Ref<CameraStandPoint> ordersOverviewCameraStandpoint;
    tw::Ref<Crane> crane;
    tw::Ref<tw::GameObject> aboveOrdersCranePosition;
    tw::Ref<tw::BoxCollider> pickupAreaCollider;
    tw::Ref<Port> currentPort;
    std::vector<tw::Ref<CargoSet>> availableCargoSets;
    PortMenuTexts texts;

    void EnterState(const StateParameters& parameters) override;
    void Initialize();
    void Uninitialize() override;
    void OnAction(const std::string& actionName) override;
    bool HasItemsInPickupArea(const CargoSet& set) const;
};

}  // namespace tide
