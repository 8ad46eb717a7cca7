#pragma once
// Waits in real time for what the sound device does on its own mixing thread.
#include <chrono>
#include <functional>
#include <thread>

namespace tw::test {

/// Polls `condition` every 2 ms until it holds or `limit` seconds pass (a bound against a hang,
/// never a measure of speed); returns whether it held.
inline bool waitFor(const std::function<bool()>& condition, double limit = 3.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace tw::test
