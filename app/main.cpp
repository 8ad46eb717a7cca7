// The tidewright executable: parses the command line, opens the save, builds the game scene and
// runs the frame loop until the game quits or its time is up.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "game/quality/QualityManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputDriver.h"
#include "engine/persist/JsonText.h"
#include "engine/persist/Preferences.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CrashReports.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/NotificationService.h"
#include "engine/services/PlatformInfo.h"
#include "engine/ui/UiSystem.h"
#include "engine/persist/SqlitePreferenceStore.h"
#include "game/audio/GameClips.h"
#include "game/content/GameScene.h"
#include "game/bot/GameReport.h"
#include "game/core/LevelLoader.h"
#include "game/core/PreferenceKeys.h"
#include "game/bot/Autopilot.h"
#include "game/tutorial/TutorialManager.h"
#include "game/input/InterfaceLocator.h"
#include "game/input/WorldLocator.h"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
void onStopSignal(int) { g_stopRequested = 1; }

// Headless runs advance game time in even frames, so a run is the same every time.
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

int dumpSave(tw::PreferenceStore& store) {
    const char* key = tide::PreferenceKeys::saveRecordV1;
    tw::StoredKind kind = store.kind(key);
    if (kind != tw::StoredKind::text && kind != tw::StoredKind::missing) {
        std::cerr << "tidewright: the stored save record is not text\n";
        return 1;
    }
    std::string text = store.getString(key, "");
    if (text.empty()) text = "{}";
    // The plain parse: a number out of range is shown as written, not as the game reads it.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        std::string fault = "it holds a number beyond any number type";
        tw::json_record::Json tolerant;
        tw::json_record::parseText(text, tolerant, &fault);
        std::cerr << "tidewright: the stored save record is not valid JSON (" << fault << "); its text follows\n";
        std::cout << text << "\n";
        return 1;
    }
    std::cout << parsed.dump(2) << "\n";
    return 0;
}

bool usableRuntimeDir(const char* path) {
    struct stat info {};
    return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;  // private to its owner
}

// The desktop libraries (the sound server's client, the display's) look for their sockets in
// XDG_RUNTIME_DIR and complain on the terminal when it is missing or wrong. A login session
// has it at /run/user/<uid>; without one, a private directory of our own stands in (it holds no
// sockets, so they quietly find nothing there).
void settleRuntimeDir() {
    if (usableRuntimeDir(std::getenv("XDG_RUNTIME_DIR"))) return;
    const std::string uid = std::to_string(getuid());
    std::string dir = "/run/user/" + uid;
    if (!usableRuntimeDir(dir.c_str())) {
        dir = "/tmp/tidewright-runtime-" + uid;
        mkdir(dir.c_str(), 0700);
    }
    if (usableRuntimeDir(dir.c_str()))
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// Whether a window could be shown here at all; without one, the video system is not even tried
// (its attempts leave alarming lines on the terminal). A local display is there when its socket
// is; a remote one is taken on trust.
bool haveDisplay() {
    auto set = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value ? std::string(value) : std::string();
    };
    if (!set("SDL_VIDEODRIVER").empty()) return true;
    if (const std::string wayland = set("WAYLAND_DISPLAY"); !wayland.empty()) {
        const std::string socket = wayland.front() == '/' ? wayland : set("XDG_RUNTIME_DIR") + "/" + wayland;
        if (access(socket.c_str(), F_OK) == 0) return true;
    }
    const std::string x = set("DISPLAY");
    if (x.empty()) return false;
    if (x.front() != ':') return true;
    const std::string number = x.substr(1, x.find('.') == std::string::npos ? std::string::npos : x.find('.') - 1);
    return access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) == 0;
}

int noDisplay() {
    std::cerr << "tidewright: no display to show the game on: start it from a desktop session, or add "
                 "--headless --seconds N to check it without one\n";
    return 1;
}

// An offscreen context for screenshots (no context at all if none can be made, and no picture),
// none at all headless, else the window; none when no window can be shown here.
std::unique_ptr<tw::RenderSystem> makeRenderSystem(tw::Engine& engine, const app::Options& options) {
    if (!options.screenshot.empty())
        if (auto offscreen = tw::RenderSystem::createOffscreen(engine, options.width, options.height)) return offscreen;
    if (options.headless || !options.screenshot.empty())
        return tw::RenderSystem::createHeadless(engine, options.width, options.height);
    tw::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    return haveDisplay() ? tw::RenderSystem::createWithWindow(engine, window) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tidewright: " << error << "\n" << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }

    // Nothing is touched (not even the save) when the game could not be seen anyway.
    const bool wantsWindow = !options->headless && options->screenshot.empty() && !options->dumpSave;
    if (wantsWindow && !haveDisplay()) return noDisplay();

    auto store = tw::SqlitePreferenceStore::open(options->saveDir, &error);
    if (!store) {
        std::cerr << "tidewright: cannot use the save directory: " << error << "\n";
        return 1;
    }
    // A damaged save was moved aside and a fresh store opened: say where the old one went.
    if (!store->recoveryNote().empty()) tw::Log::error(store->recoveryNote());
    if (options->dumpSave) return dumpSave(*store);
    tw::Preferences::install(store.get());
    // Crash reports first, so that a crash while the game loads is reported too.
    tw::Platform::setApplicationVersion(TIDEWRIGHT_VERSION);
    tw::CrashReports::install(std::filesystem::path(options->saveDir) / "crashes", TIDEWRIGHT_VERSION);
    tw::Log::setEchoToStderr(true);  // the reports' copy of the log is no reason to fall silent
    if (std::string note = tw::CrashReports::takeEarlierReportNote(); !note.empty()) tw::Log::warning(note);
    tw::JsonLinesAnalytics analytics(std::filesystem::path(options->saveDir) / tw::JsonLinesAnalytics::fileName);
    tw::Analytics::install(&analytics);

    tw::Random::initState(options->seed ? *options->seed : tw::Random::clockSeed());
    settleRuntimeDir();
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    int status = 0;
    try {
        // A screenshot run is headless too: no window, even game time per frame.
        bool headless = options->headless || !options->screenshot.empty();
        std::unique_ptr<tw::Clock> clock;
        if (headless) clock = std::make_unique<tw::ManualClock>();
        tw::Engine engine(std::move(clock));
        // Systems are declared after the engine so they go before it. The frame runs them in the
        // engine's order for each phase (Engine.cpp), not in the order they are made here.
        auto physics = std::make_unique<tw::PhysicsSystem>(engine);
        std::unique_ptr<tw::RenderSystem> render = makeRenderSystem(engine, *options);
        if (!render) return noDisplay();
        tw::AudioSystemOptions audioOptions;
        if (headless) audioOptions.device.output = tw::AudioOutput::Silent;
        audioOptions.makeClips = tide::synthesiseGameClips;
        auto audio = std::make_unique<tw::AudioSystem>(engine, audioOptions);
        auto mapFile = tw::Resources::resolve(tw::InputMap::assetPath, ".json");
        auto input = std::make_unique<tw::InputSystem>(
            engine, mapFile ? tw::InputMap::loadFile(*mapFile) : tw::InputMap::standard());
        if (render->window()) input->listenTo(render->window()->onPlatformEvent);
        auto ui = std::make_unique<tw::ui::UiSystem>(engine, &input->pointers(), render.get());
        // Links open in the system's browser or mail application only where someone can see them.
        tw::SystemLinkOpener systemLinks;
        if (render->window()) tw::Links::install(&systemLinks);
        struct LinksBack {
            ~LinksBack() { tw::Links::install(nullptr); }
        } linksBack;
        // Reminders that fell due while the game was closed show now.
        tw::DesktopNotifications::get();
        // Components leave before the systems they use: quit the engine first on every way out.
        struct QuitFirst {
            tw::Engine& engine;
            ~QuitFirst() { engine.quit(); }
        } quitFirst{engine};
        std::unique_ptr<tw::ScriptedInputDriver> script;
        if (!options->script.empty()) {
            script = tw::startScriptFile(*input, options->script, tide::interfaceLocator(engine),
                                         tide::worldLocator(engine));
            if (!script) {
                std::cerr << "tidewright: cannot play the input script " << options->script << "\n";
                return 1;
            }
            // The script's `expect` lines check the same report --print-state prints.
            script->setStateReport([] { return tide::describeGame(); });
            if (!options->screenshot.empty())
                script->setScreenshotTaker([&render](const std::string& file) { render->saveScreenshot(file); });
        }
        // The autopilot is no new player either.
        if (options->noTutorial || !options->bot.empty()) tide::skipTutorialForThisRun(engine);
        if (!options->quality.empty()) tide::setQualityForThisRun(options->quality == "high");
        if (!options->bot.empty()) {
            // The autopilot plays through the same driver a script does (both at once if asked).
            if (!script) script = std::make_unique<tw::ScriptedInputDriver>(*input, tide::interfaceLocator(engine));
            tide::startAutopilot(engine, *script, headless);
        }
        tide::registerGameScenes(engine);
        std::string firstScene = options->scene.empty() ? tide::SceneNames::splash : options->scene;
        if (!engine.hasScene(firstScene)) {
            std::cerr << "tidewright: there is no scene called '" << firstScene << "'\n";
            return 2;
        }
        engine.loadSceneNow(firstScene);
        tw::Log::log("Scene " + firstScene + " loaded; running" +
                     (options->seconds ? " for " + std::to_string(*options->seconds) + " s of game time" : ""));

        while (!g_stopRequested && !engine.quitRequested()) {
            if (options->seconds && engine.time().playTime + 1e-9 >= *options->seconds) break;
            if (headless)
                engine.step(kHeadlessFrameSeconds);
            else
                engine.runFrame();
        }
        if (!options->screenshot.empty() && !render->saveScreenshot(options->screenshot)) status = 1;
        if (options->printState) std::cout << tide::describeGame().dump() << std::endl;
        if (script && !script->failedExpectations().empty()) {
            for (const std::string& failure : script->failedExpectations())
                std::cerr << "tidewright: " << options->script << ": expectation failed, " << failure << "\n";
            status = 1;
        }
        engine.quit();
    } catch (const std::exception& e) {
        std::cerr << "tidewright: stopped by an unexpected error: " << e.what() << "\n";
        status = 1;
    }
    tw::Analytics::install(nullptr);
    tw::Preferences::install(nullptr);
    return status;
}
