#pragma once
// Hands the clicks of a page's buttons to the input router as actions: a click latches its
// action until the router polls it, so the page's state hears it as it hears a key or a
// gamepad button. The getters are registered while the relay is enabled.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tide {

class ButtonActionRelay : public tw::Component {
public:
    /// Adds an action name; call before the relay is first enabled.
    void addAction(const std::string& actionName);
    /// A click: the action is reported at the router's next poll.
    void press(const std::string& actionName);

    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { quitting_ = true; }

private:
    struct Latch {
        std::string name;
        bool pressed = false;
    };
    std::vector<Latch> actions_;
    bool quitting_ = false;
};

}  // namespace tide
