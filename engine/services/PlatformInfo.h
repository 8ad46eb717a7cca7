#pragma once
// What the game may say about the device it runs on: the device model, the operating system's
// name and the application's version (set by the executable).
#include <string>
#include <string_view>

namespace tw::Platform {

/// The machine's product name where the system tells it ("ThinkPad X1"), else "Desktop".
std::string deviceModel();
/// The system's name and release ("Linux 6.1.0-18-amd64").
std::string operatingSystem();
/// The version the executable set; "unknown" until then.
const std::string& applicationVersion();
void setApplicationVersion(std::string_view version);

}  // namespace tw::Platform
