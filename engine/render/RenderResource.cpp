#include "engine/render/RenderResource.h"

#include <atomic>
#include <mutex>

namespace tw {
namespace {

std::atomic<uint64_t> nextId{1};
std::mutex releasedMutex;

std::vector<uint64_t>& released() {
    static std::vector<uint64_t> list;
    return list;
}

}  // namespace

// Touching the list first makes it outlive every resource, static ones included.
RenderResource::RenderResource() : id_(nextId++) { released(); }

// A copy is a new resource with its own GPU copy.
RenderResource::RenderResource(const RenderResource& other) : id_(nextId++), version_(other.version_) { released(); }

RenderResource& RenderResource::operator=(const RenderResource&) {
    touch();
    return *this;
}

RenderResource::~RenderResource() {
    std::lock_guard lock(releasedMutex);
    released().push_back(id_);
}

void RenderResource::takeReleased(std::vector<uint64_t>& out) {
    std::lock_guard lock(releasedMutex);
    out.insert(out.end(), released().begin(), released().end());
    released().clear();
}

}  // namespace tw
