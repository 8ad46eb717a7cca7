#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldText.h"
#include "game/map/Map.h"
#include "game/port/GameManager.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/HarbourSleep.h"
#include "game/port/Port.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class HarbourSleepFlowTest : public twtest::GameFixture {
protected:
    static std::vector<Container*> containersOf(Port& port) {
        std::vector<Container*> out;
        for (auto& order : port.list_orders)
            for (auto& c : order->cargoItems) out.push_back(c.get());
        return out;
    }
    float distanceToShip(Port& port) {
        Ship& ship = *GameManager::instance()->GetActiveShip();
        return glm::distance(ship.cl_boatcontroller->transform().position(), port.transform().position());
    }
};

// Countdowns started together, one in the harbour the ship lies by and one in a harbour far off,
// read alike after an hour: while the far one sleeps, and once the map wakes it and it ticks on.
TEST_F(HarbourSleepFlowTest, AFarHarbourSleepsAndItsCountdownsReadAsTheTickedOnes) {
    startGame();
    for (int i = 0; i < 30; ++i) engine->step(0.1);  // orders out and settled
    Port* near = nullptr;
    Port* far = nullptr;
    for (auto& port : GameManager::instance()->cl_allports) {
        const float d = distanceToShip(*port);
        auto* sleep = port->getComponent<HarbourSleep>();
        ASSERT_TRUE(sleep);
        if (d < sleep->wakeDistance) near = port.get();
        if (d > sleep->wakeDistance * HarbourSleep::kSleepFactor && !far) far = port.get();
    }
    ASSERT_TRUE(near && far);
    EXPECT_FALSE(near->getComponent<HarbourSleep>()->isAsleep());
    ASSERT_TRUE(far->getComponent<HarbourSleep>()->isAsleep());
    const std::vector<Container*> ticking = containersOf(*near), sleeping = containersOf(*far);
    for (Container* c : sleeping) {
        EXPECT_TRUE(c->isAsleep());
        EXPECT_TRUE(c->body->isSleeping());
    }
    // Near, with no ship docked there, what lies still rests too; a countdown wakes its container.
    for (Container* c : ticking) {
        EXPECT_TRUE(c->isAsleep());
        EXPECT_TRUE(c->body->isSleeping());
    }
    // Seconds left at the start: still running after the hour, running out, run out and stopped.
    const int starts[] = {4000, 3610, 3000};
    ASSERT_GE(ticking.size(), std::size(starts));
    ASSERT_GE(sleeping.size(), std::size(starts));
    for (size_t i = 0; i < std::size(starts); ++i)
        for (Container* c : {ticking[i], sleeping[i]}) {
            c->SetDeliveryTimeTxt(starts[i]);
            c->StartBonusTimer();
        }
    engine->step(0.5);  // half a second off the whole seconds
    for (size_t i = 0; i < ticking.size(); ++i) EXPECT_EQ(ticking[i]->isAsleep(), i >= std::size(starts));
    for (int i = 0; i < 3 * 3600; ++i) engine->step(1.0 / 3.0);
    auto expectSame = [&](const char* when) {
        for (size_t i = 0; i < std::size(starts); ++i) {
            SCOPED_TRACE(std::string(when) + ", from " + std::to_string(starts[i]) + " s");
            const Container& a = *ticking[i];
            const Container& b = *sleeping[i];
            EXPECT_EQ(b.f_GetTimeLeft(), a.f_GetTimeLeft());
            EXPECT_EQ(b.bonusTimerRunning(), a.bonusTimerRunning());
        }
    };
    ASSERT_EQ(ticking[0]->f_GetTimeLeft(), 400);
    ASSERT_EQ(ticking[2]->f_GetTimeLeft(), 0);
    EXPECT_TRUE(sleeping[0]->isAsleep());
    expectSame("asleep");

    Map* map = engine->findObjectOfType<Map>();
    ASSERT_TRUE(map);
    map->Open();
    engine->step(0.1);
    EXPECT_FALSE(far->getComponent<HarbourSleep>()->isAsleep());
    for (Container* c : sleeping) {
        EXPECT_FALSE(c->isAsleep());
        EXPECT_FALSE(c->body->isSleeping());
    }
    expectSame("woken");
    for (size_t i = 0; i < std::size(starts); ++i) {
        EXPECT_EQ(sleeping[i]->txt_timeLeft->text(), ticking[i]->txt_timeLeft->text());
        EXPECT_EQ(sleeping[i]->isGlowing(), ticking[i]->isGlowing());
    }
    EXPECT_TRUE(sleeping[1]->isGlowing());  // 10 s left: running out
    for (int i = 0; i < 12; ++i) engine->step(0.25);
    expectSame("ticking on");
    EXPECT_EQ(ticking[1]->f_GetTimeLeft(), 7);
    map->Close();
    engine->step(0.1);
    EXPECT_TRUE(far->getComponent<HarbourSleep>()->isAsleep());
    EXPECT_TRUE(sleeping[0]->isAsleep());
    // A ship docked by the near harbour: its crane may lift what any container lies on.
    near->OnDock(GameManager::instance()->GetActiveShip()->cl_boatcontroller.get());
    engine->step(0.1);
    for (Container* c : ticking) EXPECT_FALSE(c->isAsleep());
}

}  // namespace
