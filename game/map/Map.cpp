/*
 * Takes a choice of port from a button or from other code and passes it on to the buttons, the
 * waypoint helpers and the listeners. A choice by port is first turned into its button, so both
 * ways end in the same steps.
 */
#include "game/map/Map.h"

#include "engine/core/Log.h"
#include "game/camera/TransformIndicator.h"
#include "game/map/MapDestinationButton.h"
#include "game/map/WaypointCourse.h"
#include "game/map/WaypointReadout.h"
#include "game/port/Port.h"

namespace tide {

void Map::f_SetDestination(Port* port) {
    for (auto& button : destinationButtons)
        if (button && port && button->destination.get() == port) {
            f_SetDestination(button.get());
            return;
        }
    tw::Log::warning(std::string("Map: no destination button for port ") +
                         (port ? destinationName(port->portId) : std::string("(none)")),
                     this);
}

void Map::f_SetDestination(MapDestinationButton* requestingButton) {
    if (!requestingButton) return;
    // Every mark is cleared first, so a repeated choice still ends with this button marked.
    for (auto& button : destinationButtons)
        if (button) button->setMarked(false);
    requestingButton->setMarked(true);
    Port* port = requestingButton->destination.get();
    if (port && waypointIndicator) waypointIndicator->SetTarget(&port->gameObject(), port->portColor);
    if (port && waypointReadout) waypointReadout->ShowPort(*port);
    if (port && waypointCourse) waypointCourse->follow(*port);
    // Stored before the event is raised, so a listener that asks for destination() gets the new
    // port. A button without a port stores none and raises null, while the waypoint keeps its
    // earlier target.
    destination_ = port;
    OnDestinationChange.raise(port);
}

void Map::setDestination(Port* port) { destination_ = port; }

void Map::Open() {
    if (page) page->setActive(true);
}

void Map::Close() {
    if (page) page->setActive(false);
}

// Reads the page's own flag, so an inactive parent does not make the map count as closed.
bool Map::isOpen() const { return page && page->activeSelf(); }

}  // namespace tide
