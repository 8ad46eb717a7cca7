#include "game/camera/ScreenMarkerLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/camera/TransformIndicator.h"

namespace tide {
namespace {

using tw::ui::Rect;
using tw::ui::RectTransform;

constexpr int kMaxSlides = 24;          // tries per marker in each direction
constexpr float kUnlimitedFar = 1e5f;   // world units: distance never hides a target
constexpr float kBehindTop = 0.35f;     // of the screen's height: a target just behind waits here...
constexpr float kBehindDrop = 0.3f;     // ...and one straight behind this much lower
constexpr float kArrowGap = 4.0f;       // canvas units between a marker and its arrow
constexpr float kMostShipShare = 0.35f;  // of the safe area: a ship taking more is not kept clear of
constexpr float kAsideTop = 0.2f;       // of the screen's height: a target aside waits no higher (or lower) than this

// The comparisons are strict: rectangles exactly the gap apart count as clear, which is where a
// slide puts them.
bool overlaps(const Rect& a, const Rect& b, float gap) {
    return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y + gap && b.min.y < a.max.y + gap;
}

Rect moved(const Rect& r, glm::vec2 by) { return {r.min + by, r.max + by}; }

bool inside(const Rect& r, const Rect& area) {
    return r.min.x >= area.min.x - 0.01f && r.min.y >= area.min.y - 0.01f && r.max.x <= area.max.x + 0.01f &&
           r.max.y <= area.max.y + 0.01f;
}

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

float yawOf(glm::vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

/// Everything of the marker that draws, in window pixels.
Rect footprint(const RectTransform& root) {
    Rect all = root.screenRect();
    auto grow = [&all](const tw::Transform& t, auto& self) -> void {
        for (const tw::Transform* child : t.children()) {
            const tw::GameObject& o = child->gameObject();
            if (!o.activeSelf()) continue;
            if (auto* rect = o.getComponent<RectTransform>(); rect && o.getComponent<tw::ui::Graphic>()) {
                const Rect r = rect->screenRect();
                if (r.size().x > 0.5f && r.size().y > 0.5f) {
                    all.min = glm::min(all.min, r.min);
                    all.max = glm::max(all.max, r.max);
                }
            }
            self(*child, self);
        }
    };
    grow(root.gameObject().transform(), grow);
    return all;
}

/// Turns `arrow` to point along the bearing (up the screen is ahead) and puts it `distance`
/// canvas units out from its parent's middle that way, or at the parent's end on `rightSide`.
void turnArrow(RectTransform& arrow, float bearingDegrees, std::optional<bool> endOf, glm::vec2 parentSize) {
    const float screenAngle = 90.0f - bearingDegrees;  // from the screen's right, anticlockwise
    arrow.gameObject().transform().setLocalEulerAngles({0.0f, 0.0f, screenAngle});
    arrow.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const float reach = std::max(arrow.sizeDelta().x, arrow.sizeDelta().y) * 0.5f + kArrowGap;
    if (endOf) {
        arrow.setAnchoredPosition({(*endOf ? 1.0f : -1.0f) * (parentSize.x * 0.5f + reach), 0.0f});
    } else {
        const float r = std::max(parentSize.x, parentSize.y) * 0.5f + reach;
        const float a = glm::radians(screenAngle);
        arrow.setAnchoredPosition({std::cos(a) * r, std::sin(a) * r});
    }
}

void setShown(tw::GameObject& o, bool shown) {
    o.transform().setLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
}

}  // namespace

TargetBearing bearingOf(const tw::Camera& camera, glm::vec3 target) {
    TargetBearing b;
    float difference = yawOf(target - camera.transform().position()) - yawOf(camera.transform().forward());
    while (difference > 180.0f) difference -= 360.0f;
    while (difference <= -180.0f) difference += 360.0f;
    b.degrees = difference;
    tw::CameraProjection view = camera.projection();
    view.farClip = kUnlimitedFar;
    if (view.frustum().intersects(tw::Bounds{target, target}))
        b.side = TargetBearing::Side::InView;
    else
        b.side = std::abs(difference) > 90.0f ? TargetBearing::Side::Behind : TargetBearing::Side::Aside;
    return b;
}

void ScreenMarkerLayout::add(OffOnScreenIndicator& marker, Style style) {
    marker.setEnabled(false);  // placed here, after the layout is worked out
    Entry entry;
    entry.follow = &marker;
    entry.part = &RectTransform::of(marker.gameObject());
    entry.style = std::move(style);
    entries_.push_back(std::move(entry));
}

void ScreenMarkerLayout::add(OffOnScreenIndicator& marker) { add(marker, Style{}); }

bool ScreenMarkerLayout::isShown(tw::GameObject& element) {
    if (!element.activeInHierarchy() || !RectTransform::of(element).screenPlacement()) return false;
    for (tw::Transform* t = &element.transform(); t; t = t->parent())
        if (auto* group = t->gameObject().getComponent<tw::ui::CanvasGroup>(); group && group->alpha <= 0.01f) return false;
    return true;
}

Rect ScreenMarkerLayout::safeArea(glm::vec2 size) {
    const float side = size.x * kEdgeMargin;
    return Rect{{side, size.y * 0.02f}, {size.x - side, size.y * 0.98f}};
}

bool ScreenMarkerLayout::screenFootprint(const tw::Camera& camera, tw::GameObject& object, Rect& out) {
    bool any = false;
    auto grow = [&](tw::Transform& t, auto& self) -> void {
        if (!t.gameObject().activeSelf()) return;
        if (auto* mesh = t.gameObject().getComponent<tw::MeshRenderer>(); mesh && mesh->enabled()) {
            const tw::Bounds b = mesh->worldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                                  (corner & 4) ? b.max.z : b.min.z);
                const glm::vec3 s = camera.worldToScreenPoint(p);
                if (s.z <= 0.0f) continue;  // behind the camera: it has no place on screen
                const glm::vec2 at(s.x, s.y);
                if (!any) out = Rect{at, at};
                out.min = glm::min(out.min, at);
                out.max = glm::max(out.max, at);
                any = true;
            }
        }
        for (tw::Transform* child : t.children()) self(*child, self);
    };
    grow(object.transform(), grow);
    return any;
}

void ScreenMarkerLayout::arrange(std::vector<Rect>& markers, const std::vector<Rect>& obstacles, const Rect& safe,
                                 std::vector<bool>* shown, const std::vector<float>* maxSideways) {
    if (shown) shown->assign(markers.size(), true);
    thread_local std::vector<size_t> placed;  // the markers that found room, in order (kept: no allocation a frame)
    placed.clear();
    auto firstHit = [&](const Rect& r) -> const Rect* {
        for (const Rect& o : obstacles)
            if (overlaps(r, o, kGap)) return &o;
        for (size_t j : placed)
            if (overlaps(r, markers[j], kGap)) return &markers[j];
        return nullptr;
    };
    auto freeAt = [&](const Rect& r) { return inside(r, safe) && !firstHit(r); };
    // Slides `from` along `direction` (one of the four) past whatever it touches.
    auto slide = [&](Rect r, glm::vec2 direction) -> std::optional<Rect> {
        for (int k = 0; k < kMaxSlides && inside(r, safe); ++k) {
            const Rect* hit = firstHit(r);
            if (!hit) return r;
            glm::vec2 by(0.0f);
            if (direction.y > 0) by.y = hit->max.y + kGap - r.min.y;
            if (direction.y < 0) by.y = hit->min.y - kGap - r.max.y;
            if (direction.x > 0) by.x = hit->max.x + kGap - r.min.x;
            if (direction.x < 0) by.x = hit->min.x - kGap - r.max.x;
            r = moved(r, by + direction * 0.5f);
        }
        return std::nullopt;
    };
    for (size_t i = 0; i < markers.size(); ++i) {
        const Rect wanted = clampedInto(markers[i], safe);
        const float reach = maxSideways && i < maxSideways->size() ? (*maxSideways)[i] : 1e30f;
        std::optional<Rect> spot;
        for (glm::vec2 direction : {glm::vec2(0, 1), glm::vec2(0, -1)})
            if (!spot) spot = slide(wanted, direction);
        // Else the nearest free spot on a grid around the wanted one, ring by ring; a step
        // sideways counts double, so a marker at the screen's side stays there while it can.
        const glm::vec2 step(std::max(wanted.size().x * 0.25f, 8.0f), std::max(wanted.size().y + kGap, 8.0f));
        const int rings = static_cast<int>(std::ceil(std::max(safe.size().x / step.x, safe.size().y / step.y)));
        // Only the ring's own cells are tried, and only those within the marker's reach across.
        const int maxDx = reach >= static_cast<float>(rings) * step.x ? rings : static_cast<int>(std::floor(reach / step.x));
        for (int ring = 1; ring <= rings && !spot; ++ring) {
            float best = 0.0f;
            auto tryAt = [&](int dx, int dy) {
                const glm::vec2 by(step.x * float(dx), step.y * float(dy));
                if (std::abs(by.x) > reach) return;
                const Rect r = moved(wanted, by);
                const float d = 4.0f * by.x * by.x + by.y * by.y;
                if ((!spot || d < best) && freeAt(r)) {
                    spot = r;
                    best = d;
                }
            };
            const int across = std::min(ring, maxDx);
            for (int dy = -ring; dy <= ring; ++dy) {
                if (std::abs(dy) == ring) {
                    for (int dx = -across; dx <= across; ++dx) tryAt(dx, dy);
                } else if (ring <= maxDx) {
                    tryAt(-ring, dy);
                    tryAt(ring, dy);
                }
            }
        }
        if (spot) {
            markers[i] = *spot;
            placed.push_back(i);
        } else if (shown) {
            (*shown)[i] = false;
        }
    }
}

void ScreenMarkerLayout::findOnce() {
    if (found_) return;
    found_ = true;
    // Hidden ones too (the port's controls show only while docked); only active ones count.
    for (auto& o : engine().objects()) {
        if (std::find(keepClearOf.begin(), keepClearOf.end(), o->name()) != keepClearOf.end())
            obstacles_.emplace_back(o.get());
        if (std::find(hideUnder.begin(), hideUnder.end(), o->name()) != hideUnder.end()) pages_.emplace_back(o.get());
        if (auto* indicator = o->getComponent<TransformIndicator>()) {
            for (auto& [part, edge] : {std::pair{indicator->OnScreenIndicator, false},
                                       std::pair{indicator->RightOffScreenIndicator, true},
                                       std::pair{indicator->LeftOffScreenIndicator, true}}) {
                if (!part) continue;
                Entry entry;
                entry.indicator = indicator;
                entry.part = part;
                entry.home = part->anchoredPosition();
                entry.edgePart = edge;
                entry.style.rank = Rank::Waypoint;
                if (tw::Transform* arrow = part->gameObject().transform().find("Arrow"))
                    entry.style.arrow = arrow->gameObject().getComponent<RectTransform>();
                if (tw::Transform* note = part->gameObject().transform().find("Behind"))
                    entry.style.behindNote = &note->gameObject();
                entries_.push_back(std::move(entry));
            }
        }
    }
}

bool ScreenMarkerLayout::waypointTo(const tw::GameObject* target) const {
    for (const Entry& entry : entries_)
        if (entry.indicator && entry.indicator->enabled() && entry.indicator->targetTransform.get() == target) return true;
    return false;
}

bool ScreenMarkerLayout::want(Entry& entry, const tw::Camera& camera, bool& atSide) {
    RectTransform* rect = entry.part.get();
    if (!rect || !rect->gameObject().activeInHierarchy()) return false;
    setShown(rect->gameObject(), true);
    const glm::vec2 screen = camera.pixelSize();
    glm::vec3 target;
    if (entry.follow) {
        if (!entry.follow->currentTarget) return false;
        target = entry.follow->currentTarget->transform().position() + entry.follow->offset;
    } else {
        if (!entry.indicator || !entry.indicator->enabled() || !entry.indicator->targetTransform) return false;
        target = entry.indicator->targetTransform->transform().position();
        if (entry.edgePart) rect->setAnchoredPosition(entry.home);  // it waits at its own edge
    }
    TargetBearing bearing = bearingOf(camera, target);
    // A port in view whose plate's point (high over it) is just above the picture: the plate
    // stays over the port at the screen's top rather than waiting at a side.
    const bool baseInView = entry.follow && bearing.side != TargetBearing::Side::InView &&
                            bearingOf(camera, entry.follow->currentTarget->transform().position()).side ==
                                TargetBearing::Side::InView;
    if (baseInView) bearing.side = TargetBearing::Side::InView;
    const bool inView = bearing.side == TargetBearing::Side::InView;
    atSide = entry.edgePart || !inView;
    if (entry.follow) {
        if (inView) {
            const glm::vec3 s = camera.worldToScreenPoint(
                baseInView && camera.worldToScreenPoint(target).z <= 0.0f ? entry.follow->currentTarget->transform().position()
                                                                          : target);
            rect->setScreenPosition({std::clamp(s.x, 0.0f, screen.x), std::clamp(s.y, 0.0f, screen.y)});
        } else {
            if (!entry.style.atEdgeOutOfView) return false;
            const bool right = bearing.degrees > 0.0f;
            float y;
            if (bearing.side == TargetBearing::Side::Aside) {
                // Off the corners, where the screen's own buttons sit.
                y = std::clamp(camera.worldToScreenPoint(target).y, screen.y * kAsideTop, screen.y * (1.0f - kAsideTop));
            } else {
                const float behind = (std::abs(bearing.degrees) - 90.0f) / 90.0f;
                y = screen.y * (kBehindTop + kBehindDrop * behind);
            }
            rect->setScreenPosition({right ? screen.x : 0.0f, y});
        }
    }
    const bool behind = bearing.side == TargetBearing::Side::Behind;
    if (tw::GameObject* note = entry.style.behindNote.get()) note->setActive(behind);
    if (tw::GameObject* name = entry.style.hiddenBehind.get()) {
        // Behind, a plate shrinks to its symbol: the side of the screen stays clear. So does a
        // far one, unless the player has business there.
        bool narrow = behind;
        if (!narrow && entry.follow && entry.style.fullWithin > 0.0f &&
            glm::distance(camera.transform().position(), entry.follow->currentTarget->transform().position()) >
                entry.style.fullWithin) {
            const tw::ui::Graphic* badge = entry.style.fullWhileShown.get();
            const bool business = (badge && badge->enabled() && badge->gameObject().activeInHierarchy()) ||
                                  waypointTo(entry.follow->currentTarget.get());
            narrow = !business;
        }
        name->setActive(!narrow);
        if (entry.fullSize.x <= 0.0f) entry.fullSize = rect->sizeDelta();
        rect->setSizeDelta(narrow ? glm::vec2(entry.fullSize.y) : entry.fullSize);
    }
    if (RectTransform* arrow = entry.style.arrow.get()) {
        const bool pointing = !inView || entry.edgePart;
        arrow->gameObject().setActive(pointing);
        if (pointing) {
            // In the marker's own colour, which is the target's.
            if (auto* own = rect->gameObject().getComponent<tw::ui::Graphic>())
                if (auto* drawn = arrow->gameObject().getComponent<tw::ui::Graphic>()) drawn->color = own->color;
            std::optional<bool> endOf;
            if (entry.follow) endOf = bearing.degrees > 0.0f;
            turnArrow(*arrow, bearing.degrees, endOf, rect->sizeDelta());
        }
    }
    return true;
}

void ScreenMarkerLayout::lateUpdate() {
    tw::Camera* camera = indicatorCamera();
    // Another camera drawing (the game's is off), or a page over the whole screen: nothing
    // placed for the game's camera shows.
    bool hideAll = !camera || !camera->isActiveAndEnabled();
    if (camera) findOnce();  // once the scene stands, its camera with it
    for (auto& page : pages_)
        if (page && isShown(*page)) hideAll = true;
    if (hideAll) {
        for (Entry& entry : entries_)
            if (entry.part) setShown(entry.part->gameObject(), false);
        return;
    }
    obstacleRects_.clear();
    for (auto& o : obstacles_)
        if (o && isShown(*o)) obstacleRects_.push_back(RectTransform::of(*o).screenRect());

    order_.clear();
    atSide_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        bool atSide = false;
        if (!want(entries_[i], *camera, atSide)) continue;
        order_.push_back(i);
        atSide_.push_back(atSide);
    }
    rects_.clear();
    for (size_t i : order_) rects_.push_back(footprint(*entries_[i].part));
    // By rank, then from the top, so each slides past the ones above it.
    std::vector<size_t>& sorted = sorted_;
    sorted.resize(order_.size());
    for (size_t k = 0; k < sorted.size(); ++k) sorted[k] = k;
    std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        const Rank ra = entries_[order_[a]].style.rank, rb = entries_[order_[b]].style.rank;
        if (ra != rb) return ra < rb;
        if (rects_[a].min.y != rects_[b].min.y) return rects_[a].min.y < rects_[b].min.y;
        return a < b;  // as added
    });
    std::vector<Rect>& wanted = wanted_;
    wanted.resize(sorted.size());
    for (size_t k = 0; k < sorted.size(); ++k) wanted[k] = rects_[sorted[k]];
    sideways_.assign(sorted.size(), 1e30f);
    for (size_t k = 0; k < sorted.size(); ++k)
        if (atSide_[sorted[k]]) sideways_[k] = camera->pixelSize().x * kSideReach;
    std::vector<Rect>& placed = placed_;
    placed.assign(wanted.begin(), wanted.end());
    const Rect safe = safeArea(camera->pixelSize());
    arrange(placed, obstacleRects_, safe, &shown_, &sideways_);
    // The waypoint also keeps off the player's ship (its bridge and its hold), which the
    // countdowns over its containers may sit on and a far port's plate may lie behind: the
    // waypoint is placed again with the ship and the countdowns as they came to lie for
    // obstacles, then the plates after it. A ship filling the screen (a close view) is left out.
    auto firstOf = [&](Rank rank) {
        size_t k = 0;
        while (k < sorted.size() && entries_[order_[sorted[k]]].style.rank < rank) ++k;
        return k;
    };
    const size_t firstAfterCountdowns = firstOf(Rank::Waypoint), firstPlate = firstOf(Rank::Plate);
    Rect ship;
    tw::GameObject* shipObject = keepClearOfWorld ? keepClearOfWorld() : nullptr;
    const bool shipShows = shipObject && shipObject->activeInHierarchy() && screenFootprint(*camera, *shipObject, ship) &&
                           ship.size().x * ship.size().y < kMostShipShare * safe.size().x * safe.size().y;
    if (shipShows && firstAfterCountdowns < firstPlate) {
        auto placeAgain = [&](size_t from, size_t to) {
            rest_.assign(wanted.begin() + static_cast<std::ptrdiff_t>(from), wanted.begin() + static_cast<std::ptrdiff_t>(to));
            reach_.assign(sideways_.begin() + static_cast<std::ptrdiff_t>(from), sideways_.begin() + static_cast<std::ptrdiff_t>(to));
            arrange(rest_, laterObstacles_, safe, &restShown_, &reach_);
            for (size_t i = 0; i < rest_.size(); ++i) {
                placed[from + i] = rest_[i];
                shown_[from + i] = restShown_[i];
            }
        };
        laterObstacles_.assign(obstacleRects_.begin(), obstacleRects_.end());
        for (size_t k = 0; k < firstAfterCountdowns; ++k)
            if (shown_[k]) laterObstacles_.push_back(placed[k]);
        laterObstacles_.push_back(ship);
        placeAgain(firstAfterCountdowns, firstPlate);
        laterObstacles_.pop_back();
        for (size_t k = firstAfterCountdowns; k < firstPlate; ++k)
            if (shown_[k]) laterObstacles_.push_back(placed[k]);
        placeAgain(firstPlate, sorted.size());
    }
    // A waypoint with no room takes it from its own port's plate: the plate steps out and the
    // rest are placed again without it, kept when the waypoint then shows.
    auto entryAt = [&](size_t k) -> Entry& { return entries_[order_[sorted[k]]]; };
    std::vector<bool>& stepsOut = stepsOut_;
    stepsOut.assign(sorted.size(), false);
    bool anyOut = false;
    for (size_t k = 0; k < sorted.size(); ++k) {
        const Entry& waypoint = entryAt(k);
        if (shown_[k] || !waypoint.indicator || !waypoint.indicator->targetTransform) continue;
        for (size_t j = 0; j < sorted.size(); ++j) {
            const Entry& plate = entryAt(j);
            if (shown_[j] && plate.follow && plate.follow->currentTarget.get() == waypoint.indicator->targetTransform.get())
                stepsOut[j] = anyOut = true;
        }
    }
    if (anyOut) {
        std::vector<Rect>& rest = rest_;
        std::vector<float>& reach = reach_;
        std::vector<size_t>& of = of_;
        rest.clear();
        reach.clear();
        of.clear();
        for (size_t k = 0; k < sorted.size(); ++k)
            if (!stepsOut[k]) {
                rest.push_back(wanted[k]);
                reach.push_back(sideways_[k]);
                of.push_back(k);
            }
        std::vector<bool>& restShown = restShown_;
        arrange(rest, obstacleRects_, safe, &restShown, &reach);
        bool waypointGained = false;
        for (size_t i = 0; i < of.size(); ++i)
            if (restShown[i] && !shown_[of[i]] && entryAt(of[i]).indicator) waypointGained = true;
        if (waypointGained) {
            for (size_t k = 0; k < sorted.size(); ++k)
                if (stepsOut[k]) shown_[k] = false;
            for (size_t i = 0; i < of.size(); ++i) {
                shown_[of[i]] = restShown[i];
                placed[of[i]] = rest[i];
            }
        }
    }
    for (size_t k = 0; k < sorted.size(); ++k) {
        RectTransform& rect = *entries_[order_[sorted[k]]].part;
        if (!shown_[k]) {
            setShown(rect.gameObject(), false);
            continue;
        }
        const glm::vec2 by = placed[k].center() - wanted[k].center();
        const float scale = rect.canvas() ? rect.canvas()->scaleFactor() : 1.0f;
        rect.setAnchoredPosition(rect.anchoredPosition() + glm::vec2(by.x, -by.y) / scale);
    }
}

}  // namespace tide
