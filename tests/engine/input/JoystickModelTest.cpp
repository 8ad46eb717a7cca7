/*
 * Drives an on-screen joystick model with finger positions and checks its deflection, the place of
 * its base and the offset of its handle. No engine is needed: a test sets the resting place and
 * radius, then sends pointer down, move and up and reads the results directly. Deflection is the
 * finger's offset from the base centre divided by the radius, which the settings then limit,
 * filter or snap.
 */
#include <gtest/gtest.h>

#include "engine/input/JoystickModel.h"

using namespace tw;

namespace {

using Placement = JoystickModel::Placement;
using Axes = JoystickModel::AxisOptions;

void expectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// A base of radius 100 resting at (500, 200); a finger goes down at `down` and moves to `move`.
TEST(JoystickModelTest, DeflectionFromTheFinger) {
    struct Case {
        const char* name;
        JoystickModel::Settings settings;
        glm::vec2 down, move;
        glm::vec2 value, base;
    };
    // Left at its defaults, so its rows also pin those down: a base that stays put and both axes
    // in use.
    JoystickModel::Settings fixed;
    JoystickModel::Settings horizontal;
    horizontal.axisOptions = Axes::HorizontalOnly;
    JoystickModel::Settings vertical;
    vertical.axisOptions = Axes::VerticalOnly;
    JoystickModel::Settings dead;
    dead.deadZone = 0.2f;
    JoystickModel::Settings floating;
    floating.placement = Placement::Floating;
    JoystickModel::Settings dynamic;
    dynamic.placement = Placement::Dynamic;
    JoystickModel::Settings snapping;
    snapping.snapX = snapping.snapY = true;
    // The offset (300, 400) is 500 long and shrinks to (0.6, 0.8). Inside the dead zone, (15, 10)
    // is about 18 long, or 0.18, below 0.2. The dynamic base ends at x = 300, exactly one radius
    // behind the finger at 400. Snapped (60, 10) lies nearest to the x axis and gives (1, 0),
    // while the diagonal gives (1, 1), which is longer than 1.
    const Case cases[] = {
        {"half way right", fixed, {500, 200}, {550, 200}, {0.5f, 0}, {500, 200}},
        {"beyond the rim stays at length 1", fixed, {500, 200}, {500 + 300, 200 + 400}, {0.6f, 0.8f}, {500, 200}},
        {"pressed off centre deflects at once", fixed, {500, 150}, {500, 150}, {0, -0.5f}, {500, 200}},
        {"horizontal only drops y", horizontal, {500, 200}, {530, 260}, {0.3f, 0}, {500, 200}},
        {"vertical only drops x", vertical, {500, 200}, {530, 260}, {0, 0.6f}, {500, 200}},
        {"inside the dead zone reads rest", dead, {500, 200}, {515, 10 + 200}, {0, 0}, {500, 200}},
        {"past the dead zone reads as it is", dead, {500, 200}, {530, 200}, {0.3f, 0}, {500, 200}},
        {"floating base moves under the finger", floating, {100, 100}, {100, 50}, {0, -0.5f}, {100, 100}},
        {"floating base does not follow", floating, {100, 100}, {400, 100}, {1, 0}, {100, 100}},
        {"dynamic base follows beyond the rim", dynamic, {100, 100}, {400, 100}, {1, 0}, {300, 100}},
        {"snapping points one of 8 ways", snapping, {500, 200}, {560, 210}, {1, 0}, {500, 200}},
        {"snapping on the diagonal takes both", snapping, {500, 200}, {540, 240}, {1, 1}, {500, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoystickModel stick(c.settings);
        // The base needs its place and radius before a finger arrives, as the deflection is
        // measured against them.
        stick.setRest({500, 200}, 100);
        stick.pointerDown(c.down);
        stick.pointerMove(c.move);
        expectNear(stick.value(), c.value);
        expectNear(stick.baseCentre(), c.base);
    }
}

TEST(JoystickModelTest, LiftingOrResettingReadsRestAndBringsTheBaseHome) {
    JoystickModel::Settings settings;
    settings.placement = Placement::Floating;
    settings.handleRange = 0.5f;
    JoystickModel stick(settings);
    stick.setRest({0, 0}, 80);
    // A floating base stays hidden until a finger places it.
    EXPECT_FALSE(stick.baseVisible());
    stick.pointerDown({300, 300});
    stick.pointerMove({340, 300});
    EXPECT_TRUE(stick.baseVisible());
    // The finger is 40 from the centre of a radius of 80, a deflection of 0.5. Times 80 and the
    // handle range of 0.5 that gives 20.
    expectNear(stick.handleOffset(), {20, 0});  // half a radius of travel at full range
    stick.pointerUp();
    expectNear(stick.value(), {0, 0});
    expectNear(stick.baseCentre(), {0, 0});
    expectNear(stick.handleOffset(), {0, 0});
    EXPECT_FALSE(stick.baseVisible());
    stick.pointerMove({400, 0});  // no finger: nothing moves
    expectNear(stick.value(), {0, 0});

    stick.pointerDown({10, 0});
    // Ends the hold without a pointerUp, as if the finger had lifted.
    stick.reset();
    EXPECT_FALSE(stick.held());
    expectNear(stick.value(), {0, 0});
}

}  // namespace
