#pragma once
// The base of every tutorial step: its begin and end signals (hints wired by the scene hear them
// first, handlers added at run time after), and the step's own begin and end handlers, attached
// while the step is enabled. The begin handler sets the step up, the end handler undoes that
// before the manager goes on. A step may be bound to a port: it then counts what the player does
// only while that port's menu has control (its orders, its crane).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/tutorial/ITutorialStep.h"

namespace tide {

class Port;

class TutorialStepBase : public tw::Component, public ITutorialStep {
public:
    /// What the step is for; a note for whoever lays out the tutorial, never shown.
    std::string tutotialStepIntent;
    tw::SceneEvent OnBeginStep;
    tw::SceneEvent OnEndStep;
    /// The port whose menu the step's input must come from; none: anywhere.
    tw::Ref<Port> boundPort;
    /// Whether what the step asks for is already done (the player went ahead of the lesson);
    /// unset: never. Looked at every frame while the step waits, so the tutorial catches up with
    /// the player instead of asking for something the game no longer offers.
    std::function<bool()> goalReached;

    tw::SceneEvent& BeginStep() override { return OnBeginStep; }
    tw::SceneEvent& EndStep() override { return OnEndStep; }

    /// Checks the scene's wiring once it is complete.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    /// Ends the step once its goal is reached.
    void update() override;

    /// Whether the player is where the step's input counts.
    bool atBoundPort() const;

protected:
    virtual void BeginStepHandler() {}
    virtual void EndStepHandler() {}
    /// Drops every game-event subscription; run when the step is disabled while waiting.
    virtual void stopWaiting() {}
    void raiseEnd() { OnEndStep.invoke(); }
    /// Ends the step a frame from now (its goal was met before it began), unless it ended.
    void endNextFrame();

private:
    void onBegin() {
        waiting_ = true;
        BeginStepHandler();
    }
    void onEnd() {
        waiting_ = false;
        EndStepHandler();
    }
    tw::Sequence endAfterAFrame();
    bool waiting_ = false;
};

/// Writes a warning for a step signal that nothing in the scene listens to.
void GetIfEventValid(const tw::SceneEvent& event, const std::string& where);

}  // namespace tide
