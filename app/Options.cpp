/*
 * Turns the program's arguments into an Options value, or into one error message for the player.
 * parseOptions walks the list once from left to right and stops at the first argument it cannot
 * accept, so a caller gets either a complete result or none. The small parsers above it check the
 * whole text of a value and report failure by returning false, leaving the wording of the message
 * to parseOptions. Values that main would read as "not given" when empty are refused here, so an
 * empty text cannot quietly select a default.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <cstdlib>
#include <unistd.h>
#include <stdexcept>

namespace app {
namespace {

// The empty test is needed because all_of is true for an empty range. Comparing with '0' and '9'
// directly keeps the answer independent of the locale.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Plain decimal digits with an optional fraction ("90", "2.5"): no sign, blank, exponent or hex.
bool parseDouble(const std::string& text, double& out) {
    const size_t dot = text.find('.');
    // Without a dot, find gives npos and substr takes the whole text. A dot needs digits on both
    // sides, so ".5" and "5." fail, and "1.2.3" fails because "2.3" is not all digits.
    if (!isDigits(std::string_view(text).substr(0, dot))) return false;
    if (dot != std::string::npos && !isDigits(std::string_view(text).substr(dot + 1))) return false;
    try {
        // The digits are known to be well formed by now, but stod still throws out_of_range for a
        // number too large for a double, such as one of 400 nines.
        out = std::stod(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// Plain decimal digits only, within 64 bits.
bool parseUnsigned(const std::string& text, uint64_t& out) {
    if (!isDigits(text)) return false;
    // from_chars reports overflow through ec instead of wrapping: 18446744073709551615 is
    // accepted, and one more is refused with out left as it was.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// A window or picture side in pixels: anything smaller cannot show the interface, anything
// larger than a big monitor is a typing slip that would ask for gigabytes.
constexpr int kMinSide = 16;
// Both limits are inclusive and also appear in the --size error message, which reads these
// constants. At the maximum a picture has 8192 x 8192 = 67108864 pixels, or 256 MiB at four bytes
// each.
constexpr int kMaxSide = 8192;

/// One side of WxH: digits only, within the allowed range (so no overflow can wrap it).
bool parseSide(std::string_view text, int& out) {
    // The empty test must come first, since front() needs a character. The digit test refuses a
    // minus sign, which from_chars would accept for an int.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // out may already hold a number outside the range when this returns false, so callers must use
    // it only after success.
    return ec == std::errc{} && end == text.data() + text.size() && out >= kMinSide && out <= kMaxSide;
}

// Splits at the first lowercase x: "1280x720" gives "1280" and "720". In "1280x720x2" the second
// side is "720x2", which parseSide refuses because digits do not reach its end.
bool parseSize(std::string_view text, int& width, int& height) {
    auto x = text.find('x');
    return x != std::string_view::npos && parseSide(text.substr(0, x), width) && parseSide(text.substr(x + 1), height);
}

/// Why a picture cannot be written at `path`, or empty: checked before the run, not after it.
std::string unwritable(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a directory";
    // A bare name such as "shot.png" has no parent path, so the current directory is tested
    // instead.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(dir, ec)) return "there is no directory " + dir.string();
    // Creating an entry in a directory takes both write and search permission on it, hence the two
    // flags.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return "the directory " + dir.string() + " cannot be written";
    // A file that does not exist yet is fine, as the directory test already covers creating it;
    // only an existing one needs its own write permission.
    if (std::filesystem::exists(path, ec) && ::access(path.c_str(), W_OK) != 0) return "the file cannot be written";
    return {};
}

}  // namespace

std::string defaultSaveDir() {
    // A variable that is set but empty counts as unset, otherwise the result would be
    // "/tidewright" at the root of the file system.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tidewright";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tidewright";
    // With neither variable, the save goes into a directory relative to wherever the program was
    // started.
    return ".tidewright";
}

// The defaults quoted here are plain text: they must be kept in step with defaultSaveDir and with
// the initial width and height in Options.
std::string usage() {
    return "usage: tidewright [options]\n"
           "  --headless        run without a window\n"
           "  --seconds S       run S seconds of game time, then quit\n"
           "  --save-dir DIR    where the save lives (default $XDG_DATA_HOME/tidewright,\n"
           "                    else ~/.local/share/tidewright)\n"
           "  --seed N          draw every random number of the game from seed N\n"
           "  --dump-save       print the stored save record as JSON and exit\n"
           "  --print-state     at exit, print the game's state as one JSON object\n"
           "  --screenshot FILE render offscreen and write the last frame to FILE (PNG)\n"
           "  --size WxH        window or screenshot size in pixels (default 1280x720)\n"
           "  --script FILE     replay scripted input (see the README for the format)\n"
           "  --scene NAME      start in a scene: MVP_Crane (the game, no splash), SeaSandbox, CraneSandbox\n"
           "  --bot deliver     an autopilot plays one whole delivery from the current save through\n"
           "                    the player's controls, logging each stage (use a fresh --save-dir)\n"
           "  --no-tutorial     play this run as a player who has finished the tutorial (the save is\n"
           "                    left as it is; the demo scripts other than tutorial.txt expect it)\n"
           "  --quality low|high  the graphics quality for this run (the saved setting is left alone;\n"
           "                    no first-start measurement)\n"
           "  --help            show this help\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. The pointer refers into args. On null the error is already set, and
        // the caller only has to return.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            const std::string* v = value("a number of seconds");
            double s = 0;
            if (!v) return std::nullopt;
            // The upper limit is inclusive: 10000000 passes, about 115 days of game time.
            if (!parseDouble(*v, s) || !(s >= 0) || s > 1e7) {
                error = "--seconds needs a number of seconds >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--save-dir") {
            const std::string* v = value("a directory");
            if (!v) return std::nullopt;
            // An empty saveDir is the mark for "not given" at the end of the parse, so accepting
            // one here would silently use the default directory.
            if (v->empty()) {
                error = "--save-dir needs a directory, not an empty text";
                return std::nullopt;
            }
            o.saveDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a whole number");
            uint64_t s = 0;
            if (!v) return std::nullopt;
            if (!parseUnsigned(*v, s)) {
                error = "--seed needs a whole number >= 0, not '" + *v + "'";
                return std::nullopt;
            }
            // Seed 0 is a real seed: main falls back to the clock only when the optional holds
            // nothing.
            o.seed = s;
        } else if (a == "--dump-save") {
            o.dumpSave = true;
        } else if (a == "--print-state") {
            o.printState = true;
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file path");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file path";
                return std::nullopt;
            }
            if (std::string why = unwritable(*v); !why.empty()) {
                error = "--screenshot cannot write '" + *v + "': " + why;
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--size") {
            const std::string* v = value("a size such as 1280x720");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            if (!parseSize(*v, w, h)) {
                error = "--size needs WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + " pixels, not '" + *v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--script") {
            const std::string* v = value("an input script file");
            if (!v) return std::nullopt;
            std::error_code ec;
            // Only an empty text or a directory is refused here; a path that does not exist
            // passes, and main reports it when the script cannot be started.
            if (v->empty() || std::filesystem::is_directory(*v, ec)) {
                error = "--script needs an input script file, not " +
                        (v->empty() ? std::string("an empty text") : "the directory '" + *v + "'");
                return std::nullopt;
            }
            o.script = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--scene needs a scene name, not an empty text";
                return std::nullopt;
            }
            o.scene = *v;
        } else if (a == "--bot") {
            const std::string* v = value("a task: deliver");
            if (!v) return std::nullopt;
            // main starts the autopilot for any non-empty text, so this comparison is what keeps
            // other task names out.
            if (*v != "deliver") {
                error = "--bot knows one task, deliver, not '" + *v + "'";
                return std::nullopt;
            }
            o.bot = *v;
        } else if (a == "--quality") {
            const std::string* v = value("low or high");
            if (!v) return std::nullopt;
            // main only asks whether the text is "high", so a misspelt value let through here
            // would run as low.
            if (*v != "low" && *v != "high") {
                error = "--quality is low or high, not '" + *v + "'";
                return std::nullopt;
            }
            o.quality = *v;
        } else if (a == "--no-tutorial") {
            o.noTutorial = true;
        } else if (a == "--help" || a == "-h") {
            // The parse goes on after this, so a bad argument later in the list still yields an
            // error instead of the help.
            o.help = true;
        } else {
            // Options are matched as whole words, so "--seed=5" and stray file names end up here
            // too.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Done after the loop, so the environment is consulted only when no --save-dir was given.
    if (o.saveDir.empty()) o.saveDir = defaultSaveDir();
    return o;
}

}  // namespace app
