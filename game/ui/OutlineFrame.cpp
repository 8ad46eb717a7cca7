/*
 * Builds a rectangle's outline from eight child images: four corners, each showing a quarter of
 * the shared ring sprite, and four plain strokes stretched between them. The corner size is
 * derived from the stroke, so that the ring's line, once scaled, is as wide as the straight
 * strokes. Each call adds a new set of children.
 */
#include "game/ui/OutlineFrame.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IconSprites.h"

namespace tide {
namespace {

struct Piece {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot;
    tw::ui::Rect uv;  // corners: the quarter of the ring they show
    bool corner;
};

}  // namespace

// The ring's stroke is 0.375 of its radius, so a stroke of 3 needs corners of 3 / 0.375 = 8.
float outlineCornerRadius(float stroke) { return stroke / icons::kOutlineRingStroke; }

void buildOutlineFrame(tw::ui::RectTransform& frame, const tw::Color& color, float stroke) {
    if (auto* own = frame.gameObject().getComponent<tw::ui::Image>()) own->setEnabled(false);
    const float corner = outlineCornerRadius(stroke);
    const float inset = corner / 64.0f;  // the ring keeps a texel of its 64 clear at its rim
    constexpr std::array<Piece, 8> pieces{{
        {"OutlineTopLeft", {0, 1}, {0, 1}, {0, 1}, {{0.0f, 0.0f}, {0.5f, 0.5f}}, true},
        {"OutlineTopRight", {1, 1}, {1, 1}, {1, 1}, {{0.5f, 0.0f}, {1.0f, 0.5f}}, true},
        {"OutlineBottomLeft", {0, 0}, {0, 0}, {0, 0}, {{0.0f, 0.5f}, {0.5f, 1.0f}}, true},
        {"OutlineBottomRight", {1, 0}, {1, 0}, {1, 0}, {{0.5f, 0.5f}, {1.0f, 1.0f}}, true},
        {"OutlineTop", {0, 1}, {1, 1}, {0.5f, 1}, {}, false},
        {"OutlineBottom", {0, 0}, {1, 0}, {0.5f, 0}, {}, false},
        {"OutlineLeft", {0, 0}, {0, 1}, {0, 0.5f}, {}, false},
        {"OutlineRight", {1, 0}, {1, 1}, {1, 0.5f}, {}, false},
    }};
    for (const Piece& piece : pieces) {
        auto& rect = tw::ui::RectTransform::create(frame.gameObject().engine(), piece.name, &frame);
        rect.setAnchors(piece.anchorMin, piece.anchorMax);
        rect.setPivot(piece.pivot);
        auto& image = rect.gameObject().addComponent<tw::ui::Image>();
        image.color = color;
        image.raycastTarget = false;
        if (piece.corner) {
            rect.setSizeDelta(glm::vec2(corner));
            image.sprite = icons::outlineRing();
            image.uvRect = piece.uv;
            continue;
        }
        // A stroke runs between the two corners of its side, on the ring's outer rim.
        const bool across = piece.anchorMin.y == piece.anchorMax.y;
        const glm::vec2 inward = glm::vec2(0.5f) - piece.pivot;
        // Along its side a stroke's anchors stretch with the frame, so the negative delta leaves
        // room for both corners: with corners of 8, a frame 100 wide gets a stroke of 84.
        rect.setSizeDelta(across ? glm::vec2(-2.0f * corner, stroke) : glm::vec2(stroke, -2.0f * corner));
        // The top piece's pivot (0.5, 1) gives inward (0, -0.5), which moves it down by exactly
        // one inset.
        rect.setAnchoredPosition(inward * 2.0f * inset);
    }
}

}  // namespace tide
