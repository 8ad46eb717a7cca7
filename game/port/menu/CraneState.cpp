/*
 * Passes input on to the crane while there is one, asking craneFilter() anew for each pointer or
 * drag event, and ties the exit button to the crane's OnBeginAttach.
 */
#include "game/port/menu/CraneState.h"

#include "game/hold/Crane.h"
#include "game/port/Container.h"

namespace tide {

void CraneState::OnPointer(const std::string& name, const PointerEvent& eventData) {
    if (crane) crane->f_OnPointer(name, eventData, craneFilter());
}

void CraneState::OnDrag(const std::string& name, const PointerEvent& eventData) {
    if (crane) crane->f_OnDrag(name, eventData, craneFilter());
}

void CraneState::OnAxis(const std::string& name, float axis) {
    if (crane) crane->HandleAxisInput(name, axis);
}

// Not virtual: a call made through IState skips the camera reset below.
void CraneState::stopListening() {
    IState::stopListening();
    if (!crane) return;
    crane->HandleAxisInput(Crane::kHorizontalCamera, 0.0f);
    crane->HandleAxisInput(Crane::kVerticalCamera, 0.0f);
}

void CraneState::DisableExitButtonOnBeginAttach() {
    // Unsubscribing leaves the button as it is, so it is hidden separately.
    watchGrab(false);
    cranePage.showExitButton(false);
}

void CraneState::watchGrab(bool on) {
    if (!crane) return;
    // Removed first, so that watching twice still leaves one subscription.
    crane->OnBeginAttach.remove(this, &CraneState::DisableExitButtonOnBeginAttach);
    if (!on) return;
    cranePage.showExitButton(true);
    crane->OnBeginAttach.add(this, &CraneState::DisableExitButtonOnBeginAttach);
}

// The result refers to filter_, which the next call refills; {null, A} gives {A}.
const std::vector<Container*>& CraneState::onlyThese(const std::vector<tw::Ref<Container>>& containers) {
    filter_.clear();
    for (auto& c : containers)
        if (c) filter_.push_back(c.get());
    // An empty filter would let the crane pick any container at all.
    if (filter_.empty()) filter_.push_back(nullptr);
    return filter_;
}

}  // namespace tide
