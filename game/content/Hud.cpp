#include "game/content/Hud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/audio/ButtonClickSounds.h"
#include "game/core/CanvasManager.h"
#include "game/core/GameManager.h"
#include "game/input/LookController.h"
#include "game/input/OnScreenJoystick.h"
#include "game/ship/BoatControlCanvas.h"
#include "game/ship/BoatController.h"
#include "game/ship/DrawSpeed.h"
#include "game/ship/Ship.h"
#include "game/ui/MoneyAnimator.h"
#include "game/ui/MoneyDisplay.h"

namespace tide {
namespace {

using tw::ui::RectTransform;

const tw::Color kPanel = tw::hexColor(0x10222e, 0.55f);
const tw::Color kButton = tw::hexColor(0x1d4e6b, 0.85f);
const tw::Color kAccent = tw::hexColor(0xf0b429);
const tw::Color kWhite = tw::hexColor(0xffffff);

/// A rectangle anchored at `anchor` (0..1 of the parent), its centre `offset` canvas units away.
RectTransform& element(tw::Engine& engine, const std::string& name, RectTransform& parent, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size) {
    RectTransform& r = RectTransform::create(engine, name, &parent);
    r.setAnchors(anchor, anchor);
    r.setPivot({0.5f, 0.5f});
    r.setAnchoredPosition(offset);
    r.setSizeDelta(size);
    return r;
}

tw::ui::Image& image(RectTransform& r, tw::Color color, std::shared_ptr<tw::Texture> sprite = nullptr) {
    auto& img = r.gameObject().addComponent<tw::ui::Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return img;
}

tw::ui::Text& label(tw::Engine& engine, RectTransform& parent, const std::string& text, float size,
                    tw::ui::TextAnchor alignment = tw::ui::TextAnchor::MiddleCenter) {
    RectTransform& r = RectTransform::create(engine, "Label", &parent);
    r.stretchToParent();
    auto& t = r.gameObject().addComponent<tw::ui::Text>();
    t.style.fontSize = size;
    t.style.alignment = alignment;
    t.color = kWhite;
    t.setText(text);
    return t;
}

tw::ui::Button& button(tw::Engine& engine, const std::string& name, RectTransform& parent, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, const std::string& text) {
    RectTransform& r = element(engine, name, parent, anchor, offset, size);
    image(r, kButton, tw::ui::Sprites::roundedRect());
    auto& b = r.gameObject().addComponent<tw::ui::Button>();
    r.gameObject().addComponent<ButtonClickSounds>();
    label(engine, r, text, 40.0f);
    return b;
}

tw::GameObject& canvas(tw::Engine& engine, const char* name, int sortOrder) {
    tw::GameObject& o = engine.createObject(name);
    auto& c = o.addComponent<tw::ui::Canvas>();
    c.sortOrder = sortOrder;
    return o;
}

/// The joystick bottom-left: throttle up/down, steering left/right.
void buildJoystick(tw::Engine& engine, RectTransform& parent) {
    RectTransform& area = element(engine, "BoatJoystick", parent, {0, 0}, {300, 300}, {520, 520});
    area.gameObject().setActive(false);  // set up before it wakes
    image(area, tw::hexColor(0xffffff, 0.0f));  // an invisible touch area
    RectTransform& base = element(engine, "Background", area, {0.5f, 0.5f}, {0, 0}, {300, 300});
    image(base, tw::hexColor(0x10222e, 0.45f), tw::ui::Sprites::disc());
    RectTransform& rim = element(engine, "Rim", base, {0.5f, 0.5f}, {0, 0}, {300, 300});
    image(rim, tw::hexColor(0xf0f4f8, 0.6f), tw::ui::Sprites::ring()).raycastTarget = false;
    RectTransform& knob = element(engine, "Handle", base, {0.5f, 0.5f}, {0, 0}, {130, 130});
    image(knob, tw::hexColor(0xf0f4f8, 0.9f), tw::ui::Sprites::disc());
    auto& stick = area.gameObject().addComponent<OnScreenJoystick>();
    stick.s_horizontalAxisName = "PrimaryHorizontal";
    stick.s_verticalAxisName = "PrimaryVertical";
    stick.background = &base;
    stick.handle = &knob;
    stick.deadZone = 0.1f;
    area.gameObject().setActive(true);
}

/// The right half of the screen swings the camera: a horizontal drag reads as an axis.
void buildCameraDrag(tw::Engine& engine, RectTransform& parent) {
    RectTransform& area = RectTransform::create(engine, "CameraDragArea", &parent);
    area.gameObject().setActive(false);
    area.setAnchors({0.5f, 0.15f}, {1.0f, 0.85f});
    area.setSizeDelta({0, 0});
    image(area, tw::hexColor(0xffffff, 0.0f));
    RectTransform& base = element(engine, "Background", area, {0.5f, 0.5f}, {0, 0}, {400, 400});
    image(base, tw::hexColor(0xffffff, 0.0f));
    RectTransform& knob = element(engine, "Handle", base, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& drag = area.gameObject().addComponent<OnScreenJoystick>();
    drag.s_horizontalAxisName = "boat_rotate_game_camera";
    drag.axisOptions = OnScreenJoystick::AxisOptions::HorizontalOnly;
    drag.placement = OnScreenJoystick::Placement::Floating;
    drag.background = &base;
    drag.handle = &knob;
    area.gameObject().setActive(true);
}

}  // namespace

void buildHud(tw::Engine& engine, GameManager& manager) {
    tw::GameObject& global = canvas(engine, "GlobalCanvas", 0);
    tw::GameObject& shop = canvas(engine, "ShopCanvas", 2);
    tw::GameObject& menu = canvas(engine, "MainMenuCanvas", 3);
    tw::GameObject& port = canvas(engine, "PortControlCanvas", 1);
    tw::GameObject& score = canvas(engine, "ScoreCanvas", 4);
    for (tw::GameObject* c : {&global, &shop, &menu, &port}) c->setActive(false);

    auto& canvases = engine.createObject("Canvases").addComponent<CanvasManager>();
    canvases.globalCanvas = &global;
    canvases.shopCanvas = &shop;
    canvases.mainMenuCanvas = &menu;
    canvases.portControlCanvas = &port;
    canvases.scoreCanvas = &score;

    manager.cl_scoreIncreaser = &buildMoneyDisplay(engine, RectTransform::of(score));

    // Sailing controls on the in-game canvas.
    RectTransform& root = RectTransform::of(global);
    RectTransform& sailing = RectTransform::create(engine, "BoatControlCanvas", &root);
    sailing.stretchToParent();
    RectTransform& joystickCanvas = RectTransform::create(engine, "JoystickCanvas", &sailing);
    joystickCanvas.stretchToParent();
    buildCameraDrag(engine, joystickCanvas);
    buildJoystick(engine, joystickCanvas);

    tw::ui::Button& view = button(engine, "SwitchViewButton", sailing, {1, 1}, {-150, -220}, {220, 110}, "View");
    view.onClick.addSceneListener(tw::Handler<>::bind(&manager, &GameManager::f_SwitchCameraView));
    RectTransform& lookBoundary = element(engine, "LookBoundary", sailing, {1, 1}, {-150, -220}, {240, 130});
    auto& look = lookBoundary.gameObject().addComponent<LookController>();
    look.handleBoundary = &image(lookBoundary, tw::hexColor(0xffffff, 0.0f));
    look.handleBoundary->raycastTarget = false;
    look.switchviewButton = &view.gameObject();

    tw::ui::Button& rescue =
        button(engine, "ResetBoatButton", sailing, {0.5f, 1}, {0, -120}, {760, 130}, "Stuck? Watch a video to get free");
    RectTransform::of(rescue.gameObject()).gameObject().getComponent<tw::ui::Image>()->color = kAccent;
    rescue.gameObject().setActive(false);

    RectTransform& speedPanel = element(engine, "SpeedPanel", sailing, {0.5f, 0}, {0, 70}, {300, 96});
    image(speedPanel, kPanel, tw::ui::Sprites::roundedRect());
    tw::ui::Text& speedText = label(engine, speedPanel, "0 kts", 52.0f);
    auto& speed = speedText.gameObject().addComponent<DrawSpeed>();
    speed.text = &speedText;
    auto& boatCanvas = sailing.gameObject().addComponent<BoatControlCanvas>();
    boatCanvas.speedDrawer = &speed;
    manager.boatControlCanvas = &boatCanvas;

    for (auto& ship : manager.allShips) {
        if (!ship || !ship->cl_boatcontroller) continue;
        ship->cl_boatcontroller->joystickCanvas = &joystickCanvas.gameObject();
        ship->cl_boatcontroller->resetBoatButton = &rescue;
        ship->cl_boatcontroller->lookController = &look;
    }
}

}  // namespace tide
