// No test may reach a real sound card: before anything opens OpenAL, its backend is the silent
// null device. Tests that need another backend run it in a fresh process (FreshProcess.h).
#include <cstdlib>

namespace {
const bool kSilentOutput = (setenv("ALSOFT_DRIVERS", "null", 1), true);
}  // namespace
