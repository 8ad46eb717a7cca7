#pragma once
// Build switches. The developer canvas shows only when isDeveloperCanvas is on; set
// TIDEWRIGHT_DEVELOPER_TOOLS at build time to turn it on.
namespace tide {

struct ScriptingSymbols {
#ifdef TIDEWRIGHT_DEVELOPER_TOOLS
    static constexpr bool isDeveloperCanvas = true;
#else
    static constexpr bool isDeveloperCanvas = false;
#endif
};

}  // namespace tide
