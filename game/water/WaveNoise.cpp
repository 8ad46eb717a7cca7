#include "game/water/WaveNoise.h"

#include <cassert>
#include <cstring>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/PerlinNoise.h"
#include "game/water/Ocean.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TIDE_WAVE_AVX2 1
#include <immintrin.h>
#endif

// Every kernel repeats the single-point function's arithmetic operation for operation, in the
// same order, so the results are the same bits. Fused multiply-adds would break that: the x86
// targets here have none, and builds for CPUs that do must compile this file and
// engine/core/PerlinNoise.cpp with -ffp-contract=off (the tests compare every kernel bit for bit).

namespace tide::WaveNoise {
namespace {

// One entry per lattice cell (x & 255, y & 255), its corners in the order (x, y), (x + 1, y),
// (x, y + 1), (x + 1, y + 1), as the single-point function visits them:
//   bits 4c .. 4c + 3:     corner c's gradient (gx, gy), each a 2-bit signed number in {-1, 0, 1}
//   bits 16 + 3c .. +2:    corner c's gradient index (hash & 7)
// The gradient of index h is (kGradientX[h], kGradientY[h]): x + y, -x + y, x - y, -x - y, x, -x, y, -y.
constexpr int kGradientX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr int kGradientY[8] = {1, 1, -1, -1, 0, 0, 1, -1};

struct GradientTable {
    uint32_t cell[256 * 256];
    GradientTable() {
        const unsigned char* p = tw::perlinPermutation();
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 256; ++y) {
                const int hashes[4] = {p[p[x] + y], p[p[x + 1] + y], p[p[x] + y + 1], p[p[x + 1] + y + 1]};
                uint32_t entry = 0;
                for (int c = 0; c < 4; ++c) {
                    const int h = hashes[c] & 7;
                    entry |= static_cast<uint32_t>(kGradientX[h] & 3) << (4 * c);
                    entry |= static_cast<uint32_t>(kGradientY[h] & 3) << (4 * c + 2);
                    entry |= static_cast<uint32_t>(h) << (16 + 3 * c);
                }
                cell[(x << 8) | y] = entry;
            }
    }
};

const uint32_t* gradientTable() {
    static const GradientTable table;
    return table.cell;
}

// Beyond ±2^31 noise units (or for NaN) the lattice index no longer fits 32 bits; a run with such
// points (never met in play) goes through the single-point function.
constexpr float kLatticeLimit = 2147483648.0f;

// --- Scalar: the reference -------------------------------------------------------------------

void scalarHeights(std::span<const glm::vec2> worldXZ, float time, float speed, float noiseScale,
                   std::span<float> out, size_t from) {
    for (size_t i = from; i < worldXZ.size(); ++i)
        out[i] = Ocean::GetWaterHeightAtPositionNormalized(worldXZ[i].x, worldXZ[i].y, time, speed, noiseScale);
}

inline void storeHeight(std::span<float> heights, int32_t pixel, float h) {
    if (pixel >= 0 && static_cast<size_t>(pixel) < heights.size()) heights[pixel] = h;
}

void scalarVertexHeights(std::span<const glm::vec3> vertices, std::span<const int32_t> pixelIndex,
                         const glm::mat4& m, float time, float speed, float noiseScale, std::span<float> heights,
                         ScaledVertices keep, size_t from) {
    for (size_t i = from; i < vertices.size(); ++i) {
        const glm::vec4 world = m * glm::vec4(vertices[i], 1.0f);
        if (!keep.x.empty()) {
            keep.x[i] = world.x * noiseScale;
            keep.z[i] = world.z * noiseScale;
        }
        storeHeight(heights, pixelIndex[i],
                    Ocean::GetWaterHeightAtPositionNormalized(world.x, world.z, time, speed, noiseScale));
    }
}

void scalarScaledHeights(std::span<const float> scaledX, std::span<const float> scaledZ,
                         std::span<const int32_t> pixelIndex, float time, float speed, std::span<float> heights,
                         size_t from) {
    // Ocean::GetWaterHeightAtPositionNormalized with the products by noiseScale already made.
    const float drift = time * speed;
    for (size_t i = from; i < scaledX.size(); ++i)
        storeHeight(heights, pixelIndex[i], tw::perlinNoise(drift + scaledX[i], drift + scaledZ[i]));
}

// --- Portable: four lanes of plain vector arithmetic -----------------------------------------

typedef float F4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));
typedef uint32_t U4 __attribute__((vector_size(16)));

inline F4 load4(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline F4 fade4(F4 t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
inline F4 lerp4(F4 a, F4 b, F4 t) { return a + t * (b - a); }
/// The 2-bit signed field at `shift` of every lane, as a float.
inline F4 field4(U4 cells, int shift) { return __builtin_convertvector((I4)(cells << (30 - shift)) >> 30, F4); }
inline F4 grad4(U4 cells, int corner, F4 x, F4 y) {
    return field4(cells, 4 * corner) * x + field4(cells, 4 * corner + 2) * y;
}
/// False when a lane lies outside the lattice range (or is NaN).
inline bool inRange4(F4 x, F4 y) {
    const F4 ax = (F4)((I4)x & 0x7fffffff), ay = (F4)((I4)y & 0x7fffffff);
    const I4 ok = (ax < kLatticeLimit) & (ay < kLatticeLimit);
    return (ok[0] & ok[1] & ok[2] & ok[3]) != 0;
}

inline F4 noise4(F4 x, F4 y, const uint32_t* table) {
    // floor: truncate, then step down where truncation went up (negative non-integers).
    const I4 tx = __builtin_convertvector(x, I4), ty = __builtin_convertvector(y, I4);
    const F4 ftx = __builtin_convertvector(tx, F4), fty = __builtin_convertvector(ty, F4);
    const I4 upX = ftx > x, upY = fty > y;
    const I4 oneBits = (I4)(F4{1.0f, 1.0f, 1.0f, 1.0f});
    const F4 fx = ftx - (F4)(upX & oneBits), fy = fty - (F4)(upY & oneBits);
    const I4 cellIndex = (((tx + upX) & 255) << 8) | ((ty + upY) & 255);
    U4 cells;
    for (int l = 0; l < 4; ++l) cells[l] = table[cellIndex[l]];
    const F4 xf = x - fx, yf = y - fy;
    const F4 u = fade4(xf), v = fade4(yf);
    const F4 xf1 = xf - 1.0f, yf1 = yf - 1.0f;
    const F4 x1 = lerp4(grad4(cells, 0, xf, yf), grad4(cells, 1, xf1, yf), u);
    const F4 x2 = lerp4(grad4(cells, 2, xf, yf1), grad4(cells, 3, xf1, yf1), u);
    return (lerp4(x1, x2, v) + 1.0f) * 0.5f;
}

inline void store4(F4 h, size_t i, std::span<const int32_t> pixelIndex, std::span<float> heights) {
    for (int l = 0; l < 4; ++l) storeHeight(heights, pixelIndex[i + l], h[l]);
}

/// Each returns how many leading points it did (whole groups of four); the caller finishes the
/// rest with the scalar kernel.
size_t portableHeights(std::span<const glm::vec2> worldXZ, float time, float speed, float noiseScale,
                       std::span<float> out) {
    const uint32_t* table = gradientTable();
    const float drift = time * speed;
    const size_t whole = worldXZ.size() & ~size_t(3);
    for (size_t i = 0; i < whole; i += 4) {
        const glm::vec2* p = &worldXZ[i];
        const F4 wx = {p[0].x, p[1].x, p[2].x, p[3].x};
        const F4 wz = {p[0].y, p[1].y, p[2].y, p[3].y};
        const F4 nx = drift + wx * noiseScale, nz = drift + wz * noiseScale;
        if (inRange4(nx, nz)) {
            const F4 h = noise4(nx, nz, table);
            std::memcpy(&out[i], &h, sizeof h);
        } else {
            scalarHeights(worldXZ.first(i + 4), time, speed, noiseScale, out, i);
        }
    }
    return whole;
}

size_t portableVertexHeights(std::span<const glm::vec3> vertices, std::span<const int32_t> pixelIndex,
                             const glm::mat4& m, float time, float speed, float noiseScale,
                             std::span<float> heights, ScaledVertices keep) {
    const uint32_t* table = gradientTable();
    const float drift = time * speed;
    const size_t whole = vertices.size() & ~size_t(3);
    for (size_t i = 0; i < whole; i += 4) {
        const glm::vec3* p = &vertices[i];
        const F4 vx = {p[0].x, p[1].x, p[2].x, p[3].x};
        const F4 vy = {p[0].y, p[1].y, p[2].y, p[3].y};
        const F4 vz = {p[0].z, p[1].z, p[2].z, p[3].z};
        // As the matrix-vector product groups it: (m0·x + m1·y) + (m2·z + m3·1).
        const F4 wx = (m[0][0] * vx + m[1][0] * vy) + (m[2][0] * vz + m[3][0]);
        const F4 wz = (m[0][2] * vx + m[1][2] * vy) + (m[2][2] * vz + m[3][2]);
        const F4 sx = wx * noiseScale, sz = wz * noiseScale;
        if (!keep.x.empty()) {
            std::memcpy(&keep.x[i], &sx, sizeof sx);
            std::memcpy(&keep.z[i], &sz, sizeof sz);
        }
        const F4 nx = drift + sx, nz = drift + sz;
        if (inRange4(nx, nz))
            store4(noise4(nx, nz, table), i, pixelIndex, heights);
        else
            scalarVertexHeights(vertices.first(i + 4), pixelIndex, m, time, speed, noiseScale, heights, keep, i);
    }
    return whole;
}

size_t portableScaledHeights(std::span<const float> scaledX, std::span<const float> scaledZ,
                             std::span<const int32_t> pixelIndex, float time, float speed,
                             std::span<float> heights) {
    const uint32_t* table = gradientTable();
    const float drift = time * speed;
    const size_t whole = scaledX.size() & ~size_t(3);
    for (size_t i = 0; i < whole; i += 4) {
        const F4 nx = drift + load4(&scaledX[i]), nz = drift + load4(&scaledZ[i]);
        if (inRange4(nx, nz))
            store4(noise4(nx, nz, table), i, pixelIndex, heights);
        else
            scalarScaledHeights(scaledX.first(i + 4), scaledZ, pixelIndex, time, speed, heights, i);
    }
    return whole;
}

// --- Avx2: eight lanes -------------------------------------------------------------------------

#ifdef TIDE_WAVE_AVX2
#define TIDE_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#define TIDE_AVX2 __attribute__((target("avx2")))

TIDE_AVX2_INLINE __m256 fade8(__m256 t) {
    const __m256 t3 = _mm256_mul_ps(_mm256_mul_ps(t, t), t);
    const __m256 poly = _mm256_add_ps(
        _mm256_mul_ps(t, _mm256_sub_ps(_mm256_mul_ps(t, _mm256_set1_ps(6.0f)), _mm256_set1_ps(15.0f))),
        _mm256_set1_ps(10.0f));
    return _mm256_mul_ps(t3, poly);
}
TIDE_AVX2_INLINE __m256 lerp8(__m256 a, __m256 b, __m256 t) {
    return _mm256_add_ps(a, _mm256_mul_ps(t, _mm256_sub_ps(b, a)));
}
/// The gradient of index (lane & 7) at (x, y): the permute reads only the low three bits.
TIDE_AVX2_INLINE __m256 grad8(__m256i index, __m256 x, __m256 y) {
    const __m256 gx = _mm256_setr_ps(1, -1, 1, -1, 1, -1, 0, 0);
    const __m256 gy = _mm256_setr_ps(1, 1, -1, -1, 0, 0, 1, -1);
    return _mm256_add_ps(_mm256_mul_ps(_mm256_permutevar8x32_ps(gx, index), x),
                         _mm256_mul_ps(_mm256_permutevar8x32_ps(gy, index), y));
}

/// Eight points on their way through the kernel: their noise coordinates and their cells'
/// table entries. The kernels load the next group's entries before they finish the current
/// group, so the table loads overlap the arithmetic instead of stalling it.
struct Group8 {
    __m256 x, y;    // noise coordinates
    __m256i cells;  // table entries, shifted to the gradient indices
    __m256i bad;    // all ones in lanes outside the lattice range
};

TIDE_AVX2_INLINE Group8 prepare8(__m256 x, __m256 y, const uint32_t* table) {
    Group8 g;
    g.x = x;
    g.y = y;
    const __m256i ix = _mm256_cvttps_epi32(_mm256_floor_ps(x)), iy = _mm256_cvttps_epi32(_mm256_floor_ps(y));
    // Out of the 32-bit range (and NaN) the conversion gives INT_MIN.
    const __m256i intMin = _mm256_set1_epi32(INT32_MIN);
    g.bad = _mm256_or_si256(_mm256_cmpeq_epi32(ix, intMin), _mm256_cmpeq_epi32(iy, intMin));
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i cellIndex = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(ix, byte), 8),
                                              _mm256_and_si256(iy, byte));
    g.cells = _mm256_srli_epi32(_mm256_i32gather_epi32(reinterpret_cast<const int*>(table), cellIndex, 4), 16);
    return g;
}

TIDE_AVX2_INLINE __m256 finish8(const Group8& g) {
    const __m256 one = _mm256_set1_ps(1.0f);
    // Flooring again is cheaper than keeping the floors alive across the next group's loads.
    const __m256 xf = _mm256_sub_ps(g.x, _mm256_floor_ps(g.x)), yf = _mm256_sub_ps(g.y, _mm256_floor_ps(g.y));
    const __m256 u = fade8(xf), v = fade8(yf);
    const __m256 xf1 = _mm256_sub_ps(xf, one), yf1 = _mm256_sub_ps(yf, one);
    const __m256 x1 = lerp8(grad8(g.cells, xf, yf), grad8(_mm256_srli_epi32(g.cells, 3), xf1, yf), u);
    const __m256 x2 = lerp8(grad8(_mm256_srli_epi32(g.cells, 6), xf, yf1),
                            grad8(_mm256_srli_epi32(g.cells, 9), xf1, yf1), u);
    return _mm256_mul_ps(_mm256_add_ps(lerp8(x1, x2, v), one), _mm256_set1_ps(0.5f));
}

/// Noise coordinates of eight packed (x, z) pairs.
TIDE_AVX2_INLINE Group8 positions8(const glm::vec2* p, __m256 drift, __m256 scale, const uint32_t* table) {
    const __m256 a = _mm256_loadu_ps(&p[0].x), b = _mm256_loadu_ps(&p[4].x);  // x0 z0 x1 z1 .. x7 z7
    const __m256 wx = _mm256_castpd_ps(_mm256_permute4x64_pd(
        _mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))), _MM_SHUFFLE(3, 1, 2, 0)));
    const __m256 wz = _mm256_castpd_ps(_mm256_permute4x64_pd(
        _mm256_castps_pd(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))), _MM_SHUFFLE(3, 1, 2, 0)));
    return prepare8(_mm256_add_ps(drift, _mm256_mul_ps(wx, scale)), _mm256_add_ps(drift, _mm256_mul_ps(wz, scale)),
                    table);
}

/// The x and z rows of a local-to-world matrix, each element in all lanes.
struct Rows8 {
    __m256 x0, x1, x2, x3, z0, z1, z2, z3;
};

/// Noise coordinates of eight packed (x, y, z) vertices placed by the matrix; their products by
/// the noise scale go to `keep` when it is not empty.
TIDE_AVX2_INLINE Group8 vertices8(const glm::vec3* v, const Rows8& m, __m256 drift, __m256 scale,
                                  const uint32_t* table, ScaledVertices keep, size_t i) {
    // Eight packed (x, y, z) to x, y and z vectors; the upper halves hold vertices 4..7.
    const float* p = &v[0].x;
    const __m256 m03 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p)), _mm_loadu_ps(p + 12), 1);
    const __m256 m14 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 4)), _mm_loadu_ps(p + 16), 1);
    const __m256 m25 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(p + 8)), _mm_loadu_ps(p + 20), 1);
    const __m256 xy = _mm256_shuffle_ps(m14, m25, _MM_SHUFFLE(2, 1, 3, 2));
    const __m256 yz = _mm256_shuffle_ps(m03, m14, _MM_SHUFFLE(1, 0, 2, 1));
    const __m256 vx = _mm256_shuffle_ps(m03, xy, _MM_SHUFFLE(2, 0, 3, 0));
    const __m256 vy = _mm256_shuffle_ps(yz, xy, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256 vz = _mm256_shuffle_ps(yz, m25, _MM_SHUFFLE(3, 0, 3, 1));
    // As the matrix-vector product groups it: (m0·x + m1·y) + (m2·z + m3·1).
    const __m256 wx = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.x0, vx), _mm256_mul_ps(m.x1, vy)),
                                    _mm256_add_ps(_mm256_mul_ps(m.x2, vz), m.x3));
    const __m256 wz = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.z0, vx), _mm256_mul_ps(m.z1, vy)),
                                    _mm256_add_ps(_mm256_mul_ps(m.z2, vz), m.z3));
    const __m256 sx = _mm256_mul_ps(wx, scale), sz = _mm256_mul_ps(wz, scale);
    if (!keep.x.empty()) {
        _mm256_storeu_ps(&keep.x[i], sx);
        _mm256_storeu_ps(&keep.z[i], sz);
    }
    return prepare8(_mm256_add_ps(drift, sx), _mm256_add_ps(drift, sz), table);
}

/// Noise coordinates of eight kept scaled positions.
TIDE_AVX2_INLINE Group8 scaled8(const float* x, const float* z, __m256 drift, const uint32_t* table) {
    return prepare8(_mm256_add_ps(drift, _mm256_loadu_ps(x)), _mm256_add_ps(drift, _mm256_loadu_ps(z)), table);
}

/// Writes eight heights to their texels: at once when vertex i shows in texel i, as surface
/// meshes have it; one by one otherwise.
TIDE_AVX2_INLINE void store8(__m256 h, size_t i, std::span<const int32_t> pixelIndex, std::span<float> heights) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&pixelIndex[i]));
    const __m256i expected =
        _mm256_add_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(static_cast<int32_t>(i)));
    if (i + 8 <= heights.size() && _mm256_movemask_epi8(_mm256_cmpeq_epi32(pixels, expected)) == -1) {
        _mm256_storeu_ps(&heights[i], h);
        return;
    }
    alignas(32) float lane[8];
    _mm256_store_ps(lane, h);
    for (int l = 0; l < 8; ++l) storeHeight(heights, pixelIndex[i + l], lane[l]);
}

TIDE_AVX2_INLINE bool anyBad(__m256i bad) { return !_mm256_testz_si256(bad, bad); }

TIDE_AVX2 size_t avx2Heights(std::span<const glm::vec2> worldXZ, float time, float speed, float noiseScale,
                             std::span<float> out) {
    const size_t whole = worldXZ.size() & ~size_t(7);
    if (whole == 0) return 0;
    const uint32_t* table = gradientTable();
    const __m256 drift = _mm256_set1_ps(time * speed), scale = _mm256_set1_ps(noiseScale);
    Group8 next = positions8(&worldXZ[0], drift, scale, table);
    __m256i bad = _mm256_setzero_si256();
    for (size_t i = 0; i < whole; i += 8) {
        const Group8 current = next;
        if (i + 8 < whole) next = positions8(&worldXZ[i + 8], drift, scale, table);
        bad = _mm256_or_si256(bad, current.bad);
        _mm256_storeu_ps(&out[i], finish8(current));
    }
    if (anyBad(bad)) scalarHeights(worldXZ.first(whole), time, speed, noiseScale, out, 0);
    return whole;
}

TIDE_AVX2 size_t avx2VertexHeights(std::span<const glm::vec3> vertices, std::span<const int32_t> pixelIndex,
                                   const glm::mat4& m, float time, float speed, float noiseScale,
                                   std::span<float> heights, ScaledVertices keep) {
    const size_t whole = vertices.size() & ~size_t(7);
    if (whole == 0) return 0;
    const uint32_t* table = gradientTable();
    const __m256 drift = _mm256_set1_ps(time * speed), scale = _mm256_set1_ps(noiseScale);
    const Rows8 rows = {_mm256_set1_ps(m[0][0]), _mm256_set1_ps(m[1][0]), _mm256_set1_ps(m[2][0]),
                        _mm256_set1_ps(m[3][0]), _mm256_set1_ps(m[0][2]), _mm256_set1_ps(m[1][2]),
                        _mm256_set1_ps(m[2][2]), _mm256_set1_ps(m[3][2])};
    Group8 next = vertices8(&vertices[0], rows, drift, scale, table, keep, 0);
    __m256i bad = _mm256_setzero_si256();
    for (size_t i = 0; i < whole; i += 8) {
        const Group8 current = next;
        if (i + 8 < whole) next = vertices8(&vertices[i + 8], rows, drift, scale, table, keep, i + 8);
        bad = _mm256_or_si256(bad, current.bad);
        store8(finish8(current), i, pixelIndex, heights);
    }
    if (anyBad(bad))
        scalarVertexHeights(vertices.first(whole), pixelIndex, m, time, speed, noiseScale, heights, keep, 0);
    return whole;
}

TIDE_AVX2 size_t avx2ScaledHeights(std::span<const float> scaledX, std::span<const float> scaledZ,
                                   std::span<const int32_t> pixelIndex, float time, float speed,
                                   std::span<float> heights) {
    const size_t whole = scaledX.size() & ~size_t(7);
    if (whole == 0) return 0;
    const uint32_t* table = gradientTable();
    const __m256 drift = _mm256_set1_ps(time * speed);
    Group8 next = scaled8(&scaledX[0], &scaledZ[0], drift, table);
    __m256i bad = _mm256_setzero_si256();
    for (size_t i = 0; i < whole; i += 8) {
        const Group8 current = next;
        if (i + 8 < whole) next = scaled8(&scaledX[i + 8], &scaledZ[i + 8], drift, table);
        bad = _mm256_or_si256(bad, current.bad);
        store8(finish8(current), i, pixelIndex, heights);
    }
    if (anyBad(bad)) scalarScaledHeights(scaledX.first(whole), scaledZ, pixelIndex, time, speed, heights, 0);
    return whole;
}
#endif

}  // namespace

void normalizedHeights(std::span<const glm::vec2> worldXZ, float timeSinceLevelLoad, float speed, float noiseScale,
                       std::span<float> out, SimdKernel kernel) {
    assert(out.size() == worldXZ.size());
    if (!isSupported(kernel)) kernel = SimdKernel::Portable;
    size_t done = 0;
    switch (kernel) {
        case SimdKernel::Scalar: break;
        case SimdKernel::Portable: done = portableHeights(worldXZ, timeSinceLevelLoad, speed, noiseScale, out); break;
        case SimdKernel::Avx2:
#ifdef TIDE_WAVE_AVX2
            done = avx2Heights(worldXZ, timeSinceLevelLoad, speed, noiseScale, out);
#endif
            break;
    }
    scalarHeights(worldXZ, timeSinceLevelLoad, speed, noiseScale, out, done);
}

void normalizedVertexHeights(std::span<const glm::vec3> vertices, std::span<const int32_t> pixelIndex,
                             const glm::mat4& localToWorld, float timeSinceLevelLoad, float speed, float noiseScale,
                             std::span<float> heights, SimdKernel kernel, ScaledVertices keep) {
    assert(pixelIndex.size() == vertices.size());
    assert(keep.x.empty() || (keep.x.size() == vertices.size() && keep.z.size() == vertices.size()));
    if (!isSupported(kernel)) kernel = SimdKernel::Portable;
    size_t done = 0;
    switch (kernel) {
        case SimdKernel::Scalar: break;
        case SimdKernel::Portable:
            done = portableVertexHeights(vertices, pixelIndex, localToWorld, timeSinceLevelLoad, speed, noiseScale,
                                         heights, keep);
            break;
        case SimdKernel::Avx2:
#ifdef TIDE_WAVE_AVX2
            done = avx2VertexHeights(vertices, pixelIndex, localToWorld, timeSinceLevelLoad, speed, noiseScale,
                                     heights, keep);
#endif
            break;
    }
    scalarVertexHeights(vertices, pixelIndex, localToWorld, timeSinceLevelLoad, speed, noiseScale, heights, keep,
                        done);
}

void normalizedVertexHeights(std::span<const float> scaledX, std::span<const float> scaledZ,
                             std::span<const int32_t> pixelIndex, float timeSinceLevelLoad, float speed,
                             std::span<float> heights, SimdKernel kernel) {
    assert(scaledZ.size() == scaledX.size() && pixelIndex.size() == scaledX.size());
    if (!isSupported(kernel)) kernel = SimdKernel::Portable;
    size_t done = 0;
    switch (kernel) {
        case SimdKernel::Scalar: break;
        case SimdKernel::Portable:
            done = portableScaledHeights(scaledX, scaledZ, pixelIndex, timeSinceLevelLoad, speed, heights);
            break;
        case SimdKernel::Avx2:
#ifdef TIDE_WAVE_AVX2
            done = avx2ScaledHeights(scaledX, scaledZ, pixelIndex, timeSinceLevelLoad, speed, heights);
#endif
            break;
    }
    scalarScaledHeights(scaledX, scaledZ, pixelIndex, timeSinceLevelLoad, speed, heights, done);
}

}  // namespace tide::WaveNoise
