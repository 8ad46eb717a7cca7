/*
 * Draws the interface's flat icons as signed distances, negative inside a shape and positive
 * outside, and keeps each finished texture in a function-local static, so later calls share it.
 * The lambdas given to Sprites::fromSignedDistance receive texels from the sprite's centre. All
 * but the ring's convert them with unitPoint, measure in shape units and multiply by kHalf to
 * answer in texels again.
 */
#include "game/ui/IconSprites.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Sprites.h"

namespace tide::icons {
namespace {

constexpr float kHalf = 60.0f;  // texels from the sprite's centre to a shape's unit radius

// Shapes are written in units of kHalf with y up; sprites take texels with y down.
glm::vec2 unitPoint(float x, float y) { return {x / kHalf, -y / kHalf}; }

/// A convex polygon, corners counter-clockwise: the largest distance outside any edge's line.
float polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners) {
    const std::vector<glm::vec2> c(corners);
    float d = -1e9f;
    for (size_t i = 0; i < c.size(); ++i) {
        glm::vec2 edge = c[(i + 1) % c.size()] - c[i];
        // Turning the edge a quarter turn clockwise points outward only while the corners run
        // counter-clockwise; in the other order the inside would come out positive.
        glm::vec2 outward = glm::normalize(glm::vec2(edge.y, -edge.x));
        d = std::max(d, glm::dot(p - c[i], outward));
    }
    return d;
}

// Outside, the positive parts of q give the distance, corners included; inside, the nearest side
// gives a negative one. With half {0.7, 0.7}, the point (1, 0) gives 0.3 and the centre -0.7.
float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    glm::vec2 q = glm::abs(p - centre) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

// `radius` reaches the corners; the sides lie at the apothem, for the triangle 0.95 * cos 60° =
// 0.475. Normals sit half a step past `turnDegrees`, so a corner points at that angle: -30 puts
// the triangle's at -30, 90 and 210 degrees.
float regular(glm::vec2 p, int sides, float radius, float turnDegrees) {
    const float apothem = radius * std::cos(glm::pi<float>() / sides);
    float d = -1e9f;
    for (int i = 0; i < sides; ++i) {
        float a = glm::radians(turnDegrees) + (i + 0.5f) * 2.0f * glm::pi<float>() / sides;
        d = std::max(d, glm::dot(p, glm::vec2(std::cos(a), std::sin(a))) - apothem);
    }
    return d;
}

float symbolDistance(std::string_view symbol, glm::vec2 p) {
    if (symbol == "circle") return glm::length(p) - 0.8f;
    if (symbol == "triangle") return regular(p - glm::vec2(0, -0.12f), 3, 0.95f, -30.0f);  // point up
    if (symbol == "square") return box(p, {0, 0}, {0.7f, 0.7f});
    if (symbol == "diamond") return regular(p, 4, 0.95f, 0.0f);
    // The smaller of two distances joins their shapes; the bars are joined the same way.
    if (symbol == "cross") return std::min(box(p, {0, 0}, {0.9f, 0.27f}), box(p, {0, 0}, {0.27f, 0.9f}));
    if (symbol == "hexagon") return regular(p, 6, 0.88f, 0.0f);
    if (symbol == "bars") {
        float d = 1e9f;
        for (float x : {-0.6f, 0.0f, 0.6f}) d = std::min(d, box(p, {x, 0}, {0.18f, 0.85f}));
        return d;
    }
    return box(p, {0, 0}, {0.27f, 0.27f});
}

}  // namespace

std::shared_ptr<tw::Texture> portSymbol(std::string_view symbol) {
    // std::less<> lets find take the view without building a string. Unknown names get entries
    // too. Nothing locks the map, so calls must not overlap across threads.
    static std::map<std::string, std::shared_ptr<tw::Texture>, std::less<>> made;
    if (auto it = made.find(symbol); it != made.end()) return it->second;
    const std::string name(symbol);
    auto sprite = tw::ui::Sprites::fromSignedDistance(
        [name](float x, float y) { return symbolDistance(name, unitPoint(x, y)) * kHalf; });
    made.emplace(name, sprite);
    return sprite;
}

std::shared_ptr<tw::Texture> arrow(bool right) {
    // Mirroring the sampled point, not the corners, keeps their order counter-clockwise for
    // polygon.
    auto make = [](float side) {
        return tw::ui::Sprites::fromSignedDistance([side](float x, float y) {
            return polygon(unitPoint(x * side, y), {{-0.75f, -0.9f}, {0.95f, 0.0f}, {-0.75f, 0.9f}}) * kHalf;
        });
    };
    static auto toRight = make(1.0f), toLeft = make(-1.0f);
    return right ? toRight : toLeft;
}

std::shared_ptr<tw::Texture> outlineRing() {
    static auto sprite = tw::ui::Sprites::fromSignedDistance([](float x, float y) {
        // outer is 63 and inner 63 - 0.375 * 64 = 39, so r = 50 gives max(-13, -11) = -11, inside
        // the stroke.
        const float half = 64.0f, outer = half - 1.0f, inner = outer - kOutlineRingStroke * half;
        const float r = std::sqrt(x * x + y * y);
        return std::max(r - outer, inner - r);
    });
    return sprite;
}

std::shared_ptr<tw::Texture> pointer() {
    // A notched dart: long and narrow, so which way it points reads at a glance at any angle.
    static auto sprite = tw::ui::Sprites::fromSignedDistance([](float x, float y) {
        const glm::vec2 p = unitPoint(x, y);  // two halves, each convex, meeting along the middle
        return std::min(polygon(p, {{-0.4f, 0.0f}, {0.95f, 0.0f}, {-0.9f, 0.62f}}),
                        polygon(p, {{-0.9f, -0.62f}, {0.95f, 0.0f}, {-0.4f, 0.0f}})) * kHalf;
    });
    return sprite;
}

std::shared_ptr<tw::Texture> shipFromAbove() {
    static auto sprite = tw::ui::Sprites::fromSignedDistance([](float x, float y) {
        return polygon(unitPoint(x, y),
                       {{-0.42f, -0.95f}, {0.42f, -0.95f}, {0.48f, 0.3f}, {0.0f, 0.98f}, {-0.48f, 0.3f}}) *
               kHalf;
    });
    return sprite;
}

}  // namespace tide::icons
