// The map: choosing a destination (by its button or by port) marks that button alone, aims the
// waypoint at the port and tells listeners once; the buttons' texts; the ship's marker on the
// chart; the waypoint indicator's states and readout; and the whole page in the game, tapped by
// name, kept to the touch rules on phone window shapes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/TransformIndicator.h"
#include "game/map/ActiveShipHull.h"
#include "game/map/ChartCourse.h"
#include "game/map/Map.h"
#include "game/map/MapDestinationButton.h"
#include "game/map/PlayerMapPosition.h"
#include "game/map/WaypointCourse.h"
#include "game/map/WaypointReadout.h"
#include "game/port/GameManager.h"
#include "game/input/InterfaceLocator.h"
#include "game/port/Port.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;
using tw::ui::RectTransform;

namespace {

// Builds the map, ports and buttons by hand on a bare test engine, without the game's scene, so a
// test wires just the parts it reads. GoogleTest makes a new fixture for each test, hence a new
// engine with no objects left from the last one. The helpers return references to things created
// through that engine; they must not be used once it is gone.
class MapTest : public ::testing::Test {
protected:
    // Hands back the rectangle rather than the image, because callers wire both kinds of field:
    // they take the RectTransform as it is or fetch the Image from its object. With no parent
    // given the part is created without one.
    RectTransform& imagePart(const std::string& name, RectTransform* parent = nullptr) {
        auto& r = RectTransform::create(*engine, name, parent);
        r.gameObject().addComponent<tw::ui::Image>();
        return r;
    }
    // All ports made here get the same colour, so a check on colour shows that it was copied from
    // a port but not from which one. Tests that must tell ports apart compare the target object,
    // the id or the symbol's sprite.
    Port& port(Destination id, glm::vec3 at, const char* symbol) {
        tw::GameObject& o = engine->createObject("Port " + destinationName(id));
        o.transform().setPosition(at);
        auto& p = o.addComponent<Port>();
        p.portId = id;
        p.portColor = tw::hexColor(0x2f7fd8);
        p.portSymbol = symbol;
        return p;
    }
    /// A button for `p` with its texts, swatch and marker, on `map`.
    MapDestinationButton& button(Map& map, Port& p, const std::string& name) {
        // The row carries both the clickable Button and the MapDestinationButton, so a test can
        // press it the way a player would, through click(), and still reach the map's own fields
        // on the same object.
        RectTransform& row = imagePart("Map " + destinationName(p.portId));
        row.gameObject().addComponent<tw::ui::Button>();
        auto& b = row.gameObject().addComponent<MapDestinationButton>();
        b.theMap = &map;
        b.destination = &p;
        b.portName = name;
        b.portText = &RectTransform::create(*engine, "Name", &row).gameObject().addComponent<tw::ui::Text>();
        b.levelText = &RectTransform::create(*engine, "Level", &row).gameObject().addComponent<tw::ui::Text>();
        b.portColorRenderer = imagePart("Swatch", &row).gameObject().getComponent<tw::ui::Image>();
        b.portSymbolRenderer = imagePart("Symbol", &row).gameObject().getComponent<tw::ui::Image>();
        tw::GameObject& marker = imagePart("Marker", &row).gameObject();
        // The marker starts switched off, so finding it active later proves that choosing the port
        // turned it on.
        marker.setActive(false);
        b.marker = &marker;
        // The button has to be in the map's list as well as pointing at the map: a choice must
        // clear the marks on the other buttons, not just set its own.
        map.destinationButtons.emplace_back(&b);
        return b;
    }

    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
};

// Follows one choice from the click to its three effects: the button's marker, the waypoint's
// target and the listeners. It then repeats the choice by port, and last sets the destination by
// the quiet call, to pin down which of these effects each way in has.
TEST_F(MapTest, ChoosingAPortMarksItsButtonAloneAimsTheWaypointAndTellsListenersOnce) {
    Map& map = engine->createObject("Map").addComponent<Map>();
    auto& indicator = engine->createObject("Waypoint").addComponent<TransformIndicator>();
    indicator.OnScreenIndicator = &imagePart("marker");
    map.waypointIndicator = &indicator;
    Port& drimic = port(Destination::Drimic, {800, 0, 600}, "triangle");
    Port& bergen = port(Destination::Bergen, {900, 0, -200}, "square");
    MapDestinationButton& toDrimic = button(map, drimic, "Drimic");
    MapDestinationButton& toBergen = button(map, bergen, "Bergen");
    std::vector<Port*> heard;
    // The handler writes to a local vector by reference, so the map must not raise the event after
    // the test body ends. Keeping the ports in order, rather than a count, lets the checks see
    // which port was announced and how often.
    map.OnDestinationChange.add(tw::Handler<Port*>::keyed(&map, 0, [&](Port* p) { heard.push_back(p); }));
    // One frame runs before anything is chosen, so the checks below see the idle state after the
    // components have had a turn: no destination, both markers off and the waypoint indicator
    // disabled.
    engine->step(0.02);
    EXPECT_EQ(map.destination(), nullptr);
    EXPECT_FALSE(toDrimic.marker->activeSelf());
    EXPECT_FALSE(toBergen.marker->activeSelf());
    EXPECT_FALSE(indicator.enabled());

    // The click goes in at the Button component, so this also covers the link from the button to
    // the map, which a direct call on the map would skip.
    toBergen.gameObject().getComponent<tw::ui::Button>()->click();
    ASSERT_EQ(heard, std::vector<Port*>{&bergen});
    EXPECT_EQ(map.destination(), &bergen);
    EXPECT_TRUE(toBergen.marker->activeSelf());
    EXPECT_FALSE(toDrimic.marker->activeSelf());
    EXPECT_TRUE(indicator.enabled());
    EXPECT_EQ(indicator.targetTransform.get(), &bergen.gameObject());
    // The indicator's image takes the port's colour along with its target, so the marker on the
    // water matches the port's swatch on the page.
    EXPECT_EQ(indicator.OnScreenIndicator->gameObject().getComponent<tw::ui::Image>()->color, bergen.portColor);

    map.f_SetDestination(&drimic);  // by port, as the order page asks
    map.f_SetDestination(&drimic);  // the same again is told again
    // Three entries, not two: choosing the port that is already the destination still raises the
    // event, so listeners must cope with hearing the same port twice in a row.
    EXPECT_EQ(heard, (std::vector<Port*>{&bergen, &drimic, &drimic}));
    EXPECT_TRUE(toDrimic.marker->activeSelf());
    EXPECT_FALSE(toBergen.marker->activeSelf());

    map.setDestination(&bergen);  // quietly
    EXPECT_EQ(map.destination(), &bergen);
    EXPECT_EQ(heard.size(), 3u);
    // The quiet call changes what destination() returns and nothing else checked here. The
    // indicator still aims at Drimic while the destination is Bergen, so a caller of
    // setDestination must not expect the waypoint to follow.
    EXPECT_EQ(indicator.targetTransform.get(), &drimic.gameObject());
}

// The two buttons differ in having a display name and in their port's symbol, which covers the
// fallback text and the choice of sprite in one frame. The texts are read after a step because the
// helper leaves them blank.
TEST_F(MapTest, AButtonShowsThePortsNameLevelColourAndSymbol) {
    Map& map = engine->createObject("Map").addComponent<Map>();
    Port& river = port(Destination::StrawberryRiver, {480, 0, -1000}, "diamond");
    Port& town = port(Destination::StoneTown, {-430, 0, -900}, "cross");
    MapDestinationButton& named = button(map, river, "Strawberry River");
    MapDestinationButton& unnamed = button(map, town, "");
    engine->step(0.02);
    EXPECT_EQ(named.portText->text(), "Strawberry River");
    EXPECT_EQ(unnamed.portText->text(), "StoneTown");  // no display name: the port's id
    EXPECT_EQ(named.levelText->text(), "Level 1");
    EXPECT_EQ(MapDestinationButton::levelLabel(12), "Level 12");
    EXPECT_EQ(named.portColorRenderer->color, river.portColor);
    // The null check comes first because the comparison below would also pass if just one of the
    // two sprites had been found.
    ASSERT_NE(named.portSymbolRenderer->sprite, nullptr);
    EXPECT_NE(named.portSymbolRenderer->sprite, unnamed.portSymbolRenderer->sprite);  // each its own shape
}

TEST_F(MapTest, TheShipsMarkerMapsWorldMetresOntoTheChartAndTurnsWithTheShip) {
    // The x span is 999.7 m and the z span 600.9 m. Both are cut, not rounded: rounding would give
    // 1000 and 601.
    EXPECT_EQ(chartWorldSpan({-499.85f, 0, -300}, {499.85f, 0, 300.9f}), glm::vec2(999, 600));  // cut to whole metres
    // A span of zero on one axis sends both axes to the middle. Scaled by itself, z would give 5 /
    // 600 * 800, about 6.7, but the expected y is 0 as well.
    EXPECT_EQ(chartPosition({5, 0, 5}, {0, 600}, {800, 800}), glm::vec2(0, 0));                // no span: the middle

    RectTransform& chart = RectTransform::create(*engine, "Chart");
    // The chart is 800 by 600 units for a world of 999 by 1200 m, so the two axes have different
    // scales: about 0.8 units per metre across and 0.5 up. Swapping the axes or sharing one scale
    // would fail the cases below.
    chart.setSizeDelta({800, 600});
    RectTransform& icon = imagePart("Ship", &chart);
    tw::GameObject& ship = engine->createObject("Ship");
    auto& follow = engine->createObject("Follow").addComponent<PlayerMapPosition>();
    tw::GameObject& bottomLeft = engine->createObject("BL");
    tw::GameObject& topRight = engine->createObject("TR");
    // The corners lie evenly about the world's origin, so the origin falls on the chart's middle.
    // The uneven x value brings in the cut to whole metres: 999.7 becomes 999.
    bottomLeft.transform().setPosition({-499.85f, 0, -600});
    topRight.transform().setPosition({499.85f, 0, 600});
    follow.bottomLeftWorld = &bottomLeft;
    follow.topRightWorld = &topRight;
    follow.mapTransform = &chart;
    follow.playerRect = &icon;
    follow.player = &ship;
    struct Case {
        glm::vec3 world;
        float yaw;        // degrees
        glm::vec2 onMap;  // units from the chart's middle
        glm::vec2 bow;    // where the marker's top points
    };
    // Worked through: x 499.5 / 999 * 800 = 400, and the height of 3 m plays no part; x -249.75
    // gives -200 and z -600 / 1200 * 600 gives -300; z 300 gives 150. With the uncut 999.7 the
    // first would be 399.72, outside the tolerance of 0.01.
    for (const Case& c : {Case{{0, 0, 0}, 0, {0, 0}, {0, 1}}, Case{{499.5f, 3, 0}, 90, {400, 0}, {1, 0}},
                          Case{{-249.75f, 0, -600}, 180, {-200, -300}, {0, -1}},
                          Case{{0, 0, 300}, -90, {0, 150}, {-1, 0}}}) {
        ship.transform().setPosition(c.world);
        ship.transform().setEulerAngles({0, c.yaw, 0});
        engine->step(0.02);
        SCOPED_TRACE("yaw " + std::to_string(c.yaw));
        EXPECT_NEAR(icon.anchoredPosition().x, c.onMap.x, 0.01f);
        EXPECT_NEAR(icon.anchoredPosition().y, c.onMap.y, 0.01f);
        // Turning the up vector and comparing where it points avoids comparing angles, where 180
        // and -180 degrees mean the same. A ship's yaw of 90 points the bow along +x, which on the
        // chart is a turn of -90 about z, so the sign must flip between the two.
        glm::vec3 up = icon.transform().localRotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(up.x, c.bow.x, 1e-4f);
        EXPECT_NEAR(up.y, c.bow.y, 1e-4f);
    }
    EXPECT_EQ(follow.totalXWorldDistance, 999.0f);
}

// The waypoint from a camera at the origin looking along +z: a marker over the port while it is
// in view, an edge arrow when it is behind, nothing while the ship lies docked there.
TEST_F(MapTest, TheWaypointPointsAtThePortUntilTheShipIsDockedThere) {
    auto& camera = engine->createObject("camera").addComponent<tw::Camera>();
    camera.setPixelSize({1280, 720});
    tw::GameObject& holder = engine->createObject("Waypoint");
    // The holder is inactive while its components are added and wired and is switched on at the
    // end, so neither of them runs with half its fields set.
    holder.setActive(false);
    auto& indicator = holder.addComponent<TransformIndicator>();
    indicator.OnScreenIndicator = &imagePart("WaypointMarker");
    indicator.RightOffScreenIndicator = &imagePart("WaypointRight");
    indicator.LeftOffScreenIndicator = &imagePart("WaypointLeft");
    auto& readout = holder.addComponent<WaypointReadout>();
    readout.indicator = &indicator;
    auto& label = RectTransform::create(*engine, "Distance").gameObject().addComponent<tw::ui::Text>();
    readout.distanceLabels.emplace_back(&label);
    readout.symbols.emplace_back(indicator.RightOffScreenIndicator->gameObject().getComponent<tw::ui::Image>());
    tw::GameObject& ship = engine->createObject("Ship");
    readout.ship = &ship;
    holder.setActive(true);

    Port& target = port(Destination::Bergen, {0, 0, 1500}, "square");
    // The indicator and the readout are told about the port separately: the first gets the object
    // to aim at and its colour, the second the port itself, whose symbol and distance it writes.
    indicator.SetTarget(&target.gameObject(), target.portColor);
    readout.ShowPort(target);
    using S = TransformIndicator::State;
    // The order is on-screen marker, right arrow, left arrow; the expected vectors below rely on
    // it. Reading all three together also catches an old arrow left on beside the new one.
    auto shown = [&] {
        return std::vector<bool>{indicator.OnScreenIndicator->gameObject().activeSelf(),
                                 indicator.RightOffScreenIndicator->gameObject().activeSelf(),
                                 indicator.LeftOffScreenIndicator->gameObject().activeSelf()};
    };
    engine->step(0.02);
    EXPECT_EQ(indicator.currentState(), S::OnScreen);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(label.text(), "1.5 km");
    EXPECT_NE(readout.symbols[0]->sprite, nullptr);

    // The port is straight behind, with x at 0, so neither side is nearer. The tie has to fall to
    // the right arrow, not to both or none. The ship still stands at the origin, which makes the
    // distance 640 m.
    target.transform().setPosition({0, 0, -640});  // behind
    engine->step(0.02);
    EXPECT_EQ(indicator.currentState(), S::OffScreenRight);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(label.text(), "640 m");

    // The docked ship is a component on the same object that the readout holds as its ship; that
    // match is what hides the waypoint.
    target.dockedShip = &ship.addComponent<Ship>();
    engine->step(0.02);
    EXPECT_EQ(indicator.currentState(), S::None);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // A second frame guards against flicker, where the indicator hides in one frame and shows
    // itself again in the next.
    engine->step(0.02);  // and it stays so while the ship lies there
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    target.dockedShip = nullptr;  // the ship leaves
    engine->step(0.02);
    // The state is read after a second frame, which leaves the indicator one frame to be switched
    // back on and one to work out its side.
    engine->step(0.02);
    EXPECT_EQ(indicator.currentState(), S::OffScreenRight);
}

TEST(WaypointDistance, IsWrittenInMetresUnderAKilometreElseInTenthsOfAKilometre) {
    struct Case {
        float metres;
        const char* text;
    };
    // Below a kilometre the value goes to the nearest ten metres: 884 gives 880 and 4.9 gives 0.
    // The unit is chosen from the distance before rounding, so 999.9 reads 1000 m and not 1.0 km.
    // Above that, 2049 is 2.049 km and gives 2.0, while 2060 gives 2.1.
    for (const Case& c : {Case{0, "0 m"}, Case{4.9f, "0 m"}, Case{884, "880 m"}, Case{994, "990 m"},
                          Case{999.9f, "1000 m"}, Case{1000, "1.0 km"}, Case{2049, "2.0 km"}, Case{2060, "2.1 km"}})
        EXPECT_EQ(WaypointReadout::distanceText(c.metres), c.text) << c.metres;
}

// The real game: the sailing view's map button opens the page, a port's button is tapped by
// name, and every control of the page stays a finger wide, apart and on screen.
class MapInGameTest : public twtest::GameFixture {};

// Two boxes overlap when they do so on both axes. The comparisons are strict, so boxes that just
// share an edge, such as 0 to 10 and 10 to 20, count as apart.
bool overlap(const tw::ui::Rect& a, const tw::ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(MapInGameTest, TheMapIsOpenedChosenFromAndClosedByTapsAndFitsEveryWindowShape) {
    tw::InputSystem input(*engine);
    // Held by pointer so that it can be dropped at a chosen moment at the end. It reads the
    // pointers of the input system that the driver below feeds, so a scripted tap takes the same
    // path as a finger.
    auto ui = std::make_unique<tw::ui::UiSystem>(*engine, &input.pointers());
    tw::ScriptedInputDriver driver(input, interfaceLocator(*engine));
    startGame();
    engine->run(0.5, 1.0 / 30.0);
    tw::GameObject* canvas = engine->find("MapCanvas");
    ASSERT_NE(canvas, nullptr);
    Map* map = canvas->getComponent<Map>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->destinationButtons.size(), GameManager::instance()->cl_allports.size());
    int told = 0;
    // Added before the first tap, so the count covers both choices below: one from the list button
    // and one from the pin.
    map->OnDestinationChange.add(tw::Handler<Port*>::keyed(map, 0, [&](Port*) { ++told; }));

    driver.tap("Map Button");
    // Six frames or so pass after each tap, so the press and release are handled before the result
    // is read.
    engine->run(0.2, 1.0 / 30.0);
    ASSERT_TRUE(map->isOpen());
    driver.tap("Map Drimic");
    engine->run(0.2, 1.0 / 30.0);
    ASSERT_NE(map->destination(), nullptr);
    EXPECT_EQ(map->destination()->portId, Destination::Drimic);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(map->waypointIndicator->targetTransform.get(), &map->destination()->gameObject());
    driver.tap("Pin Bergen");  // the port's pin on the chart chooses it too
    engine->run(0.2, 1.0 / 30.0);
    EXPECT_EQ(map->destination()->portId, Destination::Bergen);
    EXPECT_EQ(told, 2);

    struct Shape {
        glm::vec2 window;
        float chartShare;  // of the window's shorter side the chart fills at least
    };
    // A nearly square window stacks the port buttons in one column beside the chart.
    for (const Shape& shape : {Shape{{1280, 720}, 0.78f}, Shape{{2340, 1080}, 0.78f}, Shape{{1080, 2340}, 0.78f},
                               Shape{{1280, 1000}, 0.72f}}) {
        const glm::vec2 window = shape.window;
        SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
        // The order matters: set the window size, run a frame so that components can respond to
        // the new shape, then lay out again so that the rectangles measured below are final.
        ui->setScreenSize(window);
        engine->step(1.0 / 30.0);
        ui->layoutAll();
        std::vector<RectTransform*> controls;
        for (auto* button : engine->findObjectsOfType<tw::ui::Button>())
            if (button->gameObject().activeInHierarchy() && button->gameObject().transform().isChildOf(canvas->transform()))
                controls.push_back(&RectTransform::of(button->gameObject()));
        // With n ports this is 2n + 1. An exact count catches a control that went missing or is
        // inactive in one window shape, which the overlap checks alone would pass over.
        ASSERT_EQ(controls.size(), map->destinationButtons.size() * 2 + 1);  // buttons, pins and the close button
        // Screen rectangles are in pixels while the touch sizes are in canvas units; dividing by
        // this factor converts one to the other, so the same limits hold for each window.
        const float scale = controls.front()->canvas()->scaleFactor();
        // The chart fills most of the window's shorter side, on screen and off every button but its pins.
        const tw::ui::Rect chart = RectTransform::of(*map->mapVisual).screenRect();
        // For 1280x720 the chart's shorter side must reach 0.78 * 720 = 561.6 pixels, and for
        // 1280x1000 it must reach 0.72 * 1000 = 720.
        EXPECT_GE(std::min(chart.size().x, chart.size().y), shape.chartShare * std::min(window.x, window.y));
        EXPECT_TRUE(chart.min.x >= 0 && chart.min.y >= 0 && chart.max.x <= window.x && chart.max.y <= window.y);
        for (RectTransform* control : controls) {
            // Pins sit on the chart on purpose, so they are left out here. The touch checks
            // further down do include them.
            if (control->gameObject().name().starts_with("Pin ")) continue;
            EXPECT_FALSE(overlap(chart, control->screenRect())) << control->gameObject().name();
        }
        // Port names on the chart keep their size whatever the chart's, and none lies on another
        // or on a button.
        std::vector<RectTransform*> labels;
        for (auto* text : engine->findObjectsOfType<tw::ui::Text>()) {
            const tw::Transform* holder = text->gameObject().transform().parent();
            // A port's name is recognised by its parent's name, so renaming those holders would
            // leave the list empty; the count after the loop would then fail.
            if (!holder || !holder->gameObject().name().starts_with("Label ")) continue;
            EXPECT_GE(RectTransform::of(text->gameObject()).screenRect().size().y / scale, 85.9f);
            labels.push_back(&RectTransform::of(holder->gameObject()));
        }
        ASSERT_EQ(labels.size(), map->destinationButtons.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            const tw::ui::Rect box = labels[i]->screenRect();
            const std::string name = labels[i]->gameObject().name();
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(overlap(box, labels[j]->screenRect())) << name << " overlaps " << labels[j]->gameObject().name();
            for (RectTransform* control : controls)
                if (!control->gameObject().name().starts_with("Pin "))
                    EXPECT_FALSE(overlap(box, control->screenRect())) << name << " overlaps " << control->gameObject().name();
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            const tw::ui::Rect box = controls[i]->screenRect();
            const std::string name = controls[i]->gameObject().name();
            // The limit is 120 canvas units, less a hundredth for rounding in the division.
            EXPECT_GE(box.size().x / scale, 119.99f) << name;
            EXPECT_GE(box.size().y / scale, 119.99f) << name;
            EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= window.x && box.max.y <= window.y) << name;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlap(box, controls[j]->screenRect())) << name << " overlaps " << controls[j]->gameObject().name();
        }
    }
    // The window still has the last shape of the loop, so closing is also tried in the nearly
    // square layout.
    driver.tap("Map Close");
    engine->run(0.2, 1.0 / 30.0);
    EXPECT_FALSE(map->isOpen());
    engine->quit();
    // The interface goes after the engine has quit but while the input system, whose pointers it
    // was given, still exists.
    ui.reset();
}

// From the spawn point some ports lie behind land or rocks: the chart then draws the way the
// waypoint leads, from the ship's marker to the berth, and fades the straight line; a port in
// open water gets the straight line alone.
TEST_F(MapInGameTest, TheChartDrawsTheWayRoundWhatLiesOnTheStraightLine) {
    startGame();
    engine->run(0.5, 1.0 / 30.0);
    Map* map = engine->find("MapCanvas")->getComponent<Map>();
    ASSERT_NE(map, nullptr);
    map->Open();
    ChartCourse* course = map->page->getComponent<ChartCourse>();
    ASSERT_NE(course, nullptr);
    ASSERT_NE(map->waypointCourse.get(), nullptr);
    int round = 0, straight = 0;
    // Goes through the ports in turn on the same page, so a leg left over from the previous port's
    // route would be counted with the next one and fail.
    for (auto& button : map->destinationButtons) {
        Port& port = *button->destination;
        SCOPED_TRACE(destinationName(port.portId));
        map->f_SetDestination(button.get());
        engine->step(1.0 / 30.0);
        const std::vector<glm::vec2>& drawn = course->drawnRoute();
        int legsShown = 0;
        // The course keeps leg objects and switches on as many as it needs, so active ones are
        // counted rather than the list's length. A route of four points needs three legs.
        for (auto& leg : course->routeLegs) legsShown += leg->gameObject().activeSelf() ? 1 : 0;
        const float lineAlpha = course->line->gameObject().getComponent<tw::ui::Image>()->color.a;
        if (drawn.empty()) {
            ++straight;
            EXPECT_EQ(legsShown, 0);
            // The straight line counts as plain above 0.7 alpha and as faded below 0.5. The gap
            // between the limits keeps the two looks clearly different without fixing exact
            // values.
            EXPECT_GT(lineAlpha, 0.7f);
            continue;
        }
        ++round;
        EXPECT_EQ(legsShown, static_cast<int>(drawn.size()) - 1);
        EXPECT_LT(lineAlpha, 0.5f);
        EXPECT_EQ(drawn.front(), course->shipMarker->anchoredPosition());
        const glm::vec2 berth = course->toChart(berthOf(port).berth);
        EXPECT_LT(glm::length(drawn.back() - berth), 0.5f);
        // The first leg ends where the waypoint's arrow aims.
        const glm::vec3 ship = activeShipHull()->transform().position();
        // Works out the course again from the ship's position with the waypoint's own hazards and
        // settings, then compares its aim point with the route's second point. If chart and arrow
        // used different settings they could send the player two ways.
        const auto aim = courseAround(ship, berthOf(port), map->waypointCourse->hazards, map->waypointCourse->settings);
        ASSERT_TRUE(aim.has_value());
        EXPECT_LT(glm::length(drawn[1] - course->toChart(*aim)), 0.5f);
    }
    // Both kinds of port must occur; otherwise one branch of the loop would never have been tested
    // and the test would still pass.
    EXPECT_GT(round, 0);
    EXPECT_GT(straight, 0);
    // The straight distance stays written.
    EXPECT_TRUE(course->distanceLabel->gameObject().activeSelf());
    EXPECT_NE(course->distanceLabel->text().find("in a straight line"), std::string::npos);
}

}  // namespace
