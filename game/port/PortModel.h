#pragma once
// The low-poly port every harbour is built from: land behind a quay wall that faces the sea
// (-z), warehouses and a container gantry. It is a list of parts in the port's own frame (origin
// at the quay's middle, on the water line); the look (one mesh that every port shares) and the
// solid bodies (PortColliders) are both built from that list, so what a player sees is what a
// ship bumps into.
//
// The land stands clear of the highest wave crest, so the moving sea never shows through it;
// the quay stands in the harbour's calm water. Land and quay reach down to the sea bed, below
// any keel.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace tw {
class Mesh;
}

namespace tide {

struct PortPart {
    enum class Shape { Box, Wedge, Cylinder };
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};      // m: a box's or wedge's extents; a cylinder's diameter (x, z) and height (y)
    glm::vec3 position{0.0f};  // m, the part's middle in the port's frame
    glm::vec3 eulerDegrees{0.0f};
    tw::Color color;
    bool solid = true;  // ships bump into it and the follow camera keeps out of it
};

struct PortModel {
    static constexpr float kLandClearance = 0.6f;  // m the land stands above the highest crest
    static constexpr float kSeaBed = -12.0f;       // m, where land and quay walls reach down to
    std::vector<PortPart> parts;
};

/// The port for a sea whose crests reach `highestCrest` m above world height 0.
PortModel buildPortModel(float highestCrest);
/// The port for the game's sea (the wave height of "OceanData").
PortModel buildPortModel();
std::shared_ptr<tw::Mesh> buildPortMesh(const PortModel& model);
/// The game's port look.
std::shared_ptr<tw::Mesh> buildPortMesh();

}  // namespace tide
