#pragma once
// A blast over the sea: a fireball that swells and fades and a ring of smoke puffs thrown up
// and out, over `seconds`. Its pieces are the effect object's children, hidden until Play.
// Play works on a disabled effect too: it shows the pieces, and the blast moves once enabled.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace tw {
class MeshRenderer;
}

namespace tide {

class ExplosionEffect : public tw::Component {
public:
    float seconds = 0.9f;
    float fireballRadius = 11.0f;  // m at its largest
    tw::Ref<tw::MeshRenderer> fireball;
    struct Puff {
        tw::Ref<tw::MeshRenderer> renderer;
        glm::vec3 velocity{0.0f};  // m/s
    };
    std::vector<Puff> puffs;

    void Play();
    bool isPlaying() const { return playing_; }
    void update() override;
    /// A blast stopped part way (out of view) is over: its pieces hide.
    void onDisable() override;

private:
    void show(bool visible);
    float age_ = 0.0f;
    bool playing_ = false;
};

}  // namespace tide
