#pragma once
// Keeps its object unrotated in the world whatever its parent does, at the end of every frame.
#include "engine/core/Component.h"

namespace tide {

class ConstrainRotation : public tw::Component {
public:
    void onEnable() override;

private:
    tw::Sequence holdLevel();
};

}  // namespace tide
