/*
 * Switches the crane hint between its two texts and turns a target object into a collision-checked
 * crane move.
 */
#include "game/port/menu/CranePage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/hold/Crane.h"

namespace tide {

void CranePage::showHint(bool placing) const {
    if (craneHint) craneHint->setText(placing ? placeHint : pickHint);
}

void moveCraneAbove(Crane* crane, const tw::GameObject* place, float minClearance, bool blocking,
                    std::function<void()> onArrival) {
    // Without a crane or a place nothing moves, and onArrival is dropped without being called.
    if (!crane || !place) return;
    crane->MoveToCollisionChecked({place->transform().position(), place->transform().rotation()}, std::move(onArrival),
                                  blocking, Range{minClearance, 100.0f});
}

}  // namespace tide
