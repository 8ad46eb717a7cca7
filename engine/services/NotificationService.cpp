/*
 * Keeps scheduled notifications in the preference store and moves each to the toast once its time
 * has come. On awake the service loads the stored list and delivers what is already due; after
 * that, update checks again whenever the clock's second changes. Changes to the pending list are
 * written back at once, whereas the shown list lives in memory only. Channels have to be set
 * through initialize before anything can be scheduled, but loading and delivering stored entries
 * does not wait for that.
 */
#include "engine/services/NotificationService.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/persist/Preferences.h"
#include "engine/services/LocalClock.h"
#include "engine/services/NotificationToast.h"

namespace tw {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUnreadableKey = "pendingNotifications.unreadable";

Json toJson(const Notification& n) {
    return Json{{"id", n.id},
                {"title", n.title},
                {"body", n.body},
                {"group", n.group},
                {"deliveryUtc", n.deliveryUtc},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon}};
}

// Throws nlohmann's type_error on a field of the wrong kind; the caller treats that as damage.
Notification fromJson(const Json& j) {
    // A missing id, title or delivery time throws, since the entry is useless without them; the
    // other fields fall back to empty text when absent.
    Notification n;
    n.id = j.at("id").get<int>();
    n.title = j.at("title").get<std::string>();
    n.body = j.value("body", std::string());
    n.group = j.value("group", std::string());
    n.deliveryUtc = j.at("deliveryUtc").get<int64_t>();
    n.smallIcon = j.value("smallIcon", std::string());
    n.largeIcon = j.value("largeIcon", std::string());
    return n;
}

// A stable sort, so notifications due at the same second keep the order they were scheduled in.
void sortByDue(std::vector<Notification>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Notification& a, const Notification& b) { return a.deliveryUtc < b.deliveryUtc; });
}

}  // namespace

DesktopNotifications& DesktopNotifications::get() {
    Engine* engine = Engine::current();
    // Looks for an existing service first, so repeated calls share one pending list instead of
    // creating rivals that write to the same key.
    if (auto* service = engine->findObjectOfType<DesktopNotifications>()) return *service;
    GameObject& holder = engine->createObject("Notification service");
    engine->dontDestroyOnLoad(holder);
    return holder.addComponent<DesktopNotifications>();
}

void DesktopNotifications::awake() {
    // The order matters: deliverDue needs the toast to show anything and the loaded list to find
    // what fell due while the game was closed.
    toast_ = &NotificationToast::create(engine());
    load();
    deliverDue();
}

void DesktopNotifications::load() {
    PreferenceStore& prefs = Preferences::store();
    if (!prefs.hasKey(storeKey)) return;
    const std::string text = prefs.getString(storeKey, "");
    try {
        Json list = Json::parse(text);
        if (!list.is_array()) throw std::runtime_error("not a list");
        // Entries are collected in a separate list, so one bad entry throws before pending_ has
        // been touched.
        std::vector<Notification> read;
        for (const Json& entry : list) read.push_back(fromJson(entry));
        pending_ = std::move(read);
        sortByDue(pending_);
    } catch (const std::exception&) {
        // Kept aside as it was, for a look later; the reminders are simply scheduled anew.
        prefs.setString(kUnreadableKey, text);
        // Without this the next start would parse the same damaged text and warn again.
        prefs.deleteKey(storeKey);
        Log::warning(std::string("Notifications: the stored pending notifications could not be read; they were "
                                 "kept as '") + kUnreadableKey + "' and none are pending now");
    }
}

void DesktopNotifications::store() {
    Json list = Json::array();
    for (const Notification& n : pending_) list.push_back(toJson(n));
    // With the replace handler, invalid UTF-8 in a title or body is written as a replacement
    // character; the default handler would throw here.
    Preferences::store().setString(storeKey, list.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void DesktopNotifications::initialize(const std::vector<NotificationChannel>& channels) {
    channels_ = channels;
    initialized_ = true;
}

void DesktopNotifications::cancelAllPending() {
    if (pending_.empty()) return;
    pending_.clear();
    store();
}

void DesktopNotifications::cancelPending(int id) {
    auto removed = std::erase_if(pending_, [id](const Notification& n) { return n.id == id; });
    if (removed) store();
}

void DesktopNotifications::dismissShown(int id) {
    std::erase_if(shown_, [id](const Notification& n) { return n.id == id; });
    if (toast_) toast_->remove(id);
}

std::optional<Notification> DesktopNotifications::createNotification() {
    if (!initialized_) {
        Log::warning("Notifications: the service is not initialized; no notification can be made");
        return std::nullopt;
    }
    return Notification{};
}

bool DesktopNotifications::schedule(const Notification& notification) {
    if (!initialized_) {
        Log::warning("Notifications: the service is not initialized; notification " +
                     std::to_string(notification.id) + " was not scheduled");
        return false;
    }
    // A notification without a group needs no channel; a named group must match the id of a
    // channel passed to initialize.
    if (!notification.group.empty() &&
        std::none_of(channels_.begin(), channels_.end(),
                     [&](const NotificationChannel& c) { return c.id == notification.group; })) {
        Log::warning("Notifications: no channel '" + notification.group + "'; notification " +
                     std::to_string(notification.id) + " was not scheduled");
        return false;
    }
    // Dropping the old entry first keeps ids unique in the list. A delivery time already past is
    // accepted too, and falls due at the next check.
    std::erase_if(pending_, [&](const Notification& n) { return n.id == notification.id; });
    pending_.push_back(notification);
    sortByDue(pending_);
    store();
    return true;
}

void DesktopNotifications::deliverDue() {
    const int64_t now = Clocks::local().nowUtc();
    lastCheck_ = now;
    // Moves the due ones to the tail, both parts keeping their order: with times 10, 20, 30 and
    // now = 20 the list becomes 30, 10, 20 and due points at 10.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const Notification& n) { return n.deliveryUtc > now; });
    if (due == pending_.end()) return;
    for (auto it = due; it != pending_.end(); ++it) {
        // An id shown earlier in this run is dropped and added again at the end, so shown_ holds
        // it once, at its latest place.
        std::erase_if(shown_, [&](const Notification& n) { return n.id == it->id; });
        shown_.push_back(*it);
        if (toast_) toast_->enqueue(it->id, it->title, it->body);
    }
    pending_.erase(due, pending_.end());
    // Saves the shortened list, so that delivered notifications do not show again at the next
    // start.
    store();
}

void DesktopNotifications::update() {
    // Compares for inequality, so a clock that was set back triggers a check as well.
    if (Clocks::local().nowUtc() != lastCheck_) deliverDue();  // once a second of the clock
}

namespace Notifications {
namespace {
NotificationService* g_installed = nullptr;
}

void install(NotificationService* service) { g_installed = service; }

// The desktop service is looked up or created only when no other is installed, so an installed one
// keeps it from being made here.
NotificationService& service() { return g_installed ? *g_installed : DesktopNotifications::get(); }

}  // namespace Notifications

}  // namespace tw
