#pragma once
// Knows every ship and port of the scene, restores the equipped ship at the port last docked
// at, hands the player's control between the ship and a docked port, and changes the money and
// diamond balances of the save record. It sequences; ports, ships and menus do their own work.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/core/Destination.h"

namespace tide {

class BoatControlCanvas;
class IControllable;
class MoneyAnimator;
class Port;
class Ship;

class GameManager : public Singleton<GameManager> {
public:
    // Set by the scene. Ship 0 stands in for an unknown saved ship, port 0 for an unknown port.
    std::vector<tw::Ref<Ship>> allShips;
    std::vector<tw::Ref<Port>> cl_allports;
    tw::Ref<tw::GameObject> cargoSetParent;
    tw::Ref<BoatControlCanvas> boatControlCanvas;
    tw::Ref<MoneyAnimator> cl_scoreIncreaser;

    // Run time.
    tw::Ref<Ship> cl_activeShip;
    tw::Ref<IControllable> currentControllable;
    bool isNewGame = true;
    /// Raised after each change of the diamond balance.
    tw::Event<> OnDiamondsChanged;

    void start() override;

    /// Restores the equipped ship and, when it changed, its place at the last port.
    void f_SetupSavedGameGameVars();
    Ship* GetActiveShip() const { return cl_activeShip.get(); }
    /// The first ship with this id, switched active; else ship 0 (not switched).
    Ship* FindMatchingShip(std::string_view id);
    void AddScore(int toAdd, const std::string& reason);
    /// Keeps a completed delivery's total as pending in the save record (saved with whatever the
    /// current save batch holds); the summary's count credits it.
    void RecordPendingPayout(int total);
    /// Pays a delivery's total as AddScore does, and in the same save drops its pending entry.
    void CreditPayout(int total, const std::string& reason);
    /// Pays, in one save, every delivery whose summary never counted it (a game ended during the
    /// count); says so in one line.
    void CreditPendingPayoutsAtStart();
    void SubstractScore(int toSubstract);
    void AddDiamonds(int amount);
    void SubtractDiamonds(int amount);
    void f_RestartGame();
    void f_RefreshPortsCargo(const Port* portToExclude);
    void SetOtherShipsInactive(const Ship* toIgnore);
    void f_SetControl(IControllable* controllable);
    /// The view-switch button: the active ship's next on-board view.
    void f_SwitchCameraView();
    /// After a rescue video: the active ship is brought back.
    void ResetAciveShipAfterWatchAd();
    /// The offer to bring lost containers back: the active ship's recoverer asks for its video.
    void RecoverContainersAfterWatchAd();
    Port* f_GetPortInfo(Destination target) const;

private:
    void changeDiamonds(int64_t change);
};

}  // namespace tide
