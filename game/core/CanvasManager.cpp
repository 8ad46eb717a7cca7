/*
 * Each request resolves its identifier to a canvas reference and flips that object's active flag.
 * Opening one canvas leaves the others as they were, so a caller closes whatever should disappear.
 */
#include "game/core/CanvasManager.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace tide {

void CanvasManager::start() { DoOpenCanvas(CANVAS::GLOBAL); }

tw::GameObject* CanvasManager::canvasFor(CANVAS target) const {
    switch (target) {
        case CANVAS::GLOBAL: return globalCanvas.get();
        case CANVAS::SHOP: return shopCanvas.get();
        case CANVAS::MAINMENU: return mainMenuCanvas.get();
        case CANVAS::PORTCONTROL: return portControlCanvas.get();
        case CANVAS::SCORE: return scoreCanvas.get();
    }
    // Reached by a number cast to CANVAS; callers test for null, which also covers a reference
    // that was left unset.
    return nullptr;
}

void CanvasManager::DoOpenCanvas(CANVAS target) {
    if (tw::GameObject* canvas = canvasFor(target)) canvas->setActive(true);
}

void CanvasManager::DoCloseCanvas(CANVAS target) {
    if (tw::GameObject* canvas = canvasFor(target)) canvas->setActive(false);
}

void CanvasManager::DoOpenCanvas(std::string_view targetCanvas) {
    static constexpr std::array<std::pair<std::string_view, CANVAS>, 5> kNames{{
        {"GLOBAL", CANVAS::GLOBAL},
        {"SHOP", CANVAS::SHOP},
        {"MAINMENU", CANVAS::MAINMENU},
        {"PORTCONTROL", CANVAS::PORTCONTROL},
        {"SCORE", CANVAS::SCORE},
    }};
    // The match is exact and case-sensitive: "SHOP" opens the shop canvas, "Shop" falls through to
    // the log line.
    for (auto& [name, value] : kNames)
        if (name == targetCanvas) return DoOpenCanvas(value);
    tw::Log::log("Could not find requested canvas. from " + std::string(targetCanvas));
}

}  // namespace tide
