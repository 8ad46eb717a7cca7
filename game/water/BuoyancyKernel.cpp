#include "game/water/BuoyancyKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/geometric.hpp>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TIDE_BUOYANCY_X86 1
#endif

namespace tide::BuoyancyKernel {
namespace {

// Per sample, with q its position, in body axes:
//   bottom = dot(rowY, q) + originY - r;  water = height + offset;  dry when water <= bottom
//   k = min((water - bottom) / 2r, 1)                       submerged fraction of its cell
//   arm = shape · q - centre;  v = velocity + spin × arm     the sample's velocity
//   along = √k · lift - damping · dot(up, v)                 lift, and the vertical damping doubled
//   fx = ½ (along · up.x - damping · v.x);  fy = along · up.y - damping · v.y
//   torque += arm × (fx, fy, 0)

void scalarRange(const Step& s, size_t from, Sums& out) {
    const float perCell = 1.0f / (2.0f * s.resolution);
    for (size_t i = from; i < s.x.size(); ++i) {
        const glm::vec3 q(s.x[i], s.y[i], s.z[i]);
        const float bottom = glm::dot(s.rowY, q) + s.originY - s.resolution;
        const float water = s.heights[i] + s.waterLevelOffset;
        if (water <= bottom) continue;
        const float k = std::min((water - bottom) * perCell, 1.0f);
        const glm::vec3 arm = s.shape * q - s.centre;
        const glm::vec3 v = s.velocity + glm::cross(s.spin, arm);
        const float along = std::sqrt(k) * s.lift - s.dampingPerMps * glm::dot(s.up, v);
        const float fx = 0.5f * (along * s.up.x - s.dampingPerMps * v.x);
        const float fy = along * s.up.y - s.dampingPerMps * v.y;
        out.submerged += k;
        out.forceX += fx;
        out.forceY += fy;
        out.torque += glm::vec3(-arm.z * fy, arm.z * fx, arm.x * fy - arm.y * fx);
    }
}

// The vector kernel, built once per width: BuoyancyLanes.inl defines lanesRange() for
// TIDE_BUOYANCY_LANES floats at a time.
namespace lanes4 {
#define TIDE_BUOYANCY_LANES 4
#include "game/water/BuoyancyLanes.inl"
#undef TIDE_BUOYANCY_LANES
}  // namespace lanes4

#if defined(TIDE_BUOYANCY_X86) && defined(__GNUC__) && !defined(__clang__)
#define TIDE_BUOYANCY_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lanes8 {
#define TIDE_BUOYANCY_LANES 8
#include "game/water/BuoyancyLanes.inl"
#undef TIDE_BUOYANCY_LANES
}  // namespace lanes8
#pragma GCC pop_options
#endif
}  // namespace

Sums run(const Step& step, SimdKernel kernel) {
    Sums sums;
    if (!isSupported(kernel)) kernel = SimdKernel::Portable;
    size_t done = 0;
    switch (kernel) {
        case SimdKernel::Scalar: break;
        case SimdKernel::Portable: done = lanes4::lanesRange(step, sums); break;
        case SimdKernel::Avx2:
#ifdef TIDE_BUOYANCY_AVX2
            done = lanes8::lanesRange(step, sums);
#else
            done = lanes4::lanesRange(step, sums);
#endif
            break;
    }
    scalarRange(step, done, sums);
    return sums;
}

}  // namespace tide::BuoyancyKernel
