#pragma once
// Pulls a rigid body towards a target object like a spring, on the chosen axes only: every
// physics step the body gains an acceleration of 0.05/s² per metre of offset (mass does not
// matter).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tw {
class Rigidbody;
}

namespace tide {

class ClampRigidbodyPosition : public tw::Component {
public:
    tw::Ref<tw::GameObject> targetposition;
    tw::Ref<tw::Rigidbody> rigidBody;
    glm::vec3 force{0.0f};  // m: the last offset the pull followed
    bool x = true;
    bool y = true;
    bool z = true;

    void fixedUpdate() override;
};

}  // namespace tide
