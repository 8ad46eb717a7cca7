#pragma once
// Keeps the markers that follow world objects on screen readable: the containers' countdowns,
// the waypoint and the ports' name plates. Each frame it works out where every active marker
// wants to be (over its target while that is in view; at the screen's side with an arrow
// turned towards it while it is not, saying so when it lies behind the camera), keeps the whole
// marker inside the screen's safe area, then moves markers out of the interface's controls and
// panels (found by name) and off each other: countdowns first, then the waypoint, then the
// plates, so a plate gives way to the waypoint of its own port. A marker that finds no room is
// hidden rather than laid over another. While another camera than the game's draws (a fly-over)
// every marker hides, being placed for the game's camera. The plates' own indicators are switched off; this
// places them. The waypoint's indicator still chooses which of its parts shows.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace tw {
class Camera;
namespace ui {
class Graphic;
class RectTransform;
}
}  // namespace tw

namespace tide {

class OffOnScreenIndicator;
class TransformIndicator;

/// Where a target lies for a camera: in view, out of view ahead, or behind; and its bearing,
/// degrees from the camera's heading (positive to the right, in (-180, 180]).
struct TargetBearing {
    enum class Side { InView, Aside, Behind } side = Side::InView;
    float degrees = 0.0f;
};
TargetBearing bearingOf(const tw::Camera& camera, glm::vec3 target);

class ScreenMarkerLayout : public tw::Component {
public:
    static constexpr float kEdgeMargin = 0.03f;  // of the screen's width kept clear at the sides (notches)
    static constexpr float kGap = 6.0f;          // px between a marker and what it keeps clear of

    /// Lower ranks are placed first and keep their place.
    enum class Rank { Countdown = 0, Waypoint = 1, Plate = 2 };

    struct Style {
        Rank rank = Rank::Plate;
        /// Out of view the marker waits at the screen's side; otherwise it hides.
        bool atEdgeOutOfView = true;
        /// Turned towards the target and shown at the marker's outer end while it is out of view.
        tw::Ref<tw::ui::RectTransform> arrow;
        /// Shown while the target is behind the camera.
        tw::Ref<tw::GameObject> behindNote;
        /// Hidden while the target is behind the camera, the marker then as narrow as it is tall.
        tw::Ref<tw::GameObject> hiddenBehind;
        /// Farther than this from the camera (m) a target in view also hides `hiddenBehind`, so
        /// the far ports on the horizon show their symbols, not a wall of names; 0: at any distance.
        float fullWithin = 0.0f;
        /// While this shows (the badge of cargo aboard for the port) the marker stays full at any
        /// distance; so does the plate of the waypoint's port.
        tw::Ref<tw::ui::Graphic> fullWhileShown;
    };

    /// The interface elements markers keep clear of, by object name; only active ones count.
    std::vector<std::string> keepClearOf;
    /// Full pages (by object name) under which every marker hides while one of them shows.
    std::vector<std::string> hideUnder;
    /// The world object (the player's ship) that the waypoint keeps off, so its bridge and hold
    /// stay in sight; the countdowns over its containers still sit on it.
    std::function<tw::GameObject*()> keepClearOfWorld;

    /// A marker following its indicator's target (plus its offset); its indicator is switched off.
    void add(OffOnScreenIndicator& marker, Style style);
    void add(OffOnScreenIndicator& marker);
    void lateUpdate() override;

    /// Moves each of `markers` (window pixels, y down; earlier ones keep their place first) into
    /// `safe` and clear of `obstacles` and of the markers placed before it: down or up past what
    /// it touches, else sideways, else to the nearest free spot. A marker for which there is no
    /// room keeps its rectangle and gets false in `shown` (when given).
    /// `maxSideways` (when given) limits how far each marker may move across, in pixels: a
    /// marker waiting at the screen's side stays at that side or hides.
    static void arrange(std::vector<tw::ui::Rect>& markers, const std::vector<tw::ui::Rect>& obstacles,
                        const tw::ui::Rect& safe, std::vector<bool>* shown = nullptr,
                        const std::vector<float>* maxSideways = nullptr);
    static constexpr float kSideReach = 0.12f;  // of the screen's width a marker at its side may move across

    /// Active on an enabled canvas and not faded out: what the player sees of an element.
    static bool isShown(tw::GameObject& element);
    /// The safe area of a screen of `size` pixels: the outer strips where notches sit left out.
    static tw::ui::Rect safeArea(glm::vec2 size);
    /// Where `object`'s meshes (its children's too) show on screen, window pixels; false when
    /// none of it is in front of the camera.
    static bool screenFootprint(const tw::Camera& camera, tw::GameObject& object, tw::ui::Rect& out);

private:
    struct Entry {
        tw::Ref<OffOnScreenIndicator> follow;  // a follower, or
        tw::Ref<TransformIndicator> indicator;  // one part of the waypoint
        tw::Ref<tw::ui::RectTransform> part;
        glm::vec2 home{0.0f};  // the part's own place (its anchored position)
        bool edgePart = false;
        glm::vec2 fullSize{0.0f};  // canvas units, of a marker that narrows behind
        Style style;
    };
    void findOnce();
    /// Whether the waypoint points at `target`.
    bool waypointTo(const tw::GameObject* target) const;
    /// Puts the entry where it wants to be; false when it does not show this frame. `atSide`:
    /// it waits at the screen's side for a target out of view.
    bool want(Entry& entry, const tw::Camera& camera, bool& atSide);

    std::vector<Entry> entries_;
    std::vector<tw::Ref<tw::GameObject>> obstacles_, pages_;
    bool found_ = false;
    // Reused every frame.
    std::vector<tw::ui::Rect> rects_, obstacleRects_, laterObstacles_;
    std::vector<size_t> order_;
    std::vector<bool> shown_;
    std::vector<bool> atSide_;
    std::vector<float> sideways_;
    std::vector<size_t> sorted_;
    std::vector<tw::ui::Rect> wanted_, placed_;
    std::vector<bool> stepsOut_;
    std::vector<tw::ui::Rect> rest_;
    std::vector<float> reach_;
    std::vector<size_t> of_;
    std::vector<bool> restShown_;
};

}  // namespace tide
