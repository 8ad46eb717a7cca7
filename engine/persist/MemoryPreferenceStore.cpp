/*
 * Keeps preferences in one map whose values are either an int64_t or a string, so the alternative
 * held is also the key's kind. Writes replace the whole entry, and reads look keys up without
 * building a std::string.
 */
#include "engine/persist/MemoryPreferenceStore.h"

namespace tw {

// No conversion between kinds: after setInt("a", 5), getString("a", "x") gives "x", not "5".
std::string MemoryPreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

bool MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    return true;
}

int64_t MemoryPreferenceStore::getInt(std::string_view key, int64_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* number = std::get_if<int64_t>(&it->second)) return *number;
    return defaultValue;
}

bool MemoryPreferenceStore::setInt(std::string_view key, int64_t value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryPreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

StoredKind MemoryPreferenceStore::kind(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return StoredKind::missing;
    // The variant has two alternatives, so a value that is not text must be an integer.
    return std::holds_alternative<std::string>(it->second) ? StoredKind::text : StoredKind::integer;
}

bool MemoryPreferenceStore::copyValue(std::string_view from, std::string_view to) {
    auto it = values_.find(from);
    if (it == values_.end()) return false;
    // A copy is moved into `to`, so the source entry keeps its value, even when both keys are
    // equal.
    auto value = it->second;
    values_.insert_or_assign(std::string(to), std::move(value));
    return true;
}

bool MemoryPreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // True for a missing key too.
    return true;
}

bool MemoryPreferenceStore::deleteAll() {
    values_.clear();
    return true;
}

}  // namespace tw
