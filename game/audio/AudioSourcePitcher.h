#pragma once
// Sets a source's pitch from an input value (the throttle): low at no input, high at full.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace tw {
class AudioSource;
}

namespace tide {

class AudioSourcePitcher : public tw::Component {
public:
    tw::Ref<tw::AudioSource> audioSource;
    glm::vec2 inputRange{0.0f};  // must not be of length 0
    glm::vec2 pitchRange{0.0f};  // x lowest, y highest pitch

    void ChangePitchOnInput(float newInput, float pitchRangeExtension);
};

}  // namespace tide
