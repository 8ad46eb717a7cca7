#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<double> seconds;      // game seconds to run, then quit
    std::string saveDir;                // resolved: never empty after parsing
    std::optional<uint64_t> seed;
    bool dumpSave = false;
    bool printState = false;
    bool help = false;
    std::string screenshot;             // PNG of the last frame, rendered offscreen
    int width = 1280, height = 720;     // --size WxH, for the window or the screenshot
    std::string script;                 // scripted input to replay
    std::string scene;                  // start in this scene instead of the splash
    bool noTutorial = false;            // play this run as a player past the tutorial (nothing saved)
    std::string bot;                    // an autopilot task ("deliver"); empty: the player plays
    std::string quality;                // "low" or "high" for this run; empty: the saved quality
};

/// Parses argv; on a bad argument returns none and sets `error` to a message for the player.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
/// $XDG_DATA_HOME/tidewright, else ~/.local/share/tidewright.
std::string defaultSaveDir();

}  // namespace app
