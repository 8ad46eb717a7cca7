#include "game/core/AssetRecords.h"

#include "engine/core/Engine.h"

namespace tide {

AssetRecords& AssetRecords::get() {
    static std::unique_ptr<AssetRecords> current;
    const tw::Engine* engine = tw::Engine::current();
    const uint64_t runId = engine ? engine->runId() : 0;
    const uint64_t root = tw::Resources::assetRootGeneration();
    // A new run, or the asset folder changed under it (tests and tools): read everything anew.
    if (!current || current->runId_ != runId || current->rootGeneration_ != root)
        current.reset(new AssetRecords(runId, root));
    return *current;
}

const nlohmann::ordered_json* AssetRecords::json(std::string_view path) {
    auto it = texts_.find(path);
    if (it == texts_.end()) {
        auto parsed = std::make_unique<nlohmann::ordered_json>();
        if (!tw::Resources::loadJson(path, *parsed)) parsed.reset();
        it = texts_.emplace(std::string(path), std::move(parsed)).first;
    }
    return it->second.get();
}

const tw::ui::ScreenLayout& AssetRecords::layout(std::string_view path) {
    auto it = layouts_.find(path);
    if (it != layouts_.end()) return it->second;
    static const nlohmann::ordered_json noColors = nlohmann::ordered_json::object();
    const nlohmann::ordered_json* palette = json("ui/Colors");
    tw::ui::ScreenLayout layout;
    if (const nlohmann::ordered_json* text = json(path)) {
        std::string source(path);
        if (auto file = tw::Resources::resolve(path, ".json")) source = file->string();
        layout = tw::ui::parseScreenLayout(*text, source, palette ? *palette : noColors);
    }
    // A missing or broken file gives an empty screen named after the path (the loader logged why).
    if (layout.name.empty()) layout.name = std::string(path.substr(path.rfind('/') + 1));
    return layouts_.emplace(std::string(path), std::move(layout)).first->second;
}

}  // namespace tide
