#pragma once
// Multicast events. A handler bound to an object and a member function compares equal to any
// other handler bound to the same pair, so a freshly made one removes an added one. Raising with
// nobody listening does nothing; adding or removing during a raise takes effect from the next.
// A handler whose target is an engine object (a component, an object) is skipped once that
// target is destroyed, so a listener that forgot to remove itself is never called dangling.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace tw {

template <class... Args>
class Handler {
public:
    Handler() = default;

    /// Bound to `object`'s member `method`; equal to every other binding of the same pair.
    template <class T>
    static Handler bind(T* object, void (T::*method)(Args...)) {
        Handler h;
        h.target_ = object;
        h.targetId_ = objectIdOf(object);
        static_assert(sizeof(method) <= sizeof(h.method_));
        std::memcpy(h.method_.data(), &method, sizeof(method));
        h.call_ = [object, method](Args... args) { (object->*method)(args...); };
        return h;
    }
    /// A free function; equal to other handlers of the same function.
    static Handler function(void (*f)(Args...)) {
        Handler h;
        h.target_ = reinterpret_cast<void*>(f);
        h.call_ = f;
        return h;
    }
    /// Any callable under an explicit identity (object and key), for lambdas that must be removable.
    /// An engine object as owner also stops the handler once it is destroyed.
    template <class T>
    static Handler keyed(const T* owner, int key, std::function<void(Args...)> call) {
        Handler h = keyed(static_cast<const void*>(owner), key, std::move(call));
        if constexpr (!std::is_void_v<T>) h.targetId_ = objectIdOf(owner);
        return h;
    }
    static Handler keyed(const void* owner, int key, std::function<void(Args...)> call) {
        Handler h;
        h.target_ = const_cast<void*>(owner);
        h.method_[0] = static_cast<unsigned char>(key & 0xff);
        h.method_[1] = static_cast<unsigned char>((key >> 8) & 0xff);
        h.method_[2] = 0xfe;  // keeps keyed handlers apart from member bindings
        h.call_ = std::move(call);
        return h;
    }

    /// Calls it, unless its target object is gone.
    void operator()(Args... args) const {
        if (targetAlive()) call_(args...);
    }
    /// False once the engine object it is bound to is destroyed; true for any other target.
    bool targetAlive() const { return targetId_.generation == 0 || Object::alive(targetId_); }
    bool operator==(const Handler& o) const { return target_ == o.target_ && method_ == o.method_; }
    explicit operator bool() const { return static_cast<bool>(call_); }

private:
    void* target_ = nullptr;
    ObjectId targetId_;  // the engine object behind target_, if it is one
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::function<void(Args...)> call_;
};

template <class... Args>
class Event {
public:
    using HandlerType = Handler<Args...>;

    void add(HandlerType h) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back(std::move(h));
        list_ = std::move(next);
    }
    /// Removes the last added handler equal to `h`; removing one that is absent does nothing.
    void remove(const HandlerType& h) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == h) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }
    template <class T> void add(T* object, void (T::*method)(Args...)) { add(HandlerType::bind(object, method)); }
    template <class T> void remove(T* object, void (T::*method)(Args...)) { remove(HandlerType::bind(object, method)); }

    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;  // changes during the raise make a new list
        if (!snapshot) return;
        for (const HandlerType& h : *snapshot) h(args...);
    }
    void operator()(Args... args) const { raise(args...); }

    bool empty() const { return !list_; }
    size_t size() const { return list_ ? list_->size() : 0; }
    void clear() { list_.reset(); }

private:
    using List = std::vector<HandlerType>;
    std::shared_ptr<const List> list_;
};

/// An event without arguments whose scene-wired listeners run before those added at run time.
class SceneEvent {
public:
    Event<> sceneListeners;
    Event<> runtimeListeners;

    void addSceneListener(Handler<> h) { sceneListeners.add(std::move(h)); }
    void addListener(Handler<> h) { runtimeListeners.add(std::move(h)); }
    void removeListener(const Handler<>& h) { runtimeListeners.remove(h); }
    void removeAllListeners() { runtimeListeners.clear(); }
    void invoke() const {
        sceneListeners.raise();
        runtimeListeners.raise();
    }
};

}  // namespace tw
