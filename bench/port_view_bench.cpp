// The busiest view of a port: a level-12 port (every unlock standing) seen from its first
// docked view, with its orders in the pickup area, the ship docked and its hold full.
//
// port_view_draw_calls, port_view_triangles: the renderer's figures for that frame, offscreen
// at 1280×720.
// port_frame_cpu_ms_median, port_frame_cpu_ms_p99: the whole frame's CPU time over 600 frames,
// headless, with the crane carrying a container back and forth over the ship (run on one core
// by scripts/bench.sh).
//
// --screenshot FILE writes the offscreen frame; --level N (1..12) gives every port that level;
// --port ID docks at another port; --wide looks at the whole port from high over the sea;
// --watch K looks from the camera place of unlock element K.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "GameSystems.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/content/GameScene.h"
#include "game/port/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/PreferenceKeys.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/OrderTemplates.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/progression/VisualUnlockElement.h"
#include "game/ship/Ship.h"

namespace {

using namespace tide;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kTimedFrames = 600;
constexpr double kSettleSeconds = 6.0;  // the unlocks rise (3 s) and the camera arrives

std::string saveWithLevel(int level, Destination where) {
    std::string ports;
    for (const char* id : {"NewStrasso", "Drimic", "Bergen", "StrawberryRiver", "StoneTown", "LosSontaras", "VineyardHill"})
        ports += std::string(ports.empty() ? "" : ",") + R"({"portId":")" + id + R"(","xp":0,"level":)" +
                 std::to_string(level) + "}";
    return R"({"lastDockedHarbour":")" + destinationName(where) + R"(","hasFinishedTutorial":true,"portSaveData":[)" + ports + "]}";
}

/// The game scene with the ship docked at its port, the camera on the port's first view and a
/// container in every cell of the hold.
struct PortView {
    PortView(tw::Engine& engine, Destination where) {
        registerGameScenes(engine);
        engine.loadSceneNow(SceneNames::game);
        engine.step(kFrame);
        GameManager* manager = GameManager::instance();
        port = manager ? manager->f_GetPortInfo(where) : nullptr;
        Ship* ship = manager ? manager->GetActiveShip() : nullptr;
        if (!port || !ship) return;
        if (port->cl_dockingArea) ship->cl_boatcontroller->TeleportTo(port->cl_dockingArea->transform());
        port->OnDock(ship->cl_boatcontroller.get());
        for (int i = 0; i < 30; ++i) engine.step(kFrame);
        fillHold(engine, *ship);
        crane = port->gameObject().getComponentInChildren<Crane>();
    }
    void fillHold(tw::Engine& engine, Ship& ship) {
        Voxel* hold = nullptr;
        for (Voxel* v : ship.gameObject().getComponentsInChildren<Voxel>())
            if (v->b_isVoxelPlacementArea) hold = v;
        if (!hold) return;
        OrderTemplate order;
        order.name = "Hold";
        order.containers.push_back({});
        for (const glm::ivec3& cell : hold->cells) {
            tw::GameObject& at = engine.createObject("HoldCell");
            const WorldTransform place = hold->f_CellIndexToWorldCoordinate(cell);
            at.transform().setPosition(place.position);
            at.transform().setRotation(place.rotation);
            instantiateOrder(engine, order, hold->cellEdge(), at.transform(), nullptr);
        }
    }
    /// The whole port from high over the sea.
    void lookWide(tw::Engine& engine) {
        if (!port) return;
        tw::GameObject& point = engine.createObject("Wide view", &port->transform());
        auto& view = point.addComponent<CameraStandPoint>();
        view.targetCameraPosition = &engine.createObject("Eye", &point.transform());
        view.targetCameraPosition->transform().setLocalPosition({-70, 90, -140});
        view.focusPoint = &engine.createObject("Focus", &point.transform());
        view.focusPoint->transform().setLocalPosition({0, 12, 30});
        if (GameCamera* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(&view);
    }
    /// From the camera place that watches unlock element `k` rise.
    void watch(int k) {
        VisualElementUnlocker* unlocker = port ? port->visual3DElementUnlocker.get() : nullptr;
        if (!unlocker || k < 0 || k >= int(unlocker->unlockElements.size())) return;
        if (GameCamera* camera = GameCamera::instance())
            camera->f_FocusOnCameraStandPoint(unlocker->unlockElements[size_t(k)]->cameraStandpoint.get());
    }
    /// The crane lifts one of the port's orders and swings it over the ship, back and forth.
    void carry(tw::Engine& engine) {
        if (!crane || port->list_containersInPickupArea.empty()) return;
        Container* c = port->list_containersInPickupArea.front().get();
        crane->Attach(c, {});
        for (int i = 0; i < 240 && crane->IsBusyWithBlockingMove(); ++i) engine.step(kFrame);
    }
    void swing(int frame) {
        if (!crane || !crane->IsCarryingContainer() || frame % 120 != 0) return;
        const glm::vec3 base = port->transform().position();
        const glm::vec3 to = base + glm::vec3((frame / 120) % 2 ? -12.0f : 12.0f, 14.0f, -27.0f);
        crane->MoveTo([to] { return WorldTransform{to, glm::quat(1, 0, 0, 0)}; }, {}, false);
    }
    Port* port = nullptr;
    Crane* crane = nullptr;
};

struct Run : GameSystems {
    tw::MemoryPreferenceStore store;
    Run(int level, Destination where, bool offscreen) {
        store.setString(PreferenceKeys::saveRecordV1, saveWithLevel(level, where));
        tw::Preferences::install(&store);
        start(offscreen);
    }
    ~Run() {
        stop();
        tw::Preferences::install(nullptr);
    }
    void settle() {
        for (double t = 0; t < kSettleSeconds; t += kFrame) engine->step(kFrame);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    int level = 12;
    bool wide = false;
    int watched = -1;
    Destination where = Destination::NewStrasso;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--screenshot")) screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--level")) level = std::clamp(std::atoi(argv[++i]), 1, 12);
        else if (!std::strcmp(argv[i], "--watch")) watched = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--port")) where = parseDestination(argv[++i]).value_or(where);
    }
    for (int i = 1; i < argc; ++i) wide = wide || !std::strcmp(argv[i], "--wide");
    tw::Log::setEchoToStderr(false);
    {
        Run run(level, where, true);
        PortView view(*run.engine, where);
        if (wide) view.lookWide(*run.engine);
        view.watch(watched);
        run.settle();
        const tw::FrameStats& stats = run.render->stats();
        if (run.render->hasDevice()) {
            std::printf("port_view_draw_calls: %d calls\n", stats.drawCalls);
            std::printf("port_view_triangles: %lld triangles\n", static_cast<long long>(stats.triangles));
        } else {
            std::fprintf(stderr, "port_view_bench: no GL device; no draw figures\n");
        }
        if (!screenshot.empty()) run.render->saveScreenshot(screenshot);
    }
    if (!screenshot.empty()) return 0;
    Run run(level, where, false);
    PortView view(*run.engine, where);
    view.carry(*run.engine);
    run.settle();
    std::vector<double> ms;
    ms.reserve(kTimedFrames);
    for (int frame = 0; frame < kTimedFrames; ++frame) {
        view.swing(frame);
        const auto start = std::chrono::steady_clock::now();
        run.engine->step(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("port_frame_cpu_ms_median: %.3f ms\n", ms[ms.size() / 2]);
    std::printf("port_frame_cpu_ms_p99: %.3f ms\n", ms[size_t(double(ms.size()) * 0.99)]);
    return 0;
}
