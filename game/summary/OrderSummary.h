#pragma once
// The delivery summary, one in the game scene. When a port reports a completed order it opens
// over the game (the in-game and port canvases close), adds the order's experience to the port
// and counts the money page up; "Next" turns to the experience page, which plays the port's
// level-ups and unlocked cards; closing it plays the unlocks in the world, brings the canvases
// back, returns the camera to the ship's deck and raises onCloseOrderSummary. Each docking
// prepares it for that port. An order completed while a summary is open waits its turn.
#include <deque>

#include "engine/core/Event.h"
#include "game/port/CargoSet.h"

namespace tide {

class CameraStandPoint;
class LevelingSystem;
class OrderMoneySummary;
class OrderXpSummary;
class Port;
class ScreenView;
class VisualElementUnlocker;

class OrderSummary : public tw::Component {
public:
    using DeliverySummary = CargoSet::DeliverySummary;
    enum class Phase { Hidden, Counting, Offering, Unlocking, Closing };

    tw::Ref<OrderMoneySummary> moneySummary;
    tw::Ref<OrderXpSummary> xpSummary;
    tw::Ref<ScreenView> screenviewRoot;
    /// Raised when the summary has closed.
    tw::Event<> onCloseOrderSummary;

    // Set per port by PrepareOrderSummary.
    tw::Ref<LevelingSystem> currentLevelingSystem;
    tw::Ref<VisualElementUnlocker> visualElementUnlocker;
    tw::Ref<CameraStandPoint> afterElementunlockStandpoint;

    /// Both pages transparent, prepared for the seventh port, listening to every port.
    void start() override;
    /// Debug builds: the key F8 opens the summary with the tuning's sample delivery, for a look.
    void update() override;

    /// Shows this port's experience and unlocks in the summary; each docking calls it.
    void PrepareOrderSummary(Port* port);
    void DoShowOrderSummary(const DeliverySummary& _summary);
    /// From the money page once it has paid: on to the experience page.
    void DoClickNext();
    /// The experience page's close button.
    void DoClickCloseOrderSummary();

    Phase phase() const { return phase_; }

private:
    void show(const DeliverySummary& summary);
    void finishClosing();

    Phase phase_ = Phase::Hidden;
    tw::Ref<Port> port_;  // the port prepared for
    std::deque<DeliverySummary> waiting_;  // completed while a summary was open, oldest first
};

}  // namespace tide
