#pragma once
// The splash scene: loads the game scene in the background, keeps it back for a minimum time,
// plays the splash's fade-out (tween animations tagged "out") and then lets it take over.
#include <memory>

#include "engine/core/Component.h"

namespace tw {
class AsyncSceneLoad;
}

namespace tide {

class SplashScreenSceneManager : public tw::Component {
public:
    float minWaitTime = 3.0f;  // s the splash stays at least
    bool waitOver = false;
    bool locked = false;  // a background load is running
    std::shared_ptr<tw::AsyncSceneLoad> asyncOperation;
    float progress = 0.0f;
    float percentageLoaded = 0.0f;  // kept for the scene's loading bar

    void start() override;

    tw::Sequence c_Wait();
    tw::Sequence c_Load();

private:
    tw::Sequence activationAttempt();
};

}  // namespace tide
