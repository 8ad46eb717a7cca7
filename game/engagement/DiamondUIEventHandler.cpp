/*
 * Shows the diamond count on a number display and refreshes the layout around it. The change
 * handler receives no number, so each update reads the count afresh from GameState. The
 * subscription lasts while the component is enabled.
 */
#include "game/engagement/DiamondUIEventHandler.h"

#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/ui/ManuallyUpdateLayoutGroup.h"
#include "game/util/IncrementToNr.h"

namespace tide {

int DiamondUIEventHandler::diamonds() const {
    // Asking first avoids the warning that instance() logs once the state is destroyed.
    GameState* state = GameState::applicationIsQuitting() ? nullptr : GameState::instance();
    return state ? state->data().diamonds : 0;
}

void DiamondUIEventHandler::onEnable() {
    if (diamondScoreIncrementer) diamondScoreIncrementer->GoToNumber(diamonds(), "", nullptr);
    if (GameManager::applicationIsQuitting()) return;
    if (GameManager* manager = GameManager::instance()) {
        manager->OnDiamondsChanged.add(this, &DiamondUIEventHandler::OnDiamondsChanged);
        // Remembered so that onDisable can unsubscribe without calling instance(), which might
        // create a manager.
        subscribedTo_ = manager;
    }
}

void DiamondUIEventHandler::start() {
    OnDiamondsChanged();
    invoke("DoManuallyUpdateLayoutGroup", [this] { DoManuallyUpdateLayoutGroup(); }, 1.0f);
}

void DiamondUIEventHandler::onDisable() {
    if (GameManager* manager = subscribedTo_.get())
        manager->OnDiamondsChanged.remove(this, &DiamondUIEventHandler::OnDiamondsChanged);
    subscribedTo_ = nullptr;
}

void DiamondUIEventHandler::OnDiamondsChanged() {
    if (diamondScoreIncrementer) {
        // The callback may outlive this object, so it holds a reference it can check instead of a
        // plain pointer.
        tw::Ref<DiamondUIEventHandler> self = this;
        diamondScoreIncrementer->GoToNumber(diamonds(), "", [self] {
            if (self) self->DoManuallyUpdateLayoutGroup();
        });
    }
    DoManuallyUpdateLayoutGroup();
}

void DiamondUIEventHandler::DoManuallyUpdateLayoutGroup() {
    if (layoutGroupUpdater) layoutGroupUpdater->refresh();
}

}  // namespace tide
