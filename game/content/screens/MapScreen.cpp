/*
 * Builds the map page and the waypoint indicator from their layouts and wires their components to
 * one Map. The fixed shapes are drawn first from the port, shipyard and obstacle records; the
 * ports then get legend rows, whose MapDestinationButton also drives the port's pin, and the
 * ship's marker, course and page layout come last. World places go through chartPosition with one
 * shared span and chart size, so coasts, pins and course agree. Parts are looked up by name, so
 * the names given to copies ("Map ", "Pin ", "Label " and the port's id) must match the paths used
 * later.
 */
#include "game/content/screens/MapScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/ButtonClickSounds.h"
#include "game/camera/TransformIndicator.h"
#include "game/map/CargoAboardMarker.h"
#include "game/map/ChartCourse.h"
#include "game/map/Map.h"
#include "game/map/MapDestinationButton.h"
#include "game/map/MapPageLayout.h"
#include "game/map/PlayerMapPosition.h"
#include "game/map/SeaChartArea.h"
#include "game/map/WaypointCourse.h"
#include "game/map/WaypointReadout.h"
#include "game/content/Obstacles.h"
#include "game/port/PortLayout.h"
#include "game/port/PortModel.h"
#include "game/shop/ShipyardLayout.h"
#include "game/port/GameManager.h"
#include "game/port/Port.h"
#include "game/ui/IconSprites.h"
#include "game/ui/ScreenLoader.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

/// Legs drawn for the way round on the chart; a longer way is cut at the last.
constexpr int kRouteLegs = 16;
/// Units from a pin's middle its swatch reaches, and a little room (the ring shows on the chosen pin only).
constexpr float kPinRadius = 40.0f;

// Carries nothing but a place: PlayerMapPosition takes the chart's world corners as objects to
// read, while the record holds them as plain numbers.
tw::GameObject& cornerMarker(tw::Engine& engine, const char* name, tw::Transform& parent,
                             const std::array<float, 3>& at) {
    tw::GameObject& o = engine.createObject(name, &parent);
    o.transform().setPosition({at[0], at[1], at[2]});
    return o;
}

/// The waypoint indicator on the sailing canvas: the marker over the port and the two edge arrows.
void buildWaypoint(tw::Engine& engine, Map& map, tw::ui::RectTransform& sailingCanvas) {
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Waypoint", &sailingCanvas, {});
    // Without this layout the map's three waypoint fields are left unset here, and the rest of the
    // map page is still built.
    if (!screen.root) return;
    tw::GameObject& root = screen.root->gameObject();
    auto& indicator = root.addComponent<TransformIndicator>();
    indicator.OnScreenIndicator = screen.find("WaypointMarker");
    indicator.RightOffScreenIndicator = screen.find("WaypointRight");
    indicator.LeftOffScreenIndicator = screen.find("WaypointLeft");
    auto& readout = root.addComponent<WaypointReadout>();
    readout.indicator = &indicator;
    // Symbols and distance labels are appended in step, a missing one as a null entry, so the same
    // index means the same part in both lists.
    for (const char* part : {"WaypointMarker", "WaypointRight", "WaypointLeft"}) {
        const std::string p(part);
        readout.symbols.emplace_back(componentAt<tw::ui::Image>(screen, p + "/Symbol"));
        readout.distanceLabels.emplace_back(componentAt<tw::ui::Text>(screen, p + "/Distance/Label"));
    }
    // The edge parts' arrows turn towards the port (the marker layout turns them).
    for (const char* arrow : {"WaypointRight/Arrow", "WaypointLeft/Arrow"})
        if (auto* image = componentAt<tw::ui::Image>(screen, arrow)) image->sprite = icons::pointer();
    auto& course = root.addComponent<WaypointCourse>();
    course.indicator = &indicator;
    course.hazards = loadGroundings();
    map.waypointIndicator = &indicator;
    map.waypointReadout = &readout;
    map.waypointCourse = &course;
    // Switched on last, once the indicator, readout and course have their fields and the map knows
    // them.
    root.setActive(true);
}

/// One copy of a chart template at a world place, `size` chart units, turned by `yawDegrees`.
tw::ui::RectTransform* chartMark(tw::Engine& engine, tw::ui::BuiltScreen& screen, const char* templateName,
                                 const std::string& name, glm::vec2 at, glm::vec2 size, float yawDegrees = 0.0f) {
    // A missing template gives null, which tint accepts, so callers can pass the result straight
    // on.
    tw::ui::RectTransform* mark = screen.instantiate(engine, templateName, name);
    if (!mark) return nullptr;
    mark->setAnchoredPosition(at);
    mark->setSizeDelta(size);
    // Yaw turns clockwise seen from above, but a positive turn about z on the canvas runs
    // counter-clockwise, hence the minus. With a yaw of 90 a port's forward axis swings from north
    // to east, which on the chart is a turn of -90.
    mark->transform().setLocalEulerAngles({0.0f, 0.0f, -yawDegrees});
    return mark;
}

// Does nothing for a null mark or one without an image, and a colour that can't be parsed leaves
// the template's own colour in place.
void tint(tw::ui::RectTransform* mark, const std::string& hex) {
    auto* image = mark ? mark->gameObject().getComponent<tw::ui::Image>() : nullptr;
    if (!image) return;
    if (auto color = tw::parseColor(hex)) image->color = *color;
}

/// The coasts, rocks, mines and buoys of the world drawn to scale on the chart (rocks, mines and
/// buoys at least their template's size, so a player sees them), from the data the world is
/// built from.
void drawChart(tw::Engine& engine, tw::ui::BuiltScreen& screen, const PortLayout& ports, glm::vec2 span,
               glm::vec2 chartSize) {
    // One scale, taken from the width, serves both axes so that shapes keep their proportions. A
    // chart 1000 units wide over a span of 2000 gives 0.5, so a quay 60 long is drawn 30 units
    // long. A span of zero width gives a scale of 0 instead of a division by zero.
    const float scale = span.x != 0.0f ? chartSize.x / span.x : 0.0f;
    auto at = [&](glm::vec3 world) { return chartPosition(world, span, chartSize); };
    for (const PortDefinition& port : ports.ports) {
        const glm::vec3 origin(port.position[0], 0.0f, port.position[2]);
        const glm::quat turn = tw::eulerToQuat({0.0f, port.yawDegrees, 0.0f});
        const QuayLook& look = port.quay;
        // Distance along the port's own z axis from its origin to the rear edge of the quay, where
        // the land begins. Both rectangles are placed by their middles: with a quay 20 deep and
        // land 100 deep, the quay's middle lies 10 behind the quay front and the land's 70 behind
        // it. Turning these offsets by the port's yaw before adding the origin keeps the two edge
        // to edge at any heading.
        const float back = PortModel::kQuayFront + look.depth;
        const glm::vec3 land = origin + turn * glm::vec3(0.0f, 0.0f, back + look.landDepth * 0.5f);
        const glm::vec3 quay = origin + turn * glm::vec3(0.0f, 0.0f, PortModel::kQuayFront + look.depth * 0.5f);
        tint(chartMark(engine, screen, "ChartLand", "Land " + port.portId, at(land),
                       glm::vec2(look.landWidth, look.landDepth) * scale, port.yawDegrees),
             look.land);
        tint(chartMark(engine, screen, "ChartLand", "Quay " + port.portId, at(quay),
                       glm::vec2(look.length, look.depth) * scale, port.yawDegrees),
             look.concrete);
    }
    const ShipyardLayout& yard = AssetRecords::get().record<ShipyardLayout>();
    // The pier is held to at least 6 chart units on each side separately, so a long thin pier
    // keeps its length while its width is raised. It is drawn unturned.
    tint(chartMark(engine, screen, "ChartLand", "Shipyard pier", at({yard.pier.center[0], 0.0f, yard.pier.center[2]}),
                   glm::max(glm::vec2(yard.pier.size[0], yard.pier.size[2]) * scale, glm::vec2(6.0f))),
         yard.pier.color);
    const ObstacleLayout& sea = AssetRecords::get().record<ObstacleLayout>();
    // The count runs on from the obstacles into the mines, so no two of these marks get the same
    // number in their names.
    int n = 0;
    for (const ObstaclePlacement& o : sea.obstacles) {
        const bool buoy = o.kind == "buoy";
        // A kind other than "buoy" uses the rock template, though the mark's name still carries
        // the kind.
        tw::ui::RectTransform* mark = chartMark(engine, screen, buoy ? "ChartBuoy" : "ChartRock",
                                                "Chart " + o.kind + " " + std::to_string(n++),
                                                at({o.position[0], 0.0f, o.position[2]}), glm::vec2(0.0f));
        // The mark is created with no size and gets its real one here, the obstacle's diameter to
        // scale but not below the least size. At a scale of 0.5 a rock of radius 10 would be 10
        // units wide and is raised to 18, while one of radius 40 is drawn at 40.
        if (mark) {
            const float least = buoy ? 10.0f : 18.0f;
            mark->setSizeDelta(glm::vec2(std::max(least, o.radius * 2.0f * scale)));
        }
    }
    // Pickups of other kinds are left off the chart. A mine has a fixed size that doesn't follow
    // the scale.
    for (const PickupPlacement& p : sea.pickups)
        if (p.kind == "mine")
            chartMark(engine, screen, "ChartMine", "Chart mine " + std::to_string(n++), at({p.position[0], 0.0f, p.position[2]}),
                      {26.0f, 26.0f});
}

/// The port's name on the chart, on the sea side of its pin (towards the chart's middle).
void labelPort(tw::Engine& engine, tw::ui::BuiltScreen& screen, const std::string& id, const std::string& name,
               glm::vec2 pin) {
    tw::ui::RectTransform* label = screen.instantiate(engine, "PortLabel", "Label " + id);
    if (!label) return;
    const float r = glm::length(pin);
    // Chart places count from the chart's middle, so the way inward is the pin's position
    // reversed. A pin within one unit of the middle has no useful direction, and its label goes
    // straight below; this also avoids dividing by a zero length.
    const glm::vec2 inward = r > 1.0f ? -pin / r : glm::vec2(0.0f, -1.0f);
    // Far enough along that the plate clears the pin's swatch on one axis.
    const glm::vec2 reach = label->sizeDelta() * 0.5f + glm::vec2(kPinRadius);
    // The smallest distance at which the label is clear of the pin on one axis. A label of 120 by
    // 30 gives a reach of (100, 55); with an inward direction of (0.6, 0.8) the candidates are
    // about 167 and 68.75, so the label moves 68.75, which is (41.25, 55), and just clears the pin
    // vertically. An axis with almost no movement is skipped, as its quotient would be huge. The
    // direction has length one, so at least one axis counts and the starting value is replaced.
    float along = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(inward[axis]) > 1e-3f) along = std::min(along, reach[axis] / std::abs(inward[axis]));
    label->setAnchoredPosition(pin + inward * along);
    if (auto* text = componentAt<tw::ui::Text>(screen, "Label " + id + "/Label")) text->setText(name);
}

/// Ports split into a west and an east column of the legend, each from north to south.
void placeRows(tw::ui::BuiltScreen& screen, std::vector<std::pair<Port*, tw::ui::RectTransform*>>& rows) {
    // Sorting by x first decides which ports fall in each half; the two later sorts stay inside
    // their half, so they change the order within a column but not the column.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first->transform().position().x < b.first->transform().position().x;
    });
    // With an odd number the extra port goes east: 7 rows give 3 west and 4 east.
    const size_t west = rows.size() / 2;
    auto byNorth = [](const auto& a, const auto& b) {
        return a.first->transform().position().z > b.first->transform().position().z;
    };
    std::sort(rows.begin(), rows.begin() + west, byNorth);
    std::sort(rows.begin() + west, rows.end(), byNorth);
    tw::ui::RectTransform* columns[] = {screen.find("WestPorts"), screen.find("EastPorts")};
    // The east half is never the smaller, so its count sets the row pitch for both columns.
    const size_t perColumn = std::max<size_t>(1, rows.size() - west);
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool east = i >= west;
        tw::ui::RectTransform* column = columns[east ? 1 : 0];
        if (!column) continue;
        const size_t slot = east ? i - west : i;
        const float pitch = column->sizeDelta().y / static_cast<float>(perColumn);
        // Each column is centred on its rows.
        const size_t count = east ? rows.size() - west : west;
        // Half of the unused slots' height is left above the shorter column. With 7 rows and
        // columns 400 high the pitch is 100: the 4 eastern rows start at 0, the 3 western ones at
        // -50, -150 and -250.
        const float top = pitch * static_cast<float>(perColumn - count) * 0.5f;
        tw::ui::RectTransform& row = *rows[i].second;
        // The row moves to its column before it is placed, since an anchored position is measured
        // against the parent.
        row.gameObject().transform().setParent(&column->transform(), false);
        row.setAnchoredPosition({0.0f, -top - pitch * static_cast<float>(slot)});
    }
}

}  // namespace

Map* buildMapScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& sailingCanvas) {
    // The close action has to be handed to loadScreen before the Map exists, so it holds this
    // shared reference, which is filled once the component is added. Until then closing does
    // nothing.
    auto built = std::make_shared<tw::Ref<Map>>();
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/Map", nullptr,
                                            {{"closeMap", [built] {
                                                  if (*built) (*built)->Close();
                                              }},
                                             {"chooseDestination", nullptr}});  // answered by each row
    if (!screen.root) return nullptr;
    tw::GameObject* mapObject = &screen.root->gameObject();
    auto& map = mapObject->addComponent<Map>();
    *built = &map;
    if (tw::ui::RectTransform* page = screen.find("MapPage")) map.page = &page->gameObject();
    tw::ui::RectTransform* chart = screen.find("SeaChart");
    if (chart) map.mapVisual = &chart->gameObject();
    buildWaypoint(engine, map, sailingCanvas);

    const SeaChartArea& area = AssetRecords::get().record<SeaChartArea>();
    // The chart draws the ports the game has, each as its definition says.
    PortLayout layout;
    // A port without a definition gets no land or quay on the chart, but the loop below still
    // gives it a row and a pin.
    for (auto& port : manager.cl_allports)
        if (port && port->definition) layout.ports.push_back(*port->definition);
    const glm::vec2 span = chartWorldSpan({area.bottomLeft[0], area.bottomLeft[1], area.bottomLeft[2]},
                                          {area.topRight[0], area.topRight[1], area.topRight[2]});

    // Without a chart element the size is zero, and the steps below still run so that the legend
    // rows get built.
    const glm::vec2 chartSize = chart ? chart->sizeDelta() : glm::vec2(0.0f);
    drawChart(engine, screen, layout, span, chartSize);

    std::vector<std::pair<Port*, tw::ui::RectTransform*>> rows;
    for (auto& portRef : manager.cl_allports) {
        Port* port = portRef.get();
        if (!port) continue;
        const std::string id = destinationName(port->portId);
        tw::ui::RectTransform* row = screen.instantiate(engine, "DestinationRow", "Map " + id);
        // The template is the same for each port, so if one copy fails the rest would too, and the
        // loop ends with the rows made so far.
        if (!row) break;
        const std::string path = "Map " + id;
        auto& button = row->gameObject().addComponent<MapDestinationButton>();
        button.theMap = &map;
        button.destination = port;
        button.portName = port->displayName();
        button.portText = componentAt<tw::ui::Text>(screen, path + "/Name");
        button.levelText = componentAt<tw::ui::Text>(screen, path + "/Level");
        button.portColorRenderer = componentAt<tw::ui::Image>(screen, path + "/Swatch");
        button.portSymbolRenderer = componentAt<tw::ui::Image>(screen, path + "/Swatch/Symbol");
        if (tw::ui::RectTransform* marker = screen.find(path + "/Marker")) button.marker = &marker->gameObject();
        row->gameObject().addComponent<ButtonClickSounds>();
        // Adds one cargo marker for the badge under the given path. It is used for the row and
        // again for the pin, and both markers sit on the row's object. The count may be the
        // badge's own text or a child named Label, and the text found there at build time is kept
        // as the pattern.
        auto markAboard = [&](const std::string& at) {
            tw::ui::RectTransform* badge = screen.find(at + "/Aboard");
            if (!badge) return;
            auto& marker = row->gameObject().addComponent<CargoAboardMarker>();
            marker.destination = port->portId;
            marker.badge = &badge->gameObject();
            marker.countText = componentAt<tw::ui::Text>(screen, at + "/Aboard");
            if (!marker.countText) marker.countText = componentAt<tw::ui::Text>(screen, at + "/Aboard/Label");
            if (marker.countText) marker.pattern = marker.countText->text();
        };
        markAboard(path);
        // The port's pin on the chart, at its place in the world.
        if (tw::ui::RectTransform* pin = screen.instantiate(engine, "PortPin", "Pin " + id)) {
            const std::string pinPath = "Pin " + id;
            // The pin has to be placed before labelPort runs, because the label's position is
            // worked out from the pin's.
            pin->setAnchoredPosition(chartPosition(port->transform().position(), span, chartSize));
            labelPort(engine, screen, id, button.portName, pin->anchoredPosition());
            markAboard(pinPath);
            button.chartColorRenderer = componentAt<tw::ui::Image>(screen, pinPath + "/Swatch");
            button.chartSymbolRenderer = componentAt<tw::ui::Image>(screen, pinPath + "/Swatch/Symbol");
            if (tw::ui::RectTransform* ring = screen.find(pinPath + "/Highlight")) button.chartMarker = &ring->gameObject();
            // A tap on the pin chooses the port as its button does.
            if (auto* tap = pin->gameObject().getComponent<tw::ui::Button>()) {
                // The handler points at the button component on the legend row, so a tap on the
                // pin takes the same path as a tap on the row and relies on the row staying alive.
                tap->onClick.addListener(tw::Handler<>::bind(&button, &MapDestinationButton::f_SetDestination));
                pin->gameObject().addComponent<ButtonClickSounds>();
            }
        }
        // This list keeps the game manager's port order; placeRows sorts only the separate rows
        // list.
        map.destinationButtons.emplace_back(&button);
        rows.emplace_back(port, row);
    }
    placeRows(screen, rows);

    // Both the ship's marker and the page are needed here, as the following and course components
    // live on the page and move the marker. Without either, the map still works as a list of
    // destinations.
    if (tw::ui::RectTransform* ship = screen.find("ShipLayer/ShipMarker"); ship && map.page) {
        for (const char* part : {"ShipLayer/ShipMarker", "ShipLayer/ShipMarker/Hull"})
            if (auto* image = componentAt<tw::ui::Image>(screen, part)) image->sprite = icons::shipFromAbove();
        auto& follow = map.page->addComponent<PlayerMapPosition>();
        follow.bottomLeftWorld = &cornerMarker(engine, "ChartBottomLeft", mapObject->transform(), area.bottomLeft);
        follow.topRightWorld = &cornerMarker(engine, "ChartTopRight", mapObject->transform(), area.topRight);
        follow.mapTransform = chart;
        follow.playerRect = ship;
        auto& course = map.page->addComponent<ChartCourse>();
        course.map = &map;
        course.shipMarker = ship;
        course.line = screen.find("ShipLayer/CourseLine");
        for (int i = 0; i < kRouteLegs; ++i)
            if (tw::ui::RectTransform* leg = screen.instantiate(engine, "RouteLeg", "Route leg " + std::to_string(i))) {
                // The legs are made up front and hidden, so ChartCourse has a fixed stock to draw
                // with. A failed copy is left out, so the list holds at most kRouteLegs entries.
                leg->gameObject().setActive(false);
                course.routeLegs.emplace_back(leg);
            }
        course.distanceLabel = componentAt<tw::ui::Text>(screen, "CourseDistance");
        if (course.distanceLabel) course.pattern = course.distanceLabel->text();
        // Span and size are captured by value because the function outlives this call. It is the
        // same conversion that places the pins, so a course to a port ends on its pin.
        course.toChart = [span, chartSize](glm::vec3 world) { return chartPosition(world, span, chartSize); };
        course.nameOf = [](const Port& port) { return port.displayName(); };
    }
    if (map.page) {
        auto& fit = map.page->addComponent<MapPageLayout>();
        fit.page = screen.find("MapPage");
        // Counts the ports that received a row, not the ports in the game, so the layout fits what
        // is really in the legend.
        fit.ports = static_cast<int>(rows.size());
        for (const char* layer : {"SeaChart", "ShipLayer"})
            if (tw::ui::RectTransform* r = screen.find(layer)) fit.chartLayers.emplace_back(r);
        if (chart) fit.metrics.chartUnits = chart->sizeDelta().x;
        // Pins and their labels are listed apart from the chart layers they lie in, so the layout
        // can treat them separately when it resizes the chart. The names must be built just as
        // they were when the copies were made.
        for (const auto& row : rows) {
            const std::string id = destinationName(row.first->portId);
            for (const std::string& mark : {"SeaChart/Pin " + id, "SeaChart/Label " + id})
                if (tw::ui::RectTransform* r = screen.find(mark)) fit.unscaled.emplace_back(r);
        }
        fit.columns[0] = screen.find("WestPorts");
        fit.columns[1] = screen.find("EastPorts");
        fit.title = screen.find("MapTitle");
        fit.distanceLine = screen.find("CourseDistance");
    }
    screen.root->gameObject().setActive(true);
    return &map;
}

}  // namespace tide
