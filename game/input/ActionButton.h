#pragma once
// An on-screen button that reports to the input router: a press and a release as two actions,
// each under its own name. It keeps everything the standard button does, the click included.
// Each press latches until the router polls it, so a press made while no receiver listens is
// delivered once one does, and several presses between two polls count as one.
#include <string>

#include "engine/ui/Button.h"

namespace tide {

class ActionButton : public tw::ui::Button {
public:
    bool applicationIsQuitting = false;
    bool buttonDown = false;
    bool buttonUp = false;
    /// Action names for presses and releases; empty: not reported.
    std::string s_actionPressedName;
    std::string s_actionReleasedName;

    bool ConsumeButtonDown();
    bool ConsumeButtonUp();

    /// Not interactable, it does nothing at all, not even the standard handling.
    void onPointerDown(tw::ui::PointerEventData& data) override;
    void onPointerUp(tw::ui::PointerEventData& data) override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override;
};

}  // namespace tide
