/*
 * Owns the tween records of one engine and moves them on at the start of each frame. add() puts a
 * record in the list and hands out a weak handle; beginFrame() passes both frame times to
 * advance(), which runs the records, calls completion callbacks and then drops those that are
 * gone. Calls by tag or owner work on the same list but only change records, and removal is left
 * to drop(), so callbacks can make these calls while the list is being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tw {
namespace {

// The one test shared by dropping, tag calls and counting, so a record that waits to be dropped is
// already treated as absent.
bool gone(const TweenRecord& r) { return !r.alive() || (r.done && !r.keepWhenDone); }

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    setName("TweenSystem");
    engine_.addSystem(this);
}

TweenSystem::~TweenSystem() { engine_.removeSystem(this); }

TweenSystem* TweenSystem::of(Engine& engine) {
    if (TweenSystem* system = engine.findSystem<TweenSystem>()) return system;
    // No new objects while the engine tears its objects down; a tween asked for then is dropped.
    if (engine.quitting()) return nullptr;
    GameObject& host = engine.createObject("TweenSystem");
    engine.dontDestroyOnLoad(host);
    // The constructor registers the new component with the engine, which lets the next call find
    // it instead of making a second one.
    return &host.addComponent<TweenSystem>(engine);
}

// Tries the owner as a component, then as an object, and falls back on the current engine. The
// result can be null.
TweenSystem* TweenSystem::of(const Object& owner) {
    if (auto* component = dynamic_cast<const Component*>(&owner)) return of(component->engine());
    if (auto* object = dynamic_cast<const GameObject*>(&owner)) return of(object->engine());
    Engine* engine = Engine::current();
    assert(engine && "tweens need an engine");
    return engine ? of(*engine) : nullptr;
}

TweenHandle TweenSystem::add(const Object* owner, std::unique_ptr<TweenTrack> track, float duration) {
    assert(track);
    auto record = std::make_shared<TweenRecord>();
    record->id = nextId_++;
    if (owner) {
        record->owner = owner->id();
        // The id tells whether the owner still exists; alive() checks it before it follows either
        // of the two pointers below.
        record->owned = true;
        record->ownerObject = dynamic_cast<const GameObject*>(owner);
        record->ownerComponent = dynamic_cast<const Component*>(owner);
    }
    record->track = std::move(track);
    if (duration < 0.0f) {
        Log::warning("A tween duration cannot be negative; the tween ends at once", owner);
        // With no delay and a single play, a length of 0 ends in the first advance, at the end
        // value.
        duration = 0.0f;
    }
    record->duration = duration;
    tweens_.push_back(record);
    return TweenHandle(record);
}

void TweenSystem::beginFrame() {
    const Time& time = engine_.time();
    advance(time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::advance(double gameSeconds, double realSeconds) {
    // Tweens made by completion callbacks wait for the next frame; index loop because they are
    // appended meanwhile.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // Refers to the record itself, not to its slot in the list, so it stays good when the list
        // grows.
        TweenRecord& r = *tweens_[i];
        if (r.advance(r.realTime ? realSeconds : gameSeconds)) {
            // Held while the callback runs: it may kill tweens or make new ones (growing the list).
            std::shared_ptr<TweenRecord> keep = tweens_[i];
            keep->notifyComplete();
        }
    }
    // Dropping after the loop keeps the indices steady and lets a tween that its callback
    // restarted stay, as `done` is false again by now.
    drop();
}

void TweenSystem::drop() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& r) { return gone(*r); }),
                  tweens_.end());
}

template <class F>
size_t TweenSystem::forTag(std::string_view tag, F&& f) {
    size_t reached = 0;
    const size_t n = tweens_.size();  // callbacks may add tweens; those are not reached
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenRecord> r = tweens_[i];
        // Tested at each turn, so a tween killed by an earlier one's callback is skipped.
        if (gone(*r) || r->tag != tag) continue;
        f(*r);
        ++reached;
    }
    return reached;
}

size_t TweenSystem::play(std::string_view tag) {
    return forTag(tag, [](TweenRecord& r) { r.play(); });
}

size_t TweenSystem::pause(std::string_view tag) {
    return forTag(tag, [](TweenRecord& r) { r.paused = true; });
}

size_t TweenSystem::restart(std::string_view tag) {
    return forTag(tag, [](TweenRecord& r) { r.restart(); });
}

size_t TweenSystem::rewind(std::string_view tag) {
    return forTag(tag, [](TweenRecord& r) { r.rewind(); });
}

size_t TweenSystem::complete(std::string_view tag) {
    return forTag(tag, [](TweenRecord& r) {
        // A kept tween that has already ended counts as reached, but finish() returns false and
        // its callback stays silent.
        if (r.finish()) r.notifyComplete();
    });
}

size_t TweenSystem::kill(std::string_view tag) {
    return forTag(tag, [](TweenRecord& r) { r.killed = true; });
}

size_t TweenSystem::killOwnedBy(const Object& owner) {
    size_t reached = 0;
    for (auto& r : tweens_)
        if (!gone(*r) && r->owned && r->owner == owner.id()) {
            r->killed = true;
            ++reached;
        }
    return reached;
}

void TweenSystem::killAll() {
    // Marks the records instead of clearing the list, which advance() or forTag() may be walking
    // when a callback calls this.
    for (auto& r : tweens_) r->killed = true;
}

size_t TweenSystem::count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& r) { return !gone(*r); }));
}

size_t TweenSystem::count(std::string_view tag) const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& r) { return !gone(*r) && r->tag == tag; }));
}

}  // namespace tw
