/*
 * Restores the equipped ship and its place from the save record, then changes the money and
 * diamond balances on that record. At the start, leftover payouts are credited first, then the
 * ship is set up, and an unfinished tutorial begins last. Each balance change goes through
 * clampedBalance and is saved before the counter animates or listeners hear of it, so the display
 * follows the record. Methods that touch the record return early without a GameState. Control
 * belongs to one current controllable, which is told when it loses control before the next one
 * gains it.
 */
#include "game/port/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/ClampedBalance.h"

#include "game/core/GameState.h"
#include "game/hold/OverboardContainerRecoverer.h"
#include "game/core/LevelLoader.h"
#include "game/core/AdManager.h"
#include "game/port/Port.h"
#include "game/ship/BoatControlCanvas.h"
#include "game/ui/MoneyAnimator.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/core/TutorialControl.h"

namespace tide {

void GameManager::start() {
    // Must come before the ship setup, whose last step animates the counter to the saved score:
    // credited later, the payouts would be missing from that figure.
    CreditPendingPayoutsAtStart();
    f_SetupSavedGameGameVars();
    if (auto* ads = AdManager::instance()) ads->StartAdTimer();
    GameState* state = GameState::instance();
    if (state && !state->data().hasFinishedTutorial)
        if (auto* tutorial = engine().findObjectOfType<TutorialControl>()) tutorial->StartTutorialFromBeginning();
}

namespace {

// The first record with this id decides. A ship with no record at all counts as not owned.
bool ownsShip(const GameSaveData_v1& save, const std::string& boatId) {
    for (const SavedBoatStats& record : save.syncedBoatStats)
        if (record.boatId == boatId) return record.GetIsBought();
    return false;
}

}  // namespace

void GameManager::f_SetupSavedGameGameVars() {
    GameState* state = GameState::instance();
    if (!state) return;
    // A reference, so the corrections below change the record itself. This method does not call
    // SaveGame for them.
    GameSaveData_v1& save = state->data();

    // A ship the record never bought (a damaged or edited save) is not sailed: the starter is.
    if (!save.equippedBoatId.empty() && !allShips.empty() && allShips[0] && save.equippedBoatId != allShips[0]->boatId) {
        // Ship 0 never gets this far, so the starter needs no purchase record. `known` is kept
        // apart from ownership because the warning words the two cases differently.
        const bool known = std::any_of(allShips.begin(), allShips.end(),
                                       [&](const tw::Ref<Ship>& s) { return s && s->boatId == save.equippedBoatId; });
        if (!known || !ownsShip(save, save.equippedBoatId)) {
            tw::Log::warning("The saved ship '" + save.equippedBoatId + "' " +
                                 (known ? "was never bought" : "is not in the game") + "; sailing the " +
                                 allShips[0]->boatId + " instead",
                             this);
            save.equippedBoatId = allShips[0]->boatId;
        }
    }
    // Has to be read before cl_activeShip is overwritten on the next line. The first setup always
    // places the ship, since isNewGame is still true; a later one with the same ship leaves it
    // where it lies.
    bool unchanged = !isNewGame && cl_activeShip && cl_activeShip->boatId == save.equippedBoatId;
    cl_activeShip = FindMatchingShip(save.equippedBoatId);
    Ship* ship = cl_activeShip.get();
    BoatController* controller = ship ? ship->cl_boatcontroller.get() : nullptr;
    // The origin is where the ship stays if the port chosen below has no spawn location.
    if (!unchanged && controller) controller->transform().setPosition({0, 0, 0});
    SetOtherShipsInactive(ship);
    // Also switches the ship's object active, which FindMatchingShip does not do when it falls
    // back to ship 0.
    f_SetControl(controller);
    if (boatControlCanvas) boatControlCanvas->SetActiveShip(ship);
    if (ship) {
        const BaseBoatStats* base = nullptr;
        if (auto* helper = BaseBoatStatsHelper::instance()) base = helper->GetBaseBoatStatsForId(ship->boatId);
        ship->ApplyBoatStats(base);
        // With an empty saved id the ship is the fallback, so the record takes the id of the ship
        // really sailed.
        save.equippedBoatId = ship->boatId;
    }
    if (!unchanged && controller) {
        auto placeAt = [controller](const Port& port) {
            if (auto spawn = port.portBoatSpawnLocation)
                controller->transform().setPositionAndRotation(spawn->transform().position(),
                                                               spawn->transform().rotation());
        };
        bool matched = false;
        for (auto& port : cl_allports) {
            if (!port || destinationName(port->portId) != save.lastDockedHarbour) continue;
            placeAt(*port);
            matched = true;
        }
        // An unknown harbour name leads to port 0, and the record is corrected to match, even if
        // that port has no spawn location.
        if (!matched && !cl_allports.empty() && cl_allports[0]) {
            placeAt(*cl_allports[0]);
            save.lastDockedHarbour = destinationName(cl_allports[0]->portId);
        }
    }
    if (cl_scoreIncreaser) startSequence(cl_scoreIncreaser->AnimateScoreTo(save.score));
    isNewGame = false;
}

Ship* GameManager::FindMatchingShip(std::string_view id) {
    for (auto& ship : allShips)
        if (ship && ship->boatId == id) {
            ship->gameObject().setActive(true);
            return ship.get();
        }
    return allShips.empty() ? nullptr : allShips[0].get();
}

void GameManager::AddScore(int toAdd, const std::string& reason) {
    GameState* state = GameState::instance();
    if (!state) return;
    state->data().score = clampedBalance(state->data().score, toAdd, "score");
    state->SaveGame();
    if (cl_scoreIncreaser) startSequence(cl_scoreIncreaser->IncreaseScore(toAdd, reason));
}

void GameManager::RecordPendingPayout(int total) {
    GameState* state = GameState::instance();
    if (!state) return;
    // Entries are bare amounts without an id, so two deliveries of 500 stand as two equal entries.
    state->data().pendingPayouts.push_back(total);
    state->SaveGame();
}

void GameManager::CreditPayout(int total, const std::string& reason) {
    GameState* state = GameState::instance();
    if (!state) return;
    // Lives until the method returns and so spans the SaveGame inside AddScore. Saved apart, a
    // game ending between the two changes could pay the total again at the next start, or lose it.
    GameState::SaveBatch batch;
    std::vector<int>& pending = state->data().pendingPayouts;
    // Drops one equal entry only: paying 500 from 500, 300, 500 leaves 300, 500. A total with no
    // entry is still paid.
    if (auto it = std::find(pending.begin(), pending.end(), total); it != pending.end()) pending.erase(it);
    AddScore(total, reason);
}

void GameManager::CreditPendingPayoutsAtStart() {
    GameState* state = GameState::instance();
    if (!state) return;
    GameSaveData_v1& save = state->data();
    if (save.pendingPayouts.empty()) return;
    // 64 bits wide because the amounts may exceed an int together: two of 2,000,000,000 make
    // 4,000,000,000. Negative entries count as 0.
    int64_t sum = 0;
    for (int amount : save.pendingPayouts) sum += std::max(amount, 0);
    // Taken before the list is cleared, for the log line below.
    const size_t count = save.pendingPayouts.size();
    save.pendingPayouts.clear();
    save.score = clampedBalance(save.score, sum, "score");
    state->SaveGame();
    tw::Log::log("Paid $ " + std::to_string(sum) + " earned by " + std::to_string(count) +
                 (count == 1 ? " delivery" : " deliveries") + " whose summary had not counted it yet");
}

void GameManager::SubstractScore(int toSubstract) {
    GameState* state = GameState::instance();
    if (!state) return;
    // Widened before the minus sign, as the lowest int has no positive counterpart in 32 bits.
    // SubtractDiamonds does the same.
    state->data().score = clampedBalance(state->data().score, -int64_t{toSubstract}, "score");
    state->SaveGame();
    // Animates to the balance in the record, so a clamped result is what the counter shows.
    if (cl_scoreIncreaser) startSequence(cl_scoreIncreaser->AnimateScoreTo(state->data().score));
}

void GameManager::AddDiamonds(int amount) { changeDiamonds(amount); }

void GameManager::SubtractDiamonds(int amount) { changeDiamonds(-int64_t{amount}); }

void GameManager::changeDiamonds(int64_t change) {
    GameState* state = GameState::instance();
    if (!state) return;
    state->data().diamonds = clampedBalance(state->data().diamonds, change, "diamonds");
    state->SaveGame();
    // Raised after the record has changed, so a listener that reads it finds the new balance. It
    // is raised even if clamping left the balance as it was.
    OnDiamondsChanged.raise();
}

void GameManager::f_RestartGame() {
    if (auto* loader = LevelLoader::instance()) loader->f_LoadSingleLevel(LevelLoader::targetScene::MainScene);
}

void GameManager::f_RefreshPortsCargo(const Port* portToExclude) {
    // With a null `portToExclude` every port refreshes.
    for (auto& port : cl_allports)
        if (port && port.get() != portToExclude) port->f_RefreshCargo();
}

void GameManager::SetOtherShipsInactive(const Ship* toIgnore) {
    for (auto& ship : allShips)
        if (ship && ship.get() != toIgnore) ship->gameObject().setActive(false);
}

// Null is allowed and leaves nothing in control. Passing the current controllable again ends its
// control and starts it anew.
void GameManager::f_SetControl(IControllable* controllable) {
    if (cl_activeShip) cl_activeShip->gameObject().setActive(true);
    if (currentControllable) currentControllable->f_OnEndControl();
    currentControllable = controllable;
    if (currentControllable) currentControllable->f_OnStartControl();
}

void GameManager::f_SwitchCameraView() {
    if (cl_activeShip) cl_activeShip->f_SwitchBoatviewStandpoint();
}

void GameManager::ResetAciveShipAfterWatchAd() {
    if (cl_activeShip && cl_activeShip->cl_boatcontroller) cl_activeShip->cl_boatcontroller->ResetBoat();
}

void GameManager::RecoverContainersAfterWatchAd() {
    if (!cl_activeShip) return;
    if (auto* recoverer = cl_activeShip->getComponent<OverboardContainerRecoverer>())
        recoverer->WatchAdAndApplySnapshotOnButtonClick();
}

Port* GameManager::f_GetPortInfo(Destination target) const {
    // Compares by name, as the setup does with the saved harbour. Null if no port matches.
    for (auto& port : cl_allports)
        if (port && destinationName(port->portId) == destinationName(target)) return port.get();
    return nullptr;
}

}  // namespace tide
