#include "game/ship/ShipFlag.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "game/ship/ShipModel.h"
#include "game/core/GameState.h"
#include "game/core/SavedBoatStats.h"

namespace tide {
namespace {

// Cells of the cloth: along the fly and up the hoist. Bands of two, three or six colours and the
// cross fall on cell edges.
constexpr int kAlong = 12;
constexpr int kUp = 6;
constexpr float kTwoPi = 6.2831853f;
const tw::Color kStaffColor = tw::hexColor(0xe8e6dc);

float wrapAngle(float a) { return std::remainder(a, kTwoPi); }

}  // namespace

void ShipFlag::start() {
    if (shown_.empty()) FlyFlagInUse();
}

void ShipFlag::FlyFlagInUse() {
    // Looked up, never made: a ship without a record yet flies the default flag, and the record
    // (and its save) comes when the game first asks for it.
    GameState* state = GameState::instance();
    std::string_view flagId = "default";
    if (state)
        for (const SavedBoatStats& record : state->data().syncedBoatStats)
            if (record.boatId == boatId) {
                flagId = record.currentFlagId;
                break;
            }
    Fly(flagId);
}

void ShipFlag::Fly(std::string_view flagId) {
    const ShipFlagDesign* design = catalogue ? catalogue->find(flagId) : nullptr;
    shown_ = design ? design->id : std::string(flagId);
    cellColors_.assign(static_cast<size_t>(kAlong * kUp), tw::Color(1.0f));
    if (design)
        for (int j = 0; j < kUp; ++j)
            for (int i = 0; i < kAlong; ++i)
                cellColors_[static_cast<size_t>(j * kAlong + i)] =
                    flagColorAt(*design, (static_cast<float>(i) + 0.5f) / kAlong, (static_cast<float>(j) + 0.5f) / kUp);
    colorsStale_ = true;
    shape(0.0f);
}

glm::vec3 ShipFlag::apparentWind() const {
    const FlagWind wind = catalogue ? catalogue->wind : FlagWind{};
    glm::vec3 air(wind.breeze[0], 0.0f, wind.breeze[1]);
    if (const tw::Rigidbody* hull = body.get()) air -= hull->velocity();
    air.y = 0.0f;
    return air;
}

glm::vec3 ShipFlag::flyDirection() const { return {std::cos(yaw_), 0.0f, -std::sin(yaw_)}; }

void ShipFlag::update() {
    // A flag out of view keeps its last shape; it takes up the wind again when seen.
    if (!cloth || !cloth->isVisible()) return;
    shape(static_cast<float>(engine().time().deltaTime));
}

void ShipFlag::shape(float seconds) {
    if (!cloth) return;
    const FlagWind wind = catalogue ? catalogue->wind : FlagWind{};
    const glm::vec3 air = apparentWind();
    const float speed = glm::length(air);
    // The cloth turns to lie downwind; in near-still air it keeps the way it lay.
    if (speed > 0.05f) {
        const float target = std::atan2(-air.z, air.x);
        if (!haveYaw_ || seconds <= 0.0f) {
            yaw_ = target;
        } else {
            const float follow = 1.0f - std::exp(-wind.turnPerSecond * seconds);
            yaw_ = wrapAngle(yaw_ + wrapAngle(target - yaw_) * follow);
        }
        haveYaw_ = true;
    }
    streaming_ = std::clamp(speed / std::max(0.1f, wind.streamingWind), 0.0f, 1.0f);
    const float droop = glm::radians(wind.hangingDegrees) * (1.0f - streaming_);
    const float rate = wind.wavesPerSecondAt10 * (0.5f + 0.5f * std::min(speed / 10.0f, 2.0f));
    phase_ = std::fmod(phase_ + rate * seconds, 1000.0f);
    const float amplitude = wind.amplitude * length * (0.35f + 0.65f * streaming_);

    // The cloth in the staff's frame turned to the wind: the hoist stays on the staff, the fly
    // sags by the droop and ripples across.
    transform().setRotation(glm::angleAxis(yaw_, glm::vec3(0, 1, 0)));
    auto point = [&](float u, float v) {
        const float along = u * length * std::cos(droop);
        const float sag = u * length * std::sin(droop);
        const float ripple = amplitude * u * std::sin(kTwoPi * (u / std::max(0.1f, wind.waveLength) - phase_));
        return glm::vec3(along, -(1.0f - v) * height - sag, ripple);
    };
    // Each cell its own four corners, so the colours stay crisp; front and back face apart.
    std::vector<glm::vec3>& positions = positions_;
    positions.clear();
    positions.reserve(kAlong * kUp * 8);
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < kUp; ++j)
            for (int i = 0; i < kAlong; ++i) {
                const float u0 = static_cast<float>(i) / kAlong, u1 = static_cast<float>(i + 1) / kAlong;
                const float v0 = static_cast<float>(j) / kUp, v1 = static_cast<float>(j + 1) / kUp;
                positions.insert(positions.end(), {point(u0, v0), point(u1, v0), point(u1, v1), point(u0, v1)});
            }
    auto mesh = cloth->mesh();
    if (!mesh || mesh->vertexCount() != positions.size() || colorsStale_) {
        // A new cloth or a new flag: its colours and faces, which only the flag changes.
        if (!mesh) {
            mesh = std::make_shared<tw::Mesh>("Flag");
            cloth->setMesh(mesh);
        }
        std::vector<tw::Color> colors;
        std::vector<uint32_t> indices;
        colors.reserve(positions.size());
        indices.reserve(kAlong * kUp * 12);
        for (int side = 0; side < 2; ++side)
            for (int cell = 0; cell < kAlong * kUp; ++cell) {
                const auto first = static_cast<uint32_t>(colors.size());
                const size_t k = static_cast<size_t>(cell);
                colors.insert(colors.end(), 4, k < cellColors_.size() ? cellColors_[k] : tw::Color(1.0f));
                if (side == 0)
                    indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
                else
                    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
        mesh->swapPositions(positions);
        mesh->setColors(std::move(colors));
        mesh->setIndices(std::move(indices));
        colorsStale_ = false;
    } else {
        mesh->swapPositions(positions);
    }
    mesh->recalculateNormals();
}

ShipFlag& addShipFlag(tw::Engine& engine, tw::GameObject& hull, const ShipModel& model, const std::string& boatId,
                      std::shared_ptr<const FlagCatalogue> catalogue, const std::shared_ptr<tw::Material>& material,
                      tw::Rigidbody* body) {
    // Same proportions as the hull's bridge: a staff at the aft corner of its roof on the starboard
    // side, clear of the funnel and behind the bridge's own view.
    const float freeboard = model.depth * 0.6f;
    const float bridgeZ = -model.length * 0.5f + model.bridgeAft;
    const float roof = freeboard + model.bridgeHeight;
    const float staffHeight = model.bridgeHeight * 1.1f;
    const float bridgeDepth = model.beam * 0.5f;
    const glm::vec3 foot(model.beam * 0.32f, roof, bridgeZ - bridgeDepth * 0.3f);
    tw::GameObject& staff = engine.createObject("Flagstaff", &hull.transform());
    staff.setLayer(hull.layer());
    staff.transform().setLocalPosition(foot);
    staff.addComponent<tw::MeshRenderer>(
        tw::ModelBuilder()
            .cylinder(0.08f + model.beam * 0.005f, staffHeight, 6, kStaffColor, tw::placement({0, staffHeight * 0.5f, 0}))
            .build("Flagstaff"),
        material);
    tw::GameObject& cloth = engine.createObject("Flag", &staff.transform());
    cloth.setLayer(hull.layer());
    cloth.transform().setLocalPosition({0.0f, staffHeight, 0.0f});
    auto& flag = cloth.addComponent<ShipFlag>();
    flag.boatId = boatId;
    flag.catalogue = std::move(catalogue);
    flag.body = body;
    const float share = flag.catalogue ? flag.catalogue->lengthOfBeam : 0.42f;
    const float aspect = flag.catalogue ? flag.catalogue->heightOfLength : 0.62f;
    flag.length = model.beam * share;
    flag.height = flag.length * aspect;
    flag.cloth = &cloth.addComponent<tw::MeshRenderer>(nullptr, material);
    return flag;
}

}  // namespace tide
