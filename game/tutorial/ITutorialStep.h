#pragma once
// One step of the tutorial as the tutorial manager sees it: a begin signal the manager raises to
// start the step, and an end signal the step raises itself once the player has done what it asks.
#include "engine/core/Event.h"

namespace tide {

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual tw::SceneEvent& BeginStep() = 0;
    virtual tw::SceneEvent& EndStep() = 0;
};

}  // namespace tide
