#pragma once
// The map page (layout "ui/Map", a canvas of its own over the game) and the waypoint indicator
// (layout "ui/Waypoint", on the sailing canvas): the chart with the ports at their places
// and the ship's marker, one destination button per port ("Map <port id>") besides its pin on the
// chart ("Pin <port id>", which chooses the port too), the close button, and the indicator the
// map aims at the chosen port.
namespace tw {
class Engine;
}
namespace tw::ui {
class RectTransform;
}

namespace tide {

class GameManager;
class Map;

/// Builds both under the game's canvases (the page closed); none when the map layout is missing.
Map* buildMapScreen(tw::Engine& engine, GameManager& manager, tw::ui::RectTransform& sailingCanvas);

}  // namespace tide
