#include "game/core/LoadingBar.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/SplashScreenSceneManager.h"

namespace tide {

void LoadingBar::update() {
    if (!fill || !splash) return;
    // The load reports 0.9 while it waits for the minimum time; the wait shows as the last part.
    float target = splash->waitOver ? 1.0f : std::max(splash->progress / 0.9f * 0.8f, 0.0f);
    float dt = static_cast<float>(engine().time().deltaTime);
    shown += (target - shown) * std::min(1.0f, dt * 3.0f);
    fill->fillAmount = shown;
}

}  // namespace tide
