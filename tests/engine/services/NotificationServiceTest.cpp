// The desktop notification service: pending notifications outlive the game, fall due into a
// toast while it runs or at the next start, and a damaged record costs one line, not the game.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "engine/services/LocalClock.h"
#include "engine/services/NotificationService.h"
#include "engine/services/NotificationToast.h"
#include "support/TestEngine.h"

namespace {

// Runs the desktop notification service on an in-memory store and a clock that moves only when
// told to, so a test can close the game, let time pass and start it again within one process. A
// test schedules reminders, advances the clock, then steps the engine or calls restart(), and
// looks at what is pending, shown or on the toast. The store and the clock belong to the fixture
// and outlast each engine, which is how state passes from one run to the next.
class NotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::Preferences::install(&store);
        tw::Clocks::install(&clock);
    }
    // The engine goes first, while the store and clock it ran on are still installed; the null
    // pointers then keep the globals from pointing into a fixture that is about to be destroyed.
    void TearDown() override {
        engine.reset();
        tw::Clocks::install(nullptr);
        tw::Preferences::install(nullptr);
    }
    /// A new run of the game on the same store.
    tw::DesktopNotifications& restart() {
        // Ends the old run before the new one begins: assigning alone would build the second
        // engine while the first still lived.
        engine.reset();
        engine = twtest::makeTestEngine();
        engine->step(0.02);
        tw::DesktopNotifications& service = tw::DesktopNotifications::get();
        service.initialize({{"_reminders", "Reminder", "Reminders"}});
        return service;
    }
    // The delivery time counts from the fixed clock, so advancing by the same number of seconds
    // lands exactly on it. The group has to be a channel passed to initialize(), or schedule()
    // refuses the reminder.
    tw::Notification reminder(int id, int64_t inSeconds) {
        tw::Notification n;
        n.id = id;
        n.title = "Cargo waiting for you";
        n.group = "_reminders";
        n.deliveryUtc = clock.nowUtc() + inSeconds;
        return n;
    }
    tw::NotificationToast* toast() { return engine->findObjectOfType<tw::NotificationToast>(); }

    tw::MemoryPreferenceStore store;
    tw::FixedLocalClock clock = tw::FixedLocalClock::atLocal({2027, 1, 4, 10, 0, 0}, 3600);
    std::unique_ptr<tw::Engine> engine;
};

TEST_F(NotificationServiceTest, PendingOnesSurviveARestartAndAnIdReplacesItsOwn) {
    tw::DesktopNotifications& first = restart();
    first.schedule(reminder(2, 3 * 86400));
    first.schedule(reminder(1, 86400));
    first.schedule(reminder(1, 2 * 86400));  // the same id again: moved, not doubled
    first.cancelPending(3);                  // nothing of that id: nothing happens
    tw::DesktopNotifications& second = restart();
    auto pending = second.pending();
    ASSERT_EQ(pending.size(), 2u);
    // Id 2 was scheduled first but is listed second: id 1, moved from one day to two, still falls
    // due before id 2 at three.
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_EQ(pending[0].deliveryUtc, clock.nowUtc() + 2 * 86400);
    EXPECT_EQ(pending[1].id, 2);
    EXPECT_TRUE(second.shown().empty());
}

TEST_F(NotificationServiceTest, OneFallingDueWhileTheGameRunsShowsAsAToastOnceADismissTakesItAway) {
    tw::DesktopNotifications& service = restart();
    service.schedule(reminder(1, 5));
    engine->step(0.02);
    EXPECT_FALSE(toast()->showing());
    // Stepping the engine does not move this clock. Five seconds on, it stands exactly at the
    // delivery time, which already counts as due.
    clock.advance(5);
    engine->step(0.02);
    ASSERT_TRUE(toast()->showing());
    EXPECT_EQ(toast()->showingId(), 1);
    EXPECT_TRUE(service.pending().empty());
    ASSERT_EQ(service.shown().size(), 1u);
    // No frame is stepped after this, so the toast has to go within the call itself.
    service.dismissShown(1);
    EXPECT_FALSE(toast()->showing());
    EXPECT_TRUE(service.shown().empty());
}

TEST_F(NotificationServiceTest, OneThatFellDueWhileTheGameWasClosedShowsAtTheNextStart) {
    restart().schedule(reminder(3, 3600));
    engine.reset();
    clock.advance(2 * 3600);  // the game stays closed past it
    tw::DesktopNotifications& service = restart();
    EXPECT_TRUE(service.pending().empty());
    ASSERT_EQ(service.shown().size(), 1u);
    EXPECT_TRUE(toast()->showing());
    EXPECT_EQ(store.getString(tw::DesktopNotifications::storeKey), "[]");  // gone for good
}

TEST_F(NotificationServiceTest, ADamagedRecordIsOneLineKeptAsideAndNothingElseIsTouched) {
    store.setString("savedData.v1", R"({"score":1200})");
    // Three depths of damage: text that is no JSON, JSON that is an object instead of a list, and
    // a list whose entry has text for its id.
    for (const char* damaged : {"{not json", R"({"id":1})", R"([{"id":"one","title":"x","deliveryUtc":1}])"}) {
        SCOPED_TRACE(damaged);
        // From the second round on, the previous engine still lives here with a reminder pending.
        // Its shutdown inside restart() must not write that list over the damaged text, or the
        // checks below would find nothing damaged.
        store.setString(tw::DesktopNotifications::storeKey, damaged);
        tw::CapturingLogSink log;
        tw::DesktopNotifications& service = restart();
        EXPECT_TRUE(service.pending().empty());
        EXPECT_EQ(log.count(tw::LogLevel::Warning), 1u);
        EXPECT_EQ(store.getString("pendingNotifications.unreadable"), damaged);
        EXPECT_EQ(store.getString("savedData.v1"), R"({"score":1200})");
        EXPECT_TRUE(service.schedule(reminder(1, 86400)));  // and the service works on
    }
}

TEST_F(NotificationServiceTest, NothingIsMadeOrScheduledBeforeTheServiceIsInitialized) {
    // Built without restart(), which would already have initialized the service.
    engine = twtest::makeTestEngine();
    tw::DesktopNotifications& service = tw::DesktopNotifications::get();
    tw::CapturingLogSink log;
    EXPECT_FALSE(service.createNotification());
    EXPECT_FALSE(service.schedule(reminder(1, 60)));
    service.initialize({{"_reminders", "Reminder", "Reminders"}});
    tw::Notification elsewhere = reminder(1, 60);
    elsewhere.group = "_news";  // a channel it was not given
    EXPECT_FALSE(service.schedule(elsewhere));
    // One warning for each refusal: creating too early, scheduling too early, and the unknown
    // channel.
    EXPECT_EQ(log.count(tw::LogLevel::Warning), 3u);
    EXPECT_TRUE(service.pending().empty());
}

}  // namespace
