/*
 * Passes control between a sequence and the one it awaits by linking their promises as parent and
 * child. Awaiting starts the child directly, and the child's end resumes the parent without a
 * return to the scheduler.
 */
#include "engine/core/Sequence.h"

namespace tw {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested sequence hands control straight back to its caller.
    Handle parent = h.promise().parent;
    if (parent) {
        // Unlinked before the parent runs, so a walk down the child links ends at the parent
        // again.
        parent.promise().child = {};
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
    parent.promise().child = child;
    parent.promise().wait = makeWait(Wait::Kind::Nested).wait;
    child.promise().parent = parent;
    return child;  // the nested sequence starts at once
}

void Sequence::NestedAwaiter::await_resume() {
    // Runs in the caller's frame, so a nested failure surfaces at its co_await.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

}  // namespace tw
