#pragma once
// Fills the splash's loading bar with the background load's progress.
#include "engine/core/Component.h"

namespace tw::ui {
class Image;
}

namespace tide {

class SplashScreenSceneManager;

class LoadingBar : public tw::Component {
public:
    tw::Ref<tw::ui::Image> fill;
    tw::Ref<SplashScreenSceneManager> splash;
    float shown = 0.0f;  // eases towards the progress so the bar glides

    void update() override;
};

}  // namespace tide
