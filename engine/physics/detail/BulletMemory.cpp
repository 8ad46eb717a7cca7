/*
 * Small requests are rounded up to a size class and served from that class's free list, falling
 * back to malloc when it is empty; larger or more strictly aligned ones go straight to malloc. A
 * header just before each block tells release which route to undo. One mutex guards all the lists.
 */
#include "engine/physics/detail/BulletMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace tw::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

constexpr size_t kHeader = 16;       // before each block: where it came from, keeping 16-byte alignment
constexpr size_t kStep = 16;         // block sizes are multiples of this
constexpr size_t kLargest = 1024;    // larger blocks go to the heap each time
constexpr size_t kClasses = kLargest / kStep + 1;

struct Header {
    void* raw;       // what the heap gave (large blocks)
    uint32_t size;   // the block's size class, 0 for a large block
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

// Built on first use, so it is ready even when a static initialiser allocates.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
FreeBlock* freeLists[kClasses] = {};

void* allocate(size_t size, int alignment) {
    if (size == 0) size = 1;
    if (size_t(alignment) <= kHeader && size <= kLargest) {
        // Rounds up: 20 bytes give class 2, a 32-byte block. The class is at least 1, leaving 0 to
        // mark large blocks.
        const uint32_t cls = uint32_t((size + kStep - 1) / kStep);
        {
            std::lock_guard<std::mutex> hold(lock());
            if (FreeBlock* b = freeLists[cls]) {
                freeLists[cls] = b->next;
                return b;
            }
        }
        char* raw = static_cast<char*>(std::malloc(kHeader + cls * kStep));
        if (!raw) return nullptr;
        *reinterpret_cast<Header*>(raw) = {raw, cls};
        return raw + kHeader;
    }
    const size_t align = size_t(alignment) < kHeader ? kHeader : size_t(alignment);
    char* raw = static_cast<char*>(std::malloc(size + align + kHeader));
    if (!raw) return nullptr;
    // Leaves room for the header, then rounds up to a power-of-two alignment: raw 0x1010 with
    // align 64 gives 0x1040, header at 0x1030.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(raw) + kHeader + align - 1) & ~uintptr_t(align - 1);
    char* block = reinterpret_cast<char*>(start);
    *reinterpret_cast<Header*>(block - kHeader) = {raw, 0};
    return block;
}

void release(void* block) {
    if (!block) return;
    const Header& h = *reinterpret_cast<const Header*>(static_cast<char*>(block) - kHeader);
    if (h.size == 0) {
        std::free(h.raw);
        return;
    }
    const uint32_t cls = h.size;
    std::lock_guard<std::mutex> hold(lock());
    // The link overlays the block's own bytes; the header before it stays intact for the next
    // release.
    auto* b = static_cast<FreeBlock*>(block);
    b->next = freeLists[cls];
    freeLists[cls] = b;
}

}  // namespace

void installBulletMemory() {
    if (kRecycle) btAlignedAllocSetCustomAligned(allocate, release);
}

}  // namespace tw::detail
