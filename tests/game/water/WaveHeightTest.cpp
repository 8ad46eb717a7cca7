// The water height is one function: every batch kernel, every job and every thread must give
// the very bits the single-point function gives at the same place and time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "WaterTestSupport.h"
#include "engine/core/PerlinNoise.h"
#include "engine/jobs/JobSystem.h"
#include "game/water/GetWaterHeightAtPositionsJob.h"
#include "game/water/Ocean.h"
#include "game/water/WaveNoise.h"

using namespace tide;
using twtest::sameBits;

namespace {

// Both TEST_P bodies run once for each entry here, so a kernel missing from this list is never
// compared with the single function.
constexpr SimdKernel kKernels[] = {SimdKernel::Scalar, SimdKernel::Portable, SimdKernel::Avx2};

// One case per kernel; a kernel this CPU lacks is reported as skipped.
class WaveNoiseTest : public ::testing::TestWithParam<SimdKernel> {
protected:
    // GTEST_SKIP in SetUp also keeps the test body from running, so no kernel is called on a CPU
    // that lacks its instructions.
    void SetUp() override {
        if (!isSupported(GetParam())) GTEST_SKIP() << simdKernelName(GetParam()) << " is not available on this CPU";
    }
};

/// Points of every kind the lattice arithmetic can trip over, 1003 of them (not a whole number
/// of vector groups).
std::vector<glm::vec2> awkwardPoints() {
    std::vector<glm::vec2> points;
    // The fixed seed gives every kernel and every run the same points, so a mismatch can be
    // reproduced.
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // Dropping 8 bits leaves 24, which a float holds exactly: the largest result is 16777215 /
        // 16777216, still below 1. Converting all 32 bits could round up to 1.0.
        return static_cast<float>(state >> 8) / 16777216.0f;  // [0, 1)
    };
    for (int i = 0; i < 600; ++i) points.push_back({next() * 4000.0f - 2000.0f, next() * 4000.0f - 2000.0f});
    for (int i = -20; i < 20; ++i) points.push_back({static_cast<float>(i), static_cast<float>(-i * 3)});  // lattice
    // For a tiny negative x the floor is -1, and x + 1 rounds to exactly 1.0, so the fraction
    // within the cell is no longer below 1.
    for (int i = 0; i < 40; ++i) points.push_back({-next() * 1e-30f, next() * 0.999f - 0.5f});  // near zero
    // These sit on the edges of float and int arithmetic: 8388607.5 is the last float with a half,
    // 2147483520 the last one below 2^31. -2147483648 still fits an int32 while 2147483648 does
    // not.
    for (float big : {8388607.5f, -8388607.5f, 16777216.0f, 2147483520.0f, -2147483648.0f, 2147483648.0f, 3e9f,
                      -3e9f, 1e20f, -1e30f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()})
        for (int i = 0; i < 8; ++i) points.push_back({big, next() * 50.0f});
    while (points.size() < 1003) points.push_back({next() * 300.0f, -next() * 300.0f});
    // The fixed groups make 600 + 40 + 40 + 96 = 776 points and the last loop adds 227. 1003
    // leaves 3 over in groups of 8 and 11 in groups of 16.
    return points;
}

TEST_P(WaveNoiseTest, EveryKernelGivesTheSingleFunctionsBits) {
    const SimdKernel kernel = GetParam();
    const std::vector<glm::vec2> points = awkwardPoints();
    // The noise is sampled at time * speed + coordinate * scale. The first setting therefore
    // passes the points through unchanged, which keeps the whole-number ones exactly on the
    // lattice; the second shifts them by 37.25 * 0.04 = 1.49.
    struct Settings {
        float time, speed, scale;
    } settings[] = {{0.0f, 0.0f, 1.0f}, {37.25f, 0.04f, 0.025f}, {1234.5f, 1.0f, 0.37f}};
    for (const Settings& s : settings) {
        std::vector<float> expected(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            expected[i] = Ocean::GetWaterHeightAtPositionNormalized(points[i].x, points[i].y, s.time, s.speed, s.scale);
        // -7 lies far outside the noise's range, so a slot the kernel leaves unwritten counts as a
        // mismatch.
        std::vector<float> out(points.size(), -7.0f);
        WaveNoise::normalizedHeights(points, s.time, s.speed, s.scale, out, kernel);
        int mismatches = 0;
        for (size_t i = 0; i < points.size(); ++i) mismatches += !sameBits(out[i], expected[i]);
        EXPECT_EQ(mismatches, 0) << "time " << s.time;
    }
    // The noise itself is the engine's, in about [0, 1].
    EXPECT_TRUE(sameBits(Ocean::GetWaterHeightAtPositionNormalized(3.0f, 4.0f, 2.0f, 0.5f, 0.25f),
                         tw::perlinNoise(1.0f + 3.0f * 0.25f, 1.0f + 4.0f * 0.25f)));
}

TEST_P(WaveNoiseTest, VertexKernelsFollowTheMatrixAndTheirTexels) {
    const SimdKernel kernel = GetParam();
    // A 40 × 40 grid under a turned, scaled and moved surface; vertex i shows in texel i except
    // for a reversed stretch and two indices outside the texture, which are skipped, and one
    // vertex lies absurdly far away.
    const int n = 40;
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> pixels;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // The height varies by row because the tilted turn below carries part of y into world
            // x and z; a flat grid would not exercise that matrix column.
            vertices.push_back({c * 3.1f - 60.0f, (r % 3) * 0.5f, r * 2.9f - 55.0f});
            pixels.push_back(r * n + c);
        }
    // Vertex 100 now writes texel 136 and vertex 136 writes texel 100, so results cannot simply be
    // stored in vertex order.
    std::reverse(pixels.begin() + 100, pixels.begin() + 137);
    pixels[500] = -1;
    // The buffer holds 1600 texels and this index is 1605. Texels 500 and 901 now have no vertex,
    // so they must still hold -7 afterwards.
    pixels[901] = n * n + 5;
    vertices[1207] = {4e12f, 0.0f, -4e12f};  // beyond the lattice range: the single function's bits too
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(1500.25f, -2.0f, -730.5f));
    // Each glm call multiplies on the right, so a vertex is scaled first, then turned, then moved.
    m = glm::rotate(m, 0.7f, glm::vec3(0.2f, 1.0f, 0.1f));
    m = glm::scale(m, glm::vec3(1.5f, 1.0f, 0.75f));
    const float t = 61.0f, speed = 0.04f, scale = 0.025f;

    std::vector<float> expected(n * n, -7.0f);
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (pixels[i] < 0 || pixels[i] >= n * n) continue;
        const glm::vec4 world = m * glm::vec4(vertices[i], 1.0f);
        expected[pixels[i]] = Ocean::GetWaterHeightAtPositionNormalized(world.x, world.z, t, speed, scale);
    }
    // Heights are indexed by texel, but scaledX and scaledZ by vertex. The first call fills those
    // two and the second reads them, so the order of the calls matters.
    std::vector<float> heights(n * n, -7.0f), scaledX(vertices.size()), scaledZ(vertices.size());
    WaveNoise::normalizedVertexHeights(vertices, pixels, m, t, speed, scale, heights, kernel, {scaledX, scaledZ});
    int mismatches = 0;
    for (int k = 0; k < n * n; ++k) mismatches += !sameBits(heights[k], expected[k]);
    EXPECT_EQ(mismatches, 0);
    // A surface that stands still starts from the kept positions: the same bits again.
    std::vector<float> again(n * n, -7.0f);
    // This form takes neither matrix nor scale, as both are already in the kept positions; only
    // time and speed may change between calls.
    WaveNoise::normalizedVertexHeights(scaledX, scaledZ, pixels, t, speed, again, kernel);
    mismatches = 0;
    for (int k = 0; k < n * n; ++k) mismatches += !sameBits(again[k], expected[k]);
    EXPECT_EQ(mismatches, 0);
}

// The kernel's name becomes the test's suffix, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kernels, WaveNoiseTest, ::testing::ValuesIn(kKernels),
                         [](const auto& info) { return std::string(simdKernelName(info.param)); });

class HeightJobTest : public ::testing::Test {
protected:
    twtest::OceanSettingsScope settings;
    const WaveDampingAreaData areas[2] = {{{10, 0, 10}, 60.0f, 20.0f, 0.7f, 1}, {{-40, 0, 0}, 30.0f, 5.0f, 0.4f, 2}};
    const float t = 95.5f, speed = 0.3f, scale = 0.05f, waveHeight = 4.0f;

    std::vector<glm::vec2> grid(int n) const {
        std::vector<glm::vec2> p;
        // Rows hold 37 points: i = 38 is column 1, row 1, at about (-47.3, -36.7).
        for (int i = 0; i < n; ++i) p.push_back({(i % 37) * 2.7f - 50.0f, (i / 37) * 3.3f - 40.0f});
        return p;
    }
    float reference(glm::vec2 p) const {
        return Ocean::GetWaterHeightAtPosition(p.x, p.y, t, speed, scale, waveHeight, areas);
    }
};

TEST_F(HeightJobTest, BatchQueryOnAllThreadsMatchesTheFunctionWithDamping) {
    // The counts surround the 16 given to Schedule: below it, equal, one over, and 1001 = 62 * 16
    // + 9.
    for (int count : {1, 15, 16, 17, 1001}) {
        SCOPED_TRACE(count);
        const std::vector<glm::vec2> positions = grid(count);
        std::vector<float> heights(positions.size(), -1.0f);
        GetWaterHeightAtPositionsJob job;
        job.worldPositions = positions;
        job.timeSinceLevelLoad = t;
        job.speed = speed;
        job.noiseScale = scale;
        job.waveHeight = waveHeight;
        job.waveDampingAreasData = areas;
        job.heights = heights;
        // The job writes into the local vector, so complete() must return before the heights are
        // read or the vectors go.
        job.Schedule(16).complete();
        int mismatches = 0;
        for (size_t i = 0; i < positions.size(); ++i) mismatches += !sameBits(heights[i], reference(positions[i]));
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(HeightJobTest, ThreadsCallingAtOnceSeeTheSameWater) {
    const std::vector<glm::vec2> positions = grid(2000);
    std::vector<float> expected(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) expected[i] = reference(positions[i]);

    // Every row is sized before the threads start, and each thread writes only its own row, so no
    // lock is needed.
    std::vector<std::vector<float>> seen(4, std::vector<float>(positions.size()));
    std::vector<std::thread> threads;
    // k is captured by copy because the loop goes on changing it while the threads run.
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            // Two callers on their own threads, two through the batch job from those threads.
            if (k < 2) {
                for (size_t i = 0; i < positions.size(); ++i)
                    seen[k][i] = Ocean::GetWaterHeightAtPosition(positions[i].x, positions[i].y, t, speed, scale,
                                                                  waveHeight, areas);
            } else {
                GetWaterHeightAtPositionsJob job{positions, t, speed, scale, waveHeight, areas, seen[k]};
                // Execute is called directly on the full range, without going through Schedule.
                job.Execute(0, positions.size());
            }
        });
    // Joining comes before the rows are read, and a std::thread destroyed while still joinable
    // would end the program.
    for (auto& th : threads) th.join();
    for (int k = 0; k < 4; ++k) {
        int mismatches = 0;
        for (size_t i = 0; i < positions.size(); ++i) mismatches += !sameBits(seen[k][i], expected[i]);
        EXPECT_EQ(mismatches, 0) << "caller " << k;
    }
}

}  // namespace
