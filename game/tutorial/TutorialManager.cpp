/*
 * Runs the steps as a chain of signals: StartNextStep listens for a step's end, then raises its
 * begin, and that end calls GoToNextStep, which detaches and moves on. currentStep_ is the one
 * step listened to, iterator_ its place. Counting past the last place finishes the tutorial.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/tutorial/ITutorialStep.h"
#include "game/util/CounterSeconds.h"

namespace tide {
namespace {

/// Its presence says the run skips the tutorial.
class TutorialSkip : public tw::Component {};

}  // namespace

void TutorialManager::StartTutorialFromBeginning() {
    if (engine().findObjectOfType<TutorialSkip>()) return;
    if (tutorialSteps.empty()) {
        tw::Log::warning("TutorialManager: no tutorial steps in this scene; the tutorial does not start");
        return;
    }
    detachFromCurrent();
    iterator_ = -1;
    GoToNextStep();
    if (counter) counter->StartTimer();
}

void TutorialManager::GoToNextStep() {
    detachFromCurrent();
    StartNextStep();
}

void TutorialManager::detachFromCurrent() {
    if (currentStep_) currentStep_->EndStep().removeListener(advance());
    currentStep_ = nullptr;
}

void TutorialManager::StartNextStep() {
    ++iterator_;
    if (iterator_ >= static_cast<int>(tutorialSteps.size())) {
        if (GameState* state = GameState::instance()) state->data().hasFinishedTutorial = true;
        // Adding the reward saves the record, the finished tutorial with it.
        if (GameManager* manager = GameManager::instance()) manager->AddScore(reward, rewardReason);
        else if (GameState* state = GameState::instance()) state->SaveGame();
        onCompleteTutorial.raise(counter ? counter->timePassed : 0);
        if (counter) {
            counter->Pause();
            engine().destroy(*counter);
            counter = nullptr;
        }
        return;
    }
    currentStep_ = tutorialSteps[static_cast<size_t>(iterator_)];
    // An empty entry is skipped: if place 1 is empty, the end of step 0 takes iterator_ through 1
    // to 2.
    if (!currentStep_) return StartNextStep();
    // Attached before the begin signal, so a step that ends while it is beginning still moves the
    // tutorial on.
    currentStep_->EndStep().addListener(advance());
    currentStep_->BeginStep().invoke();
}

void TutorialManager::StopForThisRun() {
    // Kept here because detaching clears currentStep_. Detaching comes first so that the end
    // signal below runs the step's own clean-up without starting the next step.
    tw::Ref<ITutorialStep> step = currentStep_;
    detachFromCurrent();
    iterator_ = static_cast<int>(tutorialSteps.size());
    if (counter) counter->Pause();
    if (step) step->EndStep().invoke();
    // Comes after the end signal, because a TutorialStepBase drops its own end handler when it is
    // disabled.
    for (auto& each : tutorialSteps)
        if (auto* component = dynamic_cast<tw::Component*>(each.get())) component->setEnabled(false);
}

void TutorialManager::onDestroy() {
    detachFromCurrent();
    Singleton<TutorialManager>::onDestroy();
}


void skipTutorialForThisRun(tw::Engine& engine) {
    tw::GameObject& holder = engine.createObject("Tutorial skip");
    holder.addComponent<TutorialSkip>();
    engine.dontDestroyOnLoad(holder);
}

}  // namespace tide
