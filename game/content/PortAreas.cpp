/*
 * Builds a port's working areas as objects under the port and stores pointers to them in the port
 * and its menu pages. buildPortAreas sets colour and symbol first, because the delivery floor and
 * the name plate read them, then adds the docking, pickup and delivery areas. The menu's camera
 * views and crane places come after those, since they take the pickup area's collider from the
 * port. The name plates of the ports share one canvas, made for the first port and found again by
 * name. wirePortMenuCrane is a separate, later step: it needs the port's crane, and the drop-off
 * grid already standing under the delivery area.
 */
#include "game/content/Placed.h"
#include "game/util/DataVec.h"
#include "game/content/PortAreas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/port/AttentionMarkerEnabler.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/camera/ScreenMarkerLayout.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoAreaTrigger.h"
#include "game/port/CargoCountdowns.h"
#include "game/port/CargoDelivery.h"
#include "game/ui/IconSprites.h"
#include "game/content/screens/DockingScreen.h"
#include "game/ui/CanvasTable.h"
#include "game/port/GameManager.h"
#include "game/port/HarbourSleep.h"
#include "game/ship/Ship.h"
#include "game/map/Map.h"
#include "game/port/Port.h"
#include "game/port/menu/PortMenuController.h"
#include "game/port/PortDefinition.h"
#include "game/core/PortLayers.h"
#include "game/port/PortModel.h"
#include "game/port/Mooring.h"
#include "game/port/PortSymbol.h"
#include "game/port/SimpleDockingArea.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

// Names the canvas object, and is also the key for finding it again and for its sort order, so all
// three change together.
constexpr const char* kMarkerCanvas = "PortMarkersCanvas";
constexpr float kMarkerHeight = 40.0f;  // m above the port where its marker points
constexpr float kFloorThickness = 1.0f; // m, the solid floor under a cargo area
constexpr float kPaint = 0.06f;         // m, painted lines above the quay
constexpr float kPlateWidth = 400.0f;   // canvas units, a port's name plate
constexpr float kPlateHeight = 64.0f;
// The interface the name plates keep clear of: the money, the diamonds, the menu, the sailing
// controls, the docking bar and the port menu's panels and buttons.
constexpr const char* kKeepClearOf[] = {"MoneyDisplay", "DiamondDisplay", "MenuButton", "PortMenuButton",
                                        "SwitchViewButton", "SpeedPanel", "BoostPanel", "ResetBoatButton",
                                        "BoatJoystick", "DockingProgressBar", "Map Button", "Overview Exit Button",
                                        "Orders Button", "Ship Button", "Shop Button", "OrderListPanel",
                                        "Orders Exit Button", "OrderDetailsPanel", "CraneHint", "Crane Exit Button",
                                        "Crane Camera Button", "Detach Button", "Rotate Left Button",
                                        "Rotate Right Button", "XpProgress", "TutorialHint", "TutorialPointer"};

// The full pages every marker hides under: the delivery summary, the map, the shop, the menu.
constexpr const char* kHideUnder[] = {"OrderSummary", "MapPage", "ShopPage", "MainMenu"};


// One material for all painted meshes of all ports, made on the first call and kept until the
// program ends. The paint's colours are given to the model builder, not set here.
const std::shared_ptr<tw::Material>& paintMaterial() {
    static const std::shared_ptr<tw::Material> m = tw::Material::lit();
    return m;
}

/// The area's cargo trigger: a volume over its box (its base at the object's origin), and a solid
/// floor under it, so containers set down there rest on it.
CargoAreaTrigger& addCargoArea(tw::Engine& engine, tw::GameObject& area, glm::vec3 size) {
    auto& trigger = area.addComponent<tw::BoxCollider>(size);
    // The collider is centred on its object, so it is raised by half its height: a box 4 m high
    // gets its centre at 2 and fills 0 to 4.
    trigger.setCenter({0, size.y * 0.5f, 0});
    trigger.setTrigger(true);
    // Sunk by half its thickness, the floor fills -1 to 0 and its top is level with the area's
    // origin. It stands on its own child object so that the area itself carries just the trigger's
    // box, which buildPortMenuPlaces later fetches by type.
    tw::GameObject& floor = placed(engine, "Floor", area.transform(), {0, -kFloorThickness * 0.5f, 0}, 0);
    floor.addComponent<tw::BoxCollider>(glm::vec3(size.x, kFloorThickness, size.z));
    return makeCargoArea(area);
}

/// Painted edge lines of an area's footprint.
void addOutline(tw::ModelBuilder& b, glm::vec2 size, float width, tw::Color color, float y) {
    // Here size.y is the depth along z. Lines are centred on the edges, so half their width lies
    // outside the footprint: 10 by 6 m with 0.6 m lines measures 10.6 by 6.6 over all.
    b.box({size.x, kPaint, width}, color, tw::placement({0, y, size.y * 0.5f}));
    b.box({size.x, kPaint, width}, color, tw::placement({0, y, -size.y * 0.5f}));
    b.box({width, kPaint, size.y}, color, tw::placement({size.x * 0.5f, y, 0}));
    b.box({width, kPaint, size.y}, color, tw::placement({-size.x * 0.5f, y, 0}));
}

// Needs the port's own object and position in place, as everything here is set in the port's
// space. The trigger, its marker and the progress bar are tied together by SimpleDockingArea, and
// the same object serves as the mooring's berth.
void buildDockingArea(tw::Engine& engine, Port& port, const PortArea& box, float seconds) {
    tw::GameObject& object = placed(engine, "DockingArea", port.transform(), toVec(box.center), box.yawDegrees);
    object.setLayer(PortLayers::DockingArea);
    glm::vec3 size = toVec(box.size);
    // Unlike a cargo area's box, this one is not raised: the defined centre is the middle of the
    // volume, which reaches half its height above and below.
    object.addComponent<tw::BoxCollider>(size).setTrigger(true);
    // The marker on the water: a floating frame with buoys at the corners.
    tw::ModelBuilder b;
    const tw::Color yellow = tw::hexColor(0xffc83d), white = tw::hexColor(0xf4f4f0);
    addOutline(b, {size.x, size.z}, 0.8f, yellow, 0.3f);
    // Half the size to either side gives the four corners: for 40 by 20 m, x is -20 or 20 and z is
    // -10 or 10. The buoys are part of the marker's mesh and have no colliders, so a ship passes
    // through them.
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            b.cylinder(1.0f, 2.2f, 10, white, tw::placement({x * size.x, 0.6f, z * size.z}));
    // A child of its own, so the marker can be hidden without switching off the trigger on its
    // parent.
    tw::GameObject& mesh = placed(engine, "DockingAreaMarker", object.transform(), {0, 0, 0}, 0);
    mesh.addComponent<tw::MeshRenderer>(b.build("DockingAreaMarker"), paintMaterial());
    auto& area = object.addComponent<SimpleDockingArea>();
    area.dockingDuration = seconds;
    area.dockingAreaMesh = &mesh;
    area.dockingProgressBar = &dockingProgressBar(engine);
    port.cl_dockingArea = &area;
    // The lines that hold a docked ship at this berth and let it go off the quay.
    auto& mooring = port.gameObject().addComponent<Mooring>();
    mooring.berth = &object;
    // Measured along the port's z axis, whatever the berth's yaw. With a quay front at z = 5 and a
    // berth centred at z = -15 the distance is 20 m.
    mooring.quayDistance = PortModel::kQuayFront - box.center[2];
}

void buildPickupArea(tw::Engine& engine, Port& port, const PickupArea& pickup) {
    tw::GameObject& area = placed(engine, "PickupArea", port.transform(), toVec(pickup.center), pickup.yawDegrees);
    glm::vec3 size = toVec(pickup.size);
    port.cl_cargoPickupAreaTrigger = &addCargoArea(engine, area, size);
    tw::ModelBuilder b;
    // Centred at half the paint's thickness, the lines rest on the ground instead of sinking into
    // it.
    addOutline(b, {size.x, size.z}, 0.5f, tw::hexColor(0xf4f4f0), kPaint * 0.5f);
    area.addComponent<tw::MeshRenderer>(b.build("PickupAreaLines"), paintMaterial());
    int i = 0;
    // The spawn places hang under the port, not the pickup area, so their positions are in port
    // space and the area's yaw does not turn them. They keep the order of the definition and are
    // numbered from 0.
    for (const PortSpot& spawn : pickup.spawnLocations)
        port.arr_cargoSetSpawnLocations.emplace_back(
            &placed(engine, "OrderSpawn " + std::to_string(i++), port.transform(), toVec(spawn.position), spawn.yawDegrees));
}

void buildDeliveryArea(tw::Engine& engine, Port& port, const PortArea& box) {
    tw::GameObject& area = placed(engine, "DeliveryArea", port.transform(), toVec(box.center), box.yawDegrees);
    glm::vec3 size = toVec(box.size);
    port.cl_cargoDeliveryAreaTrigger = &addCargoArea(engine, area, size);
    // The painted floor takes the port's colour; the symbol and the edge stay white.
    tw::ModelBuilder floor;
    // Built white and with a renderer of its own, so CargoDelivery can be handed the floor alone
    // and the symbol and edges, in the other mesh, are left as they are.
    floor.box({size.x, kPaint, size.z}, tw::hexColor(0xffffff), tw::placement({0, kPaint * 0.5f, 0}));
    tw::GameObject& paint = placed(engine, "PortColorFloor", area.transform(), {0, 0, 0}, 0);
    auto& paintRenderer = paint.addComponent<tw::MeshRenderer>(floor.build("DeliveryFloor"), paintMaterial());
    tw::ModelBuilder marks;
    addOutline(marks, {size.x, size.z}, 0.6f, tw::hexColor(0xf4f4f0), kPaint * 1.5f);
    // Scaled from the shorter side so the symbol fits a long, narrow area too: 20 by 12 m gives
    // 7.2.
    const float symbolSize = std::min(size.x, size.z) * 0.6f;
    addPortSymbol(marks, port.portSymbol, tw::hexColor(0xf4f4f0),
                  tw::placement({0, kPaint * 1.2f, 0}, {}, glm::vec3(symbolSize)));
    area.addComponent<tw::MeshRenderer>(marks.build("DeliveryMarks"), paintMaterial());
    auto& delivery = area.addComponent<CargoDelivery>();
    delivery.cl_deliveryTrigger = port.cl_cargoDeliveryAreaTrigger;
    delivery.myport = &port;
    delivery.ren_portColorRenderer = &paintRenderer;
    port.cl_cargoDelivery = &delivery;
}

// The view object gets no position of its own, so eye and focus are both read in the port's space.
// An unnamed view is called "PortView".
CameraStandPoint& buildPortView(tw::Engine& engine, Port& port, const PortView& v) {
    tw::GameObject& view = engine.createObject(v.name.empty() ? "PortView" : v.name, &port.transform());
    auto& stand = view.addComponent<CameraStandPoint>();
    stand.targetCameraPosition = &placed(engine, "CameraPosition", view.transform(), toVec(v.eye), 0);
    stand.focusPoint = &placed(engine, "FocusPoint", view.transform(), toVec(v.focus), 0);
    return stand;
}

/// The port menu's views and crane places, given to its pages.
void buildPortMenuPlaces(tw::Engine& engine, Port& port, const PortDefinition& d) {
    const PortMenuPlaces& places = d.portMenu;
    // The port must have its menu controller before its areas are built.
    PortMenuController& menu = *port.menuController;
    auto spot = [&](const char* name, const PortSpot& s) {
        return &placed(engine, name, port.transform(), toVec(s.position), s.yawDegrees);
    };
    menu.portOverViewState.portOverviewCameraStandpoint = &buildPortView(engine, port, places.overviewView);
    menu.orderSelectionState.ordersOverviewCameraStandpoint = &buildPortView(engine, port, places.ordersView);
    for (const PortView& view : places.orderViews)
        menu.orderItemSelectionState.orderCameraStandpoints.emplace_back(&buildPortView(engine, port, view));
    // Only a warning: the port is still built with the views it has. Three spawn locations with
    // two views are reported, while spare views pass without a word.
    if (places.orderViews.size() < d.pickupArea.spawnLocations.size())
        tw::Log::warning("world/PortLayout: " + d.portId + ".portMenu.orderViews: fewer views than order spawn locations");
    menu.itemPlacingState.deliveryGridCameraStandpoint = &buildPortView(engine, port, places.deliveryView);
    // One object serves both order pages, so the crane does not shift between them; the place
    // above the ship is shared by the two item pages in the same way.
    tw::GameObject* aboveOrders = spot("CraneAboveOrders", places.craneAboveOrders);
    tw::GameObject* aboveShip = spot("CraneAboveShip", places.craneAboveShip);
    menu.orderSelectionState.aboveOrdersCranePosition = aboveOrders;
    menu.orderItemSelectionState.aboveOrdersCranePosition = aboveOrders;
    menu.itemSelectionState.aboveShipCranePosition = aboveShip;
    menu.itemPlacingState.aboveShipCranePosition = aboveShip;
    menu.itemPlacingState.aboveDropoffAreaCranePosition = spot("CraneAboveDropOff", places.craneAboveDropOff);
    // Relies on buildPickupArea having set the trigger. Without one, both order pages get a null
    // collider.
    tw::BoxCollider* pickup =
        port.cl_cargoPickupAreaTrigger ? port.cl_cargoPickupAreaTrigger->getComponent<tw::BoxCollider>() : nullptr;
    menu.orderSelectionState.pickupAreaCollider = pickup;
    menu.orderItemSelectionState.pickupAreaCollider = pickup;
    menu.orderSelectionState.currentPort = &port;
    menu.orderItemSelectionState.currentPort = &port;
    menu.itemPlacingState.currentPort = &port;
}

/// The canvas of the ports' name plates and the layout that keeps them readable, made once.
ScreenMarkerLayout& markerCanvas(tw::Engine& engine) {
    // Looked up among inactive objects too: a scene loading in the background is built dormant.
    for (auto& o : engine.objects())
        if (auto* layout = o->getComponent<ScreenMarkerLayout>(); layout && o->name() == kMarkerCanvas) return *layout;
    // Reached only when no object has both this name and a marker layout, so later ports add their
    // plates to the first port's canvas.
    tw::GameObject& o = engine.createObject(kMarkerCanvas);
    o.addComponent<tw::ui::Canvas>().sortOrder = canvasSortOrder(kMarkerCanvas, 0);
    auto& layout = o.addComponent<ScreenMarkerLayout>();
    layout.keepClearOf.assign(std::begin(kKeepClearOf), std::end(kKeepClearOf));
    layout.hideUnder.assign(std::begin(kHideUnder), std::end(kHideUnder));
    // Asks for the active ship at each call instead of keeping a pointer, so a change of ship is
    // followed. Gives null while there is no game manager or no active ship.
    layout.keepClearOfWorld = []() -> tw::GameObject* {
        const GameManager* manager = GameManager::instance();
        Ship* ship = manager ? manager->GetActiveShip() : nullptr;
        return ship ? &ship->gameObject() : nullptr;
    };
    o.addComponent<CargoCountdowns>().layout = &layout;
    return layout;
}

/// Light or dark text, whichever reads on `plate`.
tw::Color textOn(tw::Color plate) {
    // Weighted brightness, with green counting most and blue least. A plate of (1, 0.8, 0.2) comes
    // to about 0.79 and takes dark text; (0.2, 0.4, 0.6) comes to about 0.36 and takes white.
    // Exactly 0.6 takes white.
    const float luminance = 0.299f * plate.r + 0.587f * plate.g + 0.114f * plate.b;
    return luminance > 0.6f ? tw::hexColor(0x14202a) : tw::hexColor(0xffffff);
}

/// The port's name plate on screen: its symbol and name on a plate in its colour, with a badge
/// that shows while the ship carries cargo for it.
void buildDestinationIndicator(tw::Engine& engine, Port& port, const PortDefinition& d) {
    using tw::ui::RectTransform;
    ScreenMarkerLayout& layout = markerCanvas(engine);
    RectTransform& marker = RectTransform::create(engine, "PortMarker " + d.portId, &RectTransform::of(layout.gameObject()));
    // Kept inactive until the last reference is set, so that no component on the plate wakes half
    // wired; it is switched on at the end.
    marker.gameObject().setActive(false);
    marker.setAnchors({0, 1}, {0, 1});
    marker.setSizeDelta({kPlateWidth, kPlateHeight});
    auto& plate = marker.gameObject().addComponent<tw::ui::Image>();
    plate.color = port.portColor;
    plate.sprite = tw::ui::Sprites::roundedRect();
    plate.raycastTarget = false;
    const tw::Color ink = textOn(port.portColor);
    RectTransform& symbol = RectTransform::create(engine, "Symbol", &marker);
    symbol.setAnchors({0, 0.5f}, {0, 0.5f});
    symbol.setAnchoredPosition({kPlateHeight * 0.5f, 0});  // centred when the plate narrows to it
    // 64 - 14 leaves a 50 unit square with a margin of 7 above and below.
    symbol.setSizeDelta({kPlateHeight - 14, kPlateHeight - 14});
    auto& symbolImage = symbol.gameObject().addComponent<tw::ui::Image>();
    symbolImage.sprite = portSymbolSprite(port.portSymbol);
    symbolImage.color = ink;
    symbolImage.raycastTarget = false;
    RectTransform& label = RectTransform::create(engine, "Name", &marker);
    label.stretchToParent();
    // The name starts at 66, just past the symbol's square, and ends 10 short of the right edge,
    // which leaves 324 of the 400 units.
    label.setOffsetMin({kPlateHeight + 2, 0});
    label.setOffsetMax({-10, 0});
    auto& text = label.gameObject().addComponent<tw::ui::Text>();
    text.style.fontSize = 36.0f;
    text.style.alignment = tw::ui::TextAnchor::MiddleCenter;
    text.color = ink;
    text.setText(d.displayName.empty() ? d.portId : d.displayName);
    RectTransform& badge = RectTransform::create(engine, "CargoBadge", &marker);
    // Anchored to the plate's top right corner, so the badge stays on that corner when the plate
    // narrows.
    badge.setAnchors({1, 1}, {1, 1});
    badge.setSizeDelta({40, 40});
    auto& badgeImage = badge.gameObject().addComponent<tw::ui::Image>();
    badgeImage.color = tw::hexColor(0xffd23f);
    badgeImage.sprite = tw::ui::Sprites::disc();
    badgeImage.raycastTarget = false;
    auto& attention = badge.gameObject().addComponent<AttentionMarkerEnabler>();
    attention.image = &badgeImage;
    // Taken from the port, not from the definition, so the port's id must be set before its areas
    // are built.
    attention.destination = port.portId;
    // Out of view the plate waits at the screen's side with an arrow turned towards the port.
    RectTransform& arrow = RectTransform::create(engine, "Arrow", &marker);
    arrow.setSizeDelta({kPlateHeight - 8, kPlateHeight - 8});
    auto& arrowImage = arrow.gameObject().addComponent<tw::ui::Image>();
    arrowImage.sprite = icons::pointer();
    arrowImage.raycastTarget = false;
    arrow.gameObject().setActive(false);
    auto& follow = marker.gameObject().addComponent<OffOnScreenIndicator>();
    follow.currentTarget = &port.gameObject();
    follow.offset = {0, kMarkerHeight, 0};
    ScreenMarkerLayout::Style style;
    // The arrow, label and badge pointed to here are children of the plate and go when it goes.
    style.arrow = &arrow;
    style.hiddenBehind = &label.gameObject();
    style.fullWithin = AssetRecords::get().record<CanvasDefinitions>().markers.plateNameWithin;
    style.fullWhileShown = &badgeImage;
    layout.add(follow, style);
    marker.gameObject().setActive(true);
    port.cl_destinationIndicator = &marker.gameObject();
}

}  // namespace

// The order of steps matters: colour and symbol before the delivery area and the plate, the pickup
// area before the menu places. Mistakes in the definition are logged and building goes on.
void buildPortAreas(tw::Engine& engine, Port& port, const PortDefinition& d) {
    if (auto* physics = tw::PhysicsSystem::of(engine)) configurePortLayers(*physics);
    // An unreadable colour leaves the port with the one it already had.
    if (auto color = tw::parseColor(d.color))
        port.portColor = *color;
    else
        tw::Log::warning("world/PortLayout: " + d.portId + ".color is not a colour: " + d.color);
    // Stored even when it is not a known symbol; the check after it only logs.
    port.portSymbol = d.symbol;
    if (!isPortSymbol(d.symbol)) tw::Log::warning("world/PortLayout: " + d.portId + ".symbol is not a port symbol: " + d.symbol);
    const OrderTemplates& templates = AssetRecords::get().record<OrderTemplates>();
    port.arr_CargoSetPrefabs = templates.orders;
    port.containerCellSize = templates.cellSize;

    buildDockingArea(engine, port, d.dockingArea, d.dockingSeconds);
    buildPickupArea(engine, port, d.pickupArea);
    if (d.pickupArea.spawnLocations.size() < 2)
        tw::Log::warning("world/PortLayout: " + d.portId + ".pickupArea.spawnLocations: a port needs at least two");
    buildDeliveryArea(engine, port, d.deliveryArea);
    port.craneParkingPosition =
        &placed(engine, "CraneParking", port.transform(), toVec(d.craneParking.position), d.craneParking.yawDegrees);
    buildPortMenuPlaces(engine, port, d);
    buildDestinationIndicator(engine, port, d);
    auto& sleep = port.gameObject().addComponent<HarbourSleep>();
    sleep.port = &port;
    sleep.wakeDistance = d.wakeDistance;
    // The map is built after the ports: it is looked for on first use.
    sleep.mapOpen = [&engine, map = tw::Ref<Map>{}, looked = false]() mutable {
        // Marked as looked for before the search, so the search through the objects happens once
        // per port. If there is no map at that first call, the answer stays false from then on, so
        // the first call must come after the map is built.
        if (!looked) {
            looked = true;
            map = engine.findObjectOfType<Map>();
        }
        return map && map->isOpen();
    };
}

// Call after buildPortAreas and once the crane is set. Without a crane the four pages get a null
// pointer, and without a delivery area or a grid under it the placing page gets a null grid.
void wirePortMenuCrane(Port& port) {
    PortMenuController& menu = *port.menuController;
    Crane* crane = port.i_Crane.get();
    menu.orderSelectionState.crane = crane;
    menu.orderItemSelectionState.crane = crane;
    menu.itemSelectionState.crane = crane;
    menu.itemPlacingState.crane = crane;
    Voxel* grid = port.cl_cargoDeliveryAreaTrigger
                      ? port.cl_cargoDeliveryAreaTrigger->gameObject().getComponentInChildren<Voxel>(true)
                      : nullptr;
    menu.itemPlacingState.deliveryVoxel = grid;
    // Hidden only after the page has its pointer, through which the grid can be shown again.
    if (grid) grid->gameObject().setActive(false);
}

}  // namespace tide
