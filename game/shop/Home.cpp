/*
 * Runs the previewer's placing sequence over the berths, provided a previewer is set.
 */
#include "game/shop/Home.h"

#include "game/shop/Boatpreviewer.h"

namespace tide {

void Home::start() {
    if (boatpreviewer) startSequence(boatpreviewer->IEPlaceBoat(dockingLocations));
}

}  // namespace tide
