// The ports' name plates stay readable: inside the screen, off each other and off the
// interface's controls, each with its port's symbol beside the colour.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/ScreenMarkerLayout.h"
#include "game/core/GameManager.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;
using tw::ui::Rect;

namespace {

// The comparisons are strict, so rectangles that merely share an edge count as apart: a plate
// ending at x = 200 does not overlap one starting at x = 200, and plates may be packed flush.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Allows 0.01 of rounding on each side, which overlap() does not.
bool inside(const Rect& r, const Rect& area) {
    return r.min.x >= area.min.x - 0.01f && r.min.y >= area.min.y - 0.01f && r.max.x <= area.max.x + 0.01f &&
           r.max.y <= area.max.y + 0.01f;
}

TEST(ScreenMarkerLayout, PlatesSlideOffEachOtherAndTheControlsAndStayOnScreen) {
    const Rect safe{{20, 10}, {1260, 710}};
    const Rect button{{1000, 100}, {1250, 190}};
    struct Case {
        const char* what;
        std::vector<Rect> plates;
    };
    // The first case gives three identical rectangles that also stick out of the safe area, so
    // position alone cannot tell them apart. In the third, the plates end at y = 720 and 730 while
    // the safe area ends at 710, so both have to go up and still come apart.
    for (const Case& c : {Case{"three in one corner", {{{0, 0}, {200, 40}}, {{0, 0}, {200, 40}}, {{0, 0}, {200, 40}}}},
                          Case{"over the button", {{{1040, 120}, {1240, 160}}, {{1050, 130}, {1250, 170}}}},
                          Case{"at the bottom, no room below", {{{600, 680}, {800, 720}}, {{620, 690}, {820, 730}}}},
                          Case{"apart already", {{{100, 300}, {300, 340}}, {{500, 300}, {700, 340}}}}}) {
        SCOPED_TRACE(c.what);
        // arrange() changes the rectangles in place; the copy keeps the starting ones for the
        // comparisons below.
        std::vector<Rect> plates = c.plates;
        ScreenMarkerLayout::arrange(plates, {button}, safe);
        for (size_t i = 0; i < plates.size(); ++i) {
            EXPECT_TRUE(inside(plates[i], safe)) << i;
            EXPECT_FALSE(overlap(plates[i], button)) << i;
            // Plates may be moved but not shrunk to fit. Comparing by index also requires that
            // arrange() keeps their order.
            EXPECT_EQ(plates[i].size(), c.plates[i].size());
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(plates[i], plates[j])) << i << " and " << j;
        }
        // A layout that already meets the rules must come back unchanged, or plates would shift
        // without need. The std::string makes this compare text, not pointers.
        if (std::string(c.what) == "apart already") EXPECT_EQ(plates, c.plates);
    }
}

class PortMarkersTest : public twtest::GameFixture {};

TEST_F(PortMarkersTest, InTheGameNoPlateCoversAnotherOrAControlAndEachShowsItsSymbol) {
    tw::ui::UiSystem ui(*engine, nullptr);
    ui.setScreenSize({1280, 720});
    startGame();
    GameManager& manager = *GameManager::instance();
    // A failed ASSERT in here leaves only the lambda, so the docked situation is still checked
    // after a failure while sailing.
    auto check = [&](const char* situation, std::initializer_list<const char*> controls) {
        SCOPED_TRACE(situation);
        // Sixty frames let the scene settle; the layout pass after them brings the rectangles up
        // to date before they are read.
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
        // Hidden markers were skipped above. Without this minimum, a scene showing no plates would
        // pass, as the loops below would have nothing to compare.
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
            for (const Rect& control : keepClear) EXPECT_FALSE(overlap(plates[i], control)) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(plates[i], plates[j])) << i << " and " << j;
        }
    };
    check("sailing", {"MoneyDisplay", "SwitchViewButton", "SpeedPanel"});
    Port& port = *manager.cl_allports[0];
    // Raises the docking event by hand with the active ship's controller, so the harbour controls
    // appear without sailing into the area.
    port.cl_dockingArea->OnDock.raise(manager.GetActiveShip()->cl_boatcontroller.get());
    check("docked", {"MoneyDisplay", "Overview Exit Button", "Orders Button", "Ship Button", "Shop Button"});
}

}  // namespace
