// The port menu played with a finger through the real pointer path (window, routing, buttons):
// every button that shows on any page takes a tap at its middle (no surface of another page
// swallows it), "Set as destination" aims the map and the waypoint at the order's port, and
// Back on the crane page puts a lifted container back where it came from.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Destination.h"
#include "game/camera/GameCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/camera/TransformIndicator.h"
#include "game/map/Map.h"
#include "game/port/GameManager.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/port/menu/PortMenuController.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class PortMenuTapsTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        addPlayerInput();
        startGame();
        play(0.2);
        port = GameManager::instance()->cl_allports[0].get();
        ship = GameManager::instance()->GetActiveShip();
        menu = port->menuController.get();
        crane = port->i_Crane.get();
        port->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
        play(0.2);
    }
    void play(double seconds) { engine->run(seconds, 1.0 / 30.0); }
    void tap(const char* control) {
        driver->tap(control);
        play(0.2);
    }
    PortMenuState page() const {
        for (auto& [id, state] : menu->portMenuStateObjects)
            if (state == menu->activeState) return id;
        return PortMenuState::None;
    }
    /// Lifts the first of the order's containers with the crane, as a tap on it would.
    Container& lift(CargoSet& order) {
        Container& c = *order.cargoItems.at(0);
        crane->Attach(&c, nullptr);
        for (int i = 0; i < 900 && page() != PortMenuState::ItemPlacing; ++i) engine->step(1.0 / 30.0);
        return c;
    }
    /// Drags the carried container over the middle of the hold's floor and sets it down there
    /// (not dropped from the hover height: that may leave it perched on a wall of the hold).
    /// With the camera turning meanwhile the middle may slip away, and the container drops.
    void setDown(bool cameraTurning = false) {
        Voxel* hold = nullptr;
        for (Voxel* v : ship->gameObject().getComponentsInChildren<Voxel>())
            if (v->b_isVoxelPlacementArea) hold = v;
        ASSERT_TRUE(hold);
        const glm::ivec3 middle(0, Voxel::rangeStart(hold->i_voxelSize.y), 0);
        const glm::vec2 at(GameCamera::instance()->GetCamera()->worldToScreenPoint(
            hold->f_CellIndexToWorldCoordinate(middle).position));
        driver->drag(tw::ScriptTarget{"", at - glm::vec2(40.0f)}, tw::ScriptTarget{"", at}, 20);
        play(2.0);
        if (!cameraTurning) ASSERT_TRUE(crane->lastSuccesfullSearchResult) << "the hold's middle takes the container";
        tap("Detach Button");
        play(4.0);
    }
    /// Every button showing on screen, each tapped at its middle, is what the tap reaches.
    void expectEveryButtonTakesItsTap(const char* where) {
        SCOPED_TRACE(where);
        int checked = 0;
        for (auto* button : engine->findObjectsOfType<tw::ui::Button>()) {
            tw::GameObject& object = button->gameObject();
            if (!object.activeInHierarchy() || !button->interactable() || !tw::ui::CanvasGroup::blocksRaycastsAt(object))
                continue;
            auto* rect = object.getComponent<tw::ui::RectTransform>();
            if (!rect || !rect->canvas()) continue;
            const tw::ui::Rect box = rect->screenRect();
            if (box.max.x <= 0 || box.max.y <= 0 || box.min.x >= 1280 || box.min.y >= 720) continue;
            tw::ui::Graphic* hit = ui->events().raycast(box.center());
            ASSERT_NE(hit, nullptr) << object.name();
            EXPECT_TRUE(&hit->gameObject() == &object || hit->gameObject().transform().isChildOf(object.transform()))
                << object.name() << " is covered by " << hit->gameObject().name();
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    Port* port = nullptr;
    Ship* ship = nullptr;
    PortMenuController* menu = nullptr;
    Crane* crane = nullptr;
};

TEST_F(PortMenuTapsTest, EveryButtonOnEveryPageTakesATapAtItsMiddle) {
    expectEveryButtonTakesItsTap("the overview");
    tap("Orders Button");
    ASSERT_EQ(page(), PortMenuState::OrderSelection);
    expectEveryButtonTakesItsTap("the order list");
    tap("Order Button 0");
    ASSERT_EQ(page(), PortMenuState::OrderItemSelection);
    expectEveryButtonTakesItsTap("an order's details");
    lift(*port->list_orders.at(0));
    ASSERT_EQ(page(), PortMenuState::ItemPlacing);
    play(15.0);  // over the ship, its buttons showing
    expectEveryButtonTakesItsTap("placing a container");
    setDown();
    tap("Crane Exit Button");
    tap("Orders Exit Button");
    ASSERT_EQ(page(), PortMenuState::Overview);
    tap("Ship Button");
    ASSERT_EQ(page(), PortMenuState::ItemSelection);
    expectEveryButtonTakesItsTap("the ship's containers");
}

TEST_F(PortMenuTapsTest, SetAsDestinationTappedOnAnOrdersDetailsAimsTheMapAndTheWaypointAtItsPort) {
    Map& map = dynamic_cast<Map&>(*menu->orderItemSelectionState.map);
    tap("Orders Button");
    tap("Order Button 0");
    ASSERT_EQ(page(), PortMenuState::OrderItemSelection);
    Port* destination = port->list_orders.at(0)->f_GetDestination();
    ASSERT_NE(map.destination(), destination);
    auto* label = menu->orderItemSelectionState.setAsDestination->gameObject().getComponentInChildren<tw::ui::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Set as destination");
    tap("Set Destination Button");
    EXPECT_EQ(map.destination(), destination);
    EXPECT_FALSE(menu->orderItemSelectionState.setAsDestination->interactable());
    EXPECT_NE(label->text().find("Course set for " + destinationName(destination->portId)), std::string::npos)
        << label->text();
    ASSERT_TRUE(map.waypointIndicator);
    EXPECT_TRUE(map.waypointIndicator->enabled());
    EXPECT_EQ(map.waypointIndicator->targetTransform.get(), &destination->gameObject());
    EXPECT_EQ(page(), PortMenuState::OrderItemSelection);  // the tap lifted no container
    EXPECT_FALSE(crane->IsCarryingContainer());
}

// Back while a container hangs on the crane: from the pickup area it goes back to its place
// there and the order's details come back; from the hold, back into the hold and the ship's
// containers come back.
TEST_F(PortMenuTapsTest, BackOnTheCranePagePutsALiftedContainerBackWhereItCameFrom) {
    tap("Orders Button");
    tap("Order Button 0");
    CargoSet& order = *port->list_orders.at(0);
    Container& c = *order.cargoItems.at(0);
    const glm::vec3 before = c.transform().position();
    lift(order);
    ASSERT_EQ(page(), PortMenuState::ItemPlacing);
    play(15.0);  // carried over the ship
    ASSERT_GT(glm::distance(c.transform().position(), before), 5.0f);
    crane->f_OnAction(Crane::kRotateRight);  // a turn is undone too
    tap("Crane Exit Button");
    play(30.0);
    EXPECT_FALSE(crane->IsCarryingContainer());
    EXPECT_LT(glm::distance(c.transform().position(), before), 0.5f);
    EXPECT_EQ(c.rotation, glm::vec3(0.0f));
    EXPECT_EQ(page(), PortMenuState::OrderItemSelection);
    EXPECT_EQ(menu->orderItemSelectionState.activeCargoSetIndex, 0);
    EXPECT_TRUE(ship->loadedContainers.empty());

    // Back shows while the crane still carries it over, and a tap then takes it back too.
    lift(order);
    ASSERT_EQ(page(), PortMenuState::ItemPlacing);
    ASSERT_TRUE(crane->IsBusyWithBlockingMove());
    tap("Crane Exit Button");
    play(45.0);
    EXPECT_FALSE(crane->IsCarryingContainer());
    EXPECT_LT(glm::distance(c.transform().position(), before), 0.5f);
    EXPECT_EQ(page(), PortMenuState::OrderItemSelection);
    EXPECT_TRUE(ship->loadedContainers.empty());

    // Load it, then lift it off the ship and take it back.
    lift(order);
    play(15.0);
    setDown();
    ASSERT_EQ(ship->loadedContainers.size(), 1u);
    tap("Crane Exit Button");
    tap("Orders Exit Button");
    tap("Ship Button");
    ASSERT_EQ(page(), PortMenuState::ItemSelection);
    // A loose hold lets a container creep a little while the ship rolls at its berth.
    const glm::vec3 aboard = ship->cl_boatcontroller->transform().inverseTransformPoint(c.transform().position());
    crane->Attach(&c, nullptr);
    for (int i = 0; i < 900 && page() != PortMenuState::ItemPlacing; ++i) engine->step(1.0 / 30.0);
    ASSERT_EQ(page(), PortMenuState::ItemPlacing);
    play(15.0);
    tap("Crane Exit Button");
    for (int i = 0; i < 900 && crane->IsCarryingContainer(); ++i) engine->step(1.0 / 30.0);
    EXPECT_FALSE(crane->IsCarryingContainer());
    const glm::vec3 after = ship->cl_boatcontroller->transform().inverseTransformPoint(c.transform().position());
    EXPECT_LT(glm::distance(after, aboard), 1.0f);
    play(2.0);
    EXPECT_EQ(ship->loadedContainers.size(), 1u);
    EXPECT_EQ(page(), PortMenuState::ItemSelection);
}

// The crane camera turns while the pad is held and stops where it is once it is let go, on the
// page where it was held and when the page changes under the finger.
TEST_F(PortMenuTapsTest, TheCraneCameraStopsWhenTheTurnPadIsLetGo) {
    tap("Orders Button");
    tap("Order Button 0");
    lift(*port->list_orders.at(0));
    play(15.0);
    ASSERT_EQ(page(), PortMenuState::ItemPlacing);
    SmoothFollow& follow = *GameCamera::instance()->smoothFollow;
    const float before = follow.permanentRotationOffset.y;
    driver->deflect("Crane Camera Button", {1.0f, 0.0f});
    play(1.0);
    driver->release("Crane Camera Button");
    play(0.2);
    const float turned = follow.permanentRotationOffset.y;
    EXPECT_GT(std::abs(turned - before), 5.0f);
    play(3.0);
    EXPECT_FLOAT_EQ(follow.permanentRotationOffset.y, turned);

    // Held while the container is set down: the next page starts still.
    driver->deflect("Crane Camera Button", {1.0f, 0.0f});
    play(0.3);
    setDown(true);
    driver->release("Crane Camera Button");
    play(2.0);
    const float after = follow.permanentRotationOffset.y;
    play(3.0);
    EXPECT_FLOAT_EQ(follow.permanentRotationOffset.y, after);
}

// Held either way for a long while, the turn pad swings the crane camera round but stops it
// before it comes over the land: it never ends further inland than where it started.
TEST_F(PortMenuTapsTest, TheCraneCameraTurnsNoFurtherOverTheLandThanItStarts) {
    tap("Orders Button");
    tap("Order Button 0");
    lift(*port->list_orders.at(0));
    play(15.0);
    ASSERT_EQ(page(), PortMenuState::ItemPlacing);
    tw::Transform& camera = GameCamera::instance()->GetCamera()->transform();
    // The port's quay faces the sea along its -z: inland is its +z.
    auto inland = [&] { return glm::dot(camera.position() - port->transform().position(), port->transform().forward()); };
    const float start = inland();
    SmoothFollow& follow = *GameCamera::instance()->smoothFollow;
    for (float way : {1.0f, -1.0f}) {
        SCOPED_TRACE(way);
        const float before = follow.permanentRotationOffset.y;
        driver->deflect("Crane Camera Button", {way, 0.0f});
        play(8.0);
        driver->release("Crane Camera Button");
        play(3.0);  // the camera glides to where the turn ended
        EXPECT_LT(inland(), start + 7.0f);  // the few metres of the slack
        EXPECT_NE(follow.permanentRotationOffset.y, before);
    }
}

}  // namespace
