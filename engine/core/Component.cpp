/*
 * Tracks whether a component is enabled and passes the rest on to its owner and the engine, with
 * id() as the key under which its sequences and timed calls are stopped; whatever reaches the
 * engine goes through owner_, so it needs a component already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace tw {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        engine().wake(*this);
    } else if (enabledCalled_) {
        // Cleared before the hook runs, so a teardown or a second disabling from inside
        // onDisable() does not call it again.
        enabledCalled_ = false;
        onDisable();
    }
}

SequenceHandle Component::startSequence(Sequence sequence) {
    if (!owner_->activeInHierarchy() || destroyPending_) return {};  // an inactive object runs none
    return engine().scheduler().start(std::move(sequence), id(), engine().frameTimes());
}

void Component::stopSequence(SequenceHandle handle) { engine().scheduler().stop(handle); }
void Component::stopAllSequences() { engine().scheduler().stopOwnedBy(id()); }

void Component::invoke(std::string name, std::function<void()> call, float delay) {
    engine().scheduler().invoke(id(), std::move(name), std::move(call), engine().time().time + delay, -1.0);
}

void Component::invokeRepeating(std::string name, std::function<void()> call, float delay, float rate) {
    // A rate of zero or less becomes 0.0, which keeps it distinct from the −1.0 that invoke()
    // passes for a single call.
    engine().scheduler().invoke(id(), std::move(name), std::move(call), engine().time().time + delay,
                                rate > 0 ? rate : 0.0);
}

void Component::cancelInvoke(std::string_view name) { engine().scheduler().cancelInvoke(id(), name); }
void Component::cancelAllInvokes() { engine().scheduler().cancelInvokesOwnedBy(id()); }
bool Component::isInvoking(std::string_view name) const { return owner_->engine().scheduler().isInvoking(id(), name); }

}  // namespace tw
