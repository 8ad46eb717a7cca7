/*
 * Works out, as plain data, what a placed unlock element looks like and which ground it covers.
 * The placement's piece becomes a coloured PortModel in the element's frame; unlockFootprint then
 * carries that model, with the same placement, into the port's frame as one upright rectangle.
 * Working areas, buildings and the ground test use the same kind of rectangle, whose y holds the
 * port's z, so they can be compared directly.
 */
#include "game/util/DataVec.h"
#include "game/port/PortUnlockModels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "game/port/PortDefinition.h"
#include "game/util/ColorText.h"

namespace tide {
namespace {

constexpr const char* kAsset = "world/PortUnlocks";
// The quay model's container gantry: legs 9 m either side of the quay's middle, its boom from
// far over the berth back over the quay (PortModel).
constexpr float kGantryHalfWidth = 12.0f, kGantryFront = -44.0f, kGantryBack = 8.0f;
// Where a docking ship's hull lies: longer than the docking area, right up to the quay wall.
constexpr float kBerthExtraLength = 30.0f, kBerthDepth = 40.0f, kBerthQuayMargin = 4.0f;

/// The rectangle around a box of `size` standing at `center` turned by `yaw` degrees.
GroundRect around(glm::vec2 center, glm::vec2 size, float yawDegrees, std::string name) {
    // Absolute cosine and sine give the turned box's reach along both axes, whatever the sign of
    // the yaw. A 10 by 6 box turned 90 degrees gets half sizes 3 and 5; turned 30 degrees, about
    // 5.83 and 5.10.
    const float c = std::abs(std::cos(glm::radians(yawDegrees))), s = std::abs(std::sin(glm::radians(yawDegrees)));
    const glm::vec2 half(0.5f * (size.x * c + size.y * s), 0.5f * (size.x * s + size.y * c));
    return {center - half, center + half, std::move(name)};
}

GroundRect areaRect(const std::array<float, 3>& center, const std::array<float, 3>& size, float yaw, std::string name) {
    return around({center[0], center[2]}, {size[0], size[2]}, yaw, std::move(name));
}

std::optional<PortPart::Shape> shapeNamed(const std::string& name) {
    if (name == "box") return PortPart::Shape::Box;
    if (name == "wedge") return PortPart::Shape::Wedge;
    if (name == "cylinder") return PortPart::Shape::Cylinder;
    return std::nullopt;
}

}  // namespace

// With two pieces of the same name the first one wins. The pointer leads into `pieces`, so it
// holds only while that vector is left unchanged.
const UnlockPiece* PortUnlocks::piece(const std::string& name) const {
    auto it = std::find_if(pieces.begin(), pieces.end(), [&](const UnlockPiece& p) { return p.name == name; });
    return it == pieces.end() ? nullptr : &*it;
}

const PortUnlockSet* PortUnlocks::forPort(const std::string& portId) const {
    auto it = std::find_if(ports.begin(), ports.end(), [&](const PortUnlockSet& p) { return p.portId == portId; });
    return it == ports.end() ? nullptr : &*it;
}

PortModel unlockElementModel(const PortUnlocks& unlocks, const UnlockPlacement& placement, const std::string& where) {
    PortModel model;
    const UnlockPiece* piece = unlocks.piece(placement.piece);
    if (!piece) {
        tw::Log::warning(std::string(kAsset) + ": " + where + ".piece: no piece named '" + placement.piece + "'");
        return model;
    }
    const std::string at = std::string(kAsset) + ": " + where + " (" + piece->name + ")";
    // The placement's own colour goes before the piece's, and the fixed colour here is the last
    // resort for text that cannot be read.
    const tw::Color primary = colorOr(placement.primary.empty() ? piece->primary : placement.primary,
                                      tw::hexColor(0xc8c2b8), at + ".primary");
    const tw::Color accent =
        colorOr(placement.accent.empty() ? piece->accent : placement.accent, tw::hexColor(0xb5533c), at + ".accent");
    for (const UnlockPart& part : piece->parts) {
        auto shape = shapeNamed(part.shape);
        if (!shape) {
            tw::Log::warning(at + ".parts.shape: unknown shape '" + part.shape + "'; part left out");
            continue;
        }
        // A part may name one of the two colours chosen above, which is how one piece looks
        // different from port to port. Other text is read as a colour of its own, with the primary
        // colour as its fallback.
        const tw::Color color = part.color == "primary" ? primary
                                : part.color == "accent" ? accent
                                                         : colorOr(part.color, primary, at + ".parts.color");
        model.parts.push_back({*shape, toVec(part.size), toVec(part.position), toVec(part.eulerDegrees), color, part.solid});
    }
    return model;
}

GroundRect unlockFootprint(const PortModel& element, const UnlockPlacement& placement) {
    const glm::vec2 at(placement.position[0], placement.position[1]);
    // Without parts there is nothing to measure, so the footprint shrinks to the point of the
    // placement instead of the inside-out start value below.
    if (element.parts.empty()) return {at, at, placement.piece};
    GroundRect r{glm::vec2(1e9f), glm::vec2(-1e9f), placement.piece};
    const glm::mat4 yaw = glm::rotate(glm::mat4(1.0f), glm::radians(placement.yawDegrees), glm::vec3(0, 1, 0));
    for (const PortPart& part : element.parts) {
        // The part's middle turns with the element, and its own yaw adds to the element's. Placed
        // at (10, 20) with yaw 90, a 6 by 2 part at x = 4 has its middle at (10, 16) and covers
        // (9, 13) to (11, 19).
        const glm::vec3 p = glm::vec3(yaw * glm::vec4(part.position, 1.0f));
        // Parts turned about y are held by the rectangle around them; other turns stay upright.
        const GroundRect own = around(at + glm::vec2(p.x, p.z), {part.size.x, part.size.z},
                                      placement.yawDegrees + part.eulerDegrees.y, {});
        r.min = glm::min(r.min, own.min);
        r.max = glm::max(r.max, own.max);
    }
    return r;
}

std::vector<GroundRect> portWorkingAreas(const PortDefinition& port) {
    const PortArea& dock = port.dockingArea;
    std::vector<GroundRect> areas{
        areaRect(port.pickupArea.center, port.pickupArea.size, port.pickupArea.yawDegrees, "pickup area"),
        areaRect(port.deliveryArea.center, port.deliveryArea.size, port.deliveryArea.yawDegrees, "delivery area"),
        areaRect(dock.center, dock.size, dock.yawDegrees, "docking area"),
        {{port.craneParking.position[0] - kGantryHalfWidth, kGantryFront},
         {port.craneParking.position[0] + kGantryHalfWidth, kGantryBack},
         "crane"},
    };
    // A copy, because the push_back below may move the vector's storage. Index 2 depends on the
    // docking area staying third in the list above.
    const GroundRect dockRect = areas[2];
    // Along x the berth follows the docking area, but its z range comes from the quay wall alone:
    // with the wall at -20 it runs from -60 to -16.
    areas.push_back({{dockRect.min.x - kBerthExtraLength, PortModel::kQuayFront - kBerthDepth},
                     {dockRect.max.x + kBerthExtraLength, PortModel::kQuayFront + kBerthQuayMargin},
                     "ship's berth"});
    return areas;
}

std::vector<GroundRect> portBuildings(const PortDefinition& port) {
    std::vector<GroundRect> out;
    for (const Warehouse& w : port.quay.warehouses)
        out.push_back(around({w.position[0], w.position[1]}, {w.size[0], w.size[2]}, 0.0f, "warehouse"));
    for (const Tank& t : port.quay.tanks)
        out.push_back(around({t.position[0], t.position[1]}, {t.diameter, t.diameter}, 0.0f, "tank"));
    return out;
}

bool onPortGround(const PortDefinition& port, const GroundRect& r) {
    const QuayLook& q = port.quay;
    // With the default look the quay ends at z = 20 and the land at 140. A rectangle from x = 90
    // to 110 and z = 10 to 30 fails both tests: it begins in front of the land and reaches past
    // the quay's end at x = 100.
    const float quayBack = PortModel::kQuayFront + q.depth;
    const bool onLand = r.min.y >= quayBack && r.max.y <= quayBack + q.landDepth && r.min.x >= -q.landWidth * 0.5f &&
                        r.max.x <= q.landWidth * 0.5f;
    // The quay's stretch, and the land behind it where the rectangle crosses over.
    const bool onQuay = r.min.y >= PortModel::kQuayFront && r.max.y <= quayBack + q.landDepth &&
                        r.min.x >= -q.length * 0.5f && r.max.x <= q.length * 0.5f;
    return onLand || onQuay;
}

}  // namespace tide
