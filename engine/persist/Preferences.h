#pragma once
// The preference store the running game uses. The executable installs the on-disk store at
// start; tests install an in-memory one. Without one installed, an in-memory store stands in
// (with a warning), so nothing is ever written to an unknown place.
#include "engine/persist/PreferenceStore.h"

namespace tw::Preferences {

/// Makes `store` the current one (not owned; none restores the stand-in).
void install(PreferenceStore* store);
PreferenceStore& store();

}  // namespace tw::Preferences
