#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/GameCamera.h"
#include "game/port/GameManager.h"
#include "game/hold/CargoSettler.h"
#include "game/hold/Crane.h"
#include "game/content/HoldGrid.h"
#include "game/content/PortCrane.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/BoatEngine.h"
#include "game/ship/Ship.h"
#include "game/water/ClampRigidbodyPosition.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

/// Pulls a hull ahead at 0.5 m/s² up to 6 m/s and swings it slowly round.
class Tug : public tw::Component {
public:
    tw::Rigidbody* body = nullptr;
    void fixedUpdate() override {
        if (!body) return;
        if (glm::length(body->velocity()) < 6.0f) body->addForce(transform().forward() * 0.5f, tw::ForceMode::Acceleration);
        if (std::abs(body->angularVelocity().y) < 0.05f) body->addTorque({0.0f, 0.02f, 0.0f}, tw::ForceMode::Acceleration);
    }
};

/// Counts the containers that leave a cargo volume.
class LeaveCounter : public tw::Component {
public:
    void left(Container*) { ++count; }
    int count = 0;
};

// The game scene: the crane of a port and the hold of the ship that lies there.
class HoldFlowTest : public twtest::GameFixture {
protected:
    void begin() {
        startGame();
        ship = GameManager::instance()->GetActiveShip();
        ASSERT_TRUE(ship);
        controller = ship->cl_boatcontroller.get();
        hull = &controller->gameObject();
        for (auto& child : hull->transform().children())
            if (auto* v = child->gameObject().getComponent<Voxel>()) hold = v;
        ASSERT_TRUE(hold);
    }
    /// Sails with the throttle and rudder held; `each` runs once a second of game time.
    template <class F> void sail(float throttle, float rudder, int seconds, F each) {
        for (int s = 0; s < seconds; ++s) {
            controller->forwardThrottle = throttle;
            controller->sidewaysThrottle = rudder;
            engine->run(1.0, 0.04);
            each();
        }
    }
    glm::vec3 onHull(const Container& c) const { return hull->transform().inverseTransformPoint(c.transform().position()); }
    /// Lays the ship along the quay of the first port and looks down on it from the crane.
    Crane* dockAtFirstPort() {
        Port* port = GameManager::instance()->cl_allports.front().get();
        Crane* crane = port->getComponentInChildren<Crane>();
        if (!crane || !port->cl_dockingArea) return nullptr;
        tw::Transform& berth = engine->createObject("Berth").transform();
        berth.setPositionAndRotation(port->cl_dockingArea->transform().position(),
                                     port->cl_dockingArea->transform().rotation() * tw::eulerToQuat({0, 90, 0}));
        controller->TeleportTo(berth);
        for (int i = 0; i < 10 && !ship->IsDocked(); ++i) engine->run(1.0, 0.04);
        if (!ship->IsDocked()) return nullptr;
        GameCamera::instance()->DoFocusOnCameraStandpointInstant(craneView(*crane));
        engine->step(0.02);
        return crane;
    }
    PointerEvent pointerAt(glm::vec3 world) const {
        PointerEvent e;
        e.position = glm::vec2(GameCamera::instance()->GetCamera()->worldToScreenPoint(world));
        return e;
    }

    Ship* ship = nullptr;
    BoatController* controller = nullptr;
    tw::GameObject* hull = nullptr;
    Voxel* hold = nullptr;
};

TEST_F(HoldFlowTest, AContainerPickedInPortRidesInTheHoldOfTheShip) {
    begin();
    Port* port = GameManager::instance()->cl_allports.front().get();
    Crane* crane = port->getComponentInChildren<Crane>();
    ASSERT_TRUE(crane && port->cl_dockingArea);
    // Along the quay in the docking area.
    tw::Transform& berth = engine->createObject("Berth").transform();
    berth.setPositionAndRotation(port->cl_dockingArea->transform().position(),
                                 port->cl_dockingArea->transform().rotation() * tw::eulerToQuat({0, 90, 0}));
    controller->TeleportTo(berth);
    for (int i = 0; i < 10 && !ship->IsDocked(); ++i) engine->run(1.0, 0.04);
    ASSERT_TRUE(ship->IsDocked());
    GameCamera::instance()->DoFocusOnCameraStandpointInstant(craneView(*crane));
    engine->step(0.02);
    tw::Camera* camera = GameCamera::instance()->GetCamera();
    auto pointer = [&](glm::vec3 world) {
        PointerEvent e;
        e.position = glm::vec2(camera->worldToScreenPoint(world));
        return e;
    };

    ASSERT_FALSE(port->list_orders.empty());
    Container* container = port->list_orders.front()->cargoItems.front().get();
    crane->f_OnPointer(Crane::kPointerName, pointer(container->handle->transform().position()), {});
    engine->run(6.0, 0.04);
    ASSERT_EQ(crane->GetAttachedContainer(), container);
    const glm::ivec3 cell(0, Voxel::rangeStart(hold->i_voxelSize.y), 0);
    crane->f_OnDrag(Crane::kPointerName, pointer(hold->f_CellIndexToWorldCoordinate(cell).position), {});
    engine->run(4.0, 0.04);
    ASSERT_TRUE(crane->lastSuccesfullSearchResult);
    EXPECT_EQ(log.count(tw::LogLevel::Error), 0u);  // e.g. a second marker pool in the scene
    crane->f_OnAction(Crane::kDetach);
    engine->run(6.0, 0.04);
    ASSERT_FALSE(crane->IsCarryingContainer());
    glm::ivec3 stowed;
    EXPECT_TRUE(hold->f_WorldCoordinateToCellIndex(container->transform().position(), stowed));
    EXPECT_NE(std::find(ship->loadedContainers.begin(), ship->loadedContainers.end(), container),
              ship->loadedContainers.end());

    port->menuController->OnExitPortMenu.raise();
    const glm::vec3 start = hull->transform().position(), place = onHull(*container);
    // Towed out of the harbour and round, as a ship gathers way.
    auto& tug = hull->addComponent<Tug>();
    tug.body = controller->rigidBody.get();
    sail(0.0f, 0.0f, 20, [] {});
    EXPECT_GT(glm::distance(hull->transform().position(), start), 30.0f);
    EXPECT_LT(glm::distance(onHull(*container), place), 0.3f);
}

TEST_F(HoldFlowTest, AFullHoldOfTheLargestShipStaysPutAtTopSpeedAndFullRudder) {
    storeSave(R"({"equippedBoatId":"panamax","syncedBoatStats":[{"boatId":"panamax","boughtUpgrades":[{"type":0,"level":1}]}]})");
    begin();
    ASSERT_EQ(ship->boatId, "panamax");
    const std::vector<Container*> cargo = stowFullHold(*engine, *hold, nullptr);
    ASSERT_GT(cargo.size(), 50u);
    controller->engine->SetNewTopspeed(ship->model.topSpeedKmh.back());
    engine->run(2.0, 0.04);
    // Gathering way, the containers may close the play between them: 5 cm a neighbour.
    auto placesOnHull = [&] {
        std::vector<glm::vec3> out;
        for (Container* c : cargo) out.push_back(onHull(*c));
        return out;
    };
    const std::vector<glm::vec3> stowed = placesOnHull();
    const glm::vec3 start = hull->transform().position();
    // The stacks come to rest and ride with the hull for stretches; nothing ever leaves the
    // cargo volume on the way in or out of those stretches.
    auto& leaves = hull->addComponent<LeaveCounter>();
    ship->containerTrigger->OnContainerLeave.add(&leaves, &LeaveCounter::left);
    CargoSettler* settler = hull->getComponent<CargoSettler>();
    ASSERT_TRUE(settler);
    int secondsSettled = 0;
    sail(1.0f, 1.0f, 15, [] {});
    std::vector<glm::vec3> place = placesOnHull(), last = place;
    float settled = 0.0f;
    for (size_t i = 0; i < cargo.size(); ++i) settled = std::max(settled, glm::distance(place[i], stowed[i]));
    EXPECT_LT(settled, 0.35f) << "m, more than the play of a row";
    // At top speed and full rudder for the rest of the minute: no container leaves the play of
    // its rows and columns (5 cm a neighbour, 0.4 m at most), and none jumps.
    float creep = 0.0f, jump = 0.0f;
    sail(1.0f, 1.0f, 45, [&] {
        for (size_t i = 0; i < cargo.size(); ++i) {
            const glm::vec3 now = onHull(*cargo[i]);
            creep = std::max(creep, glm::distance(now, stowed[i]));
            jump = std::max(jump, glm::distance(now, last[i]));
            last[i] = now;
        }
        secondsSettled += settler->isSettled();
    });
    EXPECT_GT(glm::distance(hull->transform().position(), start), 200.0f) << "the ship sailed";
    EXPECT_LT(creep, 0.4f) << "m a container crept in the hold";
    EXPECT_LT(jump, 0.06f) << "m a container moved in the hold within a second";
    EXPECT_GT(secondsSettled, 15) << "of 45 samples, the hold rode with the hull";
    EXPECT_EQ(leaves.count, 0);
    ASSERT_EQ(ship->loadedContainers.size(), cargo.size());
}

TEST_F(HoldFlowTest, AContainerLiftedFromASettledHoldAndPutBackStandsWhereItStood) {
    begin();
    Crane* crane = dockAtFirstPort();
    ASSERT_TRUE(crane);
    const std::vector<Container*> cargo = stowFullHold(*engine, *hold, nullptr);
    ASSERT_GT(cargo.size(), 3u);
    CargoSettler* settler = hull->getComponent<CargoSettler>();
    for (int i = 0; i < 10 && !settler->isSettled(); ++i) engine->run(1.0, 0.04);
    ASSERT_TRUE(settler->isSettled());
    std::vector<glm::vec3> stowed;
    for (Container* c : cargo) stowed.push_back(onHull(*c));
    // The highest container, the one the crane's ray meets first from above.
    Container* lifted = *std::max_element(cargo.begin(), cargo.end(), [](Container* a, Container* b) {
        return a->transform().position().y < b->transform().position().y;
    });
    crane->f_OnPointer(Crane::kPointerName, pointerAt(lifted->handle->transform().position()), {});
    engine->run(8.0, 0.04);
    ASSERT_EQ(crane->GetAttachedContainer(), lifted);
    ASSERT_TRUE(crane->PutBack());
    engine->run(8.0, 0.04);
    ASSERT_FALSE(crane->IsCarryingContainer());
    for (int i = 0; i < 10 && !settler->isSettled(); ++i) engine->run(1.0, 0.04);
    EXPECT_TRUE(settler->isSettled());
    float worst = 0.0f;
    for (size_t i = 0; i < cargo.size(); ++i) worst = std::max(worst, glm::distance(onHull(*cargo[i]), stowed[i]));
    EXPECT_LT(worst, 0.15f) << "m a container stands from where it was stowed";
    EXPECT_LT(glm::distance(onHull(*lifted), stowed[size_t(std::find(cargo.begin(), cargo.end(), lifted) - cargo.begin())]), 0.1f);
}

}  // namespace
