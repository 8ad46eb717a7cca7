// What a steady frame of the game costs: its heap allocations (a counting allocator, in this
// benchmark only), its CPU time at sea, and how that time grows with orders waiting in the world
// and with a full hold at the quay. Headless; scripts/bench.sh runs it on one core.
//
// steady_frame_allocations_sailing, steady_frame_allocations_docked: heap allocations per frame,
// the mean over 600 frames with no input change and nothing spawning.
// sail_frame_cpu_ms_median, sail_frame_cpu_ms_p99: the frame's CPU time over a 60 s sail.
// frame_cpu_84_orders_over_0_orders: the median sailing frame with 84 orders waiting in the
// world over the same sail with none.
// full_hold_docked_over_empty_docked: the median docked frame with a full hold over an empty one.
// ui_layout_share_shop: the share of the shop's frame spent laying out the interface, as the
// interface system times it.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiSystem.h"
#include "GameSystems.h"
#include "game/content/GameScene.h"
#include "game/port/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/content/HoldGrid.h"
#include "game/core/PreferenceKeys.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/OrderTemplates.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/shop/Shop.h"

// --- The counting allocator: every malloc of the process, counted while `counting` is on. ---
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
// TW_ALLOC_TRACE=1 prints where each counted allocation comes from (to find them, not to time).
const bool tracing = std::getenv("TW_ALLOC_TRACE") != nullptr;
thread_local bool inTrace = false;
inline void count() {
    if (!counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing && !inTrace) {
        inTrace = true;
        void* frames[12];
        const int n = backtrace(frames, 12);
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
        (void)!write(STDERR_FILENO, "--\n", 3);
        inTrace = false;
    }
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
    count();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    count();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t alignment, size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    count();
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

namespace {

using namespace tide;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kSteadyFrames = 600;

std::string saveAt(Destination where) {
    return R"({"lastDockedHarbour":")" + destinationName(where) + R"(","hasFinishedTutorial":true})";
}

struct Run : GameSystems {
    tw::MemoryPreferenceStore store;
    GameManager* manager = nullptr;
    Ship* ship = nullptr;

    Run() {
        tw::Random::initState(7);
        store.setString(PreferenceKeys::saveRecordV1, saveAt(Destination::NewStrasso));
        tw::Preferences::install(&store);
        start();
        registerGameScenes(*engine);
        engine->loadSceneNow(SceneNames::game);
        engine->step(kFrame);
        manager = GameManager::instance();
        ship = manager ? manager->GetActiveShip() : nullptr;
    }
    ~Run() {
        stop();
        tw::Preferences::install(nullptr);
    }
    bool valid() const { return ship && ship->cl_boatcontroller; }

    /// Every port offers `perPort` orders, stacked on its order places.
    void spawnOrders(int perPort) {
        for (auto& ref : manager->cl_allports) {
            Port* port = ref.get();
            if (!port) continue;
            port->startSequence(port->c_RefreshCargo(port->arr_CargoSetPrefabs, 0, true));
        }
        step(0.2);
        if (perPort == 0) return;
        for (auto& ref : manager->cl_allports) {
            Port* port = ref.get();
            if (!port) continue;
            const size_t places = port->arr_cargoSetSpawnLocations.size();
            if (!places || port->arr_CargoSetPrefabs.empty()) continue;
            for (int i = 0; i < perPort; ++i) {
                tw::GameObject* location = port->arr_cargoSetSpawnLocations[size_t(i) % places].get();
                tw::GameObject& at = engine->createObject("OrderPlace");
                at.transform().setPosition(location->transform().position() +
                                           glm::vec3(0, 7.0f * float(size_t(i) / places), 0));
                at.transform().setRotation(location->transform().rotation());
                const OrderTemplate& templ = port->arr_CargoSetPrefabs[size_t(i) % port->arr_CargoSetPrefabs.size()];
                CargoSet& order = instantiateOrder(*engine, templ, port->containerCellSize, at.transform(), nullptr);
                order.Initialize(port->portId == Destination::Drimic ? Destination::Bergen : Destination::Drimic);
                port->list_orders.emplace_back(&order);
                engine->destroy(at);
            }
        }
    }
    void steer(float forward, float sideways) {
        ship->cl_boatcontroller->forwardThrottle = forward;
        ship->cl_boatcontroller->sidewaysThrottle = sideways;
    }
    void step(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) stepOne();
    }
    void stepOne() {
        if (steering) steer(0.9f, 0.35f);
        engine->step(kFrame);
    }
    /// Docks at the port it starts by as a player does, alongside the quay in the docking area
    /// until the port takes the ship, then stows a container in every cell of the hold when `full`.
    void dock(bool full) {
        Port* port = manager->f_GetPortInfo(Destination::NewStrasso);
        if (!port || !port->cl_dockingArea) return;
        const tw::Transform& area = port->cl_dockingArea->transform();
        ship->cl_boatcontroller->TeleportTo(area.position(), area.rotation() * tw::eulerToQuat({0, 90, 0}));
        for (int i = 0; i < 600 && !ship->IsDocked(); ++i) stepOne();
        step(0.5);
        if (!full) return;
        for (Voxel* v : ship->gameObject().getComponentsInChildren<Voxel>())
            if (v->b_isVoxelPlacementArea) stowFullHold(*engine, *v, nullptr);
    }
    bool steering = false;
};

struct Frames {
    std::vector<double> ms;
    long allocations = 0;
    double median() {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[ms.size() / 2];
    }
    double p99() {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[size_t(double(ms.size()) * 0.99)];
    }
};

Frames timeFrames(Run& run, int frames) {
    Frames out;
    out.ms.reserve(size_t(frames));
    allocations = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        counting = true;
        run.stepOne();
        counting = false;
        out.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    out.allocations = allocations;
    return out;
}

/// A sail from the first port with `perPort` orders at every port: 10 s to get going, then
/// `seconds` timed.
Frames sail(int perPort, double seconds) {
    Run run;
    if (!run.valid()) return {};
    run.step(1.0);
    if (perPort >= 0) run.spawnOrders(perPort);
    run.steering = true;
    run.step(10.0);
    return timeFrames(run, int(seconds / kFrame));
}

Frames docked(bool full) {
    Run run;
    if (!run.valid()) return {};
    run.step(1.0);
    run.dock(full);
    run.step(6.0);
    return timeFrames(run, kSteadyFrames);
}

/// The shop's frame: the share of it spent laying out the interface.
double shopLayoutShare() {
    Run run;
    if (!run.valid()) return 0.0;
    run.step(1.0);
    run.dock(false);
    Port* port = run.manager->f_GetPortInfo(Destination::NewStrasso);
    ShopEntrance* shop = port ? port->portShop.get() : nullptr;
    if (!shop) return 0.0;
    shop->DoOpenShop();
    run.step(3.0);
    // The interface system times its own layout (the check of what changed and the layout of
    // it), twice a frame.
    double frame = 0.0;
    const double layoutBefore = run.ui->layoutSeconds();
    for (int i = 0; i < kSteadyFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run.stepOne();
        frame += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return frame > 0 ? (run.ui->layoutSeconds() - layoutBefore) / frame : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    bool only = argc > 1;
    auto wants = [&](const char* name) {
        if (!only) return true;
        for (int i = 1; i < argc; ++i)
            if (std::strstr(name, argv[i])) return true;
        return false;
    };
    tw::Log::setEchoToStderr(false);
    if (wants("sail")) {
        Frames none = sail(0, 20.0);
        Frames many = sail(12, 20.0);
        Frames plain = sail(-1, 60.0);
        std::printf("steady_frame_allocations_sailing: %.2f allocations\n", double(plain.allocations) / double(plain.ms.size()));
        std::printf("sail_frame_cpu_ms_median: %.3f ms\n", plain.median());
        std::printf("sail_frame_cpu_ms_p99: %.3f ms\n", plain.p99());
        const double n0 = none.median(), n84 = many.median();
        std::printf("frame_cpu_84_orders_over_0_orders: %.2f x\n", n0 > 0 ? n84 / n0 : 0.0);
    }
    if (wants("docked")) {
        Frames empty = docked(false);
        Frames full = docked(true);
        std::printf("steady_frame_allocations_docked: %.2f allocations\n", double(full.allocations) / double(full.ms.size()));
        const double e = empty.median(), f = full.median();
        std::printf("docked_frame_cpu_ms_median: %.3f ms\n", f);
        std::printf("full_hold_docked_over_empty_docked: %.2f x\n", e > 0 ? f / e : 0.0);
    }
    if (wants("shop")) std::printf("ui_layout_share_shop: %.3f\n", shopLayoutShare());
    return 0;
}
