#pragma once
// A port menu page that works the crane: it shows the crane page and hands the crane the
// player's taps and drags (with the containers it may pick) and the camera turn control.
#include <string>
#include <vector>

#include "game/port/menu/CranePage.h"
#include "game/port/menu/IState.h"

namespace tide {

class Container;
class Crane;

class CraneState : public IState {
public:
    CranePage cranePage;
    tw::Ref<Crane> crane;

    void OnPointer(const std::string& name, const PointerEvent& eventData) override;
    void OnDrag(const std::string& name, const PointerEvent& eventData) override;
    void OnAxis(const std::string& name, float axis) override;
    /// The crane starts to grab: the page's exit button hides (no leaving mid-grab), once.
    void DisableExitButtonOnBeginAttach();

protected:
    /// Stops listening, and stops the crane camera too: a turn pad held as the page goes lets
    /// go where no page hears its release.
    void stopListening();
    /// Shows the exit button and hides it when the crane starts to grab; off: no longer watched.
    void watchGrab(bool on);
    /// The containers the crane may pick now; empty: any, or the one carried.
    virtual const std::vector<Container*>& craneFilter() = 0;
    /// A filter of `containers` that picks nothing when there are none.
    const std::vector<Container*>& onlyThese(const std::vector<tw::Ref<Container>>& containers);

private:
    std::vector<Container*> filter_;
};

}  // namespace tide
