/*
 * Puts together a small harbour in which one crane can be worked by hand. The scene builder makes
 * the camera and the managers first, then light, quay, sea, barge and cargo, and last the crane,
 * to which the camera jumps at once. From then on an input component reads the pointer samples and
 * keys on each update and passes them to the crane as the calls it understands. Floating bodies
 * are created at the origin and moved to their place when they start.
 */
#include "game/content/CraneSandbox.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameClips.h"
#include "game/camera/GameCamera.h"
#include "game/core/GameState.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/camera/SmoothFollow.h"
#include "game/hold/Crane.h"
#include "game/content/HoldGrid.h"
#include "game/content/PortCrane.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/OrderTemplates.h"
#include "game/core/PortLayers.h"
#include "game/water/BuoyantObject.h"
#include "game/content/OceanSurface.h"
#include "game/water/WaveDampingArea.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

const tw::Color kSky = tw::hexColor(0xa9cde6);
constexpr float kQuayTop = 3.0f;  // m above the sea
constexpr float kCell = 2.5f;     // m

/// The player's mouse, touch and keys, handed to the crane as the port menu would.
class CraneSandboxInput : public tw::Component {
public:
    tw::Ref<Crane> crane;

    // Goes through the pointer samples in the order they came, so a press and its release within
    // the same frame are both handled.
    void update() override {
        auto* input = tw::InputSystem::of(engine());
        if (!crane || !input) return;
        for (const tw::PointerSample& s : input->pointers().samples()) {
            PointerEvent e;
            e.pointerId = s.pointerId;
            e.position = s.position;
            e.delta = s.delta;
            using Phase = tw::PointerSample::Phase;
            if (s.phase == Phase::Down) {
                // A press while carrying hovers at once; its release sets the container down.
                pressedWhileCarrying_ = crane->IsCarryingContainer() && !crane->IsBusyWithBlockingMove();
                crane->f_OnPointer(Crane::kPointerName, e, {});
            } else if (s.phase == Phase::Move && crane->IsCarryingContainer()) {
                // Movement counts only with a container on the crane; at other times it is dropped
                // here.
                crane->f_OnDrag(Crane::kPointerName, e, {});
            } else if (s.phase == Phase::Up && pressedWhileCarrying_) {
                // Cleared at the release, so one press leads to at most one set-down.
                pressedWhileCarrying_ = false;
                crane->f_OnAction(Crane::kDetach);
            }
        }
        if (input->keyDown("Q")) crane->f_OnAction(Crane::kRotateLeft);
        if (input->keyDown("E")) crane->f_OnAction(Crane::kRotateRight);
        if (input->keyDown("Space")) crane->f_OnAction(Crane::kDetach);
        // Sent on every update, as 0 when neither key is held, so letting go of a key reaches the
        // crane too. With both keys held, Left wins.
        crane->HandleAxisInput(Crane::kHorizontalCamera, input->key("Left") ? -0.4f : input->key("Right") ? 0.4f : 0.0f);
    }

private:
    // Set at a press and read at its release. It is taken before the press is passed on, so a
    // press that fetches a container leaves it false, and letting go does not drop the container
    // straight away.
    bool pressedWhileCarrying_ = false;
};

/// Puts a floating body where it belongs once it is awake (floating bodies are cut at the origin).
class PlaceAfterWaking : public tw::Component {
public:
    glm::vec3 position{0.0f};
    void start() override { transform().setPosition(position); }
};

void buildLook(tw::Engine& engine) {
    tw::GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50.0f, -35.0f, 0.0f});
    sun.addComponent<tw::Light>().intensity = 0.95f;
    if (auto* render = engine.findSystem<tw::RenderSystem>()) {
        render->settings.ambientColor = tw::hexColor(0x6d7f90);
        render->settings.fog = true;
        render->settings.fogColor = kSky;
        render->settings.fogStart = 300.0f;
        render->settings.fogEnd = 2600.0f;
    }
    tw::GameObject& calm = engine.createObject("HarbourCalm");
    // The object stays inactive while the component is added and its values are set, and is
    // switched on with all of them in place.
    calm.setActive(false);
    auto& damping = calm.addComponent<WaveDampingArea>();
    damping.DampingStartDistance = 160.0f;
    damping.DampingEndDistance = 80.0f;
    damping.DampingAmount = 0.9f;
    calm.setActive(true);
}

void buildQuay(tw::Engine& engine) {
    tw::GameObject& quay = engine.createObject("Quay");
    quay.setLayer(PortLayers::Scenery);
    const glm::vec3 size(110.0f, kQuayTop + 6.0f, 40.0f);
    // The block is 9 m high and centred at y = -1.5, so it reaches from -6 up to the quay top at
    // 3. In z it runs from 4 to 44, which puts the edge facing the barge at z = 4.
    quay.transform().setPosition({0.0f, kQuayTop - size.y * 0.5f, 24.0f});
    quay.addComponent<tw::BoxCollider>(size);
    tw::ModelBuilder b;
    b.box(size, tw::hexColor(0x9a9386));
    // A light strip along that edge, its middle 1.5 m in from it. Half its 0.08 m thickness is
    // added to the height, so it rests on the surface instead of sinking into it.
    b.box({size.x, 0.08f, 0.6f}, tw::hexColor(0xf4f4f0), tw::placement({0, size.y * 0.5f + 0.04f, -size.z * 0.5f + 1.5f}));
    quay.addComponent<tw::MeshRenderer>(b.build("Quay"), tw::Material::lit());
}

/// A barge floating in front of the quay with a 5×2×7 hold on its deck, some cells taken.
void buildBarge(tw::Engine& engine) {
    const glm::vec3 hull(16.0f, 4.0f, 26.0f);
    const float draught = 1.6f;
    tw::GameObject& barge = engine.createObject("Barge");
    // Inactive until collider, mass and buoyancy values are set, because the body is cut into
    // samples from them.
    barge.setActive(false);
    // Shifts the box so that the object's origin lies at the intended waterline: with a height of
    // 4 and a draught of 1.6 the centre is at 0.4 and the hull spans -1.6 to 2.4.
    barge.addComponent<tw::BoxCollider>(hull).setCenter({0.0f, hull.y * 0.5f - draught, 0.0f});
    auto& body = barge.addComponent<tw::Rigidbody>();
    // The weight of the water displaced at the draught, plus 5 %: 16 × 26 × 1.6 m³ at 1000 kg each
    // is 665,600 kg, which makes 698,880 kg.
    body.setMass(1000.0f * hull.x * hull.z * draught * 1.05f);
    body.setDrag(0.4f);
    body.setAngularDrag(1.5f);
    auto& buoyancy = barge.addComponent<WaterSystem::BuoyantObject>();
    buoyancy.voxelResolution = 2.0f;
    buoyancy.centerOfMass = glm::vec3(0.0f, -1.2f, 0.0f);
    // At z = -14 the 26 m hull covers -27 to -1, which leaves 5 m of water to the quay edge at 4.
    barge.addComponent<PlaceAfterWaking>().position = {0.0f, 0.0f, -14.0f};
    tw::ModelBuilder look;
    look.box({hull.x, hull.y, hull.z}, tw::hexColor(0x2f5d7c), tw::placement({0, hull.y * 0.5f - draught, 0}));
    // The deck plate is centred 0.1 m above the hull's top, so its 0.2 m thickness spans 2.4 to
    // 2.6.
    look.box({hull.x * 0.96f, 0.2f, hull.z * 0.96f}, tw::hexColor(0x70757a), tw::placement({0, hull.y - draught + 0.1f, 0}));
    barge.addComponent<tw::MeshRenderer>(look.build("Barge"), tw::Material::lit());
    barge.setActive(true);

    HoldGridShape shape;
    shape.size = {5, 2, 7};
    shape.cellSize = kCell;
    // Cells are counted around the middle of the grid, as the values here show: x from -2 to 2, y
    // from -1 to 0, z from -3 to 3. The two taken out are the upper corner cells at z = 3, which
    // leaves 68 of 70.
    shape.cells = cellsWithout(shape.size, {{glm::ivec3(-2, 0, 3), glm::ivec3(-2, 0, 3)}, {glm::ivec3(2, 0, 3), glm::ivec3(2, 0, 3)}});
    Voxel& hold = buildHoldGrid(engine, barge.transform(), {0.0f, hull.y - draught + 0.25f, 0.0f}, shape, "Hold");

    // Cargo already stowed: a few one-cell crates standing in the hold.
    for (glm::ivec3 cell : {glm::ivec3(-2, -1, -3), glm::ivec3(-1, -1, -3), glm::ivec3(-2, 0, -3), glm::ivec3(1, -1, 0)}) {
        tw::GameObject& crate = engine.createObject("StowedCrate", &hold.transform());
        crate.setLayer(PortLayers::Container);
        // The cell index is used directly as the local position, so one unit is one cell. With
        // boxes of 0.98, neighbours such as those at x = -2 and x = -1 stay 0.02 apart and do not
        // touch.
        crate.transform().setLocalPosition(glm::vec3(cell));
        crate.addComponent<tw::BoxCollider>(glm::vec3(0.98f));
        crate.addComponent<tw::MeshRenderer>(tw::ModelBuilder().box(glm::vec3(0.98f), tw::hexColor(0x8a5a9c)).build("Crate"),
                                             tw::Material::lit());
    }
}

// Picks templates by name. A name without a template is passed over and leaves no gap, since x
// moves on only after a container has been placed; with one template for each name they stand at x
// = -30, -17, -4, 9 and 22.
void buildCargo(tw::Engine& engine) {
    const OrderTemplates& templates = AssetRecords::get().record<OrderTemplates>();
    tw::GameObject& cargo = engine.createObject("Cargo");
    const char* picked[] = {"Single crate", "Long box", "Corner piece", "Tall crate", "Heavy load"};
    float x = -30.0f;
    for (const char* name : picked)
        for (const OrderTemplate& order : templates.orders)
            if (order.name == name) {
                tw::GameObject& at = engine.createObject("OrderPlace", &cargo.transform());
                at.transform().setPosition({x, kQuayTop, 14.0f});
                instantiateOrder(engine, order, templates.cellSize, at.transform(), &cargo.transform());
                x += 13.0f;
            }
}

}  // namespace

void registerCraneSandbox(tw::Engine& engine) { engine.registerScene(kCraneSandboxScene, buildCraneSandbox); }

void buildCraneSandbox(tw::Engine& engine, tw::Scene&) {
    tw::GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<tw::Camera>();
    camera.fieldOfView = 50.0f;
    camera.nearClip = 0.5f;
    camera.farClip = 3000.0f;
    camera.backgroundColor = kSky;
    auto& follow = cameraObject.addComponent<SmoothFollow>();
    follow.followRotationX = true;
    follow.followRotationY = true;
    auto& gameCamera = cameraObject.addComponent<GameCamera>();
    // The sounds need the save (their volumes), and the save the ship catalogue.
    tw::GameObject& managers = engine.createObject("Managers");
    managers.addComponent<GameState>();
    auto catalogue = std::make_shared<ScriptableBoats>(AssetRecords::get().record<ScriptableBoats>());
    managers.addComponent<BaseBoatStatsHelper>().boatData = catalogue;
    managers.addComponent<SavedBoatStatsHelper>();
    // Without an audio system or without the clip no source is made, and the scene is built all
    // the same.
    if (auto* sound = tw::AudioSystem::of(engine))
        if (auto clip = sound->clip(std::string(clipname::drop)))
            engine.createObject("drop", &managers.transform()).addComponent<tw::AudioSource>().setClip(clip);
    managers.addComponent<AudioManager>();  // after its sources: it gathers them when it wakes

    // The calm area made here comes before the sea surface, which looks for calm water when it
    // starts.
    buildLook(engine);
    buildQuay(engine);
    buildOceanSurface(engine);
    buildBarge(engine);
    buildCargo(engine);
    Crane& crane = buildCrane(engine, nullptr, {0.0f, 22.0f, 6.0f}, 0.0f, kQuayTop);
    // Needs the finished crane, since the view is taken from it.
    gameCamera.DoFocusOnCameraStandpointInstant(craneView(crane));
    engine.createObject("CraneSandboxInput").addComponent<CraneSandboxInput>().crane = &crane;
}

}  // namespace tide
