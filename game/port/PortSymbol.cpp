/*
 * Draws port symbols in two ways, as thin solids for meshes and as a sampled sprite for the
 * interface, and builds container meshes from cell lists. insideSymbol and addPortSymbol each hold
 * their own version of the shapes, so a new symbol needs a branch in both as well as an entry in
 * kPortSymbols. Destination markings reuse addPortSymbol on each exposed face, while sprites are
 * made on first request and then kept.
 */
#include "game/port/PortSymbol.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Texture.h"

namespace tide {
namespace {

constexpr float kThickness = 0.04f;     // of a symbol, in symbol units
constexpr float kPanelSize = 0.7f;      // of a cell face
constexpr float kSymbolSize = 0.55f;    // of a cell face
constexpr float kLift = 0.012f;         // panels stand off the face so they never flicker

constexpr int kSpriteSize = 96;  // texels a side
constexpr int kSpriteSamples = 4;  // per texel and axis, for soft edges

/// Whether (x, y), in symbol units (-0.5 .. 0.5, y up), lies inside `symbol`; the shapes match
/// the ones drawn in the world.
bool insideSymbol(std::string_view symbol, float x, float y) {
    // Mirrored shapes are tested in one quadrant. Each shape ends before 0.5, the diamond furthest
    // out at 0.47, so the sprite keeps a clear border.
    const float ax = std::abs(x), ay = std::abs(y);
    if (symbol == "circle") return x * x + y * y < 0.42f * 0.42f;
    // The half-width shrinks linearly to the tip at y 0.42: about 0.44 at the base, 0.235 at y 0.
    if (symbol == "triangle") return y > -0.36f && ax < (0.42f - y) * 0.56f && y < 0.42f;
    if (symbol == "square") return ax < 0.36f && ay < 0.36f;
    if (symbol == "diamond") return ax + ay < 0.47f;
    if (symbol == "cross") return (ax < 0.13f && ay < 0.45f) || (ay < 0.13f && ax < 0.45f);
    if (symbol == "hexagon") return ay < 0.38f && ax * 0.866f + ay * 0.5f < 0.38f;
    // Folding x covers both outer bars at once: x -0.3 and 0.3 both give ax 0.3, the middle of a
    // bar.
    if (symbol == "bars") return ay < 0.45f && (ax < 0.08f || std::abs(ax - 0.3f) < 0.08f);
    return ax < 0.12f && ay < 0.12f;
}

bool hasCell(const std::vector<glm::ivec3>& cells, glm::ivec3 c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

}  // namespace

// The drawing functions accept unknown names and fall back to a dot, so this is the check that
// tells them apart.
bool isPortSymbol(std::string_view symbol) {
    return std::find(std::begin(kPortSymbols), std::end(kPortSymbols), symbol) != std::end(kPortSymbols);
}

void addPortSymbol(tw::ModelBuilder& b, std::string_view symbol, tw::Color color, const glm::mat4& place) {
    using tw::placement;
    // Raises the shape by half its thickness, so its underside rests on the plane of `place`.
    const glm::vec3 up{0, kThickness * 0.5f, 0};
    if (symbol == "circle") {
        b.cylinder(0.5f, kThickness, 20, color, place * placement(up));
    } else if (symbol == "triangle") {
        // A radius of 0.58 gives a three-sided cylinder sides about 1.0 long.
        b.cylinder(0.58f, kThickness, 3, color, place * placement(up + glm::vec3(0, 0, 0.1f), {0, 90, 0}));
    } else if (symbol == "square") {
        b.box({0.8f, kThickness, 0.8f}, color, place * placement(up));
    } else if (symbol == "diamond") {
        // Turned by 45 degrees, a 0.7 square measures about 0.99 from corner to corner.
        b.box({0.7f, kThickness, 0.7f}, color, place * placement(up, {0, 45, 0}));
    } else if (symbol == "cross") {
        b.box({1.0f, kThickness, 0.3f}, color, place * placement(up));
        b.box({0.3f, kThickness, 1.0f}, color, place * placement(up));
    } else if (symbol == "hexagon") {
        b.cylinder(0.5f, kThickness, 6, color, place * placement(up));
    } else if (symbol == "bars") {
        for (float x : {-0.35f, 0.0f, 0.35f}) b.box({0.2f, kThickness, 1.0f}, color, place * placement(up + glm::vec3(x, 0, 0)));
    } else {
        b.box({0.3f, kThickness, 0.3f}, color, place * placement(up));
    }
}

std::shared_ptr<tw::Texture> portSymbolSprite(std::string_view symbol) {
    // Holds a reference to each texture, so sprites outlive their users; a change to a returned
    // one shows for every holder. The transparent comparison finds a string_view without building
    // a string.
    static std::map<std::string, std::shared_ptr<tw::Texture>, std::less<>> made;
    if (auto it = made.find(symbol); it != made.end()) return it->second;
    auto texture = std::make_shared<tw::Texture>(kSpriteSize, kSpriteSize, tw::TextureFormat::RGBA8, true);
    texture->wrap = tw::WrapMode::Clamp;
    constexpr float step = 1.0f / float(kSpriteSize * kSpriteSamples);
    for (int ty = 0; ty < kSpriteSize; ++ty)
        for (int tx = 0; tx < kSpriteSize; ++tx) {
            int covered = 0;
            for (int sy = 0; sy < kSpriteSamples; ++sy)
                for (int sx = 0; sx < kSpriteSamples; ++sx) {
                    // Samples sit at the middle of their sub-squares, 384 to a side, so x runs
                    // evenly from about -0.4987 to 0.4987.
                    float x = (float(tx * kSpriteSamples + sx) + 0.5f) * step - 0.5f;
                    float y = 0.5f - (float(ty * kSpriteSamples + sy) + 0.5f) * step;  // row 0 is the top
                    covered += insideSymbol(symbol, x, y) ? 1 : 0;
                }
            // Coverage goes into alpha alone, so 8 of 16 samples give half-clear white and edges
            // don't darken when tinted.
            texture->setPixel(tx, ty, tw::Color(1, 1, 1, float(covered) / float(kSpriteSamples * kSpriteSamples)));
        }
    texture->apply();
    made.emplace(std::string(symbol), texture);
    return texture;
}

std::shared_ptr<tw::Mesh> buildContainerBody(const std::vector<glm::ivec3>& cells, tw::Color color) {
    tw::ModelBuilder b;
    const tw::Color rim = tw::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.0f);
    for (const glm::ivec3& c : cells) {
        glm::vec3 p(c);
        // Slightly under one unit, which leaves a 0.02 gap between neighbours; the posts reach
        // 0.51 and so stand out from the faces at 0.49.
        b.box({0.98f, 0.98f, 0.98f}, color, tw::placement(p));
        // Dark corner posts give each cell the look of a steel box.
        for (float x : {-0.46f, 0.46f})
            for (float z : {-0.46f, 0.46f}) b.box({0.1f, 1.0f, 0.1f}, rim, tw::placement(p + glm::vec3(x, 0, z)));
    }
    return b.build("ContainerBody");
}

std::shared_ptr<tw::Mesh> buildDestinationMarkings(const std::vector<glm::ivec3>& cells, tw::Color portColor,
                                                    std::string_view symbol) {
    using tw::placement;
    tw::ModelBuilder b;
    const tw::Color white = tw::hexColor(0xffffff);
    // Each face: the direction out of the cell and the turn that brings "up" onto it.
    struct Face {
        glm::ivec3 out;
        glm::vec3 euler;
    };
    // Top and four sides; the underside isn't listed and gets no panel.
    const Face faces[] = {{{0, 1, 0}, {0, 0, 0}},   {{1, 0, 0}, {0, 0, -90}}, {{-1, 0, 0}, {0, 0, 90}},
                          {{0, 0, 1}, {90, 0, 0}},  {{0, 0, -1}, {-90, 0, 0}}};
    for (const glm::ivec3& c : cells)
        for (const Face& f : faces) {
            // A face against another cell is hidden. Two cells side by side have 10 listed faces,
            // lose 2 and get 8 panels.
            if (hasCell(cells, c + f.out)) continue;
            glm::mat4 onFace = placement(glm::vec3(c) + glm::vec3(f.out) * (0.5f + kLift), f.euler);
            b.box({kPanelSize, 0.02f, kPanelSize}, portColor, onFace);
            // An offset of 0.01 is half the panel's thickness, so the symbol rests on its surface;
            // the scale shrinks its thickness too, to 0.022.
            addPortSymbol(b, symbol, white, onFace * placement({0, 0.01f, 0}, {}, glm::vec3(kSymbolSize)));
        }
    return b.build("DestinationMarkings");
}

}  // namespace tide
