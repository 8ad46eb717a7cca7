#pragma once
// The low-poly look of a port: land, a quay wall facing the sea (-z), warehouses and a gantry.
#include <memory>

namespace tw {
class Mesh;
}

namespace tide {

std::shared_ptr<tw::Mesh> buildPortMesh();

}  // namespace tide
