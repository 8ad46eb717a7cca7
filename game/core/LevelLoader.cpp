/*
 * Maps the requested target to a scene name and has the engine load it.
 */
#include "game/core/LevelLoader.h"

namespace tide {

void LevelLoader::f_LoadSingleLevel(targetScene leveltoLoad) {
    switch (leveltoLoad) {
        case targetScene::MainScene: engine().loadScene(SceneNames::mainScene); break;
    }
}

}  // namespace tide
