#pragma once
// What the waypoint indicator says besides pointing: the symbol of the port it points at on
// each of its parts, and the ship's distance to that port. It puts the indicator away while the
// ship lies docked at that port, and back once the ship leaves.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tw::ui {
class Image;
class Text;
}  // namespace tw::ui

namespace tide {

class Port;
class TransformIndicator;

class WaypointReadout : public tw::Component {
public:
    tw::Ref<TransformIndicator> indicator;
    /// One symbol image and one distance label per part of the indicator.
    std::vector<tw::Ref<tw::ui::Image>> symbols;
    std::vector<tw::Ref<tw::ui::Text>> distanceLabels;
    /// The ship whose distance is shown; none: the active ship's hull.
    tw::Ref<tw::GameObject> ship;

    /// Points the readout at `port`: its symbol on every part, its distance from now on.
    void ShowPort(Port& port);
    Port* port() const { return port_.get(); }
    void lateUpdate() override;

    /// "850 m" under a kilometre (to 10 m), else kilometres with one decimal: "1.3 km".
    static std::string distanceText(float metres);

private:
    tw::Ref<Port> port_;
    int shownDistance_ = -1;  // the distance written, in its rounding steps; -1: none yet
};

}  // namespace tide
