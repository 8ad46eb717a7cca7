#pragma once
// Positions and sizes in the data files are arrays of three numbers.
#include <array>

#include <glm/vec3.hpp>

namespace tide {

inline glm::vec3 toVec(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

}  // namespace tide
