#pragma once
// The boost bar of the sailing interface: its fill shows how much of the active ship's nitro
// boost is left (0 empty, 1 full).
#include "engine/core/Component.h"

namespace tw::ui {
class Image;
}

namespace tide {

class DisplayBoostAmount : public tw::Component {
public:
    tw::Ref<tw::ui::Image> boostbar;

    void update() override;
};

}  // namespace tide
