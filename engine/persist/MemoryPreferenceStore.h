#pragma once
// A preference store that lives in memory only.
#include <map>
#include <string>
#include <variant>

#include "engine/persist/PreferenceStore.h"

namespace tw {

/// The preference store for unit tests and tools: same rules as the durable store, nothing
/// reaches the disk. Writes always succeed. Not final, so a test can wrap a call to count reads.
class MemoryPreferenceStore : public PreferenceStore {
public:
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool setString(std::string_view key, std::string_view value) override;
    int64_t getInt(std::string_view key, int64_t defaultValue = 0) const override;
    bool setInt(std::string_view key, int64_t value) override;
    bool hasKey(std::string_view key) const override;
    StoredKind kind(std::string_view key) const override;
    bool copyValue(std::string_view from, std::string_view to) override;
    bool deleteKey(std::string_view key) override;
    bool deleteAll() override;

private:
    std::map<std::string, std::variant<int64_t, std::string>, std::less<>> values_;
};

}  // namespace tw
