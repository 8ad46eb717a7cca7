#pragma once
// A headless engine on a manual clock: tests advance exactly the time they say.
#include <memory>

#include "engine/core/Engine.h"

namespace twtest {

inline std::unique_ptr<tw::Engine> makeTestEngine() {
    return std::make_unique<tw::Engine>(std::make_unique<tw::ManualClock>());
}

}  // namespace twtest
