/*
 * Creates the splash camera and the scene manager, then passes the manager to the screen builder,
 * so the manager has to exist before the title and loading bar are built.
 */
#include "game/content/SplashScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/SplashScreenSceneManager.h"
#include "game/content/screens/SplashScreen.h"

namespace tide {

void buildSplashScene(tw::Engine& engine, tw::Scene& /*scene*/) {
    tw::GameObject& cameraObject = engine.createObject("Splash Camera");
    cameraObject.addComponent<tw::Camera>().backgroundColor = tw::hexColor(0x0f2a3d);  // behind the panel
    auto& manager = engine.createObject("Splash").addComponent<SplashScreenSceneManager>();
    buildSplashScreen(engine, manager);
}

}  // namespace tide
