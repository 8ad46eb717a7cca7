#pragma once
// The shared runner on which plain records (the port menu states, order pages) run their step
// sequences and timed waits. No behaviour of its own.
#include "game/core/Singleton.h"

namespace tide {

class SequenceRunner : public Singleton<SequenceRunner> {};

}  // namespace tide
