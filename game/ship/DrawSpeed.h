#pragma once
// A text label showing the ship's speed, in knots by default.
#include <string>

#include "engine/core/Component.h"

namespace tw {
class Rigidbody;
namespace ui {
class Text;
}
}  // namespace tw

namespace tide {

class DrawSpeed : public tw::Component {
public:
    enum class UnitSystem { kmh = 0, kts = 1, mph = 2 };

    tw::Ref<tw::Rigidbody> rigidBody;
    tw::Ref<tw::ui::Text> text;
    int minTreshold = 5;
    bool nullifyY = true;  // ignore vertical motion
    bool drawPrefix = false;
    bool drawSuffix = true;
    UnitSystem unitSystem = UnitSystem::kts;

    void start() override;
    void update() override;
    /// The label for a velocity in m/s: "12 kts" with the defaults.
    std::string speedText(glm::vec3 velocity) const;
};

}  // namespace tide
