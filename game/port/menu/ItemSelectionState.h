#pragma once
// The containers on the docked ship: they glow, the camera looks at the deck and the crane
// waits above the ship and picks only them. Once the crane holds one, the menu goes on to
// placing it (a second later, while the crane lifts it).
#include <string>
#include <vector>

#include "game/port/menu/CranePage.h"
#include "game/port/menu/IState.h"

namespace tide {

class CameraStandPoint;
class Container;
class Crane;
class Ship;

class ItemSelectionState : public IState {
public:
    CranePage cranePage;
    tw::Ref<Crane> crane;
    tw::Ref<tw::GameObject> aboveShipCranePosition;
    tw::Ref<Ship> dockedShip;
    tw::Ref<CameraStandPoint> shipCameraStandpoint;

    void EnterState(const StateParameters& parameters) override;
    void Initialize();
    void Uninitialize() override;
    void OnAction(const std::string& actionName) override;
    void OnPointer(const std::string& name, const PointerEvent& eventData) override;
    void OnDrag(const std::string& name, const PointerEvent& eventData) override;
    void OnAxis(const std::string& name, float axis) override;
    void DisableExitButtonOnBeginAttach();
    void f_ChangePortMenuStateOnContainerAttach(Container* container);

private:
    void glowAboard(bool glow) const;
    const std::vector<Container*>& shipFilter();
    std::vector<Container*> filter_;
};

}  // namespace tide
