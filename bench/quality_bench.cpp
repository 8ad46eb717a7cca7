// What the low graphics quality saves, measured side by side in one run, offscreen at 1280×720
// on this machine's renderer, and what the frame-rate cap saves.
//
// render_frame_ms_low_over_high: the median whole frame (the 3D picture, the interface, the
// wait for the GL work) sailing past a port, low quality over high.
// far_port_draws_low_over_high: draw calls of the view from the open sea, every port far away.
// fps_cap_30_cpu_over_uncapped: CPU time of the game's frame loop run for some seconds of real
// time, paced to 30 frames per second (sleeping between frames) over the same loop unpaced.
//
// QUALITY_BENCH_LIST=1 lists on stderr what the open-sea view draws, by root and object name.
#include <algorithm>
#include <cstdlib>
#include <map>
#include "engine/render/MeshRenderer.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "GameSystems.h"
#include "game/content/GameScene.h"
#include "game/port/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/PreferenceKeys.h"
#include "game/quality/QualityManager.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"

namespace {

using namespace tide;
constexpr double kFrame = 1.0 / 60.0;

struct Run : GameSystems {
    tw::MemoryPreferenceStore store;
    explicit Run(bool high, bool offscreen = true) {
        store.setString(PreferenceKeys::saveRecordV1, R"({"lastDockedHarbour":"NewStrasso","hasFinishedTutorial":true})");
        store.setInt(PreferenceKeys::sampled, 1);
        tw::Preferences::install(&store);
        setQualityForThisRun(high);
        start(offscreen);
        registerGameScenes(*engine);
        engine->loadSceneNow(SceneNames::game);
        engine->step(kFrame);
    }
    ~Run() {
        stop();
        tw::Preferences::install(nullptr);
        setQualityForThisRun(std::nullopt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(kFrame);
    }
    /// Puts the ship at `at` heading `yaw`, under way at full throttle.
    void sailFrom(glm::vec3 at, float yawDegrees) {
        Ship* ship = GameManager::instance() ? GameManager::instance()->GetActiveShip() : nullptr;
        if (!ship) return;
        tw::GameObject& place = engine->createObject("Bench start");
        place.transform().setPosition(at);
        place.transform().setEulerAngles({0, yawDegrees, 0});
        ship->cl_boatcontroller->TeleportTo(place.transform());
    }
    /// Median milliseconds of real time a frame takes.
    double medianFrameMs(int n) {
        std::vector<double> ms;
        for (int i = 0; i < n; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine->step(kFrame);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
};

struct Figures {
    double frameMs = 0;
    int farDraws = 0;
};

Figures measure(bool high) {
    Run run(high);
    // Past the first port, 250 m out from its quay, then out on the open sea in the chart's middle.
    run.sailFrom({150.0f, 0.0f, 750.0f}, 270.0f);
    run.frames(120);
    Figures f;
    f.frameMs = run.medianFrameMs(120);
    run.sailFrom({0.0f, 0.0f, 0.0f}, 90.0f);
    run.frames(240);  // every far object checked at least once
    f.farDraws = run.render->stats().drawCalls;
    if (std::getenv("QUALITY_BENCH_LIST")) {
        std::map<std::string, int> names;
        for (auto& o : run.engine->objects())
            if (o && o->activeInHierarchy())
                for (auto* r : o->getComponents<tw::MeshRenderer>())
                    if (r->enabled() && r->isVisible()) {
                        const tw::Transform* p = o->transform().parent();
                        while (p && p->parent()) p = p->parent();
                        ++names[(p ? p->gameObject().name() + "/" : std::string()) + o->name()];
                    }
        for (auto& [n, c] : names) std::fprintf(stderr, "%s %d\n", n.c_str(), c);
    }
    return f;
}

/// CPU seconds of the frame loop over `seconds` of real time, paced to `cap` (0: none).
double loopCpuSeconds(int cap, double seconds) {
    Run run(true, false);
    tw::FramePacer pacer;
    pacer.setCap(cap);
    const std::clock_t cpu0 = std::clock();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        run.engine->step(kFrame);
        pacer.wait();
    }
    return double(std::clock() - cpu0) / CLOCKS_PER_SEC;
}

}  // namespace

int main() {
    tw::Log::setEchoToStderr(false);
    const Figures high = measure(true);
    const Figures low = measure(false);
    std::printf("render_frame_ms_high: %.2f ms\n", high.frameMs);
    std::printf("render_frame_ms_low: %.2f ms\n", low.frameMs);
    std::printf("render_frame_ms_low_over_high: %.2f x\n", low.frameMs / high.frameMs);
    std::printf("far_port_draws_high: %d calls\n", high.farDraws);
    std::printf("far_port_draws_low: %d calls\n", low.farDraws);
    std::printf("far_port_draws_low_over_high: %.2f x\n", high.farDraws > 0 ? double(low.farDraws) / high.farDraws : 0.0);
    const double uncapped = loopCpuSeconds(0, 10.0);
    const double capped = loopCpuSeconds(30, 10.0);
    std::printf("fps_cap_30_cpu_over_uncapped: %.2f x\n", uncapped > 0 ? capped / uncapped : 0.0);
    return 0;
}
