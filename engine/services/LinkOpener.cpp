/*
 * Filters links by scheme and hands the accepted ones to whichever opener is installed.
 * LinkOpener::open runs the check first, then the subclass's openAccepted, and turns the outcome
 * into a LinkResult, logging refusals and failures on the way. Callers reach the opener through
 * Links::opener, which falls back to the logging one, so a run that should really open links has
 * to install another opener first.
 */
#include "engine/services/LinkOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace tw {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char wanted, char c) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
}

// A link in a log line: long mail bodies are cut so the line stays a line.
std::string shown(std::string_view link) {
    constexpr size_t kMax = 160;
    std::string out(link.substr(0, kMax));
    // A refused link can hold any byte, and a newline in it would otherwise split the log entry in
    // two.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    if (link.size() > kMax) out += "...";
    return out;
}

}  // namespace

bool isOpenableLink(std::string_view link) {
    std::string_view rest;
    if (startsWithNoCase(link, "https://"))
        rest = link.substr(8);
    else if (startsWithNoCase(link, "http://"))
        rest = link.substr(7);
    else if (startsWithNoCase(link, "mailto:"))
        rest = link.substr(7);
    else
        return false;
    if (rest.empty()) return false;
    return std::none_of(link.begin(), link.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

LinkResult LinkOpener::open(std::string_view link) {
    if (!isOpenableLink(link)) {
        Log::warning("Link refused: only http, https and mailto links are opened, not '" + shown(link) + "'");
        return LinkResult::Refused;
    }
    std::string error;
    if (!openAccepted(std::string(link), error)) {
        Log::warning("The link could not be opened (" + error + "): " + shown(link));
        return LinkResult::Failed;
    }
    return reallyOpens() ? LinkResult::Opened : LinkResult::Logged;
}

bool SystemLinkOpener::openAccepted(const std::string& link, std::string& error) {
    // SDL_OpenURL returns 0 on success; that means the request was handed over, not that a page
    // has loaded.
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    error = SDL_GetError();
    if (error.empty()) error = "the system has no handler for it";
    return false;
}

bool LoggingLinkOpener::openAccepted(const std::string& link, std::string&) {
    Log::log("Link (not opened without a display): " + shown(link));
    return true;
}

namespace Links {
namespace {
LinkOpener* g_installed = nullptr;
}

void install(LinkOpener* opener) { g_installed = opener; }

LinkOpener& opener() {
    static LoggingLinkOpener logging;
    return g_installed ? *g_installed : logging;
}

}  // namespace Links

}  // namespace tw
