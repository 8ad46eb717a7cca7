#pragma once
// A getter the input router polls: a callable that takes nothing and returns what a source has
// to report. Two getters are the same getter when they are bound to the same object and the same
// operation, so a source removes the getter it added by making a fresh one. A getter bound to a
// scene object reads as nothing (false, 0, no event) once that object is destroyed: its removal
// waits for the end of a physics step, and a dispatch may poll it before then.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace tide {

template <class R>
class InputGetter {
public:
    InputGetter() = default;

    /// `object`'s member `method`; equal to every other binding of the same pair.
    template <class T>
    static InputGetter bind(T* object, R (T::*method)()) {
        InputGetter g;
        g.target_ = object;
        static_assert(sizeof(method) <= sizeof(g.method_));
        std::memcpy(g.method_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<tw::Object, T>) {
            tw::ObjectId id = object->id();
            g.call_ = [object, method, id]() { return tw::Object::alive(id) ? (object->*method)() : R{}; };
        } else {
            g.call_ = [object, method]() { return (object->*method)(); };
        }
        return g;
    }
    /// Any callable under an explicit identity: the owner and a key the owner chooses.
    static InputGetter keyed(const void* owner, int key, std::function<R()> call) {
        InputGetter g;
        g.target_ = owner;
        std::memcpy(g.method_.data(), &key, sizeof(key));
        g.method_.back() = 0xfe;  // keeps keyed getters apart from member bindings
        g.call_ = std::move(call);
        return g;
    }

    R operator()() const { return call_(); }
    bool operator==(const InputGetter& o) const { return target_ == o.target_ && method_ == o.method_; }
    explicit operator bool() const { return static_cast<bool>(call_); }

private:
    const void* target_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*) + 1> method_{};
    std::function<R()> call_;
};

}  // namespace tide
