/*
 * Lays out the pier and its calm water, then goes through the boats of the shop and gives each one
 * that has a ship definition a berth and a hidden preview model. The berths go to the Home and the
 * previews to the Boatpreviewer, in two lists filled side by side. Each preview bundles the hull,
 * its renderer, its flag and a camera stand point, so the previewer needs no search by name to
 * find them.
 */
#include "game/content/Placed.h"
#include "game/util/DataVec.h"
#include "game/content/Shipyard.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/resources/Resources.h"
#include "game/camera/CameraStandPoint.h"
#include "game/content/HoldGrid.h"
#include "game/core/SceneryLayer.h"
#include "game/core/BaseBoatStats.h"
#include "game/content/Catalogue.h"
#include "game/shop/Boatpreviewer.h"
#include "game/shop/Home.h"
#include "game/ship/ShipFlag.h"
#include "game/shop/ShipyardLayout.h"
#include "game/util/ColorText.h"
#include "game/water/WaveDampingArea.h"

namespace tide {
namespace {


void buildPier(tw::Engine& engine, tw::GameObject& yard, const ShipyardLayout& layout,
               const std::shared_ptr<tw::Material>& material) {
    const ShipyardPier& pier = layout.pier;
    tw::GameObject& slab = placed(engine, "Pier", yard.transform(), toVec(pier.center));
    slab.setLayer(kSceneryLayer);
    const glm::vec3 size = toVec(pier.size);
    tw::ModelBuilder mesh;
    mesh.box(size, colorOr(pier.color, tw::hexColor(0x9b9a90), std::string(ShipyardLayout::assetPath) + " pier color"));
    slab.addComponent<tw::MeshRenderer>(mesh.build("Pier"), material);
    // The collider has the same size as the drawn slab, so ships are stopped where the pier is
    // seen to end.
    slab.addComponent<tw::BoxCollider>(size);
    const HarbourCalm& calm = layout.calm;
    // The calm water has an object and a centre of its own, so its place can be tuned in the
    // layout without moving the pier.
    auto& area = placed(engine, "ShipyardCalm", yard.transform(), toVec(calm.center)).addComponent<WaveDampingArea>();
    area.DampingStartDistance = calm.startDistance;
    area.DampingEndDistance = calm.endDistance;
    area.DampingAmount = calm.amount;
}

// Returns the skin string of the first entry whose id is "default". A boat without such an entry,
// or with no skins at all, gets a mid grey, so the hull mesh always has a colour to be built with.
std::string defaultSkin(const BaseBoatStats& boat) {
    for (const BoatSkin& skin : boat.skins)
        if (skin.id == "default") return skin.skin;
    return "#808080";
}

/// The model of one ship: its hull (painted later in its skin) on a solid box, and the view of it.
BoatPreview buildPreview(tw::Engine& engine, tw::Transform& parent, const BaseBoatStats& boat, const ShipModel& model,
                         const ShipyardView& view, const ShipyardBerth& berth,
                         const std::shared_ptr<const FlagCatalogue>& flags, const std::shared_ptr<tw::Material>& material) {
    BoatPreview preview;
    preview.boatId = model.boatId;
    preview.model = model;
    tw::GameObject& hull = engine.createObject("Preview " + model.boatId, &parent);
    hull.transform().setPosition(toVec(berth.position));
    hull.transform().setEulerAngles({0, berth.yawDegrees, 0});
    hull.setLayer(kSceneryLayer);  // ships bump into it as into a quay
    preview.boatRenderer = &hull.addComponent<tw::MeshRenderer>(buildShipMesh(model, defaultSkin(boat)), material);
    hull.addComponent<tw::BoxCollider>(glm::vec3(model.beam, model.depth, model.length));
    // The same ship as the one that sails: its hold on deck and its flag.
    buildShipHoldLook(engine, hull, model);
    preview.flag = &addShipFlag(engine, hull, model, model.boatId, flags, material, nullptr);
    // The eye and the focus hang below the hull, so their positions are relative to the ship.
    // Wherever the Home moves or turns the hull, the camera's view of it comes along unchanged.
    tw::GameObject& point = engine.createObject("PreviewView", &hull.transform());
    auto& standPoint = point.addComponent<CameraStandPoint>();
    standPoint.targetCameraPosition = &placed(engine, "Camera position", point.transform(), toVec(view.eye));
    standPoint.focusPoint = &placed(engine, "Focus", point.transform(), toVec(view.focus));
    preview.previewStandpoint = &standPoint;
    preview.boatObj = &hull;
    // Switched off only after the hold, the flag and the stand point are in place, so the preview
    // is complete when it is first shown.
    hull.setActive(false);  // the Home places and shows them
    return preview;
}

}  // namespace

Boatpreviewer& buildShipyard(tw::Engine& engine, const ScriptableBoats& catalogue,
                             std::shared_ptr<const FlagCatalogue> flags, const std::shared_ptr<tw::Material>& material) {
    const ShipyardLayout& layout = Catalogue::record<ShipyardLayout>();
    const Catalogue& definitions = Catalogue::get();
    tw::GameObject& yard = engine.createObject("Shipyard");
    buildPier(engine, yard, layout, material);
    // The previewer and the Home share the yard's object and are linked before the loop, which
    // then fills their lists.
    auto& previewer = yard.addComponent<Boatpreviewer>();
    previewer.framing = layout.framing;
    auto& home = yard.addComponent<Home>();
    home.boatpreviewer = &previewer;
    for (const BaseBoatStats& boat : catalogue.boats) {
        const std::string& id = boat.boatID;
        const ShipDefinition* ship = definitions.ship(BoatId{id});
        // Every ship of the shop has its preview, in the ships' order; one without a berth of its
        // own lies past the last (the catalogue named it when it loaded).
        if (!ship) continue;
        // A boat without a definition was skipped above before either list was touched. The berth
        // and the preview are added in the same pass, so entry n of dockingLocations and entry n
        // of boatpreviews belong to the same ship. Skipping or reordering in just one of them
        // would pair ships with the wrong berths.
        const ShipyardBerth& place = ship->berth;
        tw::GameObject& berth = placed(engine, ("Berth " + id).c_str(), yard.transform(), toVec(place.position));
        berth.transform().setEulerAngles({0, place.yawDegrees, 0});
        home.dockingLocations.emplace_back(&berth);
        previewer.boatpreviews.push_back(
            buildPreview(engine, yard.transform(), boat, ship->model, ship->view, place, flags, material));
    }
    // The previewer belongs to the yard's object, so the reference is good only as long as that
    // object lives.
    return previewer;
}

}  // namespace tide
