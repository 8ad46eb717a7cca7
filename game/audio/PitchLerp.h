#pragma once
// Glides a source's pitch upwards each time the source starts playing.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace tw {
class AudioSource;
}

namespace tide {

class PitchLerp : public tw::Component {
public:
    tw::Ref<tw::AudioSource> audioSource;
    glm::vec2 pitchRange{0.5f, 1.0f};
    float lerpTime = 3.0f;  // s
    bool audioSourceWasPlaying = false;

    void awake() override;
    void update() override;

private:
    tw::Sequence glide();
    tw::SequenceHandle glide_;
};

}  // namespace tide
