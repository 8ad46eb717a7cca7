// crane_search_us: one full pointer search of the crane carrying a six-cell container (2×1×3)
// over a 7×3×15 hold with walls and some cells taken: the ray's hits, the grid's mid-cell
// planes with their downward probes, and the fit test with its box overlaps and the markers.
// crane_search_over_bullet_queries: that time over the time of the same physics queries alone,
// issued one after another in the same run. crane_search_allocations: heap allocations per
// search once warmed up.
//
// physics_step_us_full_hold: one 0.02 s physics step of the largest ship with every cell of its
// hold filled by loose containers, stacked, while the ship turns at top speed (the hull moves
// as a kinematic body along a circle; the sea's buoyancy is not part of it), on one core. The
// hull carries the ship's cargo settler, as every ship does: once the stacks stand still against
// the hull they ride with it. physics_step_us_full_hold_loose: the same step with the settler
// off, every container a loose body.
#include <benchmark/benchmark.h>

#include "RunRecorder.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/hold/CargoSettler.h"
#include "game/hold/Crane.h"
#include "game/content/HoldGrid.h"
#include "game/hold/HoldLayers.h"
#include "game/hold/Voxel.h"
#include "game/hold/VoxelVisualizerPool.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/OrderTemplates.h"
#include "game/ship/ShipModel.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace tide;
constexpr float kCell = 2.5f;

struct SearchScene {
    SearchScene() {
        tw::GameObject& root = engine.createObject("Root");
        HoldGridShape shape;
        shape.size = {7, 3, 15};
        hold = &buildHoldGrid(engine, root.transform(), {0, 0, 0}, shape, "Hold");
        // Some cells taken: a stack at one end and a row along a wall.
        for (glm::ivec3 cell : {glm::ivec3(-3, -1, -7), glm::ivec3(-3, 0, -7), glm::ivec3(-2, -1, -7), glm::ivec3(0, -1, 2),
                                glm::ivec3(1, -1, 2), glm::ivec3(3, -1, 0), glm::ivec3(3, -1, 1), glm::ivec3(3, 0, 1)}) {
            tw::GameObject& o = engine.createObject("Taken");
            o.setLayer(PortLayers::Container);
            o.transform().setPosition(hold->f_CellIndexToWorldCoordinate(cell).position);
            o.addComponent<tw::BoxCollider>(glm::vec3(kCell * 0.98f));
        }
        OrderTemplate order;
        order.name = "Six";
        ContainerTemplate t;
        t.size = {2, 1, 3};
        order.containers.push_back(t);
        tw::GameObject& at = engine.createObject("Away");
        at.transform().setPosition({200, 0, 200});
        carried = set(instantiateOrder(engine, order, kCell, at.transform(), nullptr));
        crane = &engine.createObject("Crane").addComponent<Crane>();
        crane->rayCastLayers = HoldLayers::craneLayers();
        crane->rayLength = 250.0f;
        crane->current = carried;
        carried->gameObject().setLayer(HoldLayers::Carried);
        engine.step(0.02);
        VoxelVisualizerPool::instance();
        const glm::vec3 target = hold->f_CellIndexToWorldCoordinate({-1, 0, 3}).position;
        const glm::vec3 eye(30.0f, 55.0f, -45.0f);
        ray = {eye, glm::normalize(target - eye)};
        recordQueries();
    }
    static Container* set(CargoSet& s) { return s.cargoItems.front().get(); }

    /// The physics queries one search makes, found by following the search's own steps.
    void recordQueries() {
        bool fits = false;
        auto cell = crane->searchPlacement(ray, fits);
        if (!cell) std::fprintf(stderr, "hold_bench: the search found no cell\n");
        found = cell.value_or(glm::ivec3(0));
        const auto& hits = hold->findCellIntersections(ray, 1);
        (void)hits;
        const glm::ivec3 size = hold->i_voxelSize;
        const glm::ivec3 first(Voxel::rangeStart(size.x), Voxel::rangeStart(size.y), Voxel::rangeStart(size.z));
        const glm::quat r = hold->transform().rotation();
        const glm::vec3 axes[3] = {r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0), r * glm::vec3(0, 0, 1)};
        for (int axis = 0; axis < 3; ++axis)
            for (int k = 0; k < size[axis]; ++k) {
                glm::ivec3 c = first;
                c[axis] += k;
                const glm::vec3 p = hold->f_CellIndexToWorldCoordinate(c).position;
                const float facing = glm::dot(axes[axis], ray.direction);
                if (std::abs(facing) < 1e-6f) continue;
                const float along = glm::dot(p - ray.origin, axes[axis]) / facing;
                glm::ivec3 index;
                if (along >= 0 && hold->f_WorldCoordinateToCellIndex(ray.pointAt(along), index))
                    probes.push_back(ray.pointAt(along));
            }
        for (const glm::ivec3& offset : carried->voxelRepresentation->cells)
            boxes.push_back(hold->f_CellIndexToWorldCoordinate(found + offset).position);
        insideCheck = probes.empty() ? glm::vec3(0.0f) : probes.front();
    }

    void bareQueries() {
        tw::Physics::raycastAll(ray.origin, ray.direction, rayHits, 250.0f, HoldLayers::craneLayers());
        tw::RaycastHit hit;
        for (const glm::vec3& p : probes)
            benchmark::DoNotOptimize(tw::Physics::raycast(p, {0, -1, 0}, hit, 200.0f * kCell, HoldLayers::cellBlockers(),
                                                          tw::QueryTriggerInteraction::Ignore));
        benchmark::DoNotOptimize(tw::Physics::checkBox(insideCheck, glm::vec3(0.025f), glm::quat(1, 0, 0, 0),
                                                       HoldLayers::cellBlockers(), tw::QueryTriggerInteraction::Ignore));
        for (const glm::vec3& b : boxes)
            benchmark::DoNotOptimize(tw::Physics::checkBox(b, glm::vec3(kCell * 0.4975f), glm::quat(1, 0, 0, 0),
                                                           HoldLayers::cellBlockers(), tw::QueryTriggerInteraction::Ignore));
    }

    tw::Engine engine{std::make_unique<tw::ManualClock>()};
    tw::PhysicsSystem physics{engine};
    Voxel* hold = nullptr;
    Container* carried = nullptr;
    Crane* crane = nullptr;
    tw::Ray ray;
    glm::ivec3 found{0};
    std::vector<glm::vec3> probes, boxes;
    glm::vec3 insideCheck{0.0f};
    std::vector<tw::RaycastHit> rayHits;
};

SearchScene& searchScene() {
    static SearchScene scene;
    return scene;
}

double g_allocationsPerSearch = 0;

void BM_CraneSearch(benchmark::State& state) {
    SearchScene& s = searchScene();
    bool fits = false;
    for (int i = 0; i < 10; ++i) s.crane->searchPlacement(s.ray, fits);  // warm up
    const long before = g_allocations.load();
    long searches = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.crane->searchPlacement(s.ray, fits));
        ++searches;
    }
    g_allocationsPerSearch = double(g_allocations.load() - before) / double(std::max(searches, 1L));
}
BENCHMARK(BM_CraneSearch)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_BareQueries(benchmark::State& state) {
    SearchScene& s = searchScene();
    for (auto _ : state) s.bareQueries();
}
BENCHMARK(BM_BareQueries)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

struct FullHold {
    explicit FullHold(bool settle) {
        ShipModels models;
        tw::Resources::loadRecord(ShipModels::assetPath, models);
        const ShipModel* largest = &models.models.front();
        for (const ShipModel& m : models.models)
            if (m.length > largest->length) largest = &m;
        tw::GameObject& hull = engine.createObject("Hull");
        hull.addComponent<tw::BoxCollider>(glm::vec3(largest->beam, largest->depth, largest->length))
            .setCenter({0, largest->depth * 0.1f, 0});
        body = &hull.addComponent<tw::Rigidbody>();
        body->setKinematic(true);
        const HoldGridShape shape = shipHoldShape(*largest);
        Voxel& hold = buildHoldGrid(engine, hull.transform(), shipHoldFloor(*largest, shape), shape, "Hold");
        engine.step(0.02);
        containers = stowFullHold(engine, hold, nullptr);
        for (Container* c : containers) aboard.emplace_back(c);
        if (settle) {
            settler = &hull.addComponent<CargoSettler>();
            settler->hull = body;
            settler->cargo = &aboard;
        }
        speed = (largest->topSpeedKmh.empty() ? 30.0f : largest->topSpeedKmh.back()) / 3.6f;
        engine.step(0.02);
        for (int i = 0; i < 100; ++i) step();
    }
    void step() {
        // Along a circle of 120 m at top speed, heading along it: the hold turns and swings its
        // cargo outwards.
        time += 0.02f;
        const float radius = 120.0f, angle = time * speed / radius;
        body->movePosition({radius * (1.0f - std::cos(angle)), 0.0f, radius * std::sin(angle)});
        body->moveRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)));
        if (settler) settler->fixedUpdate();
        physics.physicsStep(tw::Time::fixedDeltaTime);
    }
    tw::Engine engine{std::make_unique<tw::ManualClock>()};
    tw::PhysicsSystem physics{engine};
    tw::Rigidbody* body = nullptr;
    std::vector<Container*> containers;
    std::vector<tw::Ref<Container>> aboard;
    CargoSettler* settler = nullptr;
    float time = 0, speed = 10;
};

void BM_PhysicsStepFullHold(benchmark::State& state) {
    static FullHold ship(true);
    long settledSteps = 0, steps = 0;
    for (auto _ : state) {
        ship.step();
        settledSteps += ship.settler->isSettled();
        ++steps;
    }
    state.counters["containers"] = double(ship.containers.size());
    state.counters["settled"] = double(settledSteps) / double(std::max(steps, 1L));
}
BENCHMARK(BM_PhysicsStepFullHold)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_PhysicsStepFullHoldLoose(benchmark::State& state) {
    static FullHold ship(false);
    for (auto _ : state) ship.step();
}
BENCHMARK(BM_PhysicsStepFullHoldLoose)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    bench::RunRecorder runs;
    bench::runBenchmarks(argc, argv, runs);
    const double searchUs = runs.time("BM_CraneSearch"), bareUs = runs.time("BM_BareQueries");
    std::printf("crane_search_us: %.1f us\n", searchUs);
    std::printf("crane_search_over_bullet_queries: %.2f x\n", bareUs > 0 ? searchUs / bareUs : 0.0);
    std::printf("crane_search_allocations: %.2f per search\n", g_allocationsPerSearch);
    std::printf("physics_step_us_full_hold: %.1f us\n", runs.time("BM_PhysicsStepFullHold"));
    std::printf("physics_step_us_full_hold_loose: %.1f us\n", runs.time("BM_PhysicsStepFullHoldLoose"));
    return 0;
}
