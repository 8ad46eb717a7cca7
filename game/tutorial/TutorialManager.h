#pragma once
// Leads a new player through the first delivery: runs the tutorial's steps one after another in
// the order the scene lists them, counts the seconds the tutorial takes, and when the last step
// ends marks the tutorial finished in the save record, pays the reward and announces it. A
// player who finished it never sees it again; one who quits half way starts it from the top.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/core/TutorialControl.h"

namespace tide {

class CounterSeconds;
class ITutorialStep;

class TutorialManager : public Singleton<TutorialManager>, public TutorialControl {
public:
    /// The steps in play order; set by the scene.
    std::vector<tw::Ref<ITutorialStep>> tutorialSteps;
    tw::Ref<CounterSeconds> counter;
    /// The reward for finishing, paid with its reason text.
    int reward = 1000;
    std::string rewardReason = "Tutorial finished!";
    /// (_timeTaken): whole seconds from the start to the end of the last step.
    tw::Event<int32_t> onCompleteTutorial;

    ITutorialStep* currentStep() const { return currentStep_.get(); }
    /// The running step's place in tutorialSteps; -1 before the start and once finished.
    int currentStepIndex() const { return running() ? iterator_ : -1; }
    bool running() const override { return static_cast<bool>(currentStep_); }

    void StartTutorialFromBeginning() override;
    void GoToNextStep();
    void StartNextStep();
    /// Leaves the tutorial for this run without finishing it (the autopilot plays instead): the
    /// running step is told to end so that its hints and set-up go, every step is switched off,
    /// and nothing is saved.
    void StopForThisRun();

    void onDestroy() override;

private:
    tw::Handler<> advance() { return tw::Handler<>::bind(this, &TutorialManager::GoToNextStep); }
    void detachFromCurrent();
    tw::Ref<ITutorialStep> currentStep_;
    int iterator_ = -1;
};

/// For a run that skips the tutorial (a demo, the autopilot): an object that survives scene loads
/// and keeps every tutorial from starting, saving nothing.
void skipTutorialForThisRun(tw::Engine& engine);

}  // namespace tide
