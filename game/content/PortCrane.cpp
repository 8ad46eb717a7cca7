/*
 * Assembles a dock crane from box meshes and links the components that drive, sound and film it.
 * buildPortCrane turns a port's parking place into a world point, a yaw and a ground height;
 * buildCrane makes the objects from the CraneSettings record; craneView finds the camera stand
 * point again by object name. Tower, slewing head, trolley, cable and camera hang under one root,
 * while the hook is the root's sibling, so turning the head does not carry it along by parenting.
 * CraneRig and Crane hold the references that join the two.
 */
#include "game/util/DataVec.h"
#include "game/content/PortCrane.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "game/audio/GameClips.h"
#include "game/camera/CameraStandPoint.h"
#include "game/hold/Crane.h"
#include "game/hold/CraneRig.h"
#include "game/hold/CraneSettings.h"
#include "game/hold/CraneSoundController.h"
#include "game/content/HoldGrid.h"
#include "game/hold/HoldLayers.h"
#include "game/port/Port.h"
#include "game/util/ColorText.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

// Shared by the hook's mesh and CraneRig's hookTop, so the drawn block and the rig's figure change
// together.
constexpr float kHookTop = 1.6f;     // m, the hook block's height over its grip

// A null mesh leaves the object without a renderer: Slewing starts as such a bare joint and gets
// its mesh once the head is built.
tw::GameObject& part(tw::Engine& engine, const char* name, tw::Transform& parent, glm::vec3 local,
                     std::shared_ptr<tw::Mesh> mesh, const std::shared_ptr<tw::Material>& material) {
    tw::GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(local);
    if (mesh) o.addComponent<tw::MeshRenderer>(std::move(mesh), material);
    return o;
}

/// A lattice mast: four corner posts with cross braces every few metres.
void lattice(tw::ModelBuilder& b, glm::vec3 size, tw::Color color, const glm::mat4& place) {
    const float post = 0.28f;
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            b.box({post, size.y, post}, color, place * tw::placement({x * size.x, 0, z * size.z}));
    // At least two, which also keeps the division below from meeting zero. The jib's 1.6 m height
    // gives int(0.53) = 0, raised to 2; the loop includes both ends, so three rings stand at -0.8,
    // 0 and 0.8.
    const int braces = std::max(2, int(size.y / 3.0f));
    for (int i = 0; i <= braces; ++i) {
        const float y = -size.y * 0.5f + size.y * float(i) / float(braces);
        b.box({size.x, post * 0.7f, post * 0.7f}, color, place * tw::placement({0, y, size.z * 0.5f}));
        b.box({size.x, post * 0.7f, post * 0.7f}, color, place * tw::placement({0, y, -size.z * 0.5f}));
        b.box({post * 0.7f, post * 0.7f, size.z}, color, place * tw::placement({size.x * 0.5f, y, 0}));
        b.box({post * 0.7f, post * 0.7f, size.z}, color, place * tw::placement({-size.x * 0.5f, y, 0}));
    }
}

}  // namespace

Crane& buildCrane(tw::Engine& engine, tw::Transform* parent, glm::vec3 parking, float yawDegrees, float groundY) {
    const CraneSettings& s = AssetRecords::get().record<CraneSettings>();
    const CraneLooks& look = s.looks;
    const tw::Color steel = colorOr(look.steel, tw::hexColor(0xf2b234), "hold/Crane looks.steel");
    const tw::Color hookColor = colorOr(look.hook, tw::hexColor(0xf7d046), "hold/Crane looks.hook");
    const tw::Color cableColor = colorOr(look.cable, tw::hexColor(0x2b2b2b), "hold/Crane looks.cable");
    const tw::Color cab = colorOr(look.cab, tw::hexColor(0xe9edf0), "hold/Crane looks.cab");
    auto material = tw::Material::lit();

    const glm::quat yaw = tw::eulerToQuat({0, yawDegrees, 0});
    tw::GameObject& root = engine.createObject("Crane", parent);
    // Kept off until the end of the function, so the components below wake with their references
    // and settings already filled in.
    root.setActive(false);
    // The offset is turned with the crane, so the tower keeps its place relative to the parking
    // point at any yaw. Its height is then replaced by the ground's.
    glm::vec3 base = parking + yaw * toVec(look.towerOffset);
    base.y = groundY;
    root.transform().setPositionAndRotation(base, yaw);

    // Tower and the slewing head on top of it, the jib pointing along the head's +z.
    const float h = look.towerHeight, w = look.towerWidth;
    tw::ModelBuilder tower;
    tower.box({w * 2.2f, 1.2f, w * 2.2f}, tw::hexColor(0x6b7278), tw::placement({0, 0.6f, 0}));
    // Boxes are placed by their centres: half the height plus the 1.2 m footing sets the mast's
    // foot on the footing's top, and the slewing joint at h + 1.2 meets the mast's top.
    lattice(tower, {w, h, w}, steel, tw::placement({0, h * 0.5f + 1.2f, 0}));
    part(engine, "Tower", root.transform(), {0, 0, 0}, tower.build("CraneTower"), material);
    tw::GameObject& slewing = part(engine, "Slewing", root.transform(), {0, h + 1.2f, 0}, nullptr, material);
    tw::ModelBuilder head;
    head.box({w * 1.3f, 2.2f, w * 1.3f}, cab, tw::placement({0, 1.1f, 0}));
    head.box({w * 0.8f, 0.9f, w * 0.3f}, tw::hexColor(0x1c2a36), tw::placement({0, 1.4f, w * 0.66f}));
    // Shifted by half its length so the jib starts at the slewing axis: a length of 30 spans z 0
    // to 30. Its underside, 3.0 - 0.8 = 2.2, rests on the cab's roof.
    lattice(head, {w * 0.8f, 1.6f, look.jibLength}, steel, tw::placement({0, 3.0f, look.jibLength * 0.5f}));
    lattice(head, {w * 0.8f, 1.6f, look.counterJib}, steel, tw::placement({0, 3.0f, -look.counterJib * 0.5f}));
    // The weight is 4 m long, so the 2 m shift puts its rear face flush with the counter jib's
    // end.
    head.box({w * 1.6f, 2.4f, 4.0f}, tw::hexColor(0x6b7278), tw::placement({0, 2.6f, -look.counterJib + 2.0f}));
    head.box({0.5f, 6.0f, 0.5f}, steel, tw::placement({0, 5.0f, 0}));
    slewing.addComponent<tw::MeshRenderer>(head.build("CraneHead"), material);

    tw::ModelBuilder trolleyLook;
    trolleyLook.box({w * 0.9f, 0.7f, 1.6f}, tw::hexColor(0x3d4348), tw::placement({0, 1.9f, 0}));
    tw::GameObject& trolley = part(engine, "Trolley", slewing.transform(), {0, 0, look.jibLength * 0.5f},
                                   trolleyLook.build("CraneTrolley"), material);
    // The box is exactly one metre tall, so a y scale on it equals a length in metres.
    tw::GameObject& cable = part(engine, "Cable", root.transform(), {0, 0, 0},
                                 tw::ModelBuilder().box({0.12f, 1.0f, 0.12f}, cableColor).build("CraneCable"), material);

    // The hook block: its origin is where it grips a container's handle.
    tw::ModelBuilder hookLook;
    hookLook.box({1.8f, 0.5f, 1.2f}, hookColor, tw::placement({0, 0.25f, 0}));
    hookLook.box({1.2f, 0.9f, 0.9f}, hookColor, tw::placement({0, 0.95f, 0}));
    hookLook.box({0.25f, 0.25f, 0.25f}, tw::hexColor(0x222222), tw::placement({0, kHookTop - 0.1f, 0}));
    // These two reach from -0.375 to 0.075, below the grip point, while the block itself sits
    // above it.
    for (float x : {-0.7f, 0.7f})
        hookLook.box({0.2f, 0.45f, 0.2f}, tw::hexColor(0x222222), tw::placement({x, -0.15f, 0}));
    tw::GameObject& hook = engine.createObject("CraneHook", parent);
    // Set in world space, so the hook rests at the parking point wherever the parent stands.
    hook.transform().setPositionAndRotation(parking, yaw);
    hook.addComponent<tw::MeshRenderer>(hookLook.build("CraneHook"), material);

    auto& rig = root.addComponent<CraneRig>();
    rig.slewing = &slewing;
    rig.trolley = &trolley;
    rig.cable = &cable;
    rig.hook = &hook;
    rig.jibLength = look.jibLength;
    rig.hookTop = kHookTop;

    Crane& crane = root.addComponent<Crane>();
    crane.crane_handle = &hook;
    crane.rayCastLayers = HoldLayers::craneLayers();
    crane.moveSpeed = s.moveSpeed;
    // An unknown curve name falls back to SineInOut, and the next line only reports it; the crane
    // is still built.
    crane.moveCurve = tw::easeFromName(s.moveCurve).value_or(tw::Ease::SineInOut);
    if (!tw::easeFromName(s.moveCurve)) tw::Log::warning("hold/Crane moveCurve: not a curve: " + s.moveCurve);
    crane.rayLength = s.rayLength;
    crane.hoverRange = Range(s.hoverRange[0], s.hoverRange[1]);
    crane.positionOffsetRange = Range(s.cameraOffsetRange[0], s.cameraOffsetRange[1]);
    crane.rotationFromDragSpeedMultiplier = s.rotationFromDragSpeedMultiplier;
    crane.cameraYawSlack = s.cameraYawSlack;

    auto& motor = slewing.addComponent<tw::AudioSource>();
    // Without an audio system or the clip, the source simply stays without a clip and the rest of
    // the wiring goes on.
    if (auto* audio = tw::AudioSystem::of(engine))
        if (auto clip = audio->clip(std::string(clipname::craneMotor))) motor.setClip(clip);
    motor.setLoop(true);
    auto& sound = slewing.addComponent<CraneSoundController>();
    sound.audioSource = &motor;
    sound.crane = &crane;
    sound.volumeRange = Range(s.motorVolumeRange[0], s.motorVolumeRange[1]);

    // The crane camera: above and behind the parking place, looking down over the berth.
    tw::GameObject& view = engine.createObject("CraneView", &root.transform());
    auto& stand = view.addComponent<CameraStandPoint>();
    tw::GameObject& eye = engine.createObject("CameraPosition", &view.transform());
    // World positions measured from the parking place, not from the tower that the view object
    // hangs under, so moving the tower by its offset leaves the shot unchanged.
    eye.transform().setPosition(parking + yaw * toVec(s.viewOffset));
    tw::GameObject& focus = engine.createObject("FocusPoint", &view.transform());
    focus.transform().setPosition(parking + yaw * toVec(s.viewFocusOffset));
    stand.targetCameraPosition = &eye;
    stand.focusPoint = &focus;
    root.setActive(true);
    return crane;
}

// Depends on the object name given in buildCrane; if the two differ, this returns null.
CameraStandPoint* craneView(Crane& crane) {
    tw::Transform* view = crane.transform().find("CraneView");
    return view ? view->gameObject().getComponent<CameraStandPoint>() : nullptr;
}

// Returns null when the port has no parking place, and then the drop-off grid is not built either.
Crane* buildPortCrane(tw::Engine& engine, Port& port) {
    // The one place that reads where a port's crane goes: the port's crane parking place.
    tw::GameObject* parking = port.craneParkingPosition.get();
    if (!parking) {
        tw::Log::warning("Port " + port.gameObject().name() + " has no crane parking place; it gets no crane");
        return nullptr;
    }
    const glm::vec3 at = parking->transform().position();
    // Only the turn about y is used, so a tilted parking marker does not lean the crane.
    const float yaw = tw::quatToEuler(parking->transform().rotation()).y;
    // The tower stands on whatever ground lies below it (the quay), else at sea level.
    const CraneSettings& settings = AssetRecords::get().record<CraneSettings>();
    // Must match the base computed in buildCrane, or the ground would be probed somewhere other
    // than under the tower.
    const glm::vec3 towerPlace = at + tw::eulerToQuat({0, yaw, 0}) * toVec(settings.looks.towerOffset);
    // Stays in force when the ray hits nothing.
    float ground = port.transform().position().y;
    tw::RaycastHit hit;
    // Starts 200 m above the parking height and runs 400 m: for a parking place at y 2 it covers
    // 202 down to -198. Triggers are ignored, so a zone's volume is not taken for ground.
    if (tw::Physics::raycast(glm::vec3(towerPlace.x, at.y + 200.0f, towerPlace.z), {0, -1, 0}, hit, 400.0f,
                             tw::layerBit(PortLayers::Scenery), tw::QueryTriggerInteraction::Ignore))
        ground = hit.point.y;
    Crane& crane = buildCrane(engine, &port.transform(), at, yaw, ground);
    buildDropOffGrid(engine, port);
    return &crane;
}

}  // namespace tide
