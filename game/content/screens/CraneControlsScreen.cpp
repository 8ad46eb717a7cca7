// The port menu's crane page (layout "ui/CraneControls"): a surface over the whole screen whose
// taps and drags go to the crane as "cargo_positioning", the back button, the set-down and turn
// buttons, and a pad that turns the crane camera.
#include "game/content/screens/PortMenuScreens.h"
#include "game/content/screens/ScreenRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/port/GameManager.h"
#include "game/hold/Crane.h"
#include "game/input/DragHandler.h"
#include "game/input/OnScreenJoystick.h"
#include "game/input/PointerHandler.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/content/screens/PortMenuScreens.h"
#include "game/core/AssetRecords.h"

namespace tide {

// Loads the layout hidden, hangs the input components on its elements, then gathers the controls
// into one CranePage and hands that to the menu states of the ports. It has to run after the
// manager's port list is filled, because a port added later would not receive the page.
void buildCraneControlsScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent,
                              ButtonActionRelay& relay) {
    // The action names double as the crane's own input names, so a button press goes through the
    // relay under the name the crane uses.
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/CraneControls", &parent,
                   routedActions(relay, {"exit_pressed", Crane::kDetach, Crane::kRotateRight, Crane::kRotateLeft}));
    tw::ui::RectTransform* page = screen.root ? screen.find("CraneControls") : nullptr;
    // Without the page element nothing is wired, and the root is not activated here.
    if (!page) return;
    if (tw::ui::RectTransform* surface = screen.find("CranePointerSurface")) {
        surface->gameObject().addComponent<PointerHandler>().pointerInputName = Crane::kPointerName;
        surface->gameObject().addComponent<DragHandler>().dragInputName = Crane::kPointerName;
    }
    if (tw::ui::RectTransform* pad = screen.find("Crane Camera Button")) {
        auto& stick = pad->gameObject().addComponent<OnScreenJoystick>();
        stick.s_horizontalAxisName = Crane::kHorizontalCamera;
        // The camera only turns sideways, so the pad reports one axis.
        stick.axisOptions = OnScreenJoystick::AxisOptions::HorizontalOnly;
        stick.background = screen.find("Crane Camera Button/Background");
        stick.handle = screen.find("Crane Camera Button/Background/Handle");
    }
    CranePage cranePage;
    // A missing element gives an empty reference instead of a null dereference, so a layout may
    // leave out a button.
    auto object = [&](const char* name) {
        tw::ui::RectTransform* rect = screen.find(name);
        return rect ? tw::Ref<tw::GameObject>(&rect->gameObject()) : tw::Ref<tw::GameObject>();
    };
    cranePage.craneControlPage = &page->gameObject();
    cranePage.craneExitButton = object("Crane Exit Button");
    cranePage.detachButton = object("Detach Button");
    cranePage.rotateRightButton = object("Rotate Right Button");
    cranePage.rotateLeftButton = object("Rotate Left Button");
    cranePage.craneCameraRotationButton = object("Crane Camera Button");
    cranePage.craneHint = componentAt<tw::ui::Text>(screen, "CraneHint");
    const PortMenuTexts& texts = AssetRecords::get().record<PortMenuTexts>();
    cranePage.pickHint = texts.pickHint;
    cranePage.placeHint = texts.placeHint;
    // Empty port slots are skipped, but a port that exists must already have its menuController.
    // Three states take the same page: selecting an order's item, selecting an item and placing
    // it.
    for (auto& port : manager.cl_allports) {
        if (!port) continue;
        PortMenuController& menu = *port->menuController;
        menu.orderItemSelectionState.cranePage = cranePage;
        menu.itemSelectionState.cranePage = cranePage;
        menu.itemPlacingState.cranePage = cranePage;
    }
    // Activated last, once the input components and the ports' references are in place.
    screen.root->gameObject().setActive(true);
}

namespace {

// Runs while static objects are initialised, so the page is known by name before a scene asks for
// it.
const bool registered = registerPortMenuPage("CraneControls", buildCraneControlsScreen);

}  // namespace
}  // namespace tide
