/*
 * Turns a quay's look into a flat list of boxes, wedges and cylinders, and that list into mesh
 * geometry. Warehouses and tanks take their floor from the ground under their middle, by the same
 * split at the quay's back edge that portGroundHeight uses. The overloads without a crest read it
 * from the Ocean asset. A model built with an explicit crest needs that same crest in later height
 * queries, or the answers won't match its land.
 */
#include "game/port/PortModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ModelBuilder.h"
#include "game/core/SingletonAsset.h"
#include "game/water/Ocean.h"

namespace tide {
namespace {

using Shape = PortPart::Shape;

constexpr float kQuayTop = PortModel::kQuayTop;
constexpr float kQuayFront = PortModel::kQuayFront;
constexpr float kRoofHeight = 3.0f;  // m, a warehouse's ridge above its walls

/// A land or quay block from the sea bed up to `top`.
PortPart ground(float width, float depth, float top, float middleZ, tw::Color color) {
    // Top and bottom are fixed and the middle follows: the quay, from -12 to 3, is 15 m high with
    // its middle at -4.5.
    float height = top - PortModel::kSeaBed;
    return {Shape::Box, {width, height, depth}, {0, PortModel::kSeaBed + height * 0.5f, middleZ}, {}, color};
}

}  // namespace

PortModel buildPortModel(const QuayLook& look, float highestCrest, const std::string& portId) {
    auto color = [&portId](const std::string& text, const char* field, uint32_t fallback) {
        if (auto c = tw::parseColor(text)) return *c;
        tw::Log::warning("world/PortLayout: " + portId + ".quay." + field + " is not a colour: " + text);
        return tw::hexColor(fallback);
    };
    const tw::Color concrete = color(look.concrete, "concrete", 0xa59d92), edge = color(look.edge, "edge", 0x59544d);
    const tw::Color land = color(look.land, "land", 0x6f9a52), crane = color(look.gantry, "gantry", 0xe8b830);
    // Asks at the quay's exact back edge, which the strict comparison in portGroundHeight already
    // counts as land.
    const float landTop = portGroundHeight(look, highestCrest, kQuayFront + look.depth);
    const float quayBack = kQuayFront + look.depth;
    PortModel m;
    auto& p = m.parts;
    // The land behind the quay, and the quay with its edge and bollards facing the sea (-z).
    p.push_back(ground(look.landWidth, look.landDepth, landTop, quayBack + look.landDepth * 0.5f, land));
    p.push_back(ground(look.length, look.depth, kQuayTop, kQuayFront + look.depth * 0.5f, concrete));
    // Spans 2.8 to 4.0 m in height, sunk 0.2 m into the quay and standing 0.25 m out from its
    // wall.
    p.push_back({Shape::Box, {look.length, 1.2f, 1.5f}, {0, kQuayTop + 0.4f, kQuayFront + 0.5f}, {}, edge});
    // Bollards keep 8 m from either end: 8 on a 200 m quay run from -92 to 92, about 26.3 m apart.
    // The test avoids dividing by zero for a single one.
    const float bollardSpacing = look.bollards > 1 ? (look.length - 16.0f) / float(look.bollards - 1) : 0.0f;
    for (int i = 0; i < look.bollards; ++i)
        p.push_back({Shape::Cylinder, {1.2f, 1.2f, 1.2f},
                     {-(look.length - 16.0f) * 0.5f + bollardSpacing * float(i), kQuayTop + 0.6f, kQuayFront + 2}, {},
                     tw::hexColor(0x303030), false});
    // Warehouses and tanks stand on the ground under their middle: the quay or the land.
    auto floorAt = [&](float z) { return z < quayBack ? kQuayTop : landTop; };
    for (const Warehouse& w : look.warehouses) {
        const float x = w.position[0], z = w.position[1], floor = floorAt(z);
        const glm::vec3 size(w.size[0], w.size[1], w.size[2]);
        const tw::Color roof = color(w.roof, "warehouses.roof", 0x6e6a66);
        p.push_back({Shape::Box, size, {x, floor + size.y * 0.5f, z}, {}, color(w.color, "warehouses.color", 0x4f7ca8)});
        // The middle height of the roof wedges, not the ridge line: 10 m walls on the quay give 3
        // + 10 + 1.5 = 14.5.
        const float ridge = floor + size.y + kRoofHeight * 0.5f;
        // Each wedge covers half the depth, and the half turn makes this one mirror the next.
        p.push_back({Shape::Wedge, {size.x, kRoofHeight, size.z * 0.5f}, {x, ridge, z - size.z * 0.25f}, {0, 180, 0}, roof});
        p.push_back({Shape::Wedge, {size.x, kRoofHeight, size.z * 0.5f}, {x, ridge, z + size.z * 0.25f}, {}, roof});
    }
    for (const Tank& t : look.tanks) {
        const float floor = floorAt(t.position[1]);
        p.push_back({Shape::Cylinder, {t.diameter, t.height, t.diameter}, {t.position[0], floor + t.height * 0.5f, t.position[1]},
                     {}, color(t.color, "tanks.color", 0xd8d4cc)});
    }
    // A container gantry on the quay, its boom reaching out over the berth.
    for (float x : {-9.0f, 9.0f})
        for (float z : {-14.0f, -2.0f}) p.push_back({Shape::Box, {2, 34, 2}, {x, kQuayTop + 17, z}, {}, crane});
    p.push_back({Shape::Box, {20, 2, 2}, {0, kQuayTop + 33, -14}, {}, crane});
    p.push_back({Shape::Box, {20, 2, 2}, {0, kQuayTop + 33, -2}, {}, crane});
    // Runs from z -44 to 8, so it ends 24 m beyond the quay wall at -20.
    p.push_back({Shape::Box, {4, 2.5f, 52}, {0, kQuayTop + 35, -18}, {}, crane});
    p.push_back({Shape::Box, {4, 3, 4}, {0, kQuayTop + 33, -30}, {}, tw::hexColor(0x404040)});
    return m;
}

namespace {

float highestCrest() {
    // Without an Ocean instance, a default-built one supplies the wave height.
    const Ocean* ocean = SingletonAsset<Ocean>::Instance();
    return ocean ? ocean->waveHeight : Ocean{}.waveHeight;
}

}  // namespace

PortModel buildPortModel(const QuayLook& look, const std::string& portId) {
    return buildPortModel(look, highestCrest(), portId);
}

float portGroundHeight(const QuayLook& look, float crest, float z) {
    if (z < kQuayFront + look.depth) return kQuayTop;
    // A negative rise counts as zero, so the clearance holds: crest 2 with rise -1 still gives
    // 2.6.
    return crest + PortModel::kLandClearance + std::max(0.0f, look.landRise);
}

float portGroundHeight(const QuayLook& look, float z) { return portGroundHeight(look, highestCrest(), z); }

void addPortParts(tw::ModelBuilder& b, const PortModel& model, const glm::mat4& place) {
    for (const PortPart& part : model.parts) {
        glm::mat4 at = place * tw::placement(part.position, part.eulerDegrees);
        switch (part.shape) {
            case Shape::Box: b.box(part.size, part.color, at); break;
            case Shape::Wedge: b.wedge(part.size, part.color, at); break;
            // The builder takes a radius, hence the half; size.z plays no part in the drawn shape.
            case Shape::Cylinder: b.cylinder(part.size.x * 0.5f, part.size.y, 10, part.color, at); break;
        }
    }
}

std::shared_ptr<tw::Mesh> buildPortMesh(const PortModel& model) {
    tw::ModelBuilder b;
    addPortParts(b, model, glm::mat4(1.0f));
    return b.build("Port");
}

}  // namespace tide
