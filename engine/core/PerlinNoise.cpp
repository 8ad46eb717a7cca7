#include "engine/core/PerlinNoise.h"

#include <cmath>
#include <limits>

namespace tw {
namespace {

// Ken Perlin's reference permutation, repeated so lookups never wrap.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

struct Table {
    unsigned char p[512];
    Table() {
        for (int i = 0; i < 512; ++i) p[i] = kPermutation[i & 255];
    }
};
const Table kTable;

inline float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
inline float lerp(float a, float b, float t) { return a + t * (b - a); }
// One of eight gradient directions, picked by the low bits of the hash.
inline float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

const unsigned char* perlinPermutation() { return kTable.p; }

namespace {

// The lattice index of a whole float. Beyond the 64-bit range (and for NaN) the hardware's
// conversion gives the lowest integer, whose low 8 bits are 0; said here without a cast whose
// result the language leaves undefined.
long long latticeIndex(float whole) {
    return whole >= -0x1p63f && whole < 0x1p63f ? static_cast<long long>(whole) : std::numeric_limits<long long>::min();
}

}  // namespace

float perlinNoise(float x, float y) {
    float fx = std::floor(x);
    float fy = std::floor(y);
    int xi = static_cast<int>(latticeIndex(fx) & 255);
    int yi = static_cast<int>(latticeIndex(fy) & 255);
    float xf = x - fx;
    float yf = y - fy;
    float u = fade(xf);
    float v = fade(yf);
    const unsigned char* p = kTable.p;
    int aa = p[p[xi] + yi];
    int ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi];
    int bb = p[p[xi + 1] + yi + 1];
    float x1 = lerp(grad(aa, xf, yf), grad(ba, xf - 1.0f, yf), u);
    float x2 = lerp(grad(ab, xf, yf - 1.0f), grad(bb, xf - 1.0f, yf - 1.0f), u);
    // The raw value lies in about [-1, 1]; map it to about [0, 1].
    return (lerp(x1, x2, v) + 1.0f) * 0.5f;
}

}  // namespace tw
