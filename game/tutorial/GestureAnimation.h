#pragma once
// A gesture shown to the player: the element's child "Dot" slides from the element's middle
// along `direction` by `travel` canvas units every `period` seconds and starts over (a push, a
// drag), or swings to both sides when `bothWays` is set (steering).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace tw::ui {
class RectTransform;
}

namespace tide {

class GestureAnimation : public tw::Component {
public:
    tw::Ref<tw::ui::RectTransform> dot;
    glm::vec2 direction{0.0f, 1.0f};
    float travel = 110.0f;  // canvas units
    float period = 1.2f;    // s
    bool bothWays = false;

    void onEnable() override { elapsed_ = 0.0f; }
    void lateUpdate() override;
    /// Where the dot stands `seconds` into the gesture, from the element's middle.
    glm::vec2 offsetAt(float seconds) const;

private:
    float elapsed_ = 0.0f;
};

}  // namespace tide
