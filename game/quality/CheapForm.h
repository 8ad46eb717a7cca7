#pragma once
// The cheap form of a far object: the small pieces under it stop drawing (only the big merged
// mesh is left) and come back as they were when it is near again. Bound to an Optimizable.
// Pieces that come and go (the crates waiting at a port) are asked for through morePieces, at
// once and again every refreshFrames frames while the form is in use, so crates that arrive
// at a far port hide too.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tw {
class MeshRenderer;
}

namespace tide {

class CheapForm : public tw::Component {
public:
    static constexpr int refreshFrames = 60;

    /// The pieces whose renderers (theirs and their children's) stop drawing.
    std::vector<tw::Ref<tw::GameObject>> smallPieces;
    /// Adds the pieces of this moment to the list; may be empty.
    std::function<void(std::vector<tw::GameObject*>&)> morePieces;

    void Use();
    void Restore();
    bool inUse() const { return inUse_; }
    void update() override;

private:
    void hide(tw::GameObject& piece);

    std::vector<tw::Ref<tw::MeshRenderer>> hidden_;
    bool inUse_ = false;
    int framesToRefresh_ = 0;
};

}  // namespace tide
