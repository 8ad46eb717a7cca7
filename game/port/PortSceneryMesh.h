#pragma once
// One mesh for all of a port that stands still: the quay with its buildings and every unlocked
// element that has finished rising, drawn in one call. While an element is hidden or rising it
// draws itself; once it stands, its own renderer goes quiet and the port's mesh is rebuilt with
// it (at most once a frame, however many arrive together).
#include <vector>

#include "engine/core/Component.h"
#include "game/port/PortModel.h"

namespace tw {
class MeshRenderer;
}

namespace tide {

class VisualUnlockElement;

class PortSceneryMesh : public tw::Component {
public:
    /// The renderer that draws the merged mesh (the port's model).
    tw::Ref<tw::MeshRenderer> target;
    /// The quay's own parts, in the port's frame.
    PortModel quay;
    /// The object whose frame the mesh is built in (the port).
    tw::Ref<tw::GameObject> frame;

    /// Merges `element` into the mesh whenever it stands.
    void track(VisualUnlockElement& element);
    /// Builds the mesh now from the quay and the elements that stand.
    void rebuild();
    int rebuildCount() const { return rebuilds_; }

    void lateUpdate() override;
    void onDestroy() override;

private:
    void OnStandingChanged(VisualUnlockElement* element);
    std::vector<tw::Ref<VisualUnlockElement>> elements_;
    bool dirty_ = true;
    int rebuilds_ = 0;
};

}  // namespace tide
