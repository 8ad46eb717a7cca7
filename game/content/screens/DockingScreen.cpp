/*
 * Finds the docking canvas by name and reuses its slider, or loads the layout and adds a slider to
 * its bar.
 */
#include "game/content/screens/DockingScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/ScreenLoader.h"

namespace tide {
namespace {

constexpr const char* kCanvasName = "DockingCanvas";

}  // namespace

tw::ui::Slider& dockingProgressBar(tw::Engine& engine) {
    // The search includes inactive children, since the bar is switched off while no ship is
    // docking.
    if (tw::GameObject* existing = engine.find(kCanvasName))
        if (auto* slider = existing->getComponentInChildren<tw::ui::Slider>(true)) return *slider;
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Docking", nullptr, {});
    tw::ui::RectTransform* bar = screen.root ? screen.find("DockingProgressBar") : nullptr;
    if (!bar) {  // the layout is broken (already logged): a bar nobody sees keeps docking working
        tw::GameObject& stand = engine.createObject(kCanvasName);
        stand.setActive(false);
        return stand.addComponent<tw::ui::Slider>();
    }
    auto& slider = bar->gameObject().addComponent<tw::ui::Slider>();
    slider.fillRect = screen.find("DockingProgressBar/Fill");
    // The bar only displays progress; the player must not be able to drag it.
    slider.setInteractable(false);
    // Only the bar is hidden; its canvas stays active, so showing it later takes one switch.
    bar->gameObject().setActive(false);
    screen.root->gameObject().setActive(true);
    return slider;
}

}  // namespace tide
