#pragma once
// Keeps the diamond display beside the money in step with the balance: it counts to the saved
// diamonds when shown and each time the game manager reports a change, then refreshes the layout.
#include "engine/core/Component.h"

namespace tide {

class GameManager;
class IncrementToNr;
class ManuallyUpdateLayoutGroup;

class DiamondUIEventHandler : public tw::Component {
public:
    tw::Ref<IncrementToNr> diamondScoreIncrementer;
    tw::Ref<ManuallyUpdateLayoutGroup> layoutGroupUpdater;  // may be unset

    void onEnable() override;
    void start() override;
    void onDisable() override;

    void OnDiamondsChanged();
    void DoManuallyUpdateLayoutGroup();

private:
    int diamonds() const;
    // The manager it listens to: taking the handler off never asks for (or makes) a manager.
    tw::Ref<GameManager> subscribedTo_;
};

}  // namespace tide
