#pragma once
// A value of a scene object that an authored TweenAnimation can drive, carried as up to four
// floats: x for a single number (an alpha, an anchored x), xyz for positions, scales and Euler
// angles, xyzw for colours. The channel is told the object each time, so one channel value serves
// any number of animations. Interface widgets add their own (alpha, colour, anchored x or y).
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace tw {

class GameObject;

struct TweenChannel {
    std::string name;  // for log lines
    std::function<glm::vec4(GameObject&)> read;
    std::function<void(GameObject&, glm::vec4)> write;

    explicit operator bool() const { return read && write; }

    static TweenChannel position();
    static TweenChannel localPosition();
    static TweenChannel localScale();
    /// Degrees, each axis on its own.
    static TweenChannel localEulerAngles();
};

}  // namespace tw
