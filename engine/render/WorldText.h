#pragma once
// A short line of text that stands in the 3D world and always faces the main camera: numbers,
// signs and a few capitals drawn as bold segment glyphs on a dark plate, so a countdown above a
// crate or a price that pops up reads from afar and from above. The text is centred on the
// object; `height` is the glyph height in world units, shrunk when the plate would be wider than
// `maxWidth`, so a label above a small crate never spills over its neighbours. One mesh per
// distinct text is made on first use and shared, so a text that counts down allocates only for
// values not seen before.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace tw {

class Material;
class Mesh;
class MeshRenderer;

class WorldText : public Component {
public:
    /// Characters drawn: 0-9, + - $ : . space and the capitals A-Z (others show as a space).
    void setText(std::string_view text);
    const std::string& text() const { return text_; }
    void setColor(Color color);
    float height = 1.0f;  // world units
    /// The widest the plate may be, world units; 0 for no limit.
    float maxWidth = 0.0f;
    /// The glyph height drawn: `height`, or less to keep the plate within `maxWidth`.
    float drawnHeight() const;
    /// Faces the main camera every frame; off keeps the object's own rotation.
    bool faceCamera = true;

    void awake() override;
    void lateUpdate() override;

    /// The shared mesh of `text` (glyph height 1, centred, facing -z), made on first use.
    static std::shared_ptr<Mesh> meshFor(std::string_view text);
    /// The plate's width for `text`, in glyph heights.
    static float plateWidth(std::string_view text);

private:
    std::string text_;
    float plateWidth_ = 0.0f;  // glyph heights
    Color color_{1.0f};
    MeshRenderer* renderer_ = nullptr;
    std::shared_ptr<Material> material_;
};

}  // namespace tw
