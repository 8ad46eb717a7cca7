#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "support/TestEngine.h"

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

struct ListeningComponent : Component {
    int hits = 0;
    void onHit(int n) { hits += n; }
};

// Listeners that forget to remove themselves are skipped once their object is destroyed; the
// rest of the list is still called, and a target that is no engine object is always called.
TEST(EventTest, HandlersOfDestroyedTargetsAreSkipped) {
    auto engine = twtest::makeTestEngine();
    auto& bound = engine->createObject("bound").addComponent<ListeningComponent>();
    auto& keyedOwner = engine->createObject("keyed").addComponent<ListeningComponent>();
    Listener plain;
    int keyedHits = 0;
    Event<int> e;
    e.add(&bound, &ListeningComponent::onHit);
    e.add(Handler<int>::keyed(&keyedOwner, 1, [&](int n) { keyedHits += n; }));
    e.add(&plain, &Listener::onHit);
    e.raise(1);
    engine->destroy(bound.gameObject());
    engine->destroy(keyedOwner);
    engine->step(0.0);
    e.raise(2);  // would write into freed memory if called
    EXPECT_EQ(keyedHits, 1);
    EXPECT_EQ(plain.hits, 3);
}

}  // namespace
