#pragma once
// A font family as labels use it: a regular face and a bold one for the bold markup (the regular
// face stands in when there is no bold file). The default family is DejaVu Sans from the system
// font folder (the fonts-dejavu-core package), or from TIDEWRIGHT_FONT_DIR when that is set.
// A missing file is logged once and labels then draw nothing and measure zero.
#include <memory>
#include <string>

#include "engine/ui/FontFace.h"

namespace tw::ui {

class Font {
public:
    /// Either face may fail to load (logged); a family without a regular face draws nothing.
    static std::shared_ptr<Font> load(const std::string& regularPath, const std::string& boldPath);
    /// DejaVu Sans, loaded on first use.
    static const std::shared_ptr<Font>& defaultFont();
    /// Where the default family's files are looked for.
    static std::string defaultFontDirectory();

    bool valid() const { return regular_ != nullptr; }
    /// The bold face when asked and present, else the regular one; none for an invalid family.
    FontFace* face(bool bold) const { return bold && bold_ ? bold_.get() : regular_.get(); }

    // Vertical metrics of the regular face in em units.
    float ascender() const { return regular_ ? regular_->ascender() : 0.0f; }
    float descender() const { return regular_ ? regular_->descender() : 0.0f; }
    float lineHeight() const { return regular_ ? regular_->lineHeight() : 0.0f; }

private:
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
};

}  // namespace tw::ui
