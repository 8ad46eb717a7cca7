#pragma once
// The map: a page with the chart of the sea, one button per port and the ship's marker.
// Choosing a port makes it the destination: its button is marked, the waypoint indicator points
// at the port in the port's colour and symbol, and listeners hear of it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/port/DestinationChoice.h"

namespace tide {

class MapDestinationButton;
class Port;
class TransformIndicator;
class WaypointCourse;
class WaypointReadout;

class Map : public tw::Component, public DestinationChoice {
public:
    /// The page shown while the map is open.
    tw::Ref<tw::GameObject> page;
    /// The chart picture.
    tw::Ref<tw::GameObject> mapVisual;
    tw::Ref<TransformIndicator> waypointIndicator;
    /// The symbols and distances on the waypoint indicator; optional.
    tw::Ref<WaypointReadout> waypointReadout;
    /// Leads the waypoint round land and rocks; optional.
    tw::Ref<WaypointCourse> waypointCourse;
    std::vector<tw::Ref<MapDestinationButton>> destinationButtons;

    /// Chooses the first button standing for `port`; a port without a button is logged.
    void f_SetDestination(Port* port) override;
    /// Marks this button alone, aims the waypoint at its port, makes the port the destination
    /// and raises OnDestinationChange.
    void f_SetDestination(MapDestinationButton* requestingButton);
    /// The current destination; none until the first choice.
    Port* destination() const override { return destination_.get(); }
    /// Sets the destination without telling anyone or moving the waypoint.
    void setDestination(Port* port);

    void Open();
    void Close();
    bool isOpen() const;

private:
    tw::Ref<Port> destination_;
};

}  // namespace tide
