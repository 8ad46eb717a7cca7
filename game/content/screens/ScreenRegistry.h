#pragma once
// The screens of the game scene, each built by the builder its own file registers under its
// layout's name ("Sailing" for "ui/Sailing"). The scene opens them by name, in the order of
// "ui/Canvases" `screens`, each on the canvas named there:
//   const bool registered = registerScreen("Sailing", [](ScreenBuild& build, tw::GameObject* canvas) {...});
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/util/Registry.h"

namespace tide {

class Boatpreviewer;
class CanvasManager;
class GameManager;
class Shop;
struct FlagCatalogue;
struct ScriptableBoats;

/// What the screens of one scene share while they are built.
struct ScreenBuild {
    tw::Engine& engine;
    GameManager& manager;
    CanvasManager& canvases;
    std::shared_ptr<const ScriptableBoats> catalogue;
    std::shared_ptr<const FlagCatalogue> flags;
    Boatpreviewer* previewer = nullptr;
    Shop* shop = nullptr;  // once the shop's screens are built

    /// The first T on any object of the scene being built (it may not be active yet).
    template <class T>
    T* find() const {
        for (auto& object : engine.objects())
            if (object && !object->isDestroyPending())
                if (T* component = object->getComponent<T>()) return component;
        return nullptr;
    }
};

/// Builds a screen under `canvas` (none for a screen that is a canvas of its own).
using ScreenBuilder = std::function<void(ScreenBuild& build, tw::GameObject* canvas)>;
using ScreenBuilders = Registry<ScreenBuilder>;

inline bool registerScreen(std::string layout, ScreenBuilder builder) {
    return ScreenBuilders::get().add(std::move(layout), std::move(builder));
}

/// Builds the screen registered as `layout` on the canvas named `canvas` (none when empty). A
/// name nobody registered, or a canvas that is not there, is one error line and nothing is built.
void openScreen(ScreenBuild& build, const std::string& layout, const std::string& canvas);

}  // namespace tide
