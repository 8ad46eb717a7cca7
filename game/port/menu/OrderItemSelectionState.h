#pragma once
// The details of one order: its rewards, distance, time limit, destination and experience, how
// the player's ship would do against the limit, and a button that makes its destination the
// map's (and then says so). The camera looks at the order's stack, its containers glow, and the crane picks only
// them; once the crane holds one, the menu goes on to placing it. An order with nothing left in
// the pickup area goes straight back to the list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/port/DestinationChoice.h"
#include "game/port/menu/CraneState.h"
#include "game/port/menu/PortMenuTexts.h"

namespace tw {
class BoxCollider;
}
namespace tw::ui {
class Button;
class Text;
}  // namespace tw::ui

namespace tide {

class CameraStandPoint;
class CargoSet;
class Container;
class Crane;
class Port;
class SizeRectToOther;

class OrderItemSelectionState : public CraneState {
public:
    OrderItemSelectionState() = default;
    ~OrderItemSelectionState() override;

    tw::Ref<tw::GameObject> orderDetailsSubPage;
    tw::Ref<tw::ui::Text> orderDetailsTotalReward;
    tw::Ref<tw::ui::Text> orderDetailsDistance;
    tw::Ref<tw::ui::Text> orderDetailsTimeLimit;
    tw::Ref<tw::ui::Text> orderDetailsDestination;
    tw::Ref<tw::ui::Text> orderDetailsDeliveryReward;
    tw::Ref<tw::ui::Text> orderDetailsOnTimeBonus;
    tw::Ref<tw::ui::Text> orderDetailsNoMissingItems;
    tw::Ref<tw::ui::Text> orderXpText;
    /// The ship's time at top speed against the order's limit.
    tw::Ref<tw::ui::Text> orderDetailsTravelTime;
    tw::Ref<SizeRectToOther> orderDetailsDistanceResizeRect;
    tw::Ref<SizeRectToOther> orderDetailsTimeLimitResizeRect;
    tw::Ref<SizeRectToOther> orderDetailsDestinationResizeRect;
    tw::Ref<SizeRectToOther> orderDetailsDeliveryRewardResizeRect;
    tw::Ref<SizeRectToOther> orderDetailsOnTimeResizeRect;
    tw::Ref<SizeRectToOther> orderDetailsNoMissingItemsResizeRect;
    tw::Ref<tw::ui::Button> setAsDestination;
    tw::Ref<DestinationChoice> map;
    tw::Ref<tw::GameObject> aboveOrdersCranePosition;
    tw::Ref<Port> currentPort;
    tw::Ref<tw::BoxCollider> pickupAreaCollider;
    std::vector<tw::Ref<CargoSet>> availableCargoSets;
    std::vector<tw::Ref<CameraStandPoint>> orderCameraStandpoints;
    int32_t activeCargoSetIndex = 0;
    PortMenuTexts texts;

    void EnterState(const StateParameters& parameters) override;
    void Initialize();
    void Uninitialize() override;
    void OnAction(const std::string& actionName) override;
    void f_ChangePortMenuStateOnContainerAttach(Container* container);
    void SetDestination();
    void OnMapDestinationChange(Port* port);
    bool HasItemsInPickupArea(const CargoSet& set) const;
    tw::Sequence SizeRects(std::weak_ptr<int> alive);

protected:
    /// The order's containers.
    const std::vector<Container*>& craneFilter() override;

private:
    CargoSet* activeOrder() const;
    /// Dims the destination button and says the course is set once the order's port is the map's.
    void showDestinationChoice();
    tw::SequenceHandle sizing_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();  // held weakly by SizeRects
};

}  // namespace tide
