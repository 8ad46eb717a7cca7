#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/port/PortLayout.h"
#include "game/port/GameManager.h"
#include "game/core/SingletonAsset.h"
#include "game/port/Port.h"
#include "game/port/PortModel.h"
#include "game/core/SceneryLayer.h"
#include "game/water/Ocean.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class PortModelTest : public twtest::GameFixture {
protected:
    /// Every port of the game with the quay its definition describes.
    std::vector<std::pair<Port*, PortModel>> portsWithModels() {
        PortLayout layout;
        EXPECT_TRUE(tw::Resources::loadRecord(PortLayout::assetPath, layout));
        std::vector<std::pair<Port*, PortModel>> out;
        for (auto& port : GameManager::instance()->cl_allports)
            for (const PortDefinition& d : layout.ports)
                if (d.portId == destinationName(port->portId)) out.emplace_back(port.get(), buildPortModel(d.quay));
        EXPECT_EQ(out.size(), 7u);
        return out;
    }
};

// Every part of every port stands clear of the highest crest the sea can raise anywhere over
// it (the harbours' calm water counted), so the moving sea never shows through land or quay.
// The surface's triangles span a few metres, so a crest just beside a part counts too.
TEST_F(PortModelTest, NoWaveCrestReachesAboveAnyPortsGround) {
    startGame();
    const float crest = SingletonAsset<Ocean>::Instance()->waveHeight;
    constexpr float kSurfaceCell = 3.2f;  // m, a little more than the surface's vertex spacing
    int checked = 0;
    for (auto& [port, model] : portsWithModels()) {
        const tw::Transform& frame = port->transform();
        for (const PortPart& part : model.parts) {
            float top = frame.position().y + part.position.y + part.size.y * 0.5f;
            glm::vec2 half = glm::vec2(part.size.x, part.size.z) * 0.5f + kSurfaceCell;
            float highest = 0.0f;
            for (float x = -half.x; x <= half.x; x += kSurfaceCell)
                for (float z = -half.y; z <= half.y; z += kSurfaceCell) {
                    glm::vec3 p = frame.transformPoint(part.position + glm::vec3(x, 0, z));
                    highest = std::max(highest, Ocean::ApplyDamping(crest, p.x, p.z, Ocean::waveDampingAreas));
                }
            EXPECT_GT(top, highest + 0.25f) << port->gameObject().name() << ": part at (" << part.position.x << ", "
                                            << part.position.z << ") tops at " << top;
            ++checked;
        }
    }
    EXPECT_GT(checked, 7 * 10);
}

// Every solid part of every port, and every rock, is a body of the scenery in the physics world.
TEST_F(PortModelTest, EverySolidPartAndRockIsSolidScenery) {
    startGame();
    auto solidAt = [](glm::vec3 p) { return tw::Physics::checkBox(p, glm::vec3(0.05f), glm::quat(1, 0, 0, 0), kSceneryMask); };
    for (auto& [port, model] : portsWithModels())
        for (const PortPart& part : model.parts)
            EXPECT_EQ(solidAt(port->transform().transformPoint(part.position)), part.solid)
                << port->gameObject().name() << ": part at (" << part.position.x << ", " << part.position.z << ")";
    tw::GameObject* obstacles = engine->find("Obstacles");
    ASSERT_NE(obstacles, nullptr);
    int rocks = 0;
    for (tw::Transform* child : obstacles->transform().children())
        if (child->gameObject().name() == "Rock") {
            EXPECT_TRUE(solidAt(child->position()));
            ++rocks;
        }
    EXPECT_GT(rocks, 0);
}

// Each harbour has a quay of its own: no two ports share the same layout of parts and colours.
TEST_F(PortModelTest, NoTwoPortsLookAlike) {
    startGame();
    auto samePart = [](const PortPart& a, const PortPart& b) {
        return a.shape == b.shape && a.size == b.size && a.position == b.position && a.color == b.color;
    };
    auto same = [&](const PortModel& a, const PortModel& b) {
        return a.parts.size() == b.parts.size() && std::equal(a.parts.begin(), a.parts.end(), b.parts.begin(), samePart);
    };
    const auto ports = portsWithModels();
    for (size_t i = 0; i < ports.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(same(ports[i].second, ports[j].second))
                << ports[i].first->gameObject().name() << " and " << ports[j].first->gameObject().name();
}

}  // namespace
