#pragma once
// Base of everything that lives in a scene (objects and their components). Each one is entered
// in a registry under a generational id, so references to it can tell whether it still exists.
#include <cstdint>
#include <string>
#include <type_traits>

namespace tw {

/// Slot index plus generation; an id whose generation no longer matches its slot is dead.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never used by a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    ObjectId id() const { return id_; }

    /// True while the object exists (it has not been destroyed yet).
    static bool alive(ObjectId id);

private:
    std::string name_;
    ObjectId id_;
};

/// The id of the object behind `target`: an interface pointer (IControllable*, say) finds the
/// object that implements it; a target that is no engine object has none and reads as gone.
template <class T>
ObjectId objectIdOf(const T* target) {
    if (!target) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
        return target->id();
    } else if constexpr (std::is_polymorphic_v<T>) {
        const Object* object = dynamic_cast<const Object*>(target);
        return object ? object->id() : ObjectId{};
    } else {
        return {};
    }
}

/// A reference that reads as none once its target is destroyed. T may be an interface that
/// engine objects implement.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), id_(objectIdOf(target)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && Object::alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace tw
