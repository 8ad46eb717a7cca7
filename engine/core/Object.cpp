#include "engine/core/Object.h"

#include <vector>

namespace tw {
namespace {

// Objects are made and destroyed on the main thread only, so the registry takes no lock.
// The generation of each slot; a slot's generation grows every time it is freed.
struct Registry {
    std::vector<uint32_t> generations{0};  // slot 0 is never handed out
    std::vector<bool> used{true};
    std::vector<uint32_t> freeSlots;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    auto& r = registry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.generations.size());
        r.generations.push_back(0);
        r.used.push_back(false);
    }
    ++r.generations[index];
    if (r.generations[index] == 0) r.generations[index] = 1;
    r.used[index] = true;
    id_ = {index, r.generations[index]};
}

Object::~Object() {
    auto& r = registry();
    r.used[id_.index] = false;
    ++r.generations[id_.index];
    r.freeSlots.push_back(id_.index);
}

bool Object::alive(ObjectId id) {
    if (id.generation == 0) return false;
    auto& r = registry();
    return id.index < r.generations.size() && r.used[id.index] && r.generations[id.index] == id.generation;
}

}  // namespace tw
