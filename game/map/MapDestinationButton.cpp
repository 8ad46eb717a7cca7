/*
 * Ties one port to its button on the map. A click goes to the map, which calls back setMarked on
 * its buttons, so the button does not mark itself. Colours, symbols and the name are set once at
 * start, while the level is read again on every enabling.
 */
#include "game/map/MapDestinationButton.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/map/Map.h"
#include "game/port/Port.h"
#include "game/progression/LevelingSystem.h"
#include "game/ui/IconSprites.h"

namespace tide {

void MapDestinationButton::awake() {
    if (auto* button = getComponent<tw::ui::Button>())
        button->onClick.addListener(tw::Handler<>::bind(this, &MapDestinationButton::f_SetDestination));
}

void MapDestinationButton::start() {
    if (!destination) return;
    // List and chart pictures are treated alike, and either may be absent.
    for (tw::ui::Image* color : {portColorRenderer.get(), chartColorRenderer.get()})
        if (color) color->color = destination->portColor;
    for (tw::ui::Image* symbol : {portSymbolRenderer.get(), chartSymbolRenderer.get()})
        if (symbol) symbol->sprite = icons::portSymbol(destination->portSymbol);
    if (portText) portText->setText(portName.empty() ? destinationName(destination->portId) : portName);
    DoRefreshLevel();  // for a button wired while it was already enabled
}

void MapDestinationButton::onEnable() { DoRefreshLevel(); }

void MapDestinationButton::f_SetDestination() {
    if (theMap) theMap->f_SetDestination(this);
}

int MapDestinationButton::portLevel() const {
    const Port* port = destination.get();
    const LevelingSystem* levels = port ? port->levelingSystem.get() : nullptr;
    // Levels below 1 are raised to 1, so a stored 0 reads "Level 1" and a stored 4 stays 4.
    return levels ? std::max(1, levels->currentHarbourLevel) : 1;  // level 1 until its record is read
}

std::string MapDestinationButton::levelLabel(int level) { return "Level " + std::to_string(level); }

// Rewrites the label from the level held now; a change while the button stays enabled shows at the
// next call.
void MapDestinationButton::DoRefreshLevel() {
    if (levelText) levelText->setText(levelLabel(portLevel()));
}

void MapDestinationButton::setMarked(bool marked) {
    for (tw::GameObject* m : {marker.get(), chartMarker.get()})
        if (m) m->setActive(marked);
}

}  // namespace tide
