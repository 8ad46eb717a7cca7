#pragma once
// Lets a scene object switch to a cheaper form while it is far from a reference object (the
// player's ship) or out of every camera's view: doOptimize and doDeOptimize are bound by the
// scene to what that form is (a merged mesh instead of the pieces, no small parts). The manager
// checks a slice of them each frame; an object coming into view checks itself at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace tide {

class Optimizable : public tw::Component {
public:
    std::string label;
    /// Counts as visible when out of view: only the distance decides.
    bool ignoreVisible = false;
    int optimizeFromMeters = 500;
    bool preventOptimize = false;
    bool optimized = false;
    bool visible = true;
    tw::Event<> doOptimize;
    tw::Event<> doDeOptimize;
    tw::Ref<tw::GameObject> referenceTarget;

    void start() override;
    void onDestroy() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    void SetReferenceTarget(tw::GameObject* target) { referenceTarget = target; }
    void Optimize();
    void DeOptimize();
    void SetPreventOptimize(bool state);
    void TryOptimize();

private:
    bool started_ = false;
};

}  // namespace tide
