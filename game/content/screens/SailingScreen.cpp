/*
 * Builds the controls used at sea and connects them to the game. The map comes first because a
 * button here opens it; then the sticks, the look area and the readouts get their components, and
 * finally the shared objects are handed to the manager and to each ship's boat controller. Most
 * elements are optional: one that the layout lacks is skipped, and its component is not added. The
 * root is switched on only after all the links are made.
 */
#include "game/content/screens/SailingScreen.h"
#include "game/content/screens/ScreenRegistry.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/map/Map.h"
#include "game/port/GameManager.h"
#include "game/input/LookController.h"
#include "game/input/OnScreenJoystick.h"
#include "game/ship/BoatControlCanvas.h"
#include "game/ship/BoatController.h"
#include "game/ship/DisplayBoostAmount.h"
#include "game/ship/DrawSpeed.h"
#include "game/ship/Ship.h"
#include "game/content/screens/MapScreen.h"
#include "game/ui/ScreenLoader.h"

namespace tide {
namespace {

/// A stick over the element at `path`, its base and knob its children "Background" and
/// "Background/Handle".
OnScreenJoystick* addStick(const tw::ui::BuiltScreen& screen, const std::string& path) {
    // The component goes on the surrounding area, so that area and not the drawn knob takes the
    // touch. A missing child leaves its pointer null.
    tw::ui::RectTransform* area = screen.find(path);
    if (!area) return nullptr;
    auto& stick = area->gameObject().addComponent<OnScreenJoystick>();
    stick.background = screen.find(path + "/Background");
    stick.handle = screen.find(path + "/Background/Handle");
    return &stick;
}

}  // namespace

void buildSailingScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& parent) {
    // Must precede loading the layout, as the "openMap" answer captures this reference.
    tw::Ref<Map> map = buildMapScreen(engine, manager, parent);
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/Sailing", &parent,
                   {{"switchView", [&manager] { manager.f_SwitchCameraView(); }},
                    {"rescueShip", nullptr},
                    {"openMap", [map] {
                         if (map) map->Open();
                     }}});
    if (!screen.root) return;

    // Throttle up/down and steering left/right.
    if (OnScreenJoystick* stick = addStick(screen, "JoystickCanvas/BoatJoystick")) {
        // These names are what ties the stick to its readers: code that reads the axes must use
        // the same strings.
        stick->s_horizontalAxisName = "PrimaryHorizontal";
        stick->s_verticalAxisName = "PrimaryVertical";
        stick->deadZone = 0.1f;
    }
    // A horizontal drag anywhere on the right swings the camera.
    if (OnScreenJoystick* drag = addStick(screen, "JoystickCanvas/CameraDragArea")) {
        // No vertical name is set, in keeping with the horizontal-only option below.
        drag->s_horizontalAxisName = "boat_rotate_game_camera";
        drag->axisOptions = OnScreenJoystick::AxisOptions::HorizontalOnly;
        drag->placement = OnScreenJoystick::Placement::Floating;
    }

    // Stays null when the layout has no "LookBoundary", and the ships are then given null.
    LookController* look = nullptr;
    if (tw::ui::RectTransform* boundary = screen.find("LookBoundary")) {
        look = &boundary->gameObject().addComponent<LookController>();
        look->handleBoundary = boundary->gameObject().getComponent<tw::ui::Image>();
        if (tw::ui::RectTransform* view = screen.find("SwitchViewButton")) look->switchviewButton = &view->gameObject();
    }

    // Sits on the layout's root and is handed to the manager even if the speed label is missing;
    // `speedDrawer` is then left unset.
    auto& boatCanvas = screen.root->gameObject().addComponent<BoatControlCanvas>();
    if (auto* speedText = componentAt<tw::ui::Text>(screen, "SpeedPanel/Label")) {
        auto& speed = speedText->gameObject().addComponent<DrawSpeed>();
        speed.text = speedText;
        boatCanvas.speedDrawer = &speed;
    }
    manager.boatControlCanvas = &boatCanvas;
    // The component is added only together with its bar, so it never exists here without something
    // to fill.
    if (auto* bar = componentAt<tw::ui::Image>(screen, "BoostPanel/Bar/Fill"))
        screen.root->gameObject().addComponent<DisplayBoostAmount>().boostbar = bar;

    // Looked up once, outside the loop, because all ships share these same objects.
    tw::ui::RectTransform* joystickCanvas = screen.find("JoystickCanvas");
    auto* rescue = componentAt<tw::ui::Button>(screen, "ResetBoatButton");
    for (auto& ship : manager.allShips) {
        if (!ship || !ship->cl_boatcontroller) continue;
        // Assigned only when found, so a missing element keeps the controller's earlier value; the
        // rescue button and the look controller are assigned even when null.
        if (joystickCanvas) ship->cl_boatcontroller->joystickCanvas = &joystickCanvas->gameObject();
        ship->cl_boatcontroller->resetBoatButton = rescue;
        ship->cl_boatcontroller->lookController = look;
    }
    // Last, so that anything reacting to activation finds the ships already wired.
    screen.root->gameObject().setActive(true);
}

namespace {

const bool registered = registerScreen("Sailing", [](ScreenBuild& build, tw::GameObject* canvas) {
    if (canvas) buildSailingScreen(build.engine, build.manager, tw::ui::RectTransform::of(*canvas));
});

}  // namespace
}  // namespace tide
