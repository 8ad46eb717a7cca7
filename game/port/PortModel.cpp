#include "game/port/PortModel.h"

#include "engine/render/ModelBuilder.h"

namespace tide {

std::shared_ptr<tw::Mesh> buildPortMesh() {
    using tw::placement;
    const tw::Color concrete = tw::hexColor(0xa59d92), edge = tw::hexColor(0x59544d);
    const tw::Color shedA = tw::hexColor(0x4f7ca8), shedB = tw::hexColor(0xd9a441), roof = tw::hexColor(0x6e6a66);
    const tw::Color crane = tw::hexColor(0xe8b830), grass = tw::hexColor(0x6f9a52);
    tw::ModelBuilder b;
    // The land behind the quay and the quay wall facing the sea (-z).
    b.box({260, 4, 120}, grass, placement({0, 0.0f, 80}));
    b.box({200, 5, 40}, concrete, placement({0, 0.5f, 0}));
    b.box({200, 1.2f, 1.5f}, edge, placement({0, 3.4f, -19.5f}));
    for (int i = 0; i < 8; ++i)
        b.cylinder(0.6f, 1.2f, 8, tw::hexColor(0x303030), placement({-84.0f + 24.0f * float(i), 3.6f, -18}));
    // Warehouses.
    for (int i = 0; i < 3; ++i) {
        float x = -60.0f + 60.0f * float(i);
        b.box({34, 10, 18}, i == 1 ? shedB : shedA, placement({x, 8, 12}));
        b.wedge({34, 3, 9}, roof, placement({x, 14.5f, 7.5f}, {0, 180, 0}));
        b.wedge({34, 3, 9}, roof, placement({x, 14.5f, 16.5f}));
    }
    // A container gantry on the quay.
    b.box({2, 34, 2}, crane, placement({-9, 20, -14}));
    b.box({2, 34, 2}, crane, placement({9, 20, -14}));
    b.box({2, 34, 2}, crane, placement({-9, 20, -2}));
    b.box({2, 34, 2}, crane, placement({9, 20, -2}));
    b.box({20, 2, 2}, crane, placement({0, 36, -14}));
    b.box({20, 2, 2}, crane, placement({0, 36, -2}));
    b.box({4, 2.5f, 52}, crane, placement({0, 38, -18}));
    b.box({4, 3, 4}, tw::hexColor(0x404040), placement({0, 36, -30}));
    return b.build("Port");
}

}  // namespace tide
