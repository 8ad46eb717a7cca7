/*
 * Returns at once for a supported priority; for any other it logs the number, followed directly by
 * the context's name if there is one.
 */
#include "game/util/Logger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace tide::Logger {

void Log(std::string_view /*message*/, int logpriority, const tw::Object* context) {
    if (logpriority >= 1 && logpriority <= 3) return;
    tw::Log::log("Using a log priority for logger that is not supported:" + std::to_string(logpriority) +
                 (context ? context->name() : std::string()));
}

}  // namespace tide::Logger
