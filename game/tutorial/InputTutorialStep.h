#pragma once
// A tutorial step that waits for the player's input: its own receiver is registered with the
// input router from the step's begin until its end handler, next to whatever else listens (the
// sailing controls, a port page), so the step only watches and never takes input away.
#include <memory>
#include <string>

#include "engine/core/Sequence.h"
#include "game/input/InputComponent.h"
#include "game/tutorial/TutorialStepBase.h"

namespace tide {

class InputTutorialStep : public TutorialStepBase {
public:
    InputTutorialStep();
    ~InputTutorialStep() override;

    std::unique_ptr<InputComponent> inputComponent;

    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { quitting_ = true; }

protected:
    void BeginStepHandler() override;
    void EndStepHandler() override;
    void stopWaiting() override;
    virtual void OnAction(const std::string& actionName) { (void)actionName; }
    virtual void OnAxis(const std::string& axisName, float value) { (void)axisName, (void)value; }

private:
    void action(const std::string& name);
    void axis(const std::string& name, float value);
    bool registered_ = false;
    bool quitting_ = false;  // the router may be gone; the receiver leaves its lists itself
};

/// An action step: ends on the first action of its name from the player where the step counts.
class WaitForActionInputTutorialStep : public InputTutorialStep {
public:
    std::string actionName;

protected:
    void OnAction(const std::string& name) override;
};

/// Ends when the port overview's orders button is pressed.
class ViewOrdersTutorialStep : public WaitForActionInputTutorialStep {
public:
    ViewOrdersTutorialStep();
};

/// Ends when the first order of the order list is chosen.
class SelectOrderTutorialStep : public WaitForActionInputTutorialStep {
public:
    SelectOrderTutorialStep();
};

/// Shows the set-down gesture and ends when the set-down button is used.
class DetachOrderItemTutorialStep : public WaitForActionInputTutorialStep {
public:
    DetachOrderItemTutorialStep();
    tw::Ref<tw::GameObject> exampleAnimation;

protected:
    void BeginStepHandler() override;
    void EndStepHandler() override;
};

/// Shows an example gesture and ends `delaySeconds` after the first qualifying axis change, so
/// the player sees what the input does; later changes start nothing, so it ends once.
class DelayedAxisTutorialStep : public InputTutorialStep {
public:
    float delaySeconds = 2.0f;
    tw::SequenceHandle endStepOnDelayCoroutine;
    bool endStarted() const { return endStarted_; }

protected:
    tw::Ref<tw::GameObject>& exampleAnimationRef() { return example_; }
    void BeginStepHandler() override;
    void stopWaiting() override;
    /// Hides the example and, the first time, starts the delayed end.
    void startDelayedEnd();
    void hideExample();

private:
    tw::Sequence endStepOnDelay(float seconds);
    tw::Ref<tw::GameObject> example_;
    bool endStarted_ = false;
};

/// Ends after the first change of the steering axis.
class ShipSteeringTutorialStep : public DelayedAxisTutorialStep {
public:
    void setExampleHandAnimation(tw::GameObject* object) { exampleAnimationRef() = object; }

protected:
    void OnAxis(const std::string& name, float value) override;
};

/// Puts the ship at `shipTargetLocation` and ends after the first change of the throttle axis.
class ShipThrottleTutorialStep : public DelayedAxisTutorialStep {
public:
    tw::Ref<tw::GameObject> shipTargetLocation;
    void setExampleAnimation(tw::GameObject* object) { exampleAnimationRef() = object; }

protected:
    void BeginStepHandler() override;
    void OnAxis(const std::string& name, float value) override;
};

/// Ends after the crane camera is turned firmly (more than half the pad's reach) either way.
class CraneCameraRotationTutorialStep : public DelayedAxisTutorialStep {
public:
    void setExampleAnimation(tw::GameObject* object) { exampleAnimationRef() = object; }

protected:
    void OnAxis(const std::string& name, float value) override;
};

}  // namespace tide
