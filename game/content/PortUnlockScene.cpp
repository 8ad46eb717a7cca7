#include "game/content/PortUnlockScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/camera/CameraStandPoint.h"
#include "game/port/Port.h"
#include "game/content/PortColliders.h"
#include "game/port/PortDefinition.h"
#include "game/progression/LevelRule.h"
#include "game/progression/LevelingSaver.h"
#include "game/port/PortSceneryMesh.h"
#include "game/port/PortUnlockModels.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/progression/VisualUnlockElement.h"

namespace tide {
namespace {

constexpr float kPictureFieldOfView = 30.0f;  // degrees
constexpr float kFocusBeforeFace = 1.0f;      // m
const tw::Color kPictureBackground = tw::hexColor(0xdfe9f0);

tw::GameObject& child(tw::Engine& engine, const std::string& name, tw::GameObject& parent, glm::vec3 localPosition) {
    tw::GameObject& o = engine.createObject(name, &parent.transform());
    o.transform().setLocalPosition(localPosition);
    return o;
}

/// A solid part's box in the port's frame (turns about y held by the box around them).
struct SolidBox {
    glm::vec3 min, max;
};

void addSolidBoxes(const PortModel& model, glm::vec3 base, float yawDegrees, std::vector<SolidBox>& out) {
    const glm::mat4 yaw = glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    for (const PortPart& part : model.parts) {
        if (!part.solid) continue;
        const glm::vec3 p = base + glm::vec3(yaw * glm::vec4(part.position, 1.0f));
        const float turn = glm::radians(yawDegrees + part.eulerDegrees.y);
        const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
        const glm::vec3 half(0.5f * (part.size.x * c + part.size.z * s), 0.5f * part.size.y,
                             0.5f * (part.size.x * s + part.size.z * c));
        out.push_back({p - half, p + half});
    }
}

/// Whether the segment from `a` to `b` passes through the box grown by `margin` (slab test).
bool crosses(const SolidBox& box, glm::vec3 a, glm::vec3 b, float margin) {
    float enter = 0.0f, leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = box.min[axis] - margin, hi = box.max[axis] + margin;
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < lo || a[axis] > hi) return false;
            continue;
        }
        float t0 = (lo - a[axis]) / d[axis], t1 = (hi - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

/// In front of the element (towards the sea, -z of the port), turned a little aside and above;
/// when other scenery stands between, the camera goes round or higher until the view is clear.
void addStandPoint(tw::Engine& engine, VisualUnlockElement& element, const tw::Bounds& bounds, glm::vec3 base,
                   const GroundRect& footprint, tw::GameObject& frame, const UnlockViewTuning& view,
                   const std::vector<SolidBox>& others) {
    const glm::vec3 size = bounds.size();
    const float distance = std::max(view.minDistance, view.distancePerMetre * std::max({size.x, size.y, size.z}));
    // Just in front of the element's face towards the sea, so that the element itself never
    // stands between the camera and what it looks at.
    const glm::vec3 focus(base.x, base.y + size.y * 0.45f, footprint.min.y - kFocusBeforeFace);
    auto eyeAt = [&](float elevationDegrees, float sideDegrees) {
        const float up = glm::radians(elevationDegrees), side = glm::radians(sideDegrees);
        return focus + distance * glm::vec3(std::sin(side) * std::cos(up), std::sin(up), -std::cos(side) * std::cos(up));
    };
    // Boxes that hold the focus are the element's own; only the others may block the view.
    auto clear = [&](glm::vec3 eye) {
        for (const SolidBox& b : others) {
            const bool holdsFocus = glm::all(glm::greaterThanEqual(focus, b.min)) && glm::all(glm::lessThanEqual(focus, b.max));
            if (!holdsFocus && crosses(b, focus, eye, 0.5f)) return false;
        }
        return true;
    };
    glm::vec3 eye = eyeAt(view.elevationDegrees, view.sideDegrees);
    bool found = clear(eye);
    // Round from the sea side towards the land side, and higher, until the view is clear.
    const float sides[] = {view.sideDegrees, -view.sideDegrees, 0.0f, 2 * view.sideDegrees, -2 * view.sideDegrees,
                           90.0f, -90.0f, 135.0f, -135.0f, 180.0f};
    for (float up = view.elevationDegrees; up <= 80.0f && !found; up += 8.0f)
        for (float side : sides)
            if (!found && clear(eyeAt(up, side))) eye = eyeAt(up, side), found = true;
    if (!found) {
        eye = eyeAt(85.0f, 0.0f);  // from nearly straight above
        tw::Log::warning("An unlock's camera place has no clear view of it", &element);
    }
    tw::GameObject& point = child(engine, "View", frame, {});
    auto& standPoint = point.addComponent<CameraStandPoint>();
    standPoint.targetCameraPosition = &child(engine, "Camera position", point, eye);
    standPoint.focusPoint = &child(engine, "Focus", point, focus);
    element.cameraStandpoint = &standPoint;
}

/// The element alone, filling the picture, seen from above with the sun behind the viewer so
/// its lit faces show (from the front left without a sun).
std::shared_ptr<tw::Texture> cardPicture(tw::RenderSystem& render, const tw::Mesh& mesh, const tw::Material& material,
                                         int pixels, const tw::Light* sun) {
    const tw::Bounds& b = mesh.bounds();
    const float radius = std::max(0.5f, glm::length(b.size()) * 0.5f);
    tw::CameraProjection lens;
    lens.fieldOfView = kPictureFieldOfView;
    lens.pixelSize = glm::vec2(float(pixels));
    const float distance = radius / std::sin(glm::radians(kPictureFieldOfView * 0.5f));
    glm::vec3 across = sun ? glm::vec3(sun->direction().x, 0.0f, sun->direction().z) : glm::vec3(0.0f);
    across = glm::length(across) > 0.1f ? glm::normalize(across) : glm::normalize(glm::vec3(0.5f, 0.0f, 1.0f));
    const glm::vec3 direction = glm::normalize(across + glm::vec3(0.0f, -0.5f, 0.0f));  // the way the camera looks
    lens.position = b.center() - direction * distance;
    lens.rotation = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
    lens.nearClip = std::max(0.1f, distance - radius * 1.5f);
    lens.farClip = distance + radius * 1.5f;
    return render.renderPicture(mesh, material, glm::mat4(1.0f), lens.worldToClip(), lens.position,
                                glm::ivec2(pixels), kPictureBackground);
}

/// Draws the card pictures before the first frame, once the scene and its sun are switched on.
class UnlockCardPainter : public tw::Component {
public:
    std::vector<tw::Ref<VisualUnlockElement>> elements;
    std::shared_ptr<tw::Material> material;
    int pixels = 256;

    void start() override {
        tw::RenderSystem* render = engine().findSystem<tw::RenderSystem>();
        if (!render || !render->hasDevice()) return;  // headless: cards without pictures
        const tw::Light* sun = engine().findObjectOfType<tw::Light>();
        for (const auto& ref : elements) {
            VisualUnlockElement* element = ref.get();
            tw::GameObject* visual = element ? element->visualObject.get() : nullptr;
            auto* renderer = visual ? visual->getComponentInChildren<tw::MeshRenderer>(true) : nullptr;
            if (renderer && renderer->mesh())
                element->uiImage = cardPicture(*render, *renderer->mesh(), *material, pixels, sun);
        }
    }
};

}  // namespace

VisualElementUnlocker& addPortUnlocks(tw::Engine& engine, Port& port, const PortDefinition& definition,
                                      const PortUnlocks& unlocks, const PortModel& quay, tw::MeshRenderer& quayRenderer,
                                      const std::shared_ptr<tw::Material>& material) {
    tw::GameObject& root = child(engine, "Unlocks", port.gameObject(), {});
    auto& scenery = quayRenderer.gameObject().addComponent<PortSceneryMesh>();
    scenery.target = &quayRenderer;
    scenery.quay = quay;
    scenery.frame = &port.gameObject();
    auto& painter = root.addComponent<UnlockCardPainter>();
    painter.material = material;
    painter.pixels = unlocks.tuning.cardPicturePixels;
    const PortUnlockSet* set = unlocks.forPort(definition.portId);
    if (!set) tw::Log::warning(std::string(PortUnlocks::assetPath) + ": ports: no unlocks for '" + definition.portId + "'");
    const size_t count = set ? set->elements.size() : 0;
    if (set && count != size_t(kMaxPortLevel))
        tw::Log::warning(std::string(PortUnlocks::assetPath) + ": " + definition.portId + ".elements: " +
                         std::to_string(count) + " elements for " + std::to_string(kMaxPortLevel) + " levels");
    // Every element's model and place first: the camera places look past all of them.
    struct Planned {
        PortModel model;
        glm::vec3 base;
        GroundRect footprint;
    };
    std::vector<Planned> plans;
    std::vector<SolidBox> solids;
    addSolidBoxes(quay, glm::vec3(0.0f), 0.0f, solids);
    for (size_t i = 0; i < count; ++i) {
        const UnlockPlacement& placement = set->elements[i];
        const float z = placement.position[1];
        PortModel model = unlockElementModel(unlocks, placement, definition.portId + ".elements[" + std::to_string(i) + "]");
        const GroundRect footprint = unlockFootprint(model, placement);
        plans.push_back({std::move(model), glm::vec3(placement.position[0], portGroundHeight(definition.quay, z), z), footprint});
        addSolidBoxes(plans.back().model, plans.back().base, placement.yawDegrees, solids);
    }
    for (size_t i = 0; i < count; ++i) {
        const UnlockPlacement& placement = set->elements[i];
        const PortModel& model = plans[i].model;
        const glm::vec3 base = plans[i].base;
        // Made switched off, so that the element wakes with its fields set.
        tw::GameObject& elementObject = child(engine, "Level " + std::to_string(i + 1), root, base);
        elementObject.setActive(false);
        elementObject.transform().setLocalEulerAngles({0.0f, placement.yawDegrees, 0.0f});
        auto& element = elementObject.addComponent<VisualUnlockElement>();
        element.riseSeconds = unlocks.tuning.riseSeconds;
        if (const UnlockPiece* piece = unlocks.piece(placement.piece)) element.title = piece->title;
        element.sinkMargin = unlocks.tuning.sinkMargin;
        const auto mesh = buildPortMesh(model);
        tw::GameObject& visual = child(engine, placement.piece, elementObject, {});
        visual.addComponent<tw::MeshRenderer>(mesh, material);
        element.visualObject = &visual;
        element.floorLineRef = &child(engine, "FloorLine", elementObject, {});
        element.solidBody = &addPortColliders(elementObject, model);
        addStandPoint(engine, element, mesh->bounds(), base, plans[i].footprint, root, unlocks.view, solids);
        painter.elements.emplace_back(&element);
        elementObject.setActive(true);
        scenery.track(element);
    }
    auto& unlocker = root.addComponent<VisualElementUnlocker>();
    unlocker.tuning = unlocks.tuning;
    unlocker.levelingSystem = port.levelingSystem;
    unlocker.levelingSaver = port.gameObject().getComponent<LevelingSaver>();
    port.visual3DElementUnlocker = &unlocker;
    return unlocker;
}

}  // namespace tide
