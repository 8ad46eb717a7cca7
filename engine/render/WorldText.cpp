/*
 * Builds text out of boxes and keeps it sized and turned in the world. meshFor() lays the glyphs
 * out from left to right at height 1 around the origin, adds the plate and caches the result by
 * text; the component only picks a mesh and a material. Text and colour may be set before awake(),
 * which applies whatever is stored by then. Size and rotation are written anew in each
 * lateUpdate(), so changes to the public fields show without a further call.
 */
#include "engine/render/WorldText.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"

namespace tw {
namespace {

// Glyph cell, in glyph heights: width, stroke and the gap to the next glyph.
constexpr float kWidth = 0.58f;
constexpr float kStroke = 0.15f;
constexpr float kGap = 0.16f;
constexpr float kDepth = 0.05f;
constexpr float kPlateMargin = 0.22f;

// Seven segments (a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle) plus three extras: h a centre vertical bar, i upper-left-to-centre diagonal stand-in
// (a centre stub above the middle), j a centre stub below the middle.
enum Segment : uint16_t {
    A = 1 << 0, B = 1 << 1, C = 1 << 2, D = 1 << 3, E = 1 << 4, F = 1 << 5, G = 1 << 6,
    H = 1 << 7, I = 1 << 8, J = 1 << 9,
};

// Gives the set of bars for a character as a bit mask. Some pairs share a shape, such as 0 and O,
// 5 and S, 2 and Z. Lower case is not known here; meshFor() raises it first. Unknown characters
// give 0, which draws nothing but still takes a full cell.
uint16_t segmentsOf(char c) {
    static const std::array<uint16_t, 10> digits{A | B | C | D | E | F, B | C,         A | B | D | E | G,
                                                 A | B | C | D | G,     B | C | F | G, A | C | D | F | G,
                                                 A | C | D | E | F | G, A | B | C,     A | B | C | D | E | F | G,
                                                 A | B | C | D | F | G};
    if (c >= '0' && c <= '9') return digits[static_cast<size_t>(c - '0')];
    switch (c) {
        // The two stubs meet at the middle and make a bar 0.6 high, close to the 0.58 width of the
        // crossbar.
        case '+': return G | I | J;
        case '-': return G;
        case '$': return A | C | D | F | G | H;
        case 'A': return A | B | C | E | F | G;
        case 'B': return C | D | E | F | G;
        case 'C': return A | D | E | F;
        case 'D': return B | C | D | E | G;
        case 'E': return A | D | E | F | G;
        case 'F': return A | E | F | G;
        case 'G': return A | C | D | E | F;
        case 'H': return B | C | E | F | G;
        case 'I': return H;
        case 'J': return B | C | D | E;
        case 'K': return E | F | G | C;
        case 'L': return D | E | F;
        case 'M': return A | B | C | E | F | H;
        case 'N': return C | E | G;
        case 'O': return A | B | C | D | E | F;
        case 'P': return A | B | E | F | G;
        case 'Q': return A | B | C | F | G;
        case 'R': return E | G;
        case 'S': return A | C | D | F | G;
        case 'T': return D | E | F | G;
        case 'U': return B | C | D | E | F;
        case 'V': return C | D | E;
        case 'W': return B | C | D | E | F | H;
        case 'X': return B | C | E | F | G;
        case 'Y': return B | C | D | F | G;
        case 'Z': return A | B | D | E | G;
        default: return 0;
    }
}

// Colon and full stop take a narrow cell. addGlyph() centres their dots at x + 0.1, half of this
// 0.2, so the two values must change together.
float advanceOf(char c) { return c == ':' || c == '.' ? 0.2f : kWidth; }

// One glyph with its left edge at x, baseline at y = -0.5 (the glyph spans -0.5..0.5).
void addGlyph(ModelBuilder& b, char c, float x, Color color) {
    auto bar = [&](float cx, float cy, float w, float h) {
        b.box({w, h, kDepth}, color, placement({cx, cy, -kDepth}));
    };
    if (c == ':' || c == '.') {
        bar(x + 0.1f, -0.5f + kStroke * 0.5f, kStroke, kStroke);
        if (c == ':') bar(x + 0.1f, 0.2f, kStroke, kStroke);
        return;
    }
    const uint16_t s = segmentsOf(c);
    // Centres of the left, right and middle bars, set in by half a stroke so the outer edges meet
    // the cell's edges.
    const float l = x + kStroke * 0.5f, r = x + kWidth - kStroke * 0.5f, mid = x + kWidth * 0.5f;
    const float top = 0.5f - kStroke * 0.5f, bottom = -0.5f + kStroke * 0.5f;
    // At 0.575 long and centred on 0.25, an upper bar runs from -0.0375 to 0.5375 and overlaps the
    // lower one by 0.075 at the middle.
    const float vLen = 0.5f + kStroke * 0.5f;  // a vertical segment, overlapping the corners
    if (s & A) bar(mid, top, kWidth, kStroke);
    if (s & D) bar(mid, bottom, kWidth, kStroke);
    if (s & G) bar(mid, 0.0f, kWidth, kStroke);
    if (s & B) bar(r, 0.25f, kStroke, vLen);
    if (s & C) bar(r, -0.25f, kStroke, vLen);
    if (s & E) bar(l, -0.25f, kStroke, vLen);
    if (s & F) bar(l, 0.25f, kStroke, vLen);
    // Taller than the glyph: it reaches 0.1 past top and bottom, which the plate's margin of 0.22
    // still covers.
    if (s & H) bar(mid, 0.0f, kStroke, 1.2f);
    if (s & I) bar(mid, 0.15f, kStroke, 0.3f);
    if (s & J) bar(mid, -0.15f, kStroke, 0.3f);
}

// Each glyph adds its cell and a gap, and the last gap is taken off again. "12" gives 2 * (0.58 +
// 0.16) - 0.16 = 1.32, and with both margins a plate 1.76 wide.
float glyphsWidth(std::string_view text) {
    float width = 0.0f;
    for (char c : text) width += advanceOf(c) + kGap;
    return width > 0.0f ? width - kGap : 0.0f;
}

}  // namespace

float WorldText::plateWidth(std::string_view text) { return text.empty() ? 0.0f : glyphsWidth(text) + 2 * kPlateMargin; }

float WorldText::drawnHeight() const {
    if (maxWidth <= 0.0f || plateWidth_ * height <= maxWidth) return height;
    // A plate 1.76 wide at height 1 with maxWidth 1.1 is drawn at 1.1 / 1.76 = 0.625. An empty
    // text has width 0 and never gets here with a positive height.
    return maxWidth / plateWidth_;
}

std::shared_ptr<Mesh> WorldText::meshFor(std::string_view text) {
    // Entries are never dropped, so each distinct text keeps its mesh until the program ends.
    // There is no lock, so calls must not overlap between threads. The key is the text as given:
    // "ab" and "AB" look alike but are two entries.
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
    std::string key(text);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const float width = glyphsWidth(text);
    ModelBuilder b;
    float x = -width * 0.5f;
    for (char c : text) {
        char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        // Glyphs are built white and the colour is not part of the key: setColor() works on the
        // component's own material, so texts of different colours can share a mesh.
        addGlyph(b, upper, x, Color(1.0f));
        x += advanceOf(upper) + kGap;
    }
    // The plate behind the glyphs, dark so light glyphs read against sky, sea and quay.
    if (!text.empty())
        b.box({width + 2 * kPlateMargin, 1.0f + 2 * kPlateMargin, kDepth}, hexColor(0x101820, 1.0f),
              placement({0, 0, kDepth}));
    auto mesh = b.build("Text " + key);
    // The key is moved from here, so the mesh name has to be made before.
    cache.emplace(std::move(key), mesh);
    return mesh;
}

// Uses a MeshRenderer already on the object if there is one, replacing its material and mesh.
void WorldText::awake() {
    renderer_ = getComponent<MeshRenderer>();
    if (!renderer_) renderer_ = &gameObject().addComponent<MeshRenderer>();
    material_ = Material::unlit(color_);
    renderer_->setMaterial(material_);
    renderer_->setMesh(text_.empty() ? nullptr : meshFor(text_));
}

void WorldText::setText(std::string_view text) {
    // The same text costs nothing once the renderer exists, so callers may set it every frame.
    if (text == text_ && (renderer_ || text.empty())) return;
    text_ = std::string(text);
    plateWidth_ = plateWidth(text_);
    if (renderer_) renderer_->setMesh(text_.empty() ? nullptr : meshFor(text_));
}

void WorldText::setColor(Color color) {
    color_ = color;
    if (material_) material_->setColor("Color", color);
}

void WorldText::lateUpdate() {
    Transform& self = transform();
    // Dividing by the parent's scale keeps the height in world units: under a parent scaled by 2,
    // a height of 1 becomes a local scale of 0.5.
    self.setLocalScale(glm::vec3(drawnHeight()) / (self.parent() ? self.parent()->lossyScale() : glm::vec3(1.0f)));
    if (!faceCamera) return;
    // Takes the camera's rotation instead of turning towards its position, so the text stays
    // parallel to the screen even at its edges. Without a main camera the rotation is left alone.
    if (Camera* camera = Camera::main()) self.setRotation(camera->transform().rotation());
}

}  // namespace tw
