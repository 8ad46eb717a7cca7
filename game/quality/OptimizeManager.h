#pragma once
// Keeps the scene's Optimizables in step with the distance to one reference object, checking
// ceil(n / 120) of them each frame in turn, so each is looked at about every 120 frames however
// many there are.
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace tide {

class Optimizable;

class OptimizeManager : public Singleton<OptimizeManager> {
public:
    static constexpr int framesPerRound = 120;

    tw::Ref<tw::GameObject> objectToOptimizeFromDistance;
    std::vector<tw::Ref<Optimizable>> optimizables;
    int currentIndex = -1;

    /// The one in the scene, without making one (for leaving at teardown).
    static OptimizeManager* existing();

    void RegisterOptimizable(Optimizable* optimizable);
    void UnRegisterOptimizable(Optimizable* optimizable);
    /// Points every registered one at a new reference (the ship the player now sails).
    void SetReference(tw::GameObject* target);
    /// How many are checked this frame.
    int checksPerFrame() const;
    void update() override;
};

}  // namespace tide
