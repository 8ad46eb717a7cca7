#pragma once
// The data assets of this run of the game, each file read and parsed once: a record is made from
// the file's text the first time something asks for it and kept for the run (one run per engine,
// so a test's fresh engine reads its own asset folder anew). Screen layouts are kept the same way.
// A missing or broken file is logged once by the resource loader and its record keeps its
// defaults. The game's catalogue (game/content/Catalogue.h) builds its definitions on top.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/resources/Resources.h"
#include "engine/ui/ScreenLayout.h"

namespace tide {

class AssetRecords {
public:
    /// The records of the running engine's run (made when first asked for in that run).
    static AssetRecords& get();

    /// The record of kind T read from the asset at `path` (T::assetPath by default).
    template <class T>
    const T& record(std::string_view path = T::assetPath) {
        return *static_cast<const T*>(entry<T>(path).record.get());
    }
    /// The same, or none when the file is missing or broken or does not fit the record.
    template <class T>
    const T* find(std::string_view path = T::assetPath) {
        const Entry& e = entry<T>(path);
        return e.read ? static_cast<const T*>(e.record.get()) : nullptr;
    }
    /// Differs for every set of records made in this process.
    uint64_t serial() const { return serial_; }
    /// Whether the asset's file was there and held valid JSON (its record has more than defaults).
    bool wasRead(std::string_view path) { return json(path) != nullptr; }
    /// The asset's parsed text, or none when it is missing or broken.
    const nlohmann::ordered_json* json(std::string_view path);
    /// The screen layout at `path` ("ui/Sailing") with the shared palette "ui/Colors".
    const tw::ui::ScreenLayout& layout(std::string_view path);
    /// The layouts read so far, by path.
    const std::map<std::string, tw::ui::ScreenLayout, std::less<>>& layouts() const { return layouts_; }

private:
    AssetRecords(uint64_t runId, uint64_t rootGeneration)
        : runId_(runId), rootGeneration_(rootGeneration), serial_(++lastSerial_) {}

    struct Entry {
        std::shared_ptr<void> record;
        bool read = false;
    };
    template <class T>
    const Entry& entry(std::string_view path) {
        auto key = std::make_pair(std::string(path), std::type_index(typeid(T)));
        auto it = records_.find(key);
        if (it == records_.end()) {
            auto made = std::make_shared<T>();
            const nlohmann::ordered_json* text = json(path);
            const bool read = text && tw::Resources::readRecord(path, *text, *made);
            it = records_.emplace(std::move(key), Entry{std::shared_ptr<void>(std::move(made)), read}).first;
        }
        return it->second;
    }

    uint64_t runId_ = 0;
    uint64_t rootGeneration_ = 0;
    uint64_t serial_ = 0;
    static inline uint64_t lastSerial_ = 0;
    // Parsed texts by path; none for a file that could not be read, so it is not tried again.
    std::map<std::string, std::unique_ptr<nlohmann::ordered_json>, std::less<>> texts_;
    std::map<std::pair<std::string, std::type_index>, Entry> records_;
    std::map<std::string, tw::ui::ScreenLayout, std::less<>> layouts_;
};

}  // namespace tide
