// The timed popups and the reminders they lead to, on the popups' own screens: when a popup may
// show, when none is left, the toggles for not asking again, and the reminders allowing
// schedules at different times of day.
#include <algorithm>

#include "engine/services/LocalClock.h"
#include "engine/services/NotificationService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameState.h"
#include "game/engagement/NotificationsPopup.h"
#include "game/engagement/PopupManager.h"
#include "game/engagement/ReminderNotification.h"
#include "game/engagement/ReviewAppPopup.h"
#include "game/content/screens/PopupScreens.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class PopupsTest : public twtest::GameFixture {
protected:
    // The fixed clock is installed before the managers are built, so no component sees the
    // machine's own time, not even in its first frame.
    void SetUp() override {
        GameFixture::SetUp();
        tw::Clocks::install(&clock);
        build();
    }
    void TearDown() override {
        GameFixture::TearDown();
        tw::Clocks::install(nullptr);
    }
    // Used for the first run and again after each restart. It refreshes all three pointers, which
    // would otherwise still lead into the engine that was shut down.
    void build() {
        tw::GameObject& managers = engine->createObject("Managers");
        state = &managers.addComponent<GameState>();
        popups = &managers.addComponent<PopupManager>();
        reminders = &managers.addComponent<ReminderNotification>();
        buildPopupScreens(*engine, *popups, reminders);
        engine->step(0.02);
    }
    /// A later run on the same store, at another moment.
    void restartAt(const tw::CivilTime& local) {
        restartEngine();
        // Assigned in place, so the pointer given to tw::Clocks stays good. It is set before the
        // build because the new run must start at the new time.
        clock = tw::FixedLocalClock::atLocal(local, kZone);
        build();
    }
    GameSaveData_v1& save() { return state->data(); }
    // A popup counts as shown when its canvas group blocks touches, which needs no waiting for a
    // fade. A missing popup or group counts as not shown.
    static bool shown(const Popup* popup) { return popup && popup->canvasGroup && popup->canvasGroup->blocksRaycasts; }
    int popupsShown() const { return shown(popups->reviewAppPopup.get()) + shown(popups->notificationsPopup.get()); }
    std::vector<tw::Notification> pending() { return tw::DesktopNotifications::get().pending(); }

    static constexpr int kZone = 3600;  // an hour east of UTC: local times are not UTC times
    tw::FixedLocalClock clock = tw::FixedLocalClock::atLocal({2027, 1, 4, 10, 0, 0}, kZone);
    GameState* state = nullptr;
    PopupManager* popups = nullptr;
    ReminderNotification* reminders = nullptr;
};

// The limit itself is not enough: 600 seconds shows nothing and leaves the count at 600, while 601
// shows one popup and sets it to 0. The refused case runs first, so no popup is open yet when the
// second begins.
TEST_F(PopupsTest, APopupShowsOnlyOnceMoreThanTheIntervalHasPassed) {
    for (int seconds : {600, 601}) {
        SCOPED_TRACE(seconds);
        save().popupTimePassed = seconds;
        popups->TryTriggerRandomPopup();
        EXPECT_EQ(popupsShown(), seconds > 600 ? 1 : 0);
        EXPECT_EQ(save().popupTimePassed, seconds > 600 ? 0 : seconds);  // a popup starts the count again
    }
}

TEST_F(PopupsTest, WithNoPopupLeftTheTimerStopsForTheRun) {
    engine->run(3.0, 0.1);
    EXPECT_EQ(save().popupTimePassed, 3);  // it counts seconds of play
    // Each popup is ruled out in its own way: the review by its switch, the notifications because
    // they are already allowed. The count of 601 is past the interval, so time cannot be the
    // reason that nothing shows.
    save().dontshowReviewPopupSet = true;
    save().notificationsAllowed = true;
    save().popupTimePassed = 601;
    popups->TryTriggerRandomPopup();
    EXPECT_TRUE(log.contains(tw::LogLevel::Log, "All popups were already shown"));
    EXPECT_EQ(popupsShown(), 0);
    EXPECT_TRUE(popups->timerStopped());
    engine->run(3.0, 0.1);
    // Three more seconds of play would have made this 3 had the timer still been running.
    EXPECT_EQ(save().popupTimePassed, 0);
}

// Each popup goes through three showings: the first without the toggle, the second with it, the
// third refused. Hiding with the toggle left off must not switch anything off, which is why the
// flag is checked after both hides.
TEST_F(PopupsTest, TheTogglesForNotAskingAgainShowFromTheSecondShowingAndSwitchThePopupOff) {
    struct Case {
        const char* popup;
        Popup* shownPopup;
        tw::ui::Toggle* toggle;
        bool* switchedOff;
    } cases[] = {
        {"review", popups->reviewAppPopup.get(), popups->reviewAppPopup->dontShowAgainToggles.at(0).get(),
         &save().dontshowReviewPopupSet},
        {"notifications", popups->notificationsPopup.get(), popups->notificationsPopup->dontShowAgainToggle.get(),
         &save().dontshowNotificationsPopup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        ASSERT_TRUE(c.toggle);
        c.shownPopup->DoShow();
        EXPECT_FALSE(c.toggle->gameObject().activeSelf());
        c.shownPopup->DoHide();
        EXPECT_FALSE(*c.switchedOff);
        c.shownPopup->DoShow();
        EXPECT_TRUE(c.toggle->gameObject().activeSelf());
        c.toggle->setIsOn(true);
        c.shownPopup->DoHide();
        EXPECT_TRUE(*c.switchedOff);
        // Looks in the stored text as well, since a flag set only in memory would be lost with the
        // run.
        EXPECT_NE(store.getString("savedData.v1").find(c.popup[0] == 'r' ? "\"dontshowReviewPopupSet\":true"
                                                                          : "\"dontshowNotificationsPopup\":true"),
                  std::string::npos);
        // Cleared so that the count below holds nothing but the refusal.
        log.clear();
        c.shownPopup->DoShow();  // off for good: only its warning
        EXPECT_FALSE(shown(c.shownPopup));
        EXPECT_EQ(log.count(tw::LogLevel::Warning), 1u);
    }
}

TEST_F(PopupsTest, AllowingRemindersSchedulesThemByTheLocalTimeOfDay) {
    // Turns a local time on 4 January plus some days into UTC. With the zone an hour east, at(10,
    // 0, 1) is 5 January 10:00 local, or 09:00 UTC. The clock's own time of 0 plays no part.
    auto at = [](int hour, int minute, int dayOffset = 0) {
        tw::FixedLocalClock zone(0, kZone);
        return zone.fromLocal({2027, 1, 4 + dayOffset, hour, minute, 0});
    };
    struct Case {
        tw::CivilTime now;
        std::vector<int64_t> due;  // by id 1, 2, 3
    } cases[] = {
        {{2027, 1, 4, 3, 0, 0}, {at(19, 15)}},                           // the small hours: this evening
        {{2027, 1, 4, 10, 0, 0}, {at(10, 0, 1), at(10, 0, 3), at(10, 0, 10)}},
        {{2027, 1, 4, 0, 30, 0}, {at(0, 30, 1), at(0, 30, 3), at(0, 30, 10)}},  // midnight hour is not "small"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.hour);
        // Emptied before the restart, so that the new run loads no permission or switch saved by
        // the case before.
        store.deleteAll();
        restartAt(c.now);
        popups->notificationsPopup->DoAllowNotifications();
        EXPECT_TRUE(save().notificationsAllowed);
        EXPECT_TRUE(save().dontshowNotificationsPopup);
        auto list = pending();
        ASSERT_EQ(list.size(), c.due.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].id, int(i) + 1);
            EXPECT_EQ(list[i].deliveryUtc, c.due[i]);
            EXPECT_EQ(list[i].title, "Cargo waiting for you");
            EXPECT_EQ(list[i].body, "Captain, you have got cargo waiting to be delivered by you!");
            EXPECT_EQ(list[i].group, "_reminders");
        }
    }
}

// Reminders first set on 4 January at 10:00 for one, three and ten days ahead are counted again
// from the return on 6 January at 11:00, so the first moves from the 5th to the 7th. There are
// still three, so the old ones were replaced and not added to.
TEST_F(PopupsTest, ComingBackMovesTheRemindersOn) {
    popups->notificationsPopup->DoAllowNotifications();
    ASSERT_EQ(pending().size(), 3u);
    clock.advance(2 * 86400 + 3600);  // two days later, 11:00
    reminders->onApplicationPause(false);
    auto list = pending();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].deliveryUtc, clock.nowUtc() + 86400);
    EXPECT_EQ(list[2].deliveryUtc, clock.nowUtc() + 10 * 86400);
}

// The hour decides: 19:59 still gives the same day's 19:15, 20:00 the next day's. The zone puts
// 20:00 local at 01:00 UTC on the following date, so a date taken from UTC would be a day off. The
// last cases cross a year's end and reach 29 February in a leap year.
TEST(Reminders, TheEveningReminderIsTomorrowsFromEightPmOn) {
    constexpr int kZone = -5 * 3600;
    struct Case {
        tw::CivilTime now;
        tw::CivilTime reminder;
    } cases[] = {
        {{2027, 1, 4, 19, 59, 0}, {2027, 1, 4, 19, 15, 0}},
        {{2027, 1, 4, 20, 0, 0}, {2027, 1, 5, 19, 15, 0}},
        {{2027, 12, 31, 23, 30, 0}, {2028, 1, 1, 19, 15, 0}},
        {{2028, 2, 28, 21, 0, 0}, {2028, 2, 29, 19, 15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.hour);
        tw::FixedLocalClock clock = tw::FixedLocalClock::atLocal(c.now, kZone);
        tw::Clocks::install(&clock);
        EXPECT_EQ(ReminderNotification::GetSevenPmTime(0), clock.fromLocal(c.reminder));
        // The clock lives only for this round of the loop, so its pointer must not stay installed.
        tw::Clocks::install(nullptr);
    }
}

}  // namespace
