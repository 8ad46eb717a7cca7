/*
 * Answers questions about the machine from Linux sources, a sysfs file and uname, each with a
 * fallback, and holds the one version string that the setter replaces.
 */
#include "engine/services/PlatformInfo.h"

#include <sys/utsname.h>

#include <fstream>

namespace tw::Platform {
namespace {

std::string& version() {
    static std::string v = "unknown";
    return v;
}

// A file that cannot be read gives an empty line, which deviceModel turns into "Desktop".
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

std::string deviceModel() {
    std::string model = firstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "Desktop" : model;
}

std::string operatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

const std::string& applicationVersion() { return version(); }

void setApplicationVersion(std::string_view v) { version() = std::string(v); }

}  // namespace tw::Platform
