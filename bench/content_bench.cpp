// What building the game scene costs, headless: a fresh run (engine, systems, an in-memory save)
// builds the scene and plays its first frame, in which the components wake and start.
//
// asset_parses_per_distinct_asset: during the first such build of the process, how many times
// asset files were read and parsed over how many distinct files (1.0: each asset read once).
// scene_build_ms: the median of five builds, each in a fresh run, so each reads its assets anew.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/persist/MemoryPreferenceStore.h"
#include "engine/persist/Preferences.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "GameSystems.h"
#include "game/content/GameScene.h"
#include "game/core/LevelLoader.h"
#include "game/core/PreferenceKeys.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// One fresh run that builds the game scene; returns the build's wall time in ms.
double buildOnce() {
    tw::MemoryPreferenceStore store;
    store.setString(tide::PreferenceKeys::saveRecordV1, R"({"lastDockedHarbour":"NewStrasso","hasFinishedTutorial":true})");
    tw::Preferences::install(&store);
    tw::Random::initState(7);
    double ms = 0.0;
    {
        GameSystems systems;
        systems.start();
        tide::registerGameScenes(*systems.engine);
        const auto start = std::chrono::steady_clock::now();
        systems.engine->loadSceneNow(tide::SceneNames::game);
        systems.engine->step(kFrame);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        systems.stop();
    }
    tw::Preferences::install(nullptr);
    return ms;
}

}  // namespace

int main() {
    // Only errors reach the terminal; the figures go to standard output.
    struct Quiet : tw::LogSink {
        void write(const tw::LogLine& line) override {
            if (line.level == tw::LogLevel::Error) std::fprintf(stderr, "%s\n", line.message.c_str());
        }
    } quiet;
    tw::Log::addSink(&quiet);
    tw::Resources::resetParseCounts();
    std::vector<double> times{buildOnce()};
    const tw::Resources::ParseCounts first = tw::Resources::parseCounts();
    for (int i = 1; i < 5; ++i) times.push_back(buildOnce());
    std::sort(times.begin(), times.end());
    if (first.distinctFiles > 0)
        std::printf("asset_parses_per_distinct_asset: %.2f ratio\n", double(first.parses) / double(first.distinctFiles));
    std::fprintf(stderr, "%zu parses of %zu asset files in the first build\n", first.parses, first.distinctFiles);
    std::printf("scene_build_ms: %.1f ms\n", times[times.size() / 2]);
    tw::Log::removeSink(&quiet);
    return 0;
}
