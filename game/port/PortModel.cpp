#include "game/port/PortModel.h"

#include "engine/render/ModelBuilder.h"
#include "game/core/SingletonAsset.h"
#include "game/water/Ocean.h"

namespace tide {
namespace {

using Shape = PortPart::Shape;

constexpr float kQuayTop = 3.0f;   // m above the water line; the harbour's water stays well below
constexpr float kQuayFront = -20.0f;  // m, the quay wall's face towards the sea

/// A land or quay block from the sea bed up to `top`.
PortPart ground(float width, float depth, float top, float middleZ, tw::Color color) {
    float height = top - PortModel::kSeaBed;
    return {Shape::Box, {width, height, depth}, {0, PortModel::kSeaBed + height * 0.5f, middleZ}, {}, color};
}

}  // namespace

PortModel buildPortModel(float highestCrest) {
    const tw::Color concrete = tw::hexColor(0xa59d92), edge = tw::hexColor(0x59544d);
    const tw::Color shedA = tw::hexColor(0x4f7ca8), shedB = tw::hexColor(0xd9a441), roof = tw::hexColor(0x6e6a66);
    const tw::Color crane = tw::hexColor(0xe8b830), grass = tw::hexColor(0x6f9a52);
    const float landTop = highestCrest + PortModel::kLandClearance;
    PortModel m;
    auto& p = m.parts;
    // The land behind the quay, and the quay with its edge and bollards facing the sea (-z).
    p.push_back(ground(260, 120, landTop, 80, grass));
    p.push_back(ground(200, 40, kQuayTop, 0, concrete));
    p.push_back({Shape::Box, {200, 1.2f, 1.5f}, {0, kQuayTop + 0.4f, kQuayFront + 0.5f}, {}, edge});
    for (int i = 0; i < 8; ++i)
        p.push_back({Shape::Cylinder, {1.2f, 1.2f, 1.2f}, {-84.0f + 24.0f * float(i), kQuayTop + 0.6f, kQuayFront + 2}, {},
                     tw::hexColor(0x303030), false});
    // Warehouses on the quay, their backs against the land.
    for (int i = 0; i < 3; ++i) {
        float x = -60.0f + 60.0f * float(i);
        p.push_back({Shape::Box, {34, 10, 18}, {x, kQuayTop + 5, 12}, {}, i == 1 ? shedB : shedA});
        p.push_back({Shape::Wedge, {34, 3, 9}, {x, kQuayTop + 11.5f, 7.5f}, {0, 180, 0}, roof});
        p.push_back({Shape::Wedge, {34, 3, 9}, {x, kQuayTop + 11.5f, 16.5f}, {}, roof});
    }
    // A container gantry on the quay, its boom reaching out over the berth.
    for (float x : {-9.0f, 9.0f})
        for (float z : {-14.0f, -2.0f}) p.push_back({Shape::Box, {2, 34, 2}, {x, kQuayTop + 17, z}, {}, crane});
    p.push_back({Shape::Box, {20, 2, 2}, {0, kQuayTop + 33, -14}, {}, crane});
    p.push_back({Shape::Box, {20, 2, 2}, {0, kQuayTop + 33, -2}, {}, crane});
    p.push_back({Shape::Box, {4, 2.5f, 52}, {0, kQuayTop + 35, -18}, {}, crane});
    p.push_back({Shape::Box, {4, 3, 4}, {0, kQuayTop + 33, -30}, {}, tw::hexColor(0x404040)});
    return m;
}

PortModel buildPortModel() {
    const Ocean* ocean = SingletonAsset<Ocean>::Instance();
    return buildPortModel(ocean ? ocean->waveHeight : Ocean{}.waveHeight);
}

std::shared_ptr<tw::Mesh> buildPortMesh(const PortModel& model) {
    tw::ModelBuilder b;
    for (const PortPart& part : model.parts) {
        glm::mat4 place = tw::placement(part.position, part.eulerDegrees);
        switch (part.shape) {
            case Shape::Box: b.box(part.size, part.color, place); break;
            case Shape::Wedge: b.wedge(part.size, part.color, place); break;
            case Shape::Cylinder: b.cylinder(part.size.x * 0.5f, part.size.y, 10, part.color, place); break;
        }
    }
    return b.build("Port");
}

std::shared_ptr<tw::Mesh> buildPortMesh() { return buildPortMesh(buildPortModel()); }

}  // namespace tide
