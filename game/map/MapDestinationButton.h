#pragma once
// One port on the map: a button with the port's name, its colour and symbol and its level.
// Tapping it makes the port the map's destination; it shows a marker while it is the one chosen.
#include <string>

#include "engine/core/Component.h"

namespace tw::ui {
class Image;
class Text;
}  // namespace tw::ui

namespace tide {

class Map;
class Port;

class MapDestinationButton : public tw::Component {
public:
    tw::Ref<tw::ui::Text> portText;
    tw::Ref<tw::ui::Text> levelText;
    tw::Ref<Map> theMap;
    tw::Ref<Port> destination;
    /// Shown while this port is the destination: on the button, and around the port on the chart.
    tw::Ref<tw::GameObject> marker;
    tw::Ref<tw::GameObject> chartMarker;
    /// Tinted with the port's colour; the symbol image beside it shows the port's symbol.
    tw::Ref<tw::ui::Image> portColorRenderer;
    tw::Ref<tw::ui::Image> portSymbolRenderer;
    /// Other images that carry the port's colour and symbol (its pin on the chart).
    tw::Ref<tw::ui::Image> chartColorRenderer;
    tw::Ref<tw::ui::Image> chartSymbolRenderer;
    /// The name the player reads; empty: the port's identifier.
    std::string portName;

    void awake() override;
    void start() override;
    void onEnable() override;

    /// The button's click: chooses this port on the map.
    void f_SetDestination();
    /// Writes "Level <n>" with the port's current level.
    void DoRefreshLevel();
    void setMarked(bool marked);
    /// The port's current level.
    int portLevel() const;
    static std::string levelLabel(int level);
};

}  // namespace tide
