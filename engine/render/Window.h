#pragma once
// The SDL window and its GL context, the same code on a phone, a desktop and a machine without a
// display (SDL's offscreen driver). Asks for OpenGL ES 3.0 first and falls back to desktop GL 3.3
// core (TIDEWRIGHT_GL=core forces the fallback, for testing it). Reports focus and minimising as
// pause changes, as a phone reports going to the background, and a close request as quit.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"

union SDL_Event;
struct SDL_Window;

namespace tw {

struct WindowOptions {
    std::string title = "Tidewright";
    int width = 1280;  // points; the drawable may have more pixels on a HiDPI screen
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool hidden = false;
    /// F11 and Alt+Enter switch full screen.
    bool fullscreenKeys = true;
};

class Window {
public:
    /// A window on the screen; none (and a logged error) when no GL context can be made.
    static std::unique_ptr<Window> create(const WindowOptions& options);
    /// A hidden window for offscreen drawing; uses SDL's offscreen driver unless SDL_VIDEODRIVER
    /// names another.
    static std::unique_ptr<Window> createOffscreen(int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Pixels, which can exceed the window size in points on a HiDPI screen.
    glm::ivec2 drawableSize() const;
    bool isGles() const { return gles_; }
    /// The context's version text ("OpenGL ES 3.2 Mesa ...").
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }

    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    /// Refresh rate of the window's screen in Hz; 60 when the screen does not tell.
    int screenRefreshRate() const;

    /// Handles every pending platform event and raises the events below.
    void pollEvents();
    void swapBuffers();
    bool paused() const { return paused_; }

    /// true on losing focus or being minimised, false on coming back.
    Event<bool> onPauseChanged;
    /// The user closed the window or the system ends the application.
    Event<> onQuitRequested;
    /// Every platform event, for the input system.
    Event<const SDL_Event&> onPlatformEvent;

private:
    Window() = default;
    static std::unique_ptr<Window> open(const WindowOptions& options, bool offscreen);
    void setPaused(bool paused);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = true;
    bool offscreen_ = false;
    bool fullscreenKeys_ = true;
    bool paused_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    std::string glVersion_;
    std::string glRenderer_;
};

}  // namespace tw
