#pragma once
// A harbour's low-poly quay, built from its look in the port's definition: land behind a quay
// wall that faces the sea (-z), warehouses, tanks and a container gantry. It is a list of parts
// in the port's own frame (origin at the quay's middle, on the water line); the port's mesh and
// its solid bodies (PortColliders) are both built from that list, so what a player sees is what
// a ship bumps into.
//
// The land stands clear of the highest wave crest, so the moving sea never shows through it;
// the quay stands in the harbour's calm water. Land and quay reach down to the sea bed, below
// any keel.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "game/port/PortDefinition.h"

#include <glm/mat4x4.hpp>

namespace tw {
class Mesh;
class ModelBuilder;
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
    static constexpr float kQuayTop = 3.0f;        // m above the water line; the harbour's water stays well below
    static constexpr float kQuayFront = -20.0f;    // m, the quay wall's face towards the sea
    std::vector<PortPart> parts;
};

/// The quay of `look` for a sea whose crests reach `highestCrest` m above world height 0. A
/// colour that cannot be read is logged (naming `portId`) and keeps its default.
PortModel buildPortModel(const QuayLook& look, float highestCrest, const std::string& portId = {});
/// The same for the game's sea (the wave height of "OceanData").
PortModel buildPortModel(const QuayLook& look, const std::string& portId = {});
std::shared_ptr<tw::Mesh> buildPortMesh(const PortModel& model);
/// The model's parts added to `builder`, placed by `place`.
void addPortParts(tw::ModelBuilder& builder, const PortModel& model, const glm::mat4& place);
/// m: the height of the ground at `z` in the port's frame (the quay's top, or the land's behind it).
float portGroundHeight(const QuayLook& look, float highestCrest, float z);
/// The same for the game's sea.
float portGroundHeight(const QuayLook& look, float z);

}  // namespace tide
