/*
 * Reads a monotonic clock in seconds, counted from the first call on any instance.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace tw {

double RealClock::now() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

}  // namespace tw
