/*
 * Assembles the splash from its layout and leaves it ready for the manager passed in. The track
 * gets a LoadingBar that holds the fill image and a pointer to that manager, and the panel gets a
 * canvas group with a fade set up but not started. Parts the layout lacks are skipped, and without
 * a root nothing is built.
 */
#include "game/content/screens/SplashScreen.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LoadingBar.h"
#include "game/core/SplashScreenSceneManager.h"
#include "game/ui/UiTweens.h"
#include "game/ui/ScreenLoader.h"

namespace tide {

void buildSplashScreen(tw::Engine& engine, SplashScreenSceneManager& manager) {
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Splash", nullptr, {});
    if (!screen.root) return;
    if (tw::ui::RectTransform* track = screen.find("LoadingTrack")) {
        auto& bar = track->gameObject().addComponent<LoadingBar>();
        if (tw::ui::RectTransform* fill = screen.find("LoadingTrack/LoadingFill"))
            bar.fill = fill->gameObject().getComponent<tw::ui::Image>();
        bar.splash = &manager;
    }
    // The fade-out the manager plays before the game scene takes over.
    if (tw::ui::RectTransform* panel = screen.find("Panel")) {
        panel->gameObject().addComponent<tw::ui::CanvasGroup>();
        auto& fade = panel->gameObject().addComponent<tw::TweenAnimation>();
        fade.channel = uitween::canvasGroupAlphaChannel();
        fade.from = glm::vec4(1.0f);
        fade.to = glm::vec4(0.0f);
        fade.duration = 0.6f;
        fade.tag = "out";
        // Without this the fade would run from 1 to 0 by itself instead of waiting to be played by
        // its tag.
        fade.autoplay = false;
    }
    screen.root->gameObject().setActive(true);
}

}  // namespace tide
