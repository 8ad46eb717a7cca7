// A window that loses focus or is minimised pauses the game, as a phone in the background does;
// closing it asks the game to quit. Runs on SDL's offscreen driver with synthetic events.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace tw;

struct PauseProbe : Component {
    std::vector<bool> calls;
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
};

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST(Window, FocusAndMinimisingPauseTheGameAndCloseAsksToQuit) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine{std::make_unique<ManualClock>()};
    WindowOptions options;
    options.width = 64;
    options.height = 36;
    auto render = RenderSystem::createWithWindow(engine, options);
    if (!render) GTEST_SKIP() << "no GL context can be made on this machine";
    ASSERT_NE(render->window(), nullptr);
    auto& probe = engine.createObject("Probe").addComponent<PauseProbe>();
    engine.step(1.0 / 60.0);  // starts the probe; drains the window's own start-up events
    probe.calls.clear();

    struct Step { const char* what; Uint8 event; bool paused; };
    const Step steps[] = {
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, true},
        {"focus back", SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, true},
        {"focus back while minimised", SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {"restored", SDL_WINDOWEVENT_RESTORED, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pushWindowEvent(s.event);
        engine.step(1.0 / 60.0);
        EXPECT_EQ(engine.paused(), s.paused);
    }
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false, true, false}));

    EXPECT_FALSE(engine.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
