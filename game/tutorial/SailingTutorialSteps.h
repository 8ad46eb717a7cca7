#pragma once
// The tutorial's two voyages. Each begins with a ten-second overview flight over the port to sail
// to (the sailing controls and the game camera wait meanwhile) and ends when the ship docks at
// that port. The first also sets out the tutorial's own order at the port and points the
// waypoint there; the second keeps the cargo aboard: a container that slides off the ship is put
// back above the deck, moving with it, and the overboard recovery rests meanwhile.
#include <vector>

#include "engine/core/Sequence.h"
#include "game/port/OrderTemplates.h"
#include "game/tutorial/TutorialStepBase.h"

namespace tw {
class Camera;
}

namespace tide {

class Container;
class Map;
class Port;
class SimpleDockingArea;
class TransformIndicator;

class VoyageTutorialStep : public TutorialStepBase {
public:
    tw::Ref<SimpleDockingArea> targetDockingArea;
    tw::Ref<Port> targetPort;
    tw::Ref<tw::GameObject> boatControlsCanvas;
    tw::Ref<tw::GameObject> globalCanvas;
    tw::Ref<tw::Camera> MainCamera;
    tw::Ref<tw::GameObject> FlyOverCamera;
    tw::Ref<TransformIndicator> waypointIndicator;
    /// Takes the port as its destination without a word, so map and waypoint agree.
    tw::Ref<Map> map;
    float flyOverSeconds = 10.0f;

protected:
    void BeginStepHandler() override;
    void stopWaiting() override;
    /// What returns with the game camera (the first voyage keeps globalCanvas back).
    virtual void onCameraReturn() = 0;
    void pointWaypoint() const;

private:
    void onDock(class BoatController* boat);
    tw::Sequence cameraReturn(float seconds);
    bool listening_ = false;
};

class ReachPickupDockTutorialStep : public VoyageTutorialStep {
public:
    /// The tutorial's order, the one the player loads.
    OrderTemplate cargoSet;

protected:
    void BeginStepHandler() override;
    void onCameraReturn() override;
};

class ReachDropOffDockTutorialStep : public VoyageTutorialStep {
public:
    /// m above the ship, along its up direction, where a container that slid off is put back.
    float ContainerReplacementLocalHeightOffset = 6.0f;
    /// Components that bring lost containers back; switched off during the voyage.
    std::vector<tw::Ref<tw::Component>> overboardRecoverers;
    std::vector<std::pair<tw::Ref<tw::Component>, bool>> overBoardContainerScriptEnabledStates;

    void PlaceContainerBackOnShip(Container* container);

protected:
    void BeginStepHandler() override;
    void EndStepHandler() override;
    void onCameraReturn() override;
    void stopWaiting() override;

private:
    void watchCargo(bool watch);
    tw::Ref<tw::Component> cargoTrigger_;
};

}  // namespace tide
