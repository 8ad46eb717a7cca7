// The vector body of BuoyancyKernel, included once per width with TIDE_BUOYANCY_LANES set (and,
// for eight lanes, inside a region compiled for AVX2). Not a header of its own.

typedef float Floats __attribute__((vector_size(TIDE_BUOYANCY_LANES * 4)));
typedef int32_t Ints __attribute__((vector_size(TIDE_BUOYANCY_LANES * 4)));

inline Floats load(const float* p) {
    Floats v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline float sum(Floats v) {
    float total = 0.0f;
    for (int l = 0; l < TIDE_BUOYANCY_LANES; ++l) total += v[l];
    return total;
}

inline Floats squareRoots(Floats v) {
#if defined(TIDE_BUOYANCY_X86) && TIDE_BUOYANCY_LANES == 8
    return __builtin_ia32_sqrtps256(v);
#elif defined(TIDE_BUOYANCY_X86)
    return __builtin_ia32_sqrtps(v);
#else
    for (int l = 0; l < TIDE_BUOYANCY_LANES; ++l) v[l] = std::sqrt(v[l]);
    return v;
#endif
}

/// The samples [0, whole) in groups of the vector's width; returns `whole`. Dry lanes are
/// computed too and then masked out.
inline size_t lanesRange(const Step& s, Sums& out) {
    constexpr size_t L = TIDE_BUOYANCY_LANES;
    const size_t whole = s.x.size() / L * L;
    const float perCell = 1.0f / (2.0f * s.resolution);
    const float bottomOffset = s.originY - s.resolution;
    const glm::mat3& m = s.shape;
    Floats forceX{}, forceY{}, torqueX{}, torqueY{}, torqueZ{}, submerged{};
    for (size_t i = 0; i < whole; i += L) {
        const Floats qx = load(&s.x[i]), qy = load(&s.y[i]), qz = load(&s.z[i]);
        const Floats bottom = s.rowY.x * qx + s.rowY.y * qy + s.rowY.z * qz + bottomOffset;
        const Floats water = load(&s.heights[i]) + s.waterLevelOffset;
        const Ints wet = water > bottom;
        Floats k = (water - bottom) * perCell;
        k = k < 1.0f ? k : 1.0f;
        k = (Floats)((Ints)k & wet);  // dry lanes: 0 (never the square root of a negative)
        const Floats ax = m[0][0] * qx + m[1][0] * qy + m[2][0] * qz - s.centre.x;
        const Floats ay = m[0][1] * qx + m[1][1] * qy + m[2][1] * qz - s.centre.y;
        const Floats az = m[0][2] * qx + m[1][2] * qy + m[2][2] * qz - s.centre.z;
        const Floats vx = s.velocity.x + (s.spin.y * az - s.spin.z * ay);
        const Floats vy = s.velocity.y + (s.spin.z * ax - s.spin.x * az);
        const Floats vz = s.velocity.z + (s.spin.x * ay - s.spin.y * ax);
        const Floats along =
            squareRoots(k) * s.lift - s.dampingPerMps * (s.up.x * vx + s.up.y * vy + s.up.z * vz);
        const Floats fx = (Floats)((Ints)(0.5f * (along * s.up.x - s.dampingPerMps * vx)) & wet);
        const Floats fy = (Floats)((Ints)(along * s.up.y - s.dampingPerMps * vy) & wet);
        submerged += k;
        forceX += fx;
        forceY += fy;
        torqueX -= az * fy;
        torqueY += az * fx;
        torqueZ += ax * fy - ay * fx;
    }
    out.submerged += sum(submerged);
    out.forceX += sum(forceX);
    out.forceY += sum(forceY);
    out.torque += glm::vec3(sum(torqueX), sum(torqueY), sum(torqueZ));
    return whole;
}
