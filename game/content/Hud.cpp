#include "game/content/Hud.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CanvasManager.h"
#include "game/port/GameManager.h"
#include "game/ui/MoneyAnimator.h"
#include "game/content/MoneyDisplay.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/content/screens/PortMenuScreens.h"
#include "game/content/screens/OrderSummaryScreen.h"
#include "game/content/screens/OverboardRecoveryScreen.h"
#include "game/content/screens/UnlockCaptionScreen.h"
#include "game/content/screens/SailingScreen.h"
#include "game/core/AssetRecords.h"

namespace tide {

CanvasManager& buildHud(tw::Engine& engine, GameManager& manager) {
    const CanvasDefinitions& definitions = AssetRecords::get().record<CanvasDefinitions>();
    auto& canvases = engine.createObject("Canvases").addComponent<CanvasManager>();
    for (const CanvasDefinition& d : definitions.canvases) {
        tw::GameObject& object = engine.createObject(d.name);
        auto& canvas = object.addComponent<tw::ui::Canvas>();
        canvas.sortOrder = d.sortOrder;
        canvas.matchWidthOrHeight = d.match;
        canvas.narrowMatchWidthOrHeight = d.narrowMatch;
        object.setActive(d.active);
        tw::Ref<tw::GameObject>* slot = d.name == "GlobalCanvas"        ? &canvases.globalCanvas
                                        : d.name == "ShopCanvas"        ? &canvases.shopCanvas
                                        : d.name == "MainMenuCanvas"    ? &canvases.mainMenuCanvas
                                        : d.name == "PortControlCanvas" ? &canvases.portControlCanvas
                                        : d.name == "ScoreCanvas"       ? &canvases.scoreCanvas
                                                                        : nullptr;
        if (slot)
            *slot = &object;
        else
            tw::Log::warning(std::string(CanvasDefinitions::assetPath) + ": canvas '" + d.name +
                             "' is not one the canvas manager knows");
    }
    if (canvases.scoreCanvas)
        manager.cl_scoreIncreaser = &buildMoneyDisplay(engine, tw::ui::RectTransform::of(*canvases.scoreCanvas));
    if (canvases.globalCanvas) {
        buildSailingScreen(engine, manager, tw::ui::RectTransform::of(*canvases.globalCanvas));
        buildOverboardRecoveryScreen(engine, manager, tw::ui::RectTransform::of(*canvases.globalCanvas));
    }
    buildUnlockCaption(engine, manager);
    // After the sailing screen, whose map the order details use.
    if (canvases.portControlCanvas) {
        buildPortMenuScreens(engine, manager, *canvases.portControlCanvas);
        for (auto& port : manager.cl_allports)
            if (port) port->menuController->portCanvas = canvases.portControlCanvas;
    }
    buildOrderSummaryScreen(engine);
    return canvases;
}

}  // namespace tide
