#pragma once
// One container of an order. Its bonus countdown runs while it sails and stops in port.
#include "engine/core/Component.h"

namespace tide {

class Container : public tw::Component {
public:
    void StartBonusTimer() { bonusTimerRunning_ = true; }
    void StopBonusTimer() { bonusTimerRunning_ = false; }
    bool bonusTimerRunning() const { return bonusTimerRunning_; }

private:
    bool bonusTimerRunning_ = false;
};

}  // namespace tide
