/*
 * Reads a text of timed input commands, one to a line, into a list ordered by time. Each line is
 * split into words by tokenize; the first must be a time, and command() checks the rest and fills
 * an InputCommand. A line that fails at any stage is logged with its number, counted in skipped_
 * and left out, and reading goes on with the next. Nothing is played here; the result is only the
 * list.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"

namespace tw {
namespace {

using Kind = InputCommand::Kind;

// Splits a line into words; double quotes keep spaces in a word, '#' outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& fault) {
    // Cleared here because parse() hands in the same vector for every line.
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // '\r' counts as a blank, so files with CRLF line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // A quote opens a quoted word only at a word's start: "a b" is one word, while x"a b"
            // splits into x"a and b". An empty pair of quotes gives an empty word.
            size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                fault = "a quote is not closed";
                return false;
            }
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            // '#' also ends a word it touches, so a name with '#' in it has to be quoted.
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
                ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

std::optional<double> number(std::string_view text) {
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a number, so "1.5s" is refused. from_chars also accepts "inf" and
    // "nan", which the last test turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A point x,y, else a name: of an on-screen control, or of a world object when `world`.
ScriptTarget target(const std::string& word, bool world = false) {
    ScriptTarget t;
    size_t comma = word.find(',');
    if (comma != std::string::npos) {
        auto x = number(std::string_view(word).substr(0, comma));
        auto y = number(std::string_view(word).substr(comma + 1));
        // Both halves must be numbers, else the word is a name: "0.5,2" is a point, but "1,2,3" is
        // a name because "2,3" is no number. A point ignores `world`.
        if (x && y) {
            t.point = {static_cast<float>(*x), static_cast<float>(*y)};
            return t;
        }
    }
    t.control = word;
    t.world = world;
    return t;
}

std::optional<InputCommand::Change> change(const std::string& word) {
    if (word == "down") return InputCommand::Change::Down;
    if (word == "up") return InputCommand::Change::Up;
    if (word == "tap") return InputCommand::Change::Tap;
    return std::nullopt;
}

// One command from its words (the time already taken off); false with `fault` set when unusable.
bool command(const std::vector<std::string>& w, InputCommand& c, std::string& fault) {
    const std::string& verb = w[1];
    // Needs at least two words, the time and the verb, which parse() checks before calling; with
    // fewer the unsigned subtraction would wrap round.
    size_t args = w.size() - 2;
    // Has to succeed before any argument is read, since it is what guarantees that w[2] and later
    // words exist.
    auto expect = [&](size_t lo, size_t hi, const char* form) {
        if (args >= lo && args <= hi) return true;
        fault = std::string("'") + verb + "' is written " + form;
        return false;
    };
    if (verb == "press" || verb == "release" || verb == "tap" || verb == "press-world" || verb == "tap-world") {
        const bool world = verb.ends_with("-world");
        if (!expect(1, 1, (verb + (world ? " NAME" : " TARGET")).c_str())) return false;
        // "release" has no world form, so the prefix test sorts out both press verbs and what
        // remains is "tap" or "tap-world".
        c.kind = verb.starts_with("press") ? Kind::Press : verb == "release" ? Kind::Release : Kind::Tap;
        c.target = target(w[2], world);
        return true;
    }
    if (verb == "drag" || verb == "drag-world") {
        const bool world = verb == "drag-world";
        if (!expect(2, 3, (verb + " FROM TO [FRAMES]").c_str())) return false;
        c.kind = Kind::Drag;
        c.target = target(w[2], world);
        c.to = target(w[3], world);
        if (args == 3) {
            auto frames = number(w[4]);
            // Without FRAMES the command keeps its default count. 2.5 and 0 are refused, and the
            // upper limit also keeps the cast to int in range.
            if (!frames || *frames < 1 || *frames != std::floor(*frames) || *frames > 100000) {
                fault = "FRAMES must be a whole number from 1, not '" + w[4] + "'";
                return false;
            }
            c.frames = static_cast<int>(*frames);
        }
        return true;
    }
    if (verb == "joystick") {
        if (!expect(3, 3, "joystick TARGET X Y")) return false;
        auto x = number(w[3]);
        auto y = number(w[4]);
        if (!x || !y) {
            fault = "X and Y must be numbers from -1 to 1";
            return false;
        }
        c.kind = Kind::Joystick;
        c.target = target(w[2]);
        // Numbers beyond the range are clamped, not refused: 2 and -0.5 give (1, -0.5).
        c.deflection = {std::clamp(static_cast<float>(*x), -1.0f, 1.0f), std::clamp(static_cast<float>(*y), -1.0f, 1.0f)};
        return true;
    }
    if (verb == "key" || verb == "button") {
        if (!expect(2, 2, (verb + " NAME down|up|tap").c_str())) return false;
        auto code = verb == "key" ? keyFromName(w[2]) : gamepadButtonFromName(w[2]);
        if (!code) {
            fault = "there is no " + std::string(verb == "key" ? "key" : "gamepad button") + " named '" + w[2] + "'";
            return false;
        }
        auto ch = change(w[3]);
        if (!ch) {
            fault = "say down, up or tap, not '" + w[3] + "'";
            return false;
        }
        c.kind = verb == "key" ? Kind::Key : Kind::GamepadButton;
        // `code` means a key or a gamepad button depending on `kind`, so the two must be set
        // together.
        c.code = *code;
        c.change = *ch;
        return true;
    }
    if (verb == "axis") {
        if (!expect(2, 2, "axis NAME VALUE")) return false;
        auto code = gamepadAxisFromName(w[2]);
        auto value = number(w[3]);
        if (!code) {
            fault = "there is no gamepad axis named '" + w[2] + "'";
            return false;
        }
        if (!value) {
            fault = "VALUE must be a number from -1 to 1";
            return false;
        }
        c.kind = Kind::GamepadAxis;
        c.code = *code;
        c.value = std::clamp(static_cast<float>(*value), -1.0f, 1.0f);
        return true;
    }
    if (verb == "screenshot") {
        if (!expect(1, 1, "screenshot FILE")) return false;
        c.kind = Kind::Screenshot;
        c.file = w[2];
        return true;
    }
    if (verb == "quit") {
        if (!expect(0, 0, "quit")) return false;
        c.kind = Kind::Quit;
        return true;
    }
    if (verb == "expect") {
        if (!expect(3, 3, "expect POINTER OP VALUE")) return false;
        // On failure parse() gets `fault` to fill, and the text goes into the log line for this
        // script line.
        auto e = ScriptExpectation::parse(w[2], w[3], w[4], fault);
        if (!e) return false;
        c.kind = Kind::Expect;
        c.expectation = std::move(*e);
        return true;
    }
    fault = "unknown command '" + verb + "'";
    return false;
}

}  // namespace

std::string ScriptTarget::describe() const {
    // Gives a point as x,y and a name in quotes, with "world object" before it when the name is
    // one in the world.
    if (!isPoint()) return (world ? "world object '" : "'") + control + "'";
    std::ostringstream s;
    s << point.x << "," << point.y;
    return s.str();
}

InputScript InputScript::parse(std::string_view text, std::string_view source) {
    InputScript script;
    std::vector<std::string> words;
    int lineNumber = 0;
    size_t start = 0;
    // With <= the piece after a last newline is visited too, as an empty line. `start` then moves
    // past the end of the text, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        std::string fault;
        // Left empty on purpose: tokenize has set `fault`, and control drops to the common skip
        // below.
        if (!tokenize(line, words, fault)) {
        } else if (words.empty()) {
            // Blank and comment-only lines are no faults, so they are neither counted nor logged.
            continue;
        } else if (auto time = number(words[0]); !time || *time < 0) {
            fault = "a line starts with the time in seconds, not '" + words[0] + "'";
        } else if (words.size() < 2) {
            fault = "a command follows the time";
        } else {
            // A fresh command for each line, because command() may have filled some fields before
            // it fails.
            InputCommand c;
            c.time = *time;
            c.line = lineNumber;
            if (command(words, c, fault)) {
                script.commands_.push_back(std::move(c));
                continue;
            }
        }
        ++script.skipped_;
        Log::error(std::string(source) + ":" + std::to_string(lineNumber) + ": " + fault + "; the line is skipped");
    }
    // Lines may stand in any order of time. The sort is stable, so commands with equal times keep
    // their order in the file, as a press and a release at 1.0 must.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.time < b.time; });
    return script;
}

bool InputScript::loadFile(const std::string& path, InputScript& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string message = "the input script '" + path + "' cannot be read";
        Log::error(message);
        if (error) *error = message;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Skipped lines do not make the load fail; false means only that the file could not be opened,
    // and `out` is then unchanged.
    out = parse(text.str(), path);
    return true;
}

}  // namespace tw
