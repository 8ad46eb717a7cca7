#pragma once
// The persistent key-value preference store the game keeps its save record and flags in.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tw {

/// What a key of the store holds.
enum class StoredKind {
    missing,
    text,
    integer,
    other,       // a kind the game never writes (a blob, a real number, null)
    unreadable,  // the store could not be read at that key (damaged storage); logged by the store
};

/// A key-value store of texts and 64-bit integers that outlives the process.
///
/// Each key holds one value, either a text or an integer; writing either kind replaces what the
/// key held before. Reading a key as the other kind, or a missing key, gives the default. Every
/// write is durable when the call returns, so there is nothing to flush; save() exists for
/// callers written against stores that buffer. Setters return false when the write did not
/// reach the store (the store has logged why); the previous value is then still in place.
/// Single-threaded: call from the main thread.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual bool setString(std::string_view key, std::string_view value) = 0;

    using TextWrite = std::pair<std::string_view, std::string_view>;
    /// Writes several texts as one change: after a crash the store holds all of them or none.
    /// This default writes them one by one; durable stores override it with one transaction.
    virtual bool setStrings(std::span<const TextWrite> writes) {
        for (const auto& [key, value] : writes)
            if (!setString(key, value)) return false;
        return true;
    }

    virtual int64_t getInt(std::string_view key, int64_t defaultValue = 0) const = 0;
    virtual bool setInt(std::string_view key, int64_t value) = 0;

    /// True when the key holds a value of either kind.
    virtual bool hasKey(std::string_view key) const = 0;
    virtual StoredKind kind(std::string_view key) const = 0;
    /// Copies the value of `from`, whatever its kind, to `to` (replacing what `to` held); false
    /// when `from` is missing or the write failed.
    virtual bool copyValue(std::string_view from, std::string_view to) = 0;
    /// Removing a missing key is not an error.
    virtual bool deleteKey(std::string_view key) = 0;
    virtual bool deleteAll() = 0;

    /// Flush hook; every write is already durable, so this does nothing by default.
    virtual void save() {}
};

}  // namespace tw
