#pragma once
// The cheap form of a far object: the small pieces under it stop drawing (only the big merged
// mesh is left) and come back as they were when it is near again. Bound to an Optimizable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {
class MeshRenderer;
}

namespace tide {

class CheapForm : public tw::Component {
public:
    /// The pieces whose renderers (theirs and their children's) stop drawing.
    std::vector<tw::Ref<tw::GameObject>> smallPieces;

    void Use();
    void Restore();
    bool inUse() const { return inUse_; }

private:
    std::vector<tw::Ref<tw::MeshRenderer>> hidden_;
    bool inUse_ = false;
};

}  // namespace tide
