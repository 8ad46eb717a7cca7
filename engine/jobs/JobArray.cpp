/*
 * Keeps the process-wide count of live job arrays and writes the error line for each kind of
 * misuse that `JobArray` detects.
 */
#include "engine/jobs/JobArray.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace tw {
namespace {
std::atomic<long long> liveArrays{0};
}

size_t liveJobArrays() { return static_cast<size_t>(liveArrays.load(std::memory_order_relaxed)); }

namespace detail {

// Relaxed order is enough: the count publishes no other data, and the atomic add keeps concurrent
// changes from being lost.
void countJobArray(int delta) { liveArrays.fetch_add(delta, std::memory_order_relaxed); }

void reportJobArrayMisuse(JobArrayMisuse misuse, size_t elements, const Object* owner, ObjectId ownerId) {
    // The owner may be gone before its array, so its pointer is passed on only while its id is
    // still alive.
    const Object* context = owner && Object::alive(ownerId) ? owner : nullptr;
    std::string count = std::to_string(elements);
    switch (misuse) {
        case JobArrayMisuse::ReleasedTwice:
            Log::error("Job array released twice", context);
            break;
        case JobArrayMisuse::ReleasedUnallocated:
            Log::error("Job array released before it was allocated", context);
            break;
        case JobArrayMisuse::AllocatedOverLive:
            Log::error("Job array of " + count + " elements allocated again before it was released", context);
            break;
        case JobArrayMisuse::Leaked:
            Log::error("Job array of " + count + " elements destroyed without being released (leak)", context);
            break;
    }
}

}  // namespace detail
}  // namespace tw
