#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace tw;

namespace {

struct Listener {
    int hits = 0;
    void onHit(int n) { hits += n; }
    void other(int) { hits += 1000; }
};

TEST(EventTest, FreshHandlerOfSameObjectAndMethodRemovesTheAddedOne) {
    Event<int> e;
    Listener a, b;
    e.add(&a, &Listener::onHit);
    e.add(&b, &Listener::onHit);
    e.add(&a, &Listener::other);
    EXPECT_TRUE(Handler<int>::bind(&a, &Listener::onHit) == Handler<int>::bind(&a, &Listener::onHit));
    EXPECT_FALSE(Handler<int>::bind(&a, &Listener::onHit) == Handler<int>::bind(&b, &Listener::onHit));
    EXPECT_FALSE(Handler<int>::bind(&a, &Listener::onHit) == Handler<int>::bind(&a, &Listener::other));
    e.remove(&a, &Listener::onHit);
    e.raise(1);
    EXPECT_EQ(a.hits, 1000);
    EXPECT_EQ(b.hits, 1);
}

TEST(EventTest, RaisingWithNobodyListeningDoesNothing) {
    Event<int> e;
    EXPECT_TRUE(e.empty());
    e.raise(3);
    Listener a;
    e.remove(&a, &Listener::onHit);  // absent: harmless
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> e;
    int first = 0, added = 0, victim = 0;
    Handler<> victimHandler = Handler<>::keyed(&victim, 0, [&] { ++victim; });
    Handler<> addedHandler = Handler<>::keyed(&added, 0, [&] { ++added; });
    e.add(Handler<>::keyed(&first, 0, [&] {
        ++first;
        e.remove(victimHandler);
        if (first == 1) e.add(addedHandler);
    }));
    e.add(victimHandler);
    e.raise();
    EXPECT_EQ(victim, 1);  // removed during the raise, still called in it
    EXPECT_EQ(added, 0);   // added during the raise, called from the next one
    e.raise();
    EXPECT_EQ(victim, 1);
    EXPECT_EQ(added, 1);
}

TEST(EventTest, SceneListenersRunBeforeRuntimeListeners) {
    SceneEvent e;
    std::string order;
    e.addListener(Handler<>::keyed(&order, 1, [&] { order += "runtime "; }));
    e.addSceneListener(Handler<>::keyed(&order, 2, [&] { order += "scene "; }));
    e.invoke();
    EXPECT_EQ(order, "scene runtime ");
}

}  // namespace
