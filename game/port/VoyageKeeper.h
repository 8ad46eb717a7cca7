#pragma once
// Keeps the voyage under way in the store beside the save record (VoyageRecord), so that a game
// the system ends without warning starts again with its cargo aboard and the orders on offer.
//
// It saves when the ship leaves a port and when the ports have put out their new orders, when a
// container comes aboard or leaves the hold (at most once a second), with each delivery (in the
// delivery's own save), on pause and on quit; never every frame. A container the crane holds
// while the ship lies in port keeps the place it had in the hold in the last save.
//
// A start that finds a voyage makes its orders again: the ones on offer at their ports, the
// containers aboard at their places in the hull with their countdowns, and puts the ship where
// it was when that was open water (else it stays at the port it last docked at). A voyage that
// cannot be read is kept under a backup key and the game starts without it.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/port/VoyageRecord.h"

namespace tide {

class CargoSet;
class Container;
class Port;
class Ship;

class VoyageKeeper : public tw::Component {
public:
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    /// The voyage as it stands now.
    VoyageSave snapshot();
    /// Writes the voyage now, or with the save batch under way.
    void save();
    /// Whether the start found a voyage and made it again.
    bool restored() const { return restored_; }

private:
    tw::Sequence restoreThenListen(std::optional<VoyageSave> voyage);
    void restore(const VoyageSave& voyage);
    /// The stored voyage, or none (an unreadable one is kept aside first).
    std::optional<VoyageSave> readStored();
    void listen(bool on);
    void saveSoon();
    void onUndock() { save(); }
    void onOrdersReplaced(Port*) { saveSoon(); }
    void onCargoMoved(Container*) { saveSoon(); }
    void onDelivery(Container*) { save(); }
    tw::Sequence saveAtEndOfFrame();

    bool ready_ = false;     // restored (or nothing to restore): saves may go out
    bool restored_ = false;
    bool saveQueued_ = false;
    static constexpr double kLeastSecondsBetweenCargoSaves = 1.0;
    double lastSaveTime_ = -1.0e9;
    tw::Ref<Ship> listenedShip_;
    /// Kept: the voyage is still saved when the game quits after the save state heard of it.
    tw::Ref<GameState> state_;
    tw::Ref<GameManager> manager_;
    /// The containers aboard at the last save, with their places.
    std::map<uint64_t, std::pair<tw::Ref<Container>, VoyageContainer>> lastAboard_;
};

}  // namespace tide
