/*
 * Builds a port's unlockable scenery: one object for each entry in the port's unlock set, standing
 * on the quay's ground with its mesh, colliders, camera view and, where it can be drawn, a card
 * picture. Each object is made switched off, filled, switched on and then handed to the scenery
 * mesh component. At the end the unlocker is added, wired to the port's leveling system and saver,
 * and stored on the port. Both cameras, for the view and for the picture, are placed from the mesh
 * bounds.
 */
#include "game/progression/PortUnlockScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/CameraStandPoint.h"
#include "game/port/Port.h"
#include "game/port/PortColliders.h"
#include "game/port/PortDefinition.h"
#include "game/progression/LevelRule.h"
#include "game/progression/LevelingSaver.h"
#include "game/progression/PortSceneryMesh.h"
#include "game/progression/PortUnlockModels.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/progression/VisualUnlockElement.h"

namespace tide {
namespace {

constexpr float kPictureFieldOfView = 30.0f;  // degrees
const tw::Color kPictureBackground = tw::hexColor(0xdfe9f0);

tw::GameObject& child(tw::Engine& engine, const std::string& name, tw::GameObject& parent, glm::vec3 localPosition) {
    tw::GameObject& o = engine.createObject(name, &parent.transform());
    o.transform().setLocalPosition(localPosition);
    return o;
}

/// In front of the element (towards the sea, -z of the port), turned a little aside and above.
void addStandPoint(tw::Engine& engine, VisualUnlockElement& element, const tw::Bounds& bounds, glm::vec3 base,
                   tw::GameObject& frame, const UnlockViewTuning& view) {
    const glm::vec3 size = bounds.size();
    // The largest side sets the distance, with a floor for small pieces: if minDistance were 10
    // and distancePerMetre 2, a 3 m element would be seen from 10 m and an 8 m one from 16 m.
    const float distance = std::max(view.minDistance, view.distancePerMetre * std::max({size.x, size.y, size.z}));
    const float up = glm::radians(view.elevationDegrees), side = glm::radians(view.sideDegrees);
    // Just below mid-height: an element 10 m tall is looked at 4.5 m above its base.
    const glm::vec3 focus = base + glm::vec3(0.0f, size.y * 0.45f, 0.0f);
    // The direction has length 1, so the eye stands exactly the computed distance from the focus;
    // with both angles 0 it would be straight out along -z.
    const glm::vec3 eye =
        focus + distance * glm::vec3(std::sin(side) * std::cos(up), std::sin(up), -std::cos(side) * std::cos(up));
    // Hung under the frame at its origin, not under the element, so eye and focus can be given in
    // the frame's coordinates and the element's yaw does not turn the view.
    tw::GameObject& point = child(engine, "View", frame, {});
    auto& standPoint = point.addComponent<CameraStandPoint>();
    standPoint.targetCameraPosition = &child(engine, "Camera position", point, eye);
    standPoint.focusPoint = &child(engine, "Focus", point, focus);
    element.cameraStandpoint = &standPoint;
}

/// The element alone, from the front left and above, filling the picture.
std::shared_ptr<tw::Texture> cardPicture(tw::RenderSystem& render, const tw::Mesh& mesh, const tw::Material& material,
                                         int pixels) {
    const tw::Bounds& b = mesh.bounds();
    // Half the box diagonal, so a sphere of this radius holds the mesh from whichever side it is
    // seen; the minimum keeps the camera off a tiny mesh.
    const float radius = std::max(0.5f, glm::length(b.size()) * 0.5f);
    tw::CameraProjection lens;
    lens.fieldOfView = kPictureFieldOfView;
    lens.pixelSize = glm::vec2(float(pixels));
    // The sphere just touches the edges of the view: radius 3 gives 3 / sin 15° = about 11.6, and
    // the clip planes then lie at about 7.1 and 16.1.
    const float distance = radius / std::sin(glm::radians(kPictureFieldOfView * 0.5f));
    const glm::vec3 direction = glm::normalize(glm::vec3(0.55f, -0.45f, 1.0f));  // the way the camera looks
    lens.position = b.center() - direction * distance;
    lens.rotation = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    lens.nearClip = std::max(0.1f, distance - radius * 1.5f);
    lens.farClip = distance + radius * 1.5f;
    return render.renderPicture(mesh, material, glm::mat4(1.0f), lens.worldToClip(), lens.position,
                                glm::ivec2(pixels), kPictureBackground);
}

}  // namespace

VisualElementUnlocker& addPortUnlocks(tw::Engine& engine, Port& port, const PortDefinition& definition,
                                      const PortUnlocks& unlocks, const PortModel& quay, tw::MeshRenderer& quayRenderer,
                                      const std::shared_ptr<tw::Material>& material) {
    tw::GameObject& root = child(engine, "Unlocks", port.gameObject(), {});
    auto& scenery = quayRenderer.gameObject().addComponent<PortSceneryMesh>();
    scenery.target = &quayRenderer;
    scenery.quay = quay;
    scenery.frame = &port.gameObject();
    tw::RenderSystem* render = engine.findSystem<tw::RenderSystem>();
    // Without a device no picture can be drawn; the elements are still built, with uiImage left
    // unset.
    if (render && !render->hasDevice()) render = nullptr;
    const PortUnlockSet* set = unlocks.forPort(definition.portId);
    if (!set) tw::Log::warning(std::string(PortUnlocks::assetPath) + ": ports: no unlocks for '" + definition.portId + "'");
    // A port without a set gets no elements but still an unlocker, so there is one to return.
    const size_t count = set ? set->elements.size() : 0;
    // A differing number only warns: as many elements are built as are listed.
    if (set && count != size_t(kMaxPortLevel))
        tw::Log::warning(std::string(PortUnlocks::assetPath) + ": " + definition.portId + ".elements: " +
                         std::to_string(count) + " elements for " + std::to_string(kMaxPortLevel) + " levels");
    for (size_t i = 0; i < count; ++i) {
        const UnlockPlacement& placement = set->elements[i];
        const std::string where = definition.portId + ".elements[" + std::to_string(i) + "]";
        const PortModel model = unlockElementModel(unlocks, placement, where);
        const float x = placement.position[0], z = placement.position[1];
        // The placement gives only x and z; the height comes from the quay's ground at that z.
        const glm::vec3 base(x, portGroundHeight(definition.quay, z), z);
        // Made switched off, so that the element wakes with its fields set.
        tw::GameObject& elementObject = child(engine, "Level " + std::to_string(i + 1), root, base);
        elementObject.setActive(false);
        elementObject.transform().setLocalEulerAngles({0.0f, placement.yawDegrees, 0.0f});
        auto& element = elementObject.addComponent<VisualUnlockElement>();
        element.riseSeconds = unlocks.tuning.riseSeconds;
        element.sinkMargin = unlocks.tuning.sinkMargin;
        const auto mesh = buildPortMesh(model);
        tw::GameObject& visual = child(engine, placement.piece, elementObject, {});
        visual.addComponent<tw::MeshRenderer>(mesh, material);
        element.visualObject = &visual;
        element.floorLineRef = &child(engine, "FloorLine", elementObject, {});
        tw::GameObject& bodies = addPortColliders(elementObject, model);
        element.solidBody = &bodies;
        addStandPoint(engine, element, mesh->bounds(), base, root, unlocks.view);
        if (render) element.uiImage = cardPicture(*render, *mesh, *material, unlocks.tuning.cardPicturePixels);
        // Comes after the element's fields are filled, since waking it earlier would let it run
        // without its visual, floor line or body.
        elementObject.setActive(true);
        scenery.track(element);
    }
    auto& unlocker = root.addComponent<VisualElementUnlocker>();
    unlocker.tuning = unlocks.tuning;
    // Read from the port now, so its leveling system and saver must be in place before this call.
    unlocker.levelingSystem = port.levelingSystem;
    unlocker.levelingSaver = port.gameObject().getComponent<LevelingSaver>();
    port.visual3DElementUnlocker = &unlocker;
    return unlocker;
}

}  // namespace tide
