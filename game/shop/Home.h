#pragma once
// The shipyard where the preview models of the ships lie: its berths, handed to the previewer
// when the scene starts.
#include <vector>

#include "engine/core/Component.h"

namespace tide {

class Boatpreviewer;

class Home : public tw::Component {
public:
    tw::Ref<Boatpreviewer> boatpreviewer;
    /// One berth per preview model, in the previewer's order (position and rotation).
    std::vector<tw::Ref<tw::GameObject>> dockingLocations;

    void start() override;
};

}  // namespace tide
