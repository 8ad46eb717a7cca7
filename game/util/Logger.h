#pragma once
// The quiet logger: the priorities the game uses (1 to 3) write nothing; any other priority is
// reported as unsupported, without the message.
#include <string_view>

namespace tw {
class Object;
}

namespace tide::Logger {

void Log(std::string_view message, int logpriority, const tw::Object* context = nullptr);

}  // namespace tide::Logger
