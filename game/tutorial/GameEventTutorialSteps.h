#pragma once
// Tutorial steps that wait for something to happen in the game rather than for an input: a
// button click, a fitting place found in a hold, the crane taking a container, the ship leaving
// its port. Each listens only while it waits.
#include <vector>

#include "game/tutorial/TutorialStepBase.h"

namespace tw::ui {
class Button;
}

namespace tide {

class Container;
class Crane;
class OffOnScreenIndicator;
class Port;

/// Ends on the first click on any of its buttons.
class WaitForButtonPressTutorialStep : public TutorialStepBase {
public:
    std::vector<tw::Ref<tw::ui::Button>> buttons;

protected:
    void BeginStepHandler() override;
    void stopWaiting() override;

private:
    void onClick();
};

/// Ends when the crane first finds a cell where the container it carries fits.
class WaitForSuccesfullVoxelSearchResult : public TutorialStepBase {
protected:
    void BeginStepHandler() override;
    void stopWaiting() override;

private:
    void onSearchSuccess();
    bool listening_ = false;
};

/// Points the hand at a container and ends when the crane takes one: from `targetPort`'s pickup
/// area, or (SelectItemOnShip) from the active ship.
class SelectContainerTutorialStep : public TutorialStepBase {
public:
    tw::Ref<OffOnScreenIndicator> tutorialHandIndicator;
    tw::Ref<Crane> crane;

    void onEnable() override;
    /// Keeps the ring on the container off the container's countdown.
    void lateUpdate() override;

protected:
    virtual Container* firstTarget() const = 0;
    void BeginStepHandler() override;
    void stopWaiting() override;

private:
    void onAttach(Container* container);
    void showHand(Container* target);
    tw::Ref<Container> handTarget_;
};

class SelectOrderItemTutorialStep : public SelectContainerTutorialStep {
public:
    tw::Ref<Port> targetPort;

protected:
    Container* firstTarget() const override;
};

class SelectItemOnShipTutorialStep : public SelectContainerTutorialStep {
protected:
    Container* firstTarget() const override;
};

/// Ends when the active ship leaves the port it lies in (by the leave button or by key).
class LeavePortTutorialStep : public TutorialStepBase {
protected:
    void BeginStepHandler() override;
    void stopWaiting() override;

private:
    void onUndock();
    tw::Ref<tw::GameObject> ship_;
};

}  // namespace tide
