/*
 * Gathers each visible marker's wanted plate and the active obstacles' rectangles, sorts the
 * plates from top to bottom, resolves the overlaps and writes the positions back. Plates and
 * marker indices sit in two parallel lists that must stay in the same order throughout. The
 * arranging step is static and works on plain rectangles, so it needs no camera or scene.
 */
#include "game/camera/ScreenMarkerLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/camera/TransformIndicator.h"

namespace tide {
namespace {

using tw::ui::Rect;

// Bounds the work per plate, and ends the search even if rounding leaves a plate touching what it
// was slid past.
constexpr int kMaxSlides = 24;  // tries per plate in each direction

// The comparisons are strict: rectangles exactly the gap apart count as clear, which is where a
// slide puts them.
bool overlaps(const Rect& a, const Rect& b, float gap) {
    return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y + gap && b.min.y < a.max.y + gap;
}

Rect moved(const Rect& r, glm::vec2 by) { return {r.min + by, r.max + by}; }

// Shifts the rectangle whole, keeping its size: a plate from 20 to 220 with a safe left side of 58
// moves to 58 to 258.
Rect clampedInto(const Rect& r, const Rect& safe) {
    glm::vec2 by(0.0f);
    if (r.min.x < safe.min.x) by.x = safe.min.x - r.min.x;
    else if (r.max.x > safe.max.x) by.x = safe.max.x - r.max.x;
    if (r.min.y < safe.min.y) by.y = safe.min.y - r.min.y;
    else if (r.max.y > safe.max.y) by.y = safe.max.y - r.max.y;
    return moved(r, by);
}

}  // namespace

// The switched-off indicator still supplies the target, the offset and the wanted place.
void ScreenMarkerLayout::add(OffOnScreenIndicator& marker) {
    marker.setEnabled(false);  // placed here, after the layout is worked out
    markers_.emplace_back(&marker);
}

void ScreenMarkerLayout::arrange(std::vector<Rect>& plates, const std::vector<Rect>& obstacles, const Rect& safe) {
    // Looks only at plates already placed; later ones have yet to move and will make way
    // themselves.
    auto firstHit = [&](const Rect& r, size_t placedCount) -> const Rect* {
        for (const Rect& o : obstacles)
            if (overlaps(r, o, kGap)) return &o;
        for (size_t j = 0; j < placedCount; ++j)
            if (overlaps(r, plates[j], kGap)) return &plates[j];
        return nullptr;
    };
    for (size_t i = 0; i < plates.size(); ++i) {
        const Rect wanted = clampedInto(plates[i], safe);
        Rect r = wanted;
        bool free = false;
        for (int k = 0; k < kMaxSlides && r.max.y <= safe.max.y; ++k) {  // down past what it touches
            const Rect* hit = firstHit(r, i);
            if (!hit) { free = true; break; }
            // A plate at 100 to 130 that hits an obstacle ending at 120 moves to 126 to 156 with
            // the 6 px gap.
            r = moved(r, {0, hit->max.y + kGap - r.min.y});
        }
        if (!free) {
            // The upward search starts again from the wanted place, not from where the downward
            // one ended.
            r = wanted;
            for (int k = 0; k < kMaxSlides && r.min.y >= safe.min.y; ++k) {  // no room below: up
                const Rect* hit = firstHit(r, i);
                if (!hit) { free = true; break; }
                r = moved(r, {0, hit->min.y - kGap - r.max.y});
            }
        }
        // With no free place either way, the plate stays at its wanted spot and overlaps.
        plates[i] = free ? r : wanted;
    }
}

void ScreenMarkerLayout::lateUpdate() {
    tw::Camera* camera = indicatorCamera();
    if (!camera) return;
    // The search runs once, on the first frame with a camera, so the named objects must exist and
    // the name list be filled by then.
    if (!obstaclesFound_) {
        obstaclesFound_ = true;
        // Hidden ones too (the port's controls show only while docked); only active ones count.
        for (auto& o : engine().objects())
            if (std::find(keepClearOf.begin(), keepClearOf.end(), o->name()) != keepClearOf.end())
                obstacles_.emplace_back(o.get());
    }
    obstacleRects_.clear();
    for (auto& o : obstacles_)
        if (o && o->activeInHierarchy()) obstacleRects_.push_back(tw::ui::RectTransform::of(*o).screenRect());

    // The plates that show, top first, so each slides past the ones above it.
    placed_.clear();
    // Stores indices into the marker list, in step with the plates built from them below.
    for (size_t i = 0; i < markers_.size(); ++i)
        if (markers_[i] && markers_[i]->gameObject().activeInHierarchy() && markers_[i]->currentTarget) placed_.push_back(i);
    plates_.clear();
    for (size_t i : placed_) {
        OffOnScreenIndicator& m = *markers_[i];
        glm::vec2 at = glm::vec2(m.placementFor(*camera, m.currentTarget->transform().position()));
        Rect own = tw::ui::RectTransform::of(m.gameObject()).screenRect();
        glm::vec2 half = own.size() * 0.5f;
        // The wanted point is the plate's centre; the size comes from its current screen
        // rectangle.
        plates_.push_back({at - half, at + half});
    }
    // Sort plates and their markers together by their wanted height.
    for (size_t a = 1; a < plates_.size(); ++a)
        for (size_t b = a; b > 0 && plates_[b].min.y < plates_[b - 1].min.y; --b) {
            // Swapping both lists together keeps each plate with its marker. Plates of equal
            // height keep their order, so they do not trade places between frames.
            std::swap(plates_[b], plates_[b - 1]);
            std::swap(placed_[b], placed_[b - 1]);
        }
    const glm::vec2 screen = camera->pixelSize();
    const float side = screen.x * kEdgeMargin;
    // In a 1920 by 1080 window the safe area runs from 57.6 to 1862.4 across and from 21.6 to
    // 1058.4 down.
    arrange(plates_, obstacleRects_, Rect{{side, screen.y * 0.02f}, {screen.x - side, screen.y * 0.98f}});
    for (size_t k = 0; k < placed_.size(); ++k)
        tw::ui::RectTransform::of(markers_[placed_[k]]->gameObject()).setScreenPosition(plates_[k].center());
}

}  // namespace tide
