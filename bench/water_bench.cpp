// The sea's figures, measured side by side in one run and printed as "name: value unit":
//   heights_per_s_1t_256, heights_per_s_1t_512, heights_per_s_all_512
//       the surface job (OceanMeshUpdater::WaterHeightJob) over a 256² or 512² grid of vertices,
//       on one thread or on all of them.
//   heights_per_s_1t_256_moved, stb_heights_per_s_1t_256 (for reference)
//       the same job in a frame where the surface has just moved; stb's noise alone.
//   stb_ratio_1t
//       the surface job's speed on one thread over stb_perlin_noise3(x, z, 0) at the same noise
//       points, timed turn about in the same loop (best of each).
//   threaded_over_1t_256_after_idle
//       the 256² job on all threads over the same on one thread, each run after the workers
//       have had nothing to do for 2 ms (medians, measured turn about).
//   buoyancy_ns_per_sample
//       one frame's height queries plus one physics step's buoyancy forces of 20 floating hulls
//       of 512 samples each, per sample.
#include <benchmark/benchmark.h>

#include "RunRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#pragma GCC diagnostic pop

#include "engine/core/Engine.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SingletonAsset.h"
#include "game/water/BuoyantObject.h"
#include "game/water/Ocean.h"
#include "game/water/OceanMeshUpdater.h"
#include "game/water/WaterHeightQueries.h"
#include "game/water/WaveNoise.h"

namespace {

using Clock = std::chrono::steady_clock;
using tide::Ocean;
using tide::OceanMeshUpdater;

std::map<std::string, double> g_figures;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

/// A surface grid as the game lays it out (3.125 m between vertices) under a moved surface,
/// with its job set up as OceanMeshUpdater sets it up: the surface stands still from frame to
/// frame (it follows the camera in 6.25 m steps), so after the first frame the job starts from
/// the kept scaled positions.
struct Surface {
    explicit Surface(int n)
        : n(n), heights(static_cast<size_t>(n) * n), scaledX(heights.size()), scaledZ(heights.size()) {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                vertices.push_back({(c - n / 2) * 3.125f, 0.0f, (r - n / 2) * 3.125f});
                pixels.push_back(r * n + c);
            }
        const Ocean& ocean = *tide::SingletonAsset<Ocean>::Instance();
        job.vertices = vertices;
        job.vertexAssignedPixelIndex = pixels;
        job.localToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(431.25f, 0.0f, -918.75f));
        job.speed = ocean.speed;
        job.noiseScale = ocean.noiseScale;
        job.heightBuffer = heights;
        job.scaledX = scaledX;
        job.scaledZ = scaledZ;
    }
    /// One frame's job, run to the end.
    void frame() {
        job.timeSinceLevelLoad += 1.0f / 60.0f;
        job.Schedule(64).complete();
        job.scaledAreCurrent = true;
    }
    size_t count() const { return vertices.size(); }

    int n;
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> pixels;
    std::vector<float> heights, scaledX, scaledZ;
    OceanMeshUpdater::WaterHeightJob job;
};

// range(0): vertices per side; range(1): threads (0 = all).
void BM_SurfaceHeights(benchmark::State& state) {
    Surface surface(static_cast<int>(state.range(0)));
    tw::ScopedJobThreads threads(static_cast<int>(state.range(1)));
    surface.frame();
    for (auto _ : state) {
        surface.frame();
        benchmark::DoNotOptimize(surface.heights.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * surface.count()));
}
BENCHMARK(BM_SurfaceHeights)->Args({256, 1})->Args({512, 1})->Args({512, 0})->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// A frame in which the surface has just moved a step: the vertices go through the matrix again.
void BM_SurfaceHeightsMoved(benchmark::State& state) {
    Surface surface(256);
    tw::ScopedJobThreads one(1);
    for (auto _ : state) {
        surface.job.scaledAreCurrent = false;
        surface.job.timeSinceLevelLoad += 1.0f / 60.0f;
        surface.job.Schedule(64).complete();
        benchmark::DoNotOptimize(surface.heights.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * surface.count()));
}
BENCHMARK(BM_SurfaceHeightsMoved)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The surface job on one thread and stb's noise at the same noise points, turn about.
void BM_StbRatio(benchmark::State& state) {
    Surface surface(256);
    tw::ScopedJobThreads one(1);
    std::vector<glm::vec2> points(surface.count());
    std::vector<float> stb(surface.count());
    double bestJob = 1e9, bestStb = 1e9;
    for (auto _ : state) {
        surface.job.timeSinceLevelLoad += 1.0f / 60.0f;
        const float drift = surface.job.timeSinceLevelLoad * surface.job.speed;
        const float scale = surface.job.noiseScale;
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec4 w = surface.job.localToWorld * glm::vec4(surface.vertices[i], 1.0f);
            points[i] = {drift + w.x * scale, drift + w.z * scale};
        }
        auto t0 = Clock::now();
        surface.job.Schedule(64).complete();
        auto t1 = Clock::now();
        surface.job.scaledAreCurrent = true;
        for (size_t i = 0; i < points.size(); ++i) stb[i] = stb_perlin_noise3(points[i].x, points[i].y, 0.0f, 0, 0, 0);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(stb.data());
        benchmark::DoNotOptimize(surface.heights.data());
        bestJob = std::min(bestJob, seconds(t1 - t0));
        bestStb = std::min(bestStb, seconds(t2 - t1));
    }
    state.counters["stb_ratio"] = bestStb / bestJob;
    g_figures["stb_ratio_1t"] = bestStb / bestJob;
    g_figures["stb_heights_per_s_1t_256"] = static_cast<double>(points.size()) / bestStb;
}
BENCHMARK(BM_StbRatio)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The 256² job after 2 ms without work, on one thread and on all threads turn about, so a busy
// machine weighs on both alike.
void BM_AfterIdle(benchmark::State& state) {
    Surface surface(256);
    for (int i = 0; i < 5; ++i) surface.frame();  // the workers have run before
    std::vector<double> one, all;
    auto timedAfterIdle = [&](int threadCount, std::vector<double>& times) {
        tw::ScopedJobThreads threads(threadCount);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        auto t0 = Clock::now();
        surface.frame();
        times.push_back(seconds(Clock::now() - t0));
        return times.back();
    };
    bool oneFirst = true;  // the order alternates, so neither side always follows the other
    for (auto _ : state) {
        const double t = oneFirst ? timedAfterIdle(1, one) + timedAfterIdle(0, all)
                                  : timedAfterIdle(0, all) + timedAfterIdle(1, one);
        state.SetIterationTime(t);
        oneFirst = !oneFirst;
    }
    g_figures["after_idle_1t_256_s"] = median(one);
    g_figures["after_idle_all_256_s"] = median(all);
}
BENCHMARK(BM_AfterIdle)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Twenty hulls of 8 × 2 × 4 m (512 samples each) spread over the sea, on a physics world.
struct Fleet {
    Fleet() {
        for (int i = 0; i < 20; ++i) {
            tw::GameObject& o = engine.createObject("Hull");
            o.setActive(false);
            o.addComponent<tw::BoxCollider>(glm::vec3(8.0f, 2.0f, 4.0f));
            tw::Rigidbody& rb = o.addComponent<tw::Rigidbody>();
            rb.setMass(30000.0f);
            rb.setDrag(0.2f);
            rb.setAngularDrag(0.5f);
            auto& b = o.addComponent<tide::WaterSystem::BuoyantObject>();
            b.voxelResolution = 0.5f;
            o.setActive(true);
            o.transform().setPosition({(i % 5) * 40.0f - 80.0f, 1.0f, (i / 5) * 40.0f - 60.0f});
            o.transform().setEulerAngles({0.0f, i * 17.0f, 0.0f});
            bodies.push_back(&b);
            samples += b.voxels.size();
        }
        for (int i = 0; i < 60; ++i) engine.step(1.0 / 60.0);  // afloat and rocking
    }
    /// One frame's part (the bodies hand in their queries, which then run as one job) and one
    /// physics step's part.
    void frameAndStep() {
        for (auto* b : bodies) b->update();
        tide::WaterHeightQueries::instance()->ScheduleBatch();
        for (auto* b : bodies) b->fixedUpdate();
    }
    ~Fleet() {
        for (auto* b : bodies) b->completeJob();
    }

    tw::Engine engine{std::make_unique<tw::ManualClock>()};
    tw::PhysicsSystem physics{engine};
    std::vector<tide::WaterSystem::BuoyantObject*> bodies;
    size_t samples = 0;
};

void BM_Buoyancy(benchmark::State& state) {
    Fleet fleet;
    for (auto _ : state) fleet.frameAndStep();
    state.counters["samples"] = static_cast<double>(fleet.samples);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * fleet.samples));
}
BENCHMARK(BM_Buoyancy)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    std::printf("wave kernel: %s\n", tide::simdKernelName(tide::bestSimdKernel()));
    bench::RunRecorder runs;
    bench::runBenchmarks(argc, argv, runs);
    for (const auto& [key, run] : runs.runs()) {
        auto items = run.counters.find("items_per_second");
        if (items == run.counters.end()) continue;
        const std::string& name = run.run_name.function_name;
        if (name == "BM_SurfaceHeights") {
            // args "<vertices per side>/<threads, 0 = all>"
            const std::string& args = run.run_name.args;
            const size_t slash = args.find('/');
            const bool one = args.substr(slash + 1) == "1";
            g_figures["heights_per_s_" + std::string(one ? "1t_" : "all_") + args.substr(0, slash)] = items->second;
        } else if (name == "BM_SurfaceHeightsMoved") {
            g_figures["heights_per_s_1t_256_moved"] = items->second;
        } else if (name == "BM_Buoyancy") {
            g_figures["buoyancy_ns_per_sample"] = 1e9 / items->second;
        }
    }
    auto print = [](const char* name, const char* unit, const char* format) {
        auto it = g_figures.find(name);
        if (it == g_figures.end()) return;
        std::printf("%s: ", name);
        std::printf(format, it->second);
        std::printf(" %s\n", unit);
    };
    print("heights_per_s_1t_256", "heights/s", "%.3e");
    print("heights_per_s_1t_512", "heights/s", "%.3e");
    print("heights_per_s_all_512", "heights/s", "%.3e");
    print("heights_per_s_1t_256_moved", "heights/s", "%.3e");
    print("stb_heights_per_s_1t_256", "heights/s", "%.3e");
    print("stb_ratio_1t", "x", "%.2f");
    const auto one = g_figures.find("after_idle_1t_256_s"), all = g_figures.find("after_idle_all_256_s");
    if (one != g_figures.end() && all != g_figures.end() && one->second > 0)
        std::printf("threaded_over_1t_256_after_idle: %.2f x\n", all->second / one->second);
    print("buoyancy_ns_per_sample", "ns", "%.2f");
    return 0;
}
