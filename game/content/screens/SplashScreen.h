#pragma once
// The splash screen (layout "ui/Splash"): the title, the loading bar that follows the
// background load, and the fade-out tagged "out" that the splash manager plays.
namespace tw {
class Engine;
}

namespace tide {

class SplashScreenSceneManager;

void buildSplashScreen(tw::Engine& engine, SplashScreenSceneManager& manager);

}  // namespace tide
