/*
 * Opens one SDL window with a GL context and turns SDL's events into the few signals the engine
 * listens to. Both factories end in open(), which starts the video system, tries the context
 * requests in order and hands back a window whose context is current, or null. After that the
 * owner calls pollEvents() and swapBuffers(). Events update the focus and minimise flags, and
 * setPaused() folds the two into a single pause state that is raised only when it changes.
 */
#include "engine/render/Window.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace tw {
namespace {

// One context to try. `what` is only for the failure message; the other three go to SDL as GL
// attributes.
struct ContextRequest {
    const char* what;
    int profile;
    int major;
    int minor;
};

constexpr ContextRequest gles30{"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
constexpr ContextRequest core33{"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options) { return open(options, false); }

std::unique_ptr<Window> Window::createOffscreen(int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.resizable = false;
    o.hidden = true;
    o.fullscreenKeys = false;
    return open(o, true);
}

// The context attributes have to be set before the window is created, so each request gets a
// window of its own and a failed one is destroyed before the next try.
std::unique_ptr<Window> Window::open(const WindowOptions& options, bool offscreen) {
    // A hint, not an override: SDL_VIDEODRIVER in the environment still wins.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Window: the video system did not start: ") + SDL_GetError());
        return nullptr;
    }
    if (!offscreen) {
        // Without a display SDL falls back to its offscreen driver: a window nobody sees.
        const char* driver = SDL_GetCurrentVideoDriver();
        // An invisible driver is accepted only if the environment names that very driver. With
        // SDL_VIDEODRIVER=dummy the window opens; with it unset and SDL ending up on "offscreen",
        // create() returns null.
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
            Log::warning("Window: there is no display to open a window on");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = offscreen;
    w->fullscreenKeys_ = options.fullscreenKeys;

    // Only the exact value "core" skips the ES request; any other value leaves both in the
    // running.
    const char* forced = std::getenv("TIDEWRIGHT_GL");
    const bool coreOnly = forced && std::strcmp(forced, "core") == 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string failures;
    for (const ContextRequest& request : {gles30, core33}) {
        if (coreOnly && request.profile == SDL_GL_CONTEXT_PROFILE_ES) continue;
        // GL attributes are global to SDL and outlive a failed attempt, so each request starts
        // from the defaults.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The scene is drawn into its own targets; the window only receives the finished picture.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = request.profile == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        // The error text is read before SDL_DestroyWindow, since a later SDL call may replace it.
        // Texts of all attempts are gathered and logged only if none succeeds.
        failures += std::string(" ") + request.what + ": " + SDL_GetError() + ";";
        if (w->window_) SDL_DestroyWindow(w->window_);
        // Cleared so that neither the next attempt nor the destructor touches the destroyed
        // window.
        w->window_ = nullptr;
    }
    if (!w->context_) {
        Log::error("Window: no GL context could be made:" + failures);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // glGetString below needs a current context on this thread.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Vertical sync off: the frame-rate cap paces the game, as on the phone.
    SDL_GL_SetSwapInterval(0);
    SDL_DisableScreenSaver();
    w->glVersion_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glRenderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return w;
}

// The context goes before the window it was made for, and the video subsystem, which SDL counts by
// reference, is released last to match the start in open().
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of full screen
// counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Nothing is stored here: fullscreen() asks SDL, so after a failed switch it still tells the real
// state.
void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("Window: could not switch full screen: ") + SDL_GetError());
}

int Window::screenRefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL gives a negative index on failure and a rate of 0 when it is unspecified; both end in
    // the fallback of 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::setPaused(bool paused) {
    if (paused == paused_) return;
    // Stored before raising, so a handler that calls paused() already sees the new state.
    paused_ = paused;
    onPauseChanged.raise(paused);
}

// Pause is worked out after each event, not once per call. Losing focus and then being minimised
// raises true once; a restore alone keeps the pause, because focused_ stays false until the focus
// event arrives.
void Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                onQuitRequested.raise();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                minimised_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, or holding F11 would flip the mode over and over.
                if (fullscreenKeys_ && !e.key.repeat &&
                    (e.key.keysym.sym == SDLK_F11 ||
                     (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                    toggleFullscreen();
                break;
            default: break;
        }
        // Raised for every event, including those handled above, and before any pause change it
        // causes. The event lives in a local that the next poll overwrites, so a handler must copy
        // what it wants to keep.
        onPlatformEvent.raise(e);
        // An offscreen window never has focus to lose.
        if (!offscreen_) setPaused(!focused_ || minimised_);
    }
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace tw
