#pragma once
// How the scripted input driver finds an on-screen control by the name of its object: where it
// sits on the screen, in window pixels. Interface elements say it by implementing ScreenPlaced
// (the last component of an object that does is asked, so a control added on top of its
// rectangle speaks for it); a locator function can stand in for that wholesale.
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace tw {

class Engine;

struct ControlPlacement {
    glm::vec2 centre{0.0f};      // px, window pixels, y down
    glm::vec2 halfExtent{0.0f};  // px
    /// px from the centre that count as full deflection (joysticks); 0: the smaller half extent.
    float reach = 0.0f;

    float fullDeflection() const { return reach > 0.0f ? reach : std::min(halfExtent.x, halfExtent.y); }
};

/// Implemented by components that are on screen.
class ScreenPlaced {
public:
    virtual ~ScreenPlaced() = default;
    /// None while it is not on screen.
    virtual std::optional<ControlPlacement> screenPlacement() const = 0;
};

using ControlLocator = std::function<std::optional<ControlPlacement>(std::string_view objectName)>;

/// Finds the first active object of that name in the engine and asks its last ScreenPlaced.
ControlLocator objectLocator(Engine& engine);

}  // namespace tw
