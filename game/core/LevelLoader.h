#pragma once
// Reloads the game scene on request, replacing every loaded scene.
#include "game/core/Singleton.h"

namespace tide {

class LevelLoader : public Singleton<LevelLoader> {
public:
    enum class targetScene { MainScene = 0 };
    void f_LoadSingleLevel(targetScene leveltoLoad);
};

/// The scene names of the build: the splash loads "MVP_Crane", the loader "MainScene"; both name
/// the game scene.
namespace SceneNames {
inline constexpr const char* splash = "Splash";
inline constexpr const char* game = "MVP_Crane";
inline constexpr const char* mainScene = "MainScene";
}  // namespace SceneNames

}  // namespace tide
