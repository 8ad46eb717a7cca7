/*
 * Plays the loss and recovery of cargo at sea in the running game scene. Each test calls begin()
 * first, which moves the ship to open water, stows its hold and checks that the ship counts the
 * cargo as loaded. Undocking makes the recoverer remember what is aboard, so a loss opens its menu
 * only after the ship has been docked and has sailed off. A paid video then turns that memory into
 * a restoration, which the tests follow step by step. Places are compared in the hull's own
 * coordinates, because the ship moves and turns between the measurements.
 */
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/services/RewardedVideoService.h"
#include "game/port/GameManager.h"
#include "game/core/AdManager.h"
#include "game/hold/CargoSettler.h"
#include "game/content/HoldGrid.h"
#include "game/hold/OverboardContainerRecoverer.h"
#include "game/hold/Voxel.h"
#include "game/port/Container.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// The game scene's active ship with its hold stowed, lying in open water.
class OverboardRecoveryTest : public twtest::GameFixture {
protected:
    // Has to return void, because the ASSERT_ macros leave it with a plain return.
    void begin() {
        startGame();
        ship = GameManager::instance()->GetActiveShip();
        ASSERT_TRUE(ship && ship->cl_boatcontroller);
        controller = ship->cl_boatcontroller.get();
        recoverer = ship->getComponent<OverboardContainerRecoverer>();
        ASSERT_TRUE(recoverer && recoverer->recoverMenu);
        settler = controller->getComponent<CargoSettler>();
        Voxel* hold = nullptr;
        for (auto* child : controller->transform().children())
            if (auto* v = child->gameObject().getComponent<Voxel>()) hold = v;
        ASSERT_TRUE(hold && settler);
        // Moved before stowing, so the containers are placed in a hull that is already where the
        // test wants it.
        moveShip({-560, 0, 120}, 30.0f);
        cargo = stowFullHold(*engine, *hold, nullptr);
        // Gives the ship time to register the stowed containers before loadedContainers is
        // compared with them.
        run(0.5);
        // The first test throws out cargo[0] to cargo[3], so fewer than four containers would
        // index past the end.
        ASSERT_GE(cargo.size(), 4u);
        ASSERT_EQ(ship->loadedContainers.size(), cargo.size());
    }
    void moveShip(glm::vec3 point, float yawDegrees) {
        tw::Transform& place = engine->createObject("Place").transform();
        place.setPositionAndRotation(point, tw::eulerToQuat({0, yawDegrees, 0}));
        controller->TeleportTo(place);
    }
    void run(double seconds) { engine->run(seconds, 0.02); }
    /// Leaves port: the ship docks and sails off again.
    void leavePort() {
        ship->SetIsDocked(true);
        run(0.1);
        ship->SetIsDocked(false);
        run(0.1);
    }
    /// Throws a container into the sea beside the ship (a knock shakes a settled hold loose first).
    void throwOverboard(Container& c) {
        settler->wake();
        const tw::Transform& hull = controller->transform();
        // The offset follows the hull's right side, so it lands 40 m abeam and 2 m above the
        // hull's origin on any heading.
        c.body->setPosition(hull.position() + hull.right() * 40.0f + glm::vec3(0, 2, 0));
        c.body->setVelocity(glm::vec3(0.0f));
        // Five steps, in which the loss is noticed and the menu can react before the caller looks
        // at it.
        run(0.1);
    }
    glm::vec3 onShip(const Container& c) const { return controller->transform().inverseTransformPoint(c.transform().position()); }
    bool menuOpen() const { return recoverer->recoverMenu->activeSelf(); }
    bool aboard(const Container& c) const {
        return std::find_if(ship->loadedContainers.begin(), ship->loadedContainers.end(),
                            [&](const tw::Ref<Container>& r) { return r.get() == &c; }) != ship->loadedContainers.end();
    }

    Ship* ship = nullptr;
    BoatController* controller = nullptr;
    OverboardContainerRecoverer* recoverer = nullptr;
    CargoSettler* settler = nullptr;
    // Order matters: places[i] in the recovery test belongs to cargo[i].
    std::vector<Container*> cargo;
};

TEST_F(OverboardRecoveryTest, ALossAtSeaAfterLeavingPortOffersTheRecoveryForTenSeconds) {
    begin();
    throwOverboard(*cargo[0]);
    EXPECT_FALSE(menuOpen()) << "before the ship ever left port";
    ship->SetIsDocked(true);
    throwOverboard(*cargo[1]);
    EXPECT_FALSE(menuOpen()) << "in port";
    ship->SetIsDocked(false);
    run(0.1);
    ASSERT_TRUE(recoverer->HasSnapShot());
    // cargo[0] went before docking and cargo[1] while docked, so neither was in the hold when the
    // ship undocked.
    EXPECT_EQ(recoverer->snapshot().size(), cargo.size() - 2) << "only what was aboard on leaving";

    throwOverboard(*cargo[2]);
    EXPECT_TRUE(menuOpen());
    run(6.0);
    throwOverboard(*cargo[3]);  // counts the ten seconds again
    // Now 9.1 s after the second loss but over 15 s after the first, so the menu is open only if
    // the count restarted; the next 1.2 s take it to 10.3 s.
    run(9.0);
    EXPECT_TRUE(menuOpen());
    run(1.2);
    EXPECT_FALSE(menuOpen());
}

TEST_F(OverboardRecoveryTest, DockingDropsTheMemoryAndClosesTheOffer) {
    begin();
    leavePort();
    throwOverboard(*cargo[0]);
    ASSERT_TRUE(menuOpen());
    ship->SetIsDocked(true);
    // No step runs after docking, so both effects must happen within SetIsDocked itself.
    EXPECT_FALSE(recoverer->HasSnapShot());
    EXPECT_FALSE(menuOpen());
}

// Paid by a video, every container remembered on leaving, lost or still aboard, is carried
// back to its place on the moving ship and let go there; the memory is used up.
TEST_F(OverboardRecoveryTest, APaidVideoBringsEveryContainerBackToItsPlaceOnce) {
    begin();
    // Waits up to 3 s for the stacks to rest, since drift between the remembered places and those
    // measured below would count against the 1 mm tolerance.
    for (int i = 0; i < 150 && !settler->isSettled(); ++i) run(0.02);
    leavePort();
    std::vector<glm::vec3> places;
    for (Container* c : cargo) places.push_back(onShip(*c));
    throwOverboard(*cargo[0]);
    throwOverboard(*cargo[1]);
    ASSERT_TRUE(menuOpen());

    auto& service = tw::RewardedVideoService::get();
    service.failNextVideo();
    GameManager::instance()->RecoverContainersAfterWatchAd();
    run(service.settings.videoSeconds + 0.5);
    EXPECT_FALSE(recoverer->isRestoring()) << "a failed video restores nothing";
    EXPECT_FALSE(aboard(*cargo[0]));

    // The ship sails on meanwhile; asked again (twice), the next video pays once.
    moveShip({-700, 0, 300}, 120.0f);
    // With way on the hull, a container held at a fixed world point would fall behind its place.
    controller->rigidBody->setVelocity(controller->transform().forward() * 3.0f);
    GameManager::instance()->RecoverContainersAfterWatchAd();
    GameManager::instance()->RecoverContainersAfterWatchAd();
    // Allows up to 40 s and stops at the step in which restoring begins, so the checks below see
    // its start.
    for (int i = 0; i < 2000 && !recoverer->isRestoring(); ++i) run(0.02);
    ASSERT_TRUE(recoverer->isRestoring());
    EXPECT_FALSE(recoverer->HasSnapShot());
    EXPECT_FALSE(menuOpen());
    run(2.0);
    for (size_t i = 0; i < cargo.size(); ++i) {
        EXPECT_TRUE(cargo[i]->isGlowing());
        EXPECT_TRUE(cargo[i]->body->isKinematic());
        EXPECT_LT(glm::distance(onShip(*cargo[i]), places[i]), 1e-3f) << "rides at its place, container " << i;
    }
    // Stops at the step in which restoring ends, so position and velocity are read before the
    // released containers can drift far.
    for (int i = 0; i < 200 && recoverer->isRestoring(); ++i) run(0.02);
    ASSERT_FALSE(recoverer->isRestoring());
    const glm::vec3 shipVelocity = controller->rigidBody->velocity();
    for (size_t i = 0; i < cargo.size(); ++i) {
        EXPECT_FALSE(cargo[i]->isGlowing());
        EXPECT_FALSE(cargo[i]->body->isKinematic());
        EXPECT_LT(glm::distance(onShip(*cargo[i]), places[i]), 0.1f) << "let go at its place, container " << i;
        EXPECT_LT(glm::distance(cargo[i]->body->velocity(), shipVelocity), 1.0f) << "moving with the ship, container " << i;
    }
    run(0.2);
    for (size_t i = 0; i < cargo.size(); ++i) EXPECT_TRUE(aboard(*cargo[i])) << "container " << i;
    // No reward handler may stay registered after the two requests, or a later video could pay
    // again.
    EXPECT_TRUE(AdManager::instance()->onShouldReward.empty());

    // Used up: a further loss on this voyage offers nothing, and the hold settles again.
    throwOverboard(*cargo[2]);
    EXPECT_FALSE(menuOpen());
    // throwOverboard woke the settler, so the remaining containers get up to 4 s to come to rest
    // anew.
    for (int i = 0; i < 200 && !settler->isSettled(); ++i) run(0.02);
    EXPECT_TRUE(settler->isSettled());
}

}  // namespace
