#pragma once
// Step sequences: C++20 coroutines that wait for frames, seconds or conditions and resume on
// later frames. A function returning Sequence can `co_await` the waits below or another Sequence
// (which runs nested, its caller resuming when it ends).
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

namespace tw {

/// Identifies a started sequence; 0 means none.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

/// What a suspended sequence waits for.
struct Wait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, EndOfPhysicsStep, Until, Nested };
    Kind kind = Kind::None;
    double seconds = 0.0;             // for GameSeconds and RealSeconds
    std::function<bool()> condition;  // for Until
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Wait wait;
        Handle parent;
        Handle child;
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a Sequence runs it nested: it starts at once and the caller resumes when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    NestedAwaiter operator co_await() & { return {handle_}; }
    NestedAwaiter operator co_await() && { return {handle_}; }

private:
    Handle handle_;
};

/// Awaitable that records what the sequence waits for; the scheduler resumes it.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter makeWait(Wait::Kind kind, double seconds = 0.0, std::function<bool()> condition = {}) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.seconds = seconds;
    a.wait.condition = std::move(condition);
    return a;
}
/// Resume in the next frame.
inline WaitAwaiter nextFrame() { return makeWait(Wait::Kind::NextFrame); }
/// Resume after this many seconds of game time (scaled by the time scale).
inline WaitAwaiter waitSeconds(double seconds) { return makeWait(Wait::Kind::GameSeconds, seconds); }
/// Resume after this many seconds of real time (not scaled, also while paused).
inline WaitAwaiter waitRealSeconds(double seconds) { return makeWait(Wait::Kind::RealSeconds, seconds); }
/// Resume at the end of the current frame, after rendering.
inline WaitAwaiter endOfFrame() { return makeWait(Wait::Kind::EndOfFrame); }
/// Resume after the next physics step.
inline WaitAwaiter endOfPhysicsStep() { return makeWait(Wait::Kind::EndOfPhysicsStep); }
/// A condition a sequence may wait on: it owns nothing. The waiting sequence keeps it and it goes
/// with the sequence, which goes with its owner; so it reads what the owner (or a `Ref`) holds and
/// captures only `this`, pointers, `Ref`s and plain values. An owning capture (a shared_ptr, a
/// std::function, a string) is refused: besides blurring who owns the state, GCC 12 destroys the
/// captures of a lambda written inside a `co_await` twice.
template <class Condition>
concept WaitCondition = std::predicate<Condition&> && std::is_trivially_destructible_v<Condition> &&
                        std::is_trivially_copy_constructible_v<Condition>;

/// Resume in the first later frame in which `condition` is true.
template <WaitCondition Condition>
inline WaitAwaiter waitUntil(Condition condition) {
    return makeWait(Wait::Kind::Until, 0.0, std::function<bool()>(condition));
}

}  // namespace tw
