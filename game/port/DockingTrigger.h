#pragma once
// A plain overlap flag on a trigger volume: true after a collider entered, false after one left.
#include "engine/core/Component.h"

namespace tide {

class DockingTrigger : public tw::Component {
public:
    bool b_Overlaps = false;
    void onTriggerEnter(tw::Collider&) override { b_Overlaps = true; }
    void onTriggerExit(tw::Collider&) override { b_Overlaps = false; }
};

}  // namespace tide
