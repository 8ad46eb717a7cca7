/*
 * Builds font families out of FontFace objects and finds the default one. A face that fails to
 * load stays null in the family, so callers get a Font object either way.
 */
#include "engine/ui/Font.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace tw::ui {
namespace {

std::unique_ptr<FontFace> loadFace(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        Log::error("Font: " + path + " is missing; install the fonts-dejavu-core package or point " +
                   "TIDEWRIGHT_FONT_DIR at a folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf");
        return nullptr;
    }
    return FontFace::load(path);
}

}  // namespace

std::shared_ptr<Font> Font::load(const std::string& regularPath, const std::string& boldPath) {
    auto font = std::make_shared<Font>();
    font->regular_ = loadFace(regularPath);
    // With an empty bold path nothing is logged, and bold text takes the regular face.
    if (!boldPath.empty()) font->bold_ = loadFace(boldPath);
    return font;
}

std::string Font::defaultFontDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("TIDEWRIGHT_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

const std::shared_ptr<Font>& Font::defaultFont() {
    // Loaded once per process, so later changes to the variable have no effect.
    static const std::shared_ptr<Font> font = [] {
        const std::string dir = defaultFontDirectory();
        return load(dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf");
    }();
    return font;
}

}  // namespace tw::ui
