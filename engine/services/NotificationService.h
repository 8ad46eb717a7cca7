#pragma once
// Local notifications: channels, and notifications scheduled for a moment, each with an id that
// replaces, cancels or dismisses it. The desktop service keeps the pending ones in the
// preference store, so they outlive the game; one that falls due while the game runs shows as a
// toast over the game, one that fell due while it was closed shows when the game next starts.
// A phone build installs the system's service behind the same interface.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tw {

struct NotificationChannel {
    std::string id, name, description;
};

struct Notification {
    int id = 0;
    std::string title, body, group;
    int64_t deliveryUtc = 0;  // seconds since 1970 UTC
    std::string smallIcon, largeIcon;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::vector<NotificationChannel>& channels) = 0;
    virtual void cancelAllPending() = 0;
    virtual void cancelPending(int id) = 0;
    /// Takes a shown notification with this id away.
    virtual void dismissShown(int id) = 0;
    /// A blank notification to fill in, or none when the service cannot make one.
    virtual std::optional<Notification> createNotification() = 0;
    /// Schedules it, replacing a pending one with the same id. False when refused (logged).
    virtual bool schedule(const Notification& notification) = 0;
    /// The pending notifications, soonest first.
    virtual std::vector<Notification> pending() const = 0;
};

class NotificationToast;

/// The desktop service: a component on a persistent object of the engine.
class DesktopNotifications : public Component, public NotificationService {
public:
    /// The preference-store key of the pending notifications (JSON text).
    static constexpr const char* storeKey = "pendingNotifications";

    /// The service of the current engine, made on first use; notifications that fell due while
    /// the game was closed show at once.
    static DesktopNotifications& get();

    bool isInitialized() const override { return initialized_; }
    void initialize(const std::vector<NotificationChannel>& channels) override;
    void cancelAllPending() override;
    void cancelPending(int id) override;
    void dismissShown(int id) override;
    std::optional<Notification> createNotification() override;
    bool schedule(const Notification& notification) override;
    std::vector<Notification> pending() const override { return pending_; }

    /// Shown (fallen due, not dismissed) this run, oldest first.
    const std::vector<Notification>& shown() const { return shown_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    /// Shows whatever has fallen due by the local clock (every second while the game runs).
    void deliverDue();

    void awake() override;
    void update() override;

private:
    void load();
    void store();

    bool initialized_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> pending_;
    std::vector<Notification> shown_;
    int64_t lastCheck_ = 0;
    Ref<NotificationToast> toast_;
};

namespace Notifications {
/// Makes `service` the one the game uses (not owned; none restores the desktop one).
void install(NotificationService* service);
NotificationService& service();
}  // namespace Notifications

}  // namespace tw
