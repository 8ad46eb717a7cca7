/*
 * Sails a small hull with four containers in its hold and checks when a CargoSettler turns them
 * into kinematic bodies that ride with the hull, and what sets them loose again. SailingHold
 * builds the scene and shares its `aboard` list with the settler by pointer, so a test changes the
 * cargo by editing that list. HullDriver moves the hull in each physics step. A test first waits
 * in settles(), then disturbs the hold or lets it sail on, and compares places in the hull's own
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HoldTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "game/hold/CargoSettler.h"

using namespace tide;

namespace {

/// Drives a kinematic hull towards a set velocity at 2 m/s², every physics step.
class HullDriver : public tw::Component {
public:
    tw::Rigidbody* body = nullptr;
    glm::vec3 target{0.0f, 0.0f, 5.0f};
    glm::vec3 velocity{0.0f};
    void fixedUpdate() override {
        const float dt = static_cast<float>(tw::Time::fixedDeltaTime);
        const glm::vec3 change = target - velocity;
        const float most = 2.0f * dt;
        // At a 0.02 s step the velocity changes by at most 0.04 m/s, so 5 m/s takes 2.5 s. Adding
        // the remainder when it is smaller lands on the target, and keeps normalize() away from a
        // zero vector once the target is reached.
        velocity += glm::length(change) > most ? glm::normalize(change) * most : change;
        body->movePosition(body->position() + velocity * dt);
    }
};

// A kinematic hull with a walled 3×2×4 hold and four containers standing in it.
struct SailingHold {
    SailingHold() {
        tw::GameObject& hullObject = engine.createObject("Hull");
        // The box is 1 m high and centred at -0.5, so its top lies at y = 0, where the grid's
        // underside goes.
        hullObject.addComponent<tw::BoxCollider>(glm::vec3(10.0f, 1.0f, 14.0f)).setCenter({0, -0.5f, 0});
        hull = &hullObject.addComponent<tw::Rigidbody>();
        hull->setMass(50000.0f);
        hull->setKinematic(true);
        driver = &hullObject.addComponent<HullDriver>();
        driver->body = hull;
        HoldGridShape shape;
        shape.size = {3, 2, 4};
        shape.walls = true;
        shape.cellSize = holdtest::kCell;
        grid = &buildHoldGrid(engine, hullObject.transform(), {0, 0, 0}, shape, "Hold");
        for (glm::ivec3 cell : {glm::ivec3(-1, 0, -2), glm::ivec3(0, 0, -2), glm::ivec3(1, 0, 0), glm::ivec3(0, 1, -2)})
            add(cell);
        settler = &hullObject.addComponent<CargoSettler>();
        settler->hull = hull;
        settler->cargo = &aboard;
    }
    Container& add(glm::ivec3 cell) {
        engine.step(0.0);
        Container& c = holdtest::container(engine, {1, 1, 1}, grid->f_CellIndexToWorldCoordinate(cell).position);
        aboard.emplace_back(&c);
        return c;
    }
    void run(float seconds) { engine.run(seconds, 0.02); }
    glm::vec3 onHull(const Container& c) const { return hull->transform().inverseTransformPoint(c.transform().position()); }
    /// Waits for the hold to settle, at most `seconds`.
    bool settles(float seconds = 3.0f) {
        for (float t = 0; t < seconds && !settler->isSettled(); t += 0.02f) run(0.02f);
        return settler->isSettled();
    }

    // Members are built in this order: the physics system needs the engine, and the constructor
    // body needs both.
    tw::Engine engine{std::make_unique<tw::ManualClock>()};
    tw::PhysicsSystem physics{engine};
    tw::Rigidbody* hull = nullptr;
    HullDriver* driver = nullptr;
    Voxel* grid = nullptr;
    CargoSettler* settler = nullptr;
    std::vector<tw::Ref<Container>> aboard;
};

class CargoSettlerTest : public ::testing::Test, public SailingHold {};

TEST_F(CargoSettlerTest, AStillHoldRidesWithTheHullAsOnePieceAndWeighsOnIt) {
    ASSERT_TRUE(settles());
    std::vector<glm::vec3> places;
    float cargoMass = 0.0f;
    for (auto& c : aboard) {
        places.push_back(onHull(*c));
        cargoMass += c->body->mass();
        EXPECT_TRUE(c->body->isKinematic());
        EXPECT_EQ(c->body->ignoredBody(), hull);
    }
    EXPECT_FLOAT_EQ(hull->mass(), 50000.0f + cargoMass);
    run(2.0f);
    ASSERT_TRUE(settler->isSettled());
    // Speeding up takes 2.5 s and about 6.3 m, so 9 m needs some three seconds under way,
    // including the time spent in settles().
    EXPECT_GT(hull->transform().position().z, 9.0f) << "the hull sailed on";
    for (size_t i = 0; i < aboard.size(); ++i) EXPECT_LT(glm::distance(onHull(*aboard[i]), places[i]), 1e-3f);
    // Still seen by what looks for containers: the crane's cell checks.
    EXPECT_FALSE(grid->f_IsCellEmpty({-1, 0, -2}));
}

TEST_F(CargoSettlerTest, AnythingThatCouldMoveAContainerShakesTheHoldLoose) {
    struct Case {
        std::string what;
        std::function<void(SailingHold&)> happen;
        bool oneHeld;
    };
    // Stopping the hull zeroes the driver's target too, or it would speed up again at once. The
    // last case waits out the longest time a hold may stay settled.
    const std::vector<Case> cases = {
        {"the crane takes one", [](SailingHold& t) { t.aboard.back()->f_Pickup(); }, true},
        {"one comes aboard", [](SailingHold& t) { t.add({1, 1, 1}); }, false},
        {"one leaves", [](SailingHold& t) { t.aboard.erase(t.aboard.begin() + 2); }, false},
        {"the hull is stopped dead", [](SailingHold& t) { t.driver->target = t.driver->velocity = glm::vec3(0.0f); }, false},
        {"seconds pass", [](SailingHold& t) { t.run(t.settler->settling.maxSettledSeconds); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SailingHold t;
        ASSERT_TRUE(t.settles());
        c.happen(t);
        t.run(0.1f);
        EXPECT_FALSE(t.settler->isSettled());
        EXPECT_TRUE(t.hull->carriedMasses().empty());
        for (auto& ref : t.aboard) {
            Container& container = *ref;
            EXPECT_EQ(container.body->ignoredBody(), nullptr);
            // A container on the crane stays kinematic because the crane holds it, while the rest
            // must be dynamic again.
            const bool held = c.oneHeld && &container == t.aboard.back().get();
            EXPECT_EQ(container.body->isKinematic(), held) << container.gameObject().name();
        }
    }
}

TEST_F(CargoSettlerTest, ShakenLooseTheContainersMoveOnWithTheHullAndSettleAgain) {
    ASSERT_TRUE(settles());
    run(2.0f);  // up to speed
    settler->wake();
    run(0.02f);
    for (auto& c : aboard) EXPECT_NEAR(c->body->velocity().z, 5.0f, 0.5f) << "the hull's speed, not a standstill";
    EXPECT_TRUE(settles());
}

}  // namespace
