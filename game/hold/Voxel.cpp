#include "game/hold/Voxel.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace tide {

std::vector<int> Voxel::GetVoxelEnumerableRange(int size) {
    std::vector<int> range;
    if (size <= 0) return range;
    range.reserve(static_cast<size_t>(size));
    for (int i = 0, first = -(size / 2); i < size; ++i) range.push_back(first + i);
    return range;
}

void Voxel::awake() {
    if (!hasCellList) BuildVoxel(i_voxelSize);
}

void Voxel::BuildVoxel(glm::ivec3 size) {
    std::vector<glm::ivec3> box;
    box.reserve(static_cast<size_t>(std::max(size.x * size.y * size.z, 0)));
    for (int x : GetVoxelEnumerableRange(size.x))
        for (int y : GetVoxelEnumerableRange(size.y))
            for (int z : GetVoxelEnumerableRange(size.z)) box.emplace_back(x, y, z);
    cells = std::move(box);
    hasCellList = true;
}

void Voxel::SetCells(std::vector<glm::ivec3> authored) {
    cells = std::move(authored);
    hasCellList = true;
}

void Voxel::f_Rotate(glm::vec3 eulerRotation) {
    glm::quat turn = tw::eulerToQuat(eulerRotation);  // the same order as a transform's
    std::vector<glm::ivec3> turned;
    turned.reserve(cells.size());
    for (const glm::ivec3& c : cells) {
        glm::vec3 p = turn * glm::vec3(c);
        turned.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                            static_cast<int>(std::lround(p.z)));
    }
    cells = std::move(turned);
}

}  // namespace tide
