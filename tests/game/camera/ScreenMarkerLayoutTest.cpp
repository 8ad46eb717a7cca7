// The ports' name plates stay readable: inside the screen, off each other and off the
// interface's controls, each with its port's symbol beside the colour.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/ScreenMarkerLayout.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "game/port/GameManager.h"
#include "game/content/HoldGrid.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoCountdowns.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"
#include "support/TestEngine.h"

using namespace tide;
using tw::ui::Rect;

namespace {

// Strict comparisons let plates touch edge to edge, so the layout may pack them with no gap
// between.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Allows a hundredth of a pixel on each side, since a plate pushed exactly to the border may end a
// rounding error beyond it.
bool inside(const Rect& r, const Rect& area) {
    return r.min.x >= area.min.x - 0.01f && r.min.y >= area.min.y - 0.01f && r.max.x <= area.max.x + 0.01f &&
           r.max.y <= area.max.y + 0.01f;
}

// Calls the placing step on plain rectangles, with no engine, canvas or camera. It moves them in
// place, so the originals are kept for comparing.
TEST(ScreenMarkerLayout, PlatesSlideOffEachOtherAndTheControlsAndStayOnScreen) {
    // Pixels here run downwards: the larger y is nearer the bottom of the screen.
    const Rect safe{{20, 10}, {1260, 710}};
    const Rect button{{1000, 100}, {1250, 190}};
    struct Case {
        const char* what;
        std::vector<Rect> plates;
    };
    // The corner plates start at 0,0 while the area begins at 20,10, so they must move inwards as
    // well as apart. The bottom pair ends at 720 and 730 against a limit of 710, so sliding down
    // is no way out. The last pair is already free and has to stay where it is.
    for (const Case& c : {Case{"three in one corner", {{{0, 0}, {200, 40}}, {{0, 0}, {200, 40}}, {{0, 0}, {200, 40}}}},
                          Case{"over the button", {{{1040, 120}, {1240, 160}}, {{1050, 130}, {1250, 170}}}},
                          Case{"at the bottom, no room below", {{{600, 680}, {800, 720}}, {{620, 690}, {820, 730}}}},
                          Case{"apart already", {{{100, 300}, {300, 340}}, {{500, 300}, {700, 340}}}}}) {
        SCOPED_TRACE(c.what);
        std::vector<Rect> plates = c.plates;
        ScreenMarkerLayout::arrange(plates, {button}, safe);
        for (size_t i = 0; i < plates.size(); ++i) {
            EXPECT_TRUE(inside(plates[i], safe)) << i;
            EXPECT_FALSE(overlap(plates[i], button)) << i;
            // Plates may be moved but not shrunk: making them smaller would be an easy way to pass
            // the overlap checks and would make the names unreadable.
            EXPECT_EQ(plates[i].size(), c.plates[i].size());
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(plates[i], plates[j])) << i << " and " << j;
        }
        // Exact equality, with no tolerance: a plate with nothing in its way must not shift at
        // all, or the markers would drift from their ports for no reason.
        if (std::string(c.what) == "apart already") EXPECT_EQ(plates, c.plates);
    }
}

TEST(ScreenMarkerLayout, MarkersKeepOffTheSailingControlsAndEachOtherOnEveryWindowShape) {
    // What the sailing screen shows that no marker may cover.
    const std::vector<std::string> keepClear{"BoatJoystick", "Map Button", "SwitchViewButton", "SpeedPanel",
                                             "BoostPanel", "ResetBoatButton"};
    // Loaded once and built again for each window, because every window gets its own engine and
    // canvas.
    tw::ui::ScreenLayout sailing = tw::ui::loadScreenLayout("ui/Sailing");
    for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
        auto engine = twtest::makeTestEngine();
        // Declared after the engine it refers to, so it is destroyed first. It gets no pointers,
        // as nothing is tapped here.
        tw::ui::UiSystem ui(*engine, nullptr);
        ui.setScreenSize(window);
        auto& canvas = engine->createObject("Canvas").addComponent<tw::ui::Canvas>();
        canvas.narrowMatchWidthOrHeight = 0.0f;
        tw::ui::BuiltScreen screen = tw::ui::buildScreen(*engine, sailing, &canvas.rectTransform());
        // Elements that are normally hidden are switched on too, so the markers are tested against
        // the most crowded form of the screen.
        for (auto& e : screen.elements) e.rect->gameObject().setActive(true);  // the rescue offer too
        screen.root->gameObject().setActive(true);
        engine->step(1.0 / 60.0);
        ui.layoutAll();
        std::vector<Rect> controls;
        for (const std::string& name : keepClear) {
            tw::ui::RectTransform* control = screen.find("JoystickCanvas/" + name);
            // Some controls sit under the joystick canvas and others do not, so the longer path is
            // tried first and the bare name after it.
            if (!control) control = screen.find(name);
            ASSERT_NE(control, nullptr) << name;
            controls.push_back(control->screenRect());
        }
        const float scale = canvas.scaleFactor();
        const Rect safe = ScreenMarkerLayout::safeArea(window);
        // In the order they are placed: three countdowns, the waypoint with its distance, seven plates.
        std::vector<glm::vec2> sizes(3, glm::vec2(90, 70));
        sizes.emplace_back(220, 164);
        sizes.insert(sizes.end(), 7, glm::vec2(460, 64));
        // Sizes are in canvas units and the centre in pixels, so the size is scaled first. At a
        // scale of 0.5, a 460 by 64 plate reaches 115 pixels to either side of its centre and 16
        // above and below.
        auto at = [&](glm::vec2 centre, size_t i) {
            const glm::vec2 half = sizes[i] * scale * 0.5f;
            return Rect{centre - half, centre + half};
        };
        struct Scenario {
            const char* what;
            // Takes the marker's index, so one scenario can put all on a single spot and another
            // can spread them out.
            std::function<glm::vec2(size_t)> centre;
        };
        const glm::vec2 middle = window * 0.5f;
        // Along the horizon, indices 0 to 10 divided by 10 cover the width from edge to edge. Over
        // the controls, eleven markers share six spots, so five spots get two. Markers centred on
        // a screen edge start half outside and must be pulled in.
        for (const Scenario& scenario : {
                 Scenario{"all on one spot", [&](size_t) { return middle; }},
                 Scenario{"piled on the left edge, behind", [&](size_t) { return glm::vec2(0, window.y * 0.4f); }},
                 Scenario{"piled on the right edge", [&](size_t i) { return glm::vec2(window.x, window.y * (0.3f + 0.02f * float(i))); }},
                 Scenario{"each over a control", [&](size_t i) { return controls[i % controls.size()].center(); }},
                 Scenario{"along the horizon", [&](size_t i) { return glm::vec2(window.x * float(i) / 10.0f, window.y * 0.2f); }},
                 Scenario{"off the bottom corners", [&](size_t i) { return i % 2 ? window : glm::vec2(0, window.y); }}}) {
            SCOPED_TRACE(scenario.what);
            std::vector<Rect> markers;
            for (size_t i = 0; i < sizes.size(); ++i) markers.push_back(at(scenario.centre(i), i));
            std::vector<bool> shown;
            // The last argument is optional and reports, marker by marker, whether a place was
            // found.
            ScreenMarkerLayout::arrange(markers, controls, safe, &shown);
            for (size_t i = 0; i < markers.size(); ++i) {
                // A marker may be dropped when there is no room, and a dropped one could pass the
                // overlap checks. Requiring all eleven to be shown proves that the layout really
                // finds space in these windows.
                EXPECT_TRUE(shown[i]) << i << " found no room";
                EXPECT_TRUE(inside(markers[i], safe)) << i;
                for (size_t c = 0; c < controls.size(); ++c)
                    EXPECT_FALSE(overlap(markers[i], controls[c])) << i << " covers " << keepClear[c];
                for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(markers[i], markers[j])) << i << " and " << j;
            }
        }
    }
}

// A 1280×720 camera at the origin looking along +z, the markers' canvas and one port with a
// 400×64 plate that has a name.
struct PlateScene {
    // Members are initialised in the order written, and the later ones are created through the
    // engine, so it has to come first. Destruction runs the other way, which drops the interface
    // before the engine it refers to.
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
    std::unique_ptr<tw::ui::UiSystem> ui = std::make_unique<tw::ui::UiSystem>(*engine, nullptr);
    tw::Camera& camera = engine->createObject("Camera").addComponent<tw::Camera>();
    tw::GameObject& canvasObject = engine->createObject("Markers");
    // The comma expression adds the Canvas to the object before the layout component, within the
    // one initialiser that a reference member allows.
    ScreenMarkerLayout& layout = (canvasObject.addComponent<tw::ui::Canvas>(), canvasObject.addComponent<ScreenMarkerLayout>());
    tw::GameObject& port = engine->createObject("Port");
    tw::ui::RectTransform& plate = tw::ui::RectTransform::create(*engine, "Plate", &tw::ui::RectTransform::of(canvasObject));
    tw::ui::RectTransform& name = tw::ui::RectTransform::create(*engine, "Name", &plate);

    PlateScene() {
        ui->setScreenSize({1280, 720});
        camera.gameObject().setTag("MainCamera");
        camera.setPixelSize({1280, 720});
        // Both anchors lie on the same corner, so the size set next is the plate's real size and
        // does not stretch with the canvas.
        plate.setAnchors({0, 1}, {0, 1});
        plate.setSizeDelta({400, 64});
        plate.gameObject().addComponent<tw::ui::Image>();
    }
};

// Out of view a plate waits at the side of the screen its port lies on, its arrow turned towards
// the port (up the screen is ahead, down is behind), and behind the camera it narrows to its symbol.
TEST(ScreenMarkerLayout, OutOfViewAPlateWaitsAtItsSideWithItsArrowTurnedTowardsThePort) {
    // The four cases are one port moved round a fixed camera: ahead on either side but out of
    // view, then behind on either side.
    PlateScene scene;
    // The names bind to the struct's members by position, not by name. Adding a member or changing
    // their order in PlateScene means changing this line and the same one in the next test.
    auto& [engine, uiSystem, camera, canvasObject, layout, port, plate, name] = scene;
    tw::ui::UiSystem& ui = *uiSystem;
    auto& arrow = tw::ui::RectTransform::create(*engine, "Arrow", &plate);
    arrow.setSizeDelta({56, 56});
    arrow.gameObject().addComponent<tw::ui::Image>();
    auto& follow = plate.gameObject().addComponent<OffOnScreenIndicator>();
    follow.currentTarget = &port;
    ScreenMarkerLayout::Style style;
    style.arrow = &arrow;
    // The object that gets switched off when the plate narrows. Its active state is how the checks
    // below tell a narrow plate from a full one.
    style.hiddenBehind = &name.gameObject();
    layout.add(follow, style);
    struct Case {
        glm::vec3 at;  // the camera looks along +z, +x to its right
        bool right, down, narrow;
    };
    // The first port lies 400 m left and 100 m ahead, about 76 degrees off the view axis: out of
    // view, yet still in front, so the plate keeps its name. The third is behind, so the plate
    // narrows and its arrow points down.
    for (const Case& c : {Case{{-400, 0, 100}, false, false, false}, Case{{400, 0, 100}, true, false, false},
                          Case{{-100, 0, -100}, false, true, true}, Case{{100, 0, -300}, true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.z));
        port.transform().setPosition(c.at);
        engine->step(1.0 / 60.0);
        ui.layoutAll();
        const Rect box = plate.screenRect();
        // 640 is the middle of the 1280 pixel window, so this checks the half of the screen and
        // not an exact place.
        EXPECT_EQ(box.center().x > 640.0f, c.right);
        ASSERT_TRUE(arrow.gameObject().activeInHierarchy());
        const glm::mat4 toPixels = arrow.localToPixels();  // y up
        // The fourth component is 0, so the matrix turns and scales the vector but does not shift
        // it. What is left is the direction in which the arrow's local +x axis points on screen.
        const glm::vec2 tip = glm::vec2(toPixels * glm::vec4(1, 0, 0, 0));
        EXPECT_EQ(tip.x > 0.0f, c.right) << "the arrow points away from the port's side";
        // This direction has y upwards, unlike the screen rectangles, so a negative value means
        // down, for a port behind the camera.
        EXPECT_EQ(tip.y < 0.0f, c.down) << "the arrow does not say whether the port is ahead or behind";
        EXPECT_EQ(!name.gameObject().activeSelf(), c.narrow);
        // A narrow plate is as wide as it is high. A full one keeps 400 to 64, or 6.25 times its
        // height, so a plate 32 pixels high must be 200 wide. Measuring against the height keeps
        // the check free of the canvas scale.
        EXPECT_NEAR(box.size().x, c.narrow ? box.size().y : 400.0f * box.size().y / 64.0f, 1.0f);
    }
}

// In view a far port shows only its symbol, so the ports on the horizon do not wall off the
// picture, unless the ship carries cargo for it; near ports keep their names. While another
// camera draws (a fly-over) no marker shows.
TEST(ScreenMarkerLayout, AFarPlateInViewNarrowsUnlessCargoAboardIsForItsPort) {
    PlateScene scene;
    auto& [engine, uiSystem, camera, canvasObject, layout, port, plate, name] = scene;
    tw::ui::UiSystem& ui = *uiSystem;
    auto& badge = tw::ui::RectTransform::create(*engine, "Badge", &plate).gameObject().addComponent<tw::ui::Image>();
    auto& follow = plate.gameObject().addComponent<OffOnScreenIndicator>();
    follow.currentTarget = &port;
    ScreenMarkerLayout::Style style;
    style.hiddenBehind = &name.gameObject();
    // At 800 m the port is inside this range and the name stays. At 1600 m it is outside, and the
    // plate narrows unless the badge below is showing.
    style.fullWithin = 1000.0f;
    style.fullWhileShown = &badge;
    layout.add(follow, style);
    struct Case {
        float ahead;  // m, straight in front of the camera
        bool cargoFor, narrow;
    };
    for (const Case& c : {Case{800, false, false}, Case{1600, false, true}, Case{1600, true, false}}) {
        SCOPED_TRACE(std::to_string(c.ahead) + (c.cargoFor ? " with cargo for it" : ""));
        port.transform().setPosition({0, 0, c.ahead});
        // The badge's enabled state is what tells the layout that there is cargo for the port, so
        // no cargo has to be made for this test.
        badge.setEnabled(c.cargoFor);
        engine->step(1.0 / 60.0);
        ui.layoutAll();
        const Rect box = plate.screenRect();
        EXPECT_EQ(!name.gameObject().activeSelf(), c.narrow);
        EXPECT_NEAR(box.size().x, c.narrow ? box.size().y : 400.0f * box.size().y / 64.0f, 1.0f);
        // A scale above zero means the plate is shown. Hiding is done by scaling to zero, not by
        // switching the object off, so checking the active state would miss it.
        EXPECT_GT(plate.gameObject().transform().localScale().x, 0.0f);
    }
    // Switching off the camera component stands in for another camera taking over. The port stays
    // straight ahead, so its position cannot be the reason for the plate's vanishing.
    camera.setEnabled(false);
    engine->step(1.0 / 60.0);
    EXPECT_EQ(plate.gameObject().transform().localScale().x, 0.0f) << "a marker placed for a camera that is not drawing";
}

class PortMarkersTest : public twtest::GameFixture {};

// Runs the layout with the real game's ports, ship and controls, first under way and then docked.
TEST_F(PortMarkersTest, AtSeaNoPlateCoversAnotherOrAControlAndEachShowsItsSymbolAndDockedNoneShows) {
    tw::ui::UiSystem ui(*engine, nullptr);
    ui.setScreenSize({1280, 720});
    startGame();
    GameManager& manager = *GameManager::instance();
    // An ASSERT in this lambda leaves the lambda, not the test, so after a failed check the
    // docking part below still runs. The lambda must return nothing for ASSERT to compile.
    auto check = [&](const char* situation, std::initializer_list<const char*> controls) {
        SCOPED_TRACE(situation);
        // Two seconds of play pass first, so the markers are judged once settled and not in their
        // first frame.
        engine->run(2.0, 1.0 / 30.0);
        ui.layoutAll();
        std::vector<Rect> plates;
        for (auto& port : manager.cl_allports) {
            tw::GameObject& marker = *port->cl_destinationIndicator;
            if (!marker.activeInHierarchy()) continue;
            plates.push_back(tw::ui::RectTransform::of(marker).screenRect());
            tw::Transform* symbol = marker.transform().find("Symbol");
            ASSERT_NE(symbol, nullptr) << marker.name();
            EXPECT_NE(symbol->gameObject().getComponent<tw::ui::Image>()->sprite, nullptr);
        }
        // Without a minimum, a game that showed no plates would pass the pair checks below with
        // nothing to compare.
        ASSERT_GE(plates.size(), 6u);
        std::vector<Rect> keepClear;
        for (const char* name : controls) {
            tw::GameObject* control = engine->find(name);
            ASSERT_NE(control, nullptr) << name << " is not on screen";
            keepClear.push_back(tw::ui::RectTransform::of(*control).screenRect());
        }
        const Rect screen{{0, 0}, {1280, 720}};
        for (size_t i = 0; i < plates.size(); ++i) {
            EXPECT_TRUE(inside(plates[i], screen)) << i;
            // Compares each plate with the named controls as they stand in the live game, not with
            // positions written into the test.
            for (const Rect& control : keepClear) EXPECT_FALSE(overlap(plates[i], control)) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(plates[i], plates[j])) << i << " and " << j;
        }
    };
    check("sailing", {"MoneyDisplay", "SwitchViewButton", "SpeedPanel"});
    Port& port = *manager.cl_allports[0];
    // Raises the docking event with the active ship's boat controller, which sets off what follows
    // a docking without steering the ship to the port.
    port.cl_dockingArea->OnDock.raise(manager.GetActiveShip()->cl_boatcontroller.get());
    engine->run(2.0, 1.0 / 30.0);
    // Docked, the port menu has the screen: no plate crowds its pages.
    for (auto& p : manager.cl_allports) EXPECT_FALSE(p->cl_destinationIndicator->activeInHierarchy());
}

// A page over the whole screen (the map, the summary, the shop, the menu) hides every marker:
// no plate shows dimmed through it, and they come back when it closes.
TEST_F(PortMarkersTest, UnderAFullPageNoMarkerShowsAndTheyComeBackAfter) {
    tw::ui::UiSystem ui(*engine, nullptr);
    ui.setScreenSize({1280, 720});
    startGame();
    // Each call runs half a second before counting, so a change made just before it has time to
    // reach the markers. A plate counts when it is active and its scale is above zero, since
    // either can hide it.
    auto platesShown = [&] {
        engine->run(0.5, 1.0 / 30.0);
        int n = 0;
        for (auto& port : GameManager::instance()->cl_allports) {
            tw::GameObject& marker = *port->cl_destinationIndicator;
            if (marker.activeInHierarchy() && marker.transform().localScale().x > 0.0f) ++n;
        }
        return n;
    };
    // Markers must be showing to begin with, or finding none under the page would prove nothing.
    ASSERT_GT(platesShown(), 0);
    for (const char* page : {"MapPage", "OrderSummary"}) {
        SCOPED_TRACE(page);
        tw::GameObject* object = engine->find(page);
        // When the lookup by name finds nothing, the engine's whole object list is searched
        // instead, so a page that is closed can still be opened here.
        if (!object)
            for (auto& o : engine->objects())
                if (o && o->name() == page) object = o.get();
        ASSERT_NE(object, nullptr);
        std::vector<tw::GameObject*> opened;  // the page and the canvases above it that were closed
        std::vector<tw::ui::CanvasGroup*> faded;
        // Walks from the page up to its topmost parent, because one inactive or transparent
        // ancestor is enough to keep the page from being seen. What was changed is noted, so that
        // closing undoes just that.
        for (tw::Transform* t = &object->transform(); t; t = t->parent()) {
            if (!t->gameObject().activeSelf()) {
                t->gameObject().setActive(true);
                opened.push_back(&t->gameObject());
            }
            if (auto* group = t->gameObject().getComponent<tw::ui::CanvasGroup>(); group && group->alpha < 0.5f) {
                group->alpha = 1.0f;
                faded.push_back(group);
            }
        }
        engine->step(1.0 / 30.0);
        // Confirms that the layout itself takes the page as shown. If it did not, a count of zero
        // below would have some other cause.
        ASSERT_TRUE(ScreenMarkerLayout::isShown(*object));
        EXPECT_EQ(platesShown(), 0);
        for (tw::GameObject* o : opened) o->setActive(false);
        for (tw::ui::CanvasGroup* group : faded) group->alpha = 0.0f;
        EXPECT_GT(platesShown(), 0);
    }
}

// At sea each stack in the hold shows its countdown over the picture, big enough to read while
// steering, in place of the crate's own number in the world, and no plate covers it.
TEST_F(PortMarkersTest, AtSeaTheCountdownsShowOverThePictureReadableAndUncovered) {
    tw::ui::UiSystem ui(*engine, nullptr);
    ui.setScreenSize({1280, 720});
    startGame();
    Ship* ship = GameManager::instance()->GetActiveShip();
    ASSERT_TRUE(ship && ship->cl_boatcontroller);
    Voxel* hold = nullptr;
    // The hold is looked for among the direct children of the boat controller; if more than one
    // had a Voxel, the last would be used.
    for (auto* child : ship->cl_boatcontroller->transform().children())
        if (auto* v = child->gameObject().getComponent<Voxel>()) hold = v;
    ASSERT_NE(hold, nullptr);
    const std::vector<Container*> cargo = stowFullHold(*engine, *hold, nullptr);
    ASSERT_FALSE(cargo.empty());
    engine->run(1.0, 1.0 / 30.0);
    ui.layoutAll();
    auto* countdowns = engine->findObjectOfType<CargoCountdowns>();
    ASSERT_NE(countdowns, nullptr);
    std::vector<Rect> labels;
    for (Container* c : cargo) {
        // The crate's own text object stays active for the crates that need a label, even while
        // its drawing is turned off. That makes its active state the sign of which crates to
        // check.
        if (!c->txt_timeLeft->gameObject().activeInHierarchy()) continue;  // under another crate
        tw::ui::Text* label = countdowns->labelOf(*c);
        ASSERT_NE(label, nullptr) << c->gameObject().name();
        // The number in the world is hidden through its renderer and not its object, so the two
        // states can be read apart.
        EXPECT_FALSE(c->txt_timeLeft->getComponent<tw::MeshRenderer>()->enabled()) << "two numbers for one stack";
        EXPECT_EQ(label->text(), std::to_string(c->i_timeleft));
        // Plate heights are in pixels, so they are divided by this factor and held to the same 36
        // canvas units as the font size, which is in canvas units already.
        const float scale = label->rectTransform().canvas()->scaleFactor();
        EXPECT_GE(label->style.fontSize, 36.0f);
        const tw::ui::RectTransform& plate = *label->rectTransform().parentRect();
        if (plate.gameObject().transform().localScale().x == 0.0f) continue;  // no room for it: hidden, not piled
        EXPECT_GE(plate.screenRect().size().y / scale, 36.0f);
        labels.push_back(plate.screenRect());
    }
    // Labels without room were skipped above, so at least one has to be left for the overlap
    // checks to mean anything.
    ASSERT_FALSE(labels.empty());
    for (auto& port : GameManager::instance()->cl_allports) {
        tw::GameObject& marker = *port->cl_destinationIndicator;
        // Skips plates that are hidden in either way, by being inactive or by a scale of zero,
        // since a hidden plate cannot cover a label.
        if (!marker.activeInHierarchy() || marker.transform().localScale().x == 0.0f) continue;
        for (const Rect& label : labels) EXPECT_FALSE(overlap(tw::ui::RectTransform::of(marker).screenRect(), label));
    }
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(labels[i], labels[j]));
    // Docked, the crates' own numbers are back.
    ship->SetIsDocked(true);
    engine->run(0.2, 1.0 / 30.0);
    // Goes over the whole cargo, including crates lying under others, which the loop above
    // skipped: once docked, no renderer may stay off.
    for (Container* c : cargo) EXPECT_TRUE(c->txt_timeLeft->getComponent<tw::MeshRenderer>()->enabled());
}

}  // namespace
