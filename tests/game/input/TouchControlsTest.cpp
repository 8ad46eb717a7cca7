// The on-screen controls, driven by the scripted input driver through the platform's pointer
// samples and the interface's pointer routing into receivers registered with the router.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "InputProbes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/input/ActionButton.h"
#include "game/input/DragHandler.h"
#include "game/input/InputManager.h"
#include "game/input/InterfaceLocator.h"
#include "game/input/LookController.h"
#include "game/input/OnScreenJoystick.h"
#include "game/input/PointerHandler.h"
#include "support/GameFixture.h"

using namespace tide;
using inputtest::Receiver;
using tw::ui::RectTransform;

namespace {

using Log = std::vector<std::string>;

class TouchControlsTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The order of the frame: platform input, then the interface routes it.
        input = std::make_unique<tw::InputSystem>(*engine);
        ui = std::make_unique<tw::ui::UiSystem>(*engine, &input->pointers());
        driver = std::make_unique<tw::ScriptedInputDriver>(*input, interfaceLocator(*engine));
        router = &engine->createObject("Managers").addComponent<InputManager>();
        canvas = &engine->createObject("HUD").addComponent<tw::ui::Canvas>();
    }
    void TearDown() override {
        driver.reset();
        ui.reset();
        input.reset();
        GameFixture::TearDown();
    }

    /// An element with an image at `centre` (canvas units from the bottom-left, 1 px each on the
    /// 1920 x 1080 test window), made inactive so that its control is set up before it wakes.
    RectTransform& element(const std::string& name, RectTransform& parent, glm::vec2 centre, glm::vec2 size,
                           glm::vec2 anchor = {0.0f, 0.0f}) {
        RectTransform& r = RectTransform::create(*engine, name, &parent);
        r.gameObject().setActive(false);
        r.setAnchors(anchor, anchor);
        r.setAnchoredPosition(centre);
        r.setSizeDelta(size);
        r.gameObject().addComponent<tw::ui::Image>();
        return r;
    }
    template <class T>
    T& control(const std::string& name, glm::vec2 centre, glm::vec2 size, const std::function<void(T&)>& setUp) {
        RectTransform& r = element(name, canvas->rectTransform(), centre, size);
        T& c = r.gameObject().addComponent<T>();
        setUp(c);
        r.gameObject().setActive(true);
        return c;
    }
    OnScreenJoystick& joystick(const std::string& name, OnScreenJoystick::AxisOptions options,
                               OnScreenJoystick::Placement placement = OnScreenJoystick::Placement::Fixed) {
        RectTransform& area = element(name, canvas->rectTransform(), {1500, 300}, {400, 400});
        RectTransform& base = element("Background", area, {0, 0}, {200, 200}, {0.5f, 0.5f});
        RectTransform& knob = element("Handle", base, {0, 0}, {80, 80}, {0.5f, 0.5f});
        base.gameObject().setActive(true);
        knob.gameObject().setActive(true);
        OnScreenJoystick& stick = area.gameObject().addComponent<OnScreenJoystick>();
        stick.s_horizontalAxisName = "boat_horizontal";
        stick.s_verticalAxisName = "boat_vertical";
        stick.axisOptions = options;
        stick.placement = placement;
        stick.background = &base;
        stick.handle = &knob;
        area.gameObject().setActive(true);
        return stick;
    }
    ActionButton& detachButton() {
        return control<ActionButton>("DetachButton", {300, 300}, {200, 100}, [](ActionButton& b) {
            b.s_actionPressedName = "detach_pressed";
            b.s_actionReleasedName = "detach_released";
        });
    }
    /// Frames of these lengths; returns what the receivers heard meanwhile.
    Log frames(std::initializer_list<double> seconds) {
        for (double s : seconds) engine->step(s);
        return std::exchange(events, {});
    }
    /// Registers the receiver and lets every pending registration take effect.
    void listen(Receiver& r) {
        router->f_AddInputComponent(&r.input);
        frames({0.02});
    }
    template <class Map>
    static bool hasName(const Map& map, const std::string& name) {
        for (auto& [n, list] : map)
            if (n == name && !list.empty()) return true;
        return false;
    }

    std::unique_ptr<tw::InputSystem> input;
    std::unique_ptr<tw::ui::UiSystem> ui;
    std::unique_ptr<tw::ScriptedInputDriver> driver;
    InputManager* router = nullptr;
    tw::ui::Canvas* canvas = nullptr;
    Log events;
};

TEST_F(TouchControlsTest, AButtonPressedAndReleasedWithinOneStepReportsBothInNameOrder) {
    int clicks = 0;
    ActionButton& button = detachButton();
    button.onClick.addListener(tw::Handler<>::keyed(this, 1, [&] { ++clicks; }));
    Receiver r("r", events);
    listen(r);

    driver->tap("DetachButton");
    // Down in a frame without a step, up in the next, which has one.
    EXPECT_EQ(frames({0.01, 0.01}), (Log{"r action detach_pressed", "r action detach_released"}));
    EXPECT_EQ(clicks, 1);  // the standard button still clicks
}

TEST_F(TouchControlsTest, AButtonPressedWhileNobodyListensIsDeliveredLater) {
    detachButton();
    frames({0.02});
    driver->press("DetachButton");
    frames({0.02, 0.02, 0.02});
    driver->press("DetachButton");  // still held: skipped with a warning
    frames({0.02});

    Receiver r("r", events);
    router->f_AddInputComponent(&r.input);
    EXPECT_EQ(frames({0.02, 0.02}), (Log{"r action detach_pressed"}));
    driver->release("DetachButton");
    EXPECT_EQ(frames({0.02}), (Log{"r action detach_released"}));
}

TEST_F(TouchControlsTest, ButtonsThatReportNothing) {
    int clicks = 0;
    ActionButton& idle = detachButton();
    idle.setInteractable(false);
    ActionButton& unnamed = control<ActionButton>("Plain", {700, 300}, {200, 100}, [&](ActionButton& b) {
        b.onClick.addListener(tw::Handler<>::keyed(this, 2, [&] { ++clicks; }));
    });
    Receiver r("r", events);
    listen(r);
    size_t names = router->ActionInputGetters.size();

    driver->tap("DetachButton");
    driver->tap("Plain");
    EXPECT_TRUE(frames({0.02, 0.02, 0.02}).empty());
    EXPECT_FALSE(idle.buttonDown);  // not interactable: nothing latched at all
    EXPECT_TRUE(unnamed.buttonDown);  // latched, but no getter of it was ever registered
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(router->ActionInputGetters.size(), names);  // both names empty: nothing registered
    EXPECT_EQ(names, 6u);                                 // the platform's four and the detach pair
}

TEST_F(TouchControlsTest, DragsCollapseToTheNewestMoveAndReportTheirStartAndEnd) {
    control<DragHandler>("CargoArea", {960, 540}, {800, 600}, [](DragHandler& d) {
        d.dragInputName = "cargo_positioning";
        d.dragEndInputName = "drag_ended";  // the start stays unnamed: it fires as ""
    });
    control<PointerHandler>("TapArea", {200, 900}, {200, 200},
                            [](PointerHandler& p) { p.pointerInputName = "cargo_positioning"; });
    Receiver r("r", events);
    listen(r);

    // Window pixels: the area's centre is (960, 540); three moves of 100 px to the right.
    driver->drag(tw::ScriptTarget{"CargoArea", {}}, tw::ScriptTarget{"", {1260, 540}}, 3);
    EXPECT_EQ(frames({0.01, 0.01}), (Log{"r drag cargo_positioning@1060", "r action "}));
    EXPECT_EQ(frames({0.01, 0.01}), (Log{"r drag cargo_positioning@1260"}));  // 1160 was overtaken
    EXPECT_EQ(frames({0.01, 0.01}), (Log{"r action drag_ended"}));

    driver->tap("TapArea");
    EXPECT_EQ(frames({0.02, 0.02}), (Log{"r pointer cargo_positioning@200"}));
}

TEST_F(TouchControlsTest, AJoystickReportsItsAxesAndAFinalZeroWhenDisabled) {
    OnScreenJoystick& stick = joystick("BoatJoystick", OnScreenJoystick::AxisOptions::HorizontalOnly);
    Receiver r("r", events);
    listen(r);
    EXPECT_TRUE(hasName(router->AxisInputGetters, "boat_horizontal"));
    EXPECT_FALSE(hasName(router->AxisInputGetters, "boat_vertical"));  // horizontal only

    driver->deflect("BoatJoystick", {0.5f, 1.0f});
    EXPECT_EQ(frames({0.02, 0.02}), (Log{"r axis boat_horizontal=0.500000"}));
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.0f);

    stick.setEnabled(false);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.0f);
    EXPECT_EQ(frames({0.02}), (Log{"r axis boat_horizontal=0.000000"}));  // polled once more, at rest
    EXPECT_FALSE(hasName(router->AxisInputGetters, "boat_horizontal"));
    EXPECT_EQ(stick.handle->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(TouchControlsTest, AFloatingJoystickAppearsUnderTheFingerAndGoesHomeAfter) {
    OnScreenJoystick& stick =
        joystick("BoatJoystick", OnScreenJoystick::AxisOptions::Both, OnScreenJoystick::Placement::Floating);
    tw::GameObject& base = stick.background->gameObject();
    frames({0.02});
    EXPECT_FALSE(base.activeSelf());

    // A press on the area's centre (1500, 780 in window pixels) deflects nothing; then a finger
    // goes down 120 px left of it and moves 50 px up.
    driver->press("BoatJoystick");
    frames({0.02});
    driver->release("BoatJoystick");
    driver->drag(tw::ScriptTarget{"", {1380, 780}}, tw::ScriptTarget{"", {1380, 730}}, 1);
    frames({0.02, 0.02});
    EXPECT_TRUE(base.activeSelf());
    EXPECT_EQ(stick.background->screenRect().center(), glm::vec2(1380, 780));
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.5f);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.0f);
    EXPECT_EQ(stick.handle->screenRect().center(), glm::vec2(1380, 730));

    frames({0.02});  // the finger lifts
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(base.activeSelf());
    EXPECT_EQ(stick.background->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(TouchControlsTest, TheLookControlsHideThreeSecondsAfterTheLastTurn) {
    tw::GameObject& look = engine->createObject("Look");
    tw::ui::Image& boundary = RectTransform::create(*engine, "Boundary").gameObject().addComponent<tw::ui::Image>();
    tw::GameObject& switchView = engine->createObject("SwitchView");
    boundary.setEnabled(false);
    switchView.setActive(false);
    LookController& controller = look.addComponent<LookController>();
    controller.handleBoundary = &boundary;
    controller.switchviewButton = &switchView;

    for (int i = 0; i < 50; ++i) {  // a second of turning
        controller.SetLookTouched();
        engine->step(0.02);
    }
    EXPECT_TRUE(boundary.enabled());
    EXPECT_TRUE(switchView.activeSelf());
    engine->run(2.9, 0.02);
    EXPECT_TRUE(controller.menuOpen);
    engine->run(0.2, 0.02);
    EXPECT_FALSE(controller.menuOpen);
    EXPECT_FALSE(boundary.enabled());
    EXPECT_FALSE(switchView.activeSelf());
}

// One scripted session: a script taps a button and steers with a joystick, through the real
// pointer routing, into a receiver registered with the router.
TEST_F(TouchControlsTest, AScriptedSessionReachesARegisteredReceiver) {
    detachButton();
    joystick("BoatJoystick", OnScreenJoystick::AxisOptions::Both);
    Receiver r("boat", events);
    listen(r);
    driver->play(tw::InputScript::parse(R"(
        0.05 tap DetachButton
        0.20 joystick BoatJoystick 0 1      # full ahead
        0.40 joystick BoatJoystick -0.5 1   # and to port
        0.60 release BoatJoystick
        0.80 quit
    )"));
    while (!engine->quitRequested() && engine->time().time < 2.0) engine->step(1.0 / 60.0);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(events, (Log{
                          "boat action detach_pressed",
                          "boat action detach_released",
                          "boat axis boat_vertical=1.000000",
                          "boat axis boat_horizontal=-0.447214",  // (-0.5, 1) held to length 1
                          "boat axis boat_vertical=0.894427",
                          "boat axis boat_horizontal=0.000000",
                          "boat axis boat_vertical=0.000000",
                      }));
    EXPECT_EQ(log.count(tw::LogLevel::Warning), 0u);
}

}  // namespace
