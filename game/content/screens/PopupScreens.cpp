/*
 * Builds the review and notification popups and wires their buttons to components that do not
 * exist yet when the layouts are loaded. Each builder therefore makes an empty shared reference,
 * hands out callbacks that read it, loads the layout, adds the popup component and only then fills
 * the reference. The finished popup is given to the PopupManager before its root is switched on.
 * The same two builders serve both buildPopupScreens and the registry entries at the end.
 */
#include "game/content/screens/PopupScreens.h"
#include "game/content/screens/ScreenRegistry.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/engagement/NotificationsPopup.h"
#include "game/engagement/PopupManager.h"
#include "game/engagement/ReminderNotification.h"
#include "game/engagement/ReviewAppPopup.h"
#include "game/ui/ScreenLoader.h"

namespace tide {
namespace {

// The check box: the element takes the tap, its "Box/Check" mark shows while it is on.
tw::ui::Toggle* addToggle(const tw::ui::BuiltScreen& screen, const std::string& path) {
    tw::ui::RectTransform* rect = screen.find(path);
    if (!rect) return nullptr;
    // The toggle sits on the outer element, so the whole row can be tapped and not just the box.
    auto& toggle = rect->gameObject().addComponent<tw::ui::Toggle>();
    toggle.graphic = componentAt<tw::ui::Image>(screen, path + "/Box/Check");
    // Sets the starting state without telling listeners, so building the box does not count as a
    // tap.
    toggle.setIsOnWithoutNotify(false);
    return &toggle;
}

// One question page of the review popup, under its panel, faded by a canvas group of its own.
tw::ui::CanvasGroup* addReviewPage(tw::Engine& engine, const char* layout, const char* page,
                                   tw::ui::RectTransform* panel, const ScreenActions& actions) {
    tw::ui::BuiltScreen screen = loadScreen(engine, layout, panel, actions);
    tw::ui::RectTransform* rect = screen.find(page);
    // The page's parts are looked up by name, so a layout without that element gives no group, and
    // the popup's field for it stays null.
    if (!screen.root || !rect) return nullptr;
    auto& group = rect->gameObject().addComponent<tw::ui::CanvasGroup>();
    // All three are needed to hide a page: the pages share one panel, and a page that was merely
    // transparent would still catch the taps meant for another.
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    group.interactable = false;
    // The page's root is active from the start; which page is seen depends on the groups' values.
    screen.root->gameObject().setActive(true);
    return &group;
}

void buildReviewPopup(tw::Engine& engine, PopupManager& manager) {
    // Shared by every callback below and still empty while the layouts load; assigning the
    // component later makes all of them work at once.
    auto popup = std::make_shared<tw::Ref<ReviewAppPopup>>();
    // Turns a popup method into a button callback that does nothing as long as the reference is
    // empty.
    auto call = [popup](void (ReviewAppPopup::*method)()) {
        return [popup, method] {
            if (ReviewAppPopup* p = popup->get()) (p->*method)();
        };
    };
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/ReviewAppPopup", nullptr, {{"closeReviewPopup", call(&ReviewAppPopup::DoHide)}});
    tw::ui::RectTransform* rootRect = screen.find("ReviewAppPopup");
    // Leaving here keeps the manager's pointer as it was, so it never receives a half-built popup.
    if (!screen.root || !rootRect) return;
    rootRect->gameObject().addComponent<tw::ui::CanvasGroup>();
    auto& review = rootRect->gameObject().addComponent<ReviewAppPopup>();
    *popup = &review;
    // The list takes a toggle only when the layout has one, so no null entry is added here.
    if (tw::ui::Toggle* toggle = addToggle(screen, "ReviewPanel/Review DontShowAgain Toggle"))
        review.dontShowAgainToggles.emplace_back(toggle);
    tw::ui::RectTransform* panel = screen.find("ReviewPanel");
    review.entryCanvasGroup = addReviewPage(engine, "ui/ReviewAppEntry", "EntryGroup", panel,
                                            {{"likeApp", call(&ReviewAppPopup::DoPressLikeApp)},
                                             {"dontLikeApp", call(&ReviewAppPopup::DoPressDontLikeApp)}});
    review.likeCanvasGroup =
        addReviewPage(engine, "ui/ReviewAppLike", "LikeGroup", panel, {{"reviewApp", call(&ReviewAppPopup::DoPressReviewApp)}});
    review.dontlikeCanvasGroup = addReviewPage(engine, "ui/ReviewAppDontLike", "DontLikeGroup", panel,
                                               {{"sendFeedback", call(&ReviewAppPopup::DoPressFeedback)}});
    manager.reviewAppPopup = &review;
    // Comes last, so whatever activation sets off finds the pages and the manager's pointer in
    // place.
    screen.root->gameObject().setActive(true);
}

// Same order as the review popup: empty reference, layout, component, fields, activation.
// `reminders` may be null, as the registry entry passes whatever its search finds, and it is
// stored as given.
void buildNotificationsPopup(tw::Engine& engine, PopupManager& manager, ReminderNotification* reminders) {
    auto popup = std::make_shared<tw::Ref<NotificationsPopup>>();
    auto call = [popup](void (NotificationsPopup::*method)()) {
        return [popup, method] {
            if (NotificationsPopup* p = popup->get()) (p->*method)();
        };
    };
    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/NotificationsPopup", nullptr,
                   {{"allowNotifications", call(&NotificationsPopup::DoAllowNotifications)},
                    {"closeNotificationsPopup", call(&NotificationsPopup::DoHide)}});
    tw::ui::RectTransform* rootRect = screen.find("NotificationsPopup");
    if (!screen.root || !rootRect) return;
    rootRect->gameObject().addComponent<tw::ui::CanvasGroup>();
    auto& notifications = rootRect->gameObject().addComponent<NotificationsPopup>();
    *popup = &notifications;
    notifications.dontShowAgainToggle = addToggle(screen, "NotificationsPanel/Notifications DontShowAgain Toggle");
    notifications.reminderNotification = reminders;
    manager.notificationsPopup = &notifications;
    screen.root->gameObject().setActive(true);
}

}  // namespace

void buildPopupScreens(tw::Engine& engine, PopupManager& manager, ReminderNotification* reminders) {
    buildReviewPopup(engine, manager);
    buildNotificationsPopup(engine, manager, reminders);
}

namespace {

// The canvas argument is ignored because the popup loads without a parent. A scene with no
// PopupManager gets no popup.
const bool reviewRegistered = registerScreen("ReviewAppPopup", [](ScreenBuild& build, tw::GameObject*) {
    if (auto* popups = build.find<PopupManager>()) buildReviewPopup(build.engine, *popups);
});
const bool notificationsRegistered = registerScreen("NotificationsPopup", [](ScreenBuild& build, tw::GameObject*) {
    if (auto* popups = build.find<PopupManager>())
        buildNotificationsPopup(build.engine, *popups, build.find<ReminderNotification>());
});

}  // namespace
}  // namespace tide
