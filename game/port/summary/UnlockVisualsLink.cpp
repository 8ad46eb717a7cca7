/*
 * Answers the requests for unlock visuals with empty results, while the camera view comes from the
 * port's own list. Both play functions call `done` before they return, so a caller must be ready
 * for its next step to run inside the call.
 */
#include "game/port/summary/UnlockVisualsLink.h"

#include "game/camera/CameraStandPoint.h"
#include "game/port/Port.h"

namespace tide {

// The first entry is the one used, so the order of portStandPoints matters.
CameraStandPoint* shipStandPointOf(Port& port) {
    return port.portStandPoints.empty() ? nullptr : port.portStandPoints.front().get();
}

// Until the ports carry unlock visuals there is nothing to play: each step is done at once.
tw::Ref<VisualElementUnlocker> worldUnlockerOf(Port&) { return {}; }

std::vector<std::shared_ptr<tw::Texture>> unlockImagesOf(VisualElementUnlocker*) { return {}; }

void playWorldUnlocks(VisualElementUnlocker*, std::function<void()> done) {
    // Calling an empty std::function throws, hence the check.
    if (done) done();
}

tw::Ref<VisualScrollRectLevelElementUnlocker> buildUnlockCards(tw::Engine&, tw::ui::RectTransform&) { return {}; }

void setCardsLevelingSystem(VisualScrollRectLevelElementUnlocker*, LevelingSystem*) {}

void setCardImages(VisualScrollRectLevelElementUnlocker*, const std::vector<std::shared_ptr<tw::Texture>>&) {}

void showCards(VisualScrollRectLevelElementUnlocker*) {}

void playCardUnlocks(VisualScrollRectLevelElementUnlocker*, std::function<void()> done) {
    if (done) done();
}

}  // namespace tide
