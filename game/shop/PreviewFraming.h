#pragma once
// Where the shop's camera stands so that a whole ship model lies inside the part of the screen
// the shop's panels leave free: looking the way the ship's view looks, as close as the free
// rectangle allows, with the model in its middle.
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tide {

/// A part of the screen as shares of its width and height from the lower-left corner.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};

/// The camera stands at `eye` looking at `focus`, a little way ahead along its view.
struct FramedView {
    glm::vec3 eye{0.0f};
    glm::vec3 focus{0.0f};
};

/// A camera looking along `forward` (world up stays up) with a vertical field of view of
/// `fieldOfViewDegrees` on a screen of `aspect`: where it stands so that every one of `points`
/// shows inside `free`, filling `fill` (0..1) of the tighter of its two sides.
FramedView frameInside(std::span<const glm::vec3> points, glm::vec3 forward, float fieldOfViewDegrees, float aspect,
                       ScreenRect free, float fill = 0.9f);

/// Where a world point shows on that camera's screen (shares from the lower-left corner).
glm::vec2 screenShare(glm::vec3 point, const FramedView& view, float fieldOfViewDegrees, float aspect);

}  // namespace tide
