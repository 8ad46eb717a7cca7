#pragma once
// An array that jobs read and write, owned by one component, which allocates it and releases it
// exactly once (long-lived arrays when the component is enabled, short-lived ones per frame).
// Misuse is reported to the log as an error: releasing an array twice (or one that was never
// allocated), allocating over a live array, and destroying one that was never released (a leak).
// The memory is freed in every case, so a report never turns into a crash.
//
// The owner waits on the job that uses an array before it reads it or releases it; the array
// itself takes no lock.
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/Object.h"

namespace tw {

namespace detail {
enum class JobArrayMisuse { ReleasedTwice, ReleasedUnallocated, AllocatedOverLive, Leaked };
/// Writes the error line for a misuse, naming the owner when it still exists.
void reportJobArrayMisuse(JobArrayMisuse misuse, size_t elements, const Object* owner, ObjectId ownerId);
/// Counts live arrays over the whole process (tests, leak checks at shutdown).
void countJobArray(int delta);
}  // namespace detail

/// Arrays allocated and not yet released, in the whole process.
size_t liveJobArrays();

template <class T>
class JobArray {
public:
    JobArray() = default;
    /// A live array of `count` value-initialised elements.
    explicit JobArray(size_t count, const Object* owner = nullptr) { allocate(count, owner); }
    ~JobArray() {
        if (state_ == State::Live) {
            detail::reportJobArrayMisuse(detail::JobArrayMisuse::Leaked, size_, owner_, ownerId_);
            free();
        }
    }
    JobArray(JobArray&& other) noexcept { takeFrom(other); }
    JobArray& operator=(JobArray&& other) noexcept {
        if (this != &other) {
            if (state_ == State::Live) {
                detail::reportJobArrayMisuse(detail::JobArrayMisuse::Leaked, size_, owner_, ownerId_);
                free();
            }
            takeFrom(other);
        }
        return *this;
    }
    JobArray(const JobArray&) = delete;
    JobArray& operator=(const JobArray&) = delete;

    /// Makes the array live with `count` value-initialised elements; `owner` names it in reports.
    void allocate(size_t count, const Object* owner = nullptr) {
        if (state_ == State::Live) {
            detail::reportJobArrayMisuse(detail::JobArrayMisuse::AllocatedOverLive, size_, owner_, ownerId_);
            free();
        }
        data_ = std::make_unique<T[]>(count);
        size_ = count;
        owner_ = owner;
        ownerId_ = owner ? owner->id() : ObjectId{};
        state_ = State::Live;
        detail::countJobArray(+1);
    }
    /// A live copy of `values`.
    void allocateCopy(std::span<const T> values, const Object* owner = nullptr) {
        allocate(values.size(), owner);
        for (size_t i = 0; i < values.size(); ++i) data_[i] = values[i];
    }
    /// Frees the elements. Releasing again (or before any allocation) is reported.
    void release() {
        if (state_ != State::Live) {
            detail::reportJobArrayMisuse(state_ == State::Released ? detail::JobArrayMisuse::ReleasedTwice
                                                                   : detail::JobArrayMisuse::ReleasedUnallocated,
                                         size_, owner_, ownerId_);
            return;
        }
        free();
        state_ = State::Released;
    }

    /// Allocated and not released yet.
    bool isCreated() const { return state_ == State::Live; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    T& operator[](size_t i) {
        assert(i < size_ && "job array index out of range");
        return data_[i];
    }
    const T& operator[](size_t i) const {
        assert(i < size_ && "job array index out of range");
        return data_[i];
    }
    std::span<T> span() { return {data_.get(), size_}; }
    std::span<const T> span() const { return {data_.get(), size_}; }
    T* begin() { return data_.get(); }
    T* end() { return data_.get() + size_; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + size_; }

private:
    enum class State { Empty, Live, Released };

    void free() {
        data_.reset();
        size_ = 0;
        detail::countJobArray(-1);
    }
    void takeFrom(JobArray& other) {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        owner_ = other.owner_;
        ownerId_ = other.ownerId_;
        state_ = std::exchange(other.state_, State::Empty);  // a moved-from array owns nothing
    }

    std::unique_ptr<T[]> data_;
    size_t size_ = 0;
    const Object* owner_ = nullptr;
    ObjectId ownerId_;
    State state_ = State::Empty;
};

}  // namespace tw
