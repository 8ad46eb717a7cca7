#pragma once
// The timed docking zone in front of a quay: a ship that stays inside it for `dockingDuration`
// seconds docks. While it waits a progress bar fills on screen; leaving early cancels. The
// area's marker on the water hides once the ship has docked.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tw::ui {
class Slider;
}

namespace tide {

class BoatController;

class SimpleDockingArea : public tw::Component {
public:
    float dockingDuration = 3.0f;  // s
    tw::Ref<tw::GameObject> dockingAreaMesh;
    tw::Ref<tw::ui::Slider> dockingProgressBar;
    bool hasDocked = false;
    tw::SequenceHandle dockingCoroutine;
    bool dockingRunning = false;
    tw::Event<BoatController*> OnDock;

    void onTriggerEnter(tw::Collider& other) override;
    void onTriggerExit(tw::Collider& other) override;
    /// Cancels a docking in progress; nothing once docked.
    void ExitDockingArea(bool enableMesh);

private:
    tw::Sequence dock(tw::Ref<BoatController> boat);
    void showProgressBar(bool visible);
};

}  // namespace tide
