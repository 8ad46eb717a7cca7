/*
 * Turns the canvas table into live objects, then fills them with screens. Canvas rows marked as
 * made by the scene become objects, and those with a known name are stored in the matching member
 * of the canvas manager. Screens are opened afterwards by looking up a builder by layout name and
 * a canvas through those same members. Canvases therefore have to be built first: a screen that
 * names a canvas whose member is still unset is logged and skipped.
 */
#include "game/content/Hud.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/content/screens/ScreenRegistry.h"
#include "game/core/AssetRecords.h"
#include "game/core/CanvasManager.h"

namespace tide {
namespace {

// The canvases the canvas manager switches, by name.
constexpr std::array<std::pair<const char*, tw::Ref<tw::GameObject> CanvasManager::*>, 5> kManagedCanvases{{
    {"GlobalCanvas", &CanvasManager::globalCanvas},
    {"ShopCanvas", &CanvasManager::shopCanvas},
    {"MainMenuCanvas", &CanvasManager::mainMenuCanvas},
    {"PortControlCanvas", &CanvasManager::portControlCanvas},
    {"ScoreCanvas", &CanvasManager::scoreCanvas},
}};

}  // namespace

CanvasManager& buildCanvases(tw::Engine& engine) {
    const CanvasDefinitions& definitions = AssetRecords::get().record<CanvasDefinitions>();
    auto& canvases = engine.createObject("Canvases").addComponent<CanvasManager>();
    for (const CanvasDefinition& d : definitions.canvases) {
        if (d.madeBy != "scene") continue;  // made with its screen or by its builder
        tw::GameObject& object = engine.createObject(d.name);
        auto& canvas = object.addComponent<tw::ui::Canvas>();
        canvas.sortOrder = d.sortOrder;
        canvas.matchWidthOrHeight = d.match;
        canvas.narrowMatchWidthOrHeight = d.narrowMatch;
        object.setActive(d.active);
        // One table of names and member pointers serves both directions: here it picks the member
        // to fill, and openScreen reads the same member back.
        auto slot = std::find_if(kManagedCanvases.begin(), kManagedCanvases.end(),
                                 [&](const auto& managed) { return d.name == managed.first; });
        // A canvas with an unlisted name still exists in the scene, but no screen can be placed on
        // it by name.
        if (slot != kManagedCanvases.end())
            canvases.*(slot->second) = &object;
        else
            tw::Log::warning(std::string(CanvasDefinitions::assetPath) + ": canvas '" + d.name +
                             "' is not one the canvas manager knows");
    }
    return canvases;
}

void openScreens(ScreenBuild& build) {
    for (const ScreenPlacement& screen : AssetRecords::get().record<CanvasDefinitions>().screens)
        openScreen(build, screen.layout, screen.canvas);
}

// An unknown layout or canvas costs only that one screen, since openScreens carries on with the
// next.
void openScreen(ScreenBuild& build, const std::string& layout, const std::string& canvas) {
    const ScreenBuilder* builder = ScreenBuilders::get().find(layout);
    if (!builder) {
        tw::Log::error(std::string(CanvasDefinitions::assetPath) + ": screens: no screen '" + layout +
                       "' is registered; skipped");
        return;
    }
    // Stays null when the table gives no canvas name, so a builder must be ready for a null
    // canvas.
    tw::GameObject* on = nullptr;
    if (!canvas.empty()) {
        for (const auto& [name, member] : kManagedCanvases)
            if (canvas == name) on = (build.canvases.*member).get();
        // Reached both for a name outside the table and for a listed canvas whose member holds no
        // object.
        if (!on) {
            tw::Log::error(std::string(CanvasDefinitions::assetPath) + ": screens: screen '" + layout +
                           "' is on no canvas '" + canvas + "'; skipped");
            return;
        }
    }
    (*builder)(build, on);
}

}  // namespace tide
