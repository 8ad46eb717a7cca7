/*
 * Hands out the installed preference store, or one shared in-memory store while none is installed.
 */
#include "engine/persist/Preferences.h"

#include "engine/core/Log.h"
#include "engine/persist/MemoryPreferenceStore.h"

namespace tw::Preferences {
namespace {

PreferenceStore* g_installed = nullptr;

PreferenceStore& standIn() {
    // Lives until the process ends, so its values reappear after install(nullptr); install() does
    // not carry them over.
    static MemoryPreferenceStore memory;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::warning("No preference store installed; keeping preferences in memory only");
    }
    return memory;
}

}  // namespace

void install(PreferenceStore* store) { g_installed = store; }

PreferenceStore& store() { return g_installed ? *g_installed : standIn(); }

}  // namespace tw::Preferences
