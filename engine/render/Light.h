#pragma once
// The sun: a directional light shining along its object's forward axis. The first enabled one
// lights the scene; without one only the ambient light does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace tw {

class Light : public Component {
public:
    ~Light() override;

    Color color = hexColor(0xfff4e0);
    float intensity = 1.0f;

    /// The direction the light travels, unit length.
    glm::vec3 direction() const;

    static const std::vector<Light*>& enabledLights();
    void onEnable() override;
    void onDisable() override;

private:
    bool registered_ = false;
};

}  // namespace tw
