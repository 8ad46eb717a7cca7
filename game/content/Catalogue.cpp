#include "game/content/Catalogue.h"

#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "game/port/PortLayout.h"
#include "game/port/OrderTemplates.h"
#include "game/progression/PortUnlocks.h"
#include "game/shop/ShopTexts.h"
#include "game/tutorial/TutorialSettings.h"

namespace tide {
namespace {

// Whether a screen element of that name is among `elements` or their children.
bool hasElement(const std::vector<tw::ui::ElementSpec>& elements, std::string_view name) {
    for (const tw::ui::ElementSpec& e : elements)
        if (e.name == name || hasElement(e.children, name)) return true;
    return false;
}

}  // namespace

Catalogue& Catalogue::get() {
    static std::unique_ptr<Catalogue> current;
    AssetRecords& records = AssetRecords::get();
    if (!current || current->records_ != &records || current->serial_ != records.serial()) {
        current.reset(new Catalogue());
        current->records_ = &records;
        current->serial_ = records.serial();
        current->load();
    }
    return *current;
}

void Catalogue::report(std::string_view asset, std::string_view field, std::string_view fault) {
    std::string line = std::string(asset) + ": " + std::string(field) + ": " + std::string(fault);
    tw::Log::error(line);
    faults_.push_back(std::move(line));
}

void Catalogue::load() {
    assembleShips();
    checkPorts();
    checkTutorialPorts();
}

void Catalogue::assembleShips() {
    const ScriptableBoats& boats = record<ScriptableBoats>();
    const ShipModels& models = record<ShipModels>();
    const ShipyardLayout& yard = record<ShipyardLayout>();
    const ShopTexts& texts = record<ShopTexts>();
    // Berths name their ship; a shipyard written before they did gives them in the ships' order.
    bool berthsById = false;
    for (const ShipyardBerth& b : yard.berths) berthsById = berthsById || !b.boatId.empty();
    for (size_t i = 0; i < boats.boats.size(); ++i) {
        const BaseBoatStats& stats = boats.boats[i];
        ShipDefinition ship;
        ship.id.value = stats.boatID;
        ship.stats = stats;
        for (const ShipModel& m : models.models)
            if (m.boatId == stats.boatID) {
                ship.model = m;
                ship.hasModel = true;
            }
        if (!ship.hasModel) {
            if (!models.models.empty()) ship.model = models.models.front();
            report(ShipModels::assetPath, "models", "no model for ship '" + stats.boatID + "'; it takes the first one");
        }
        ship.model.boatId = stats.boatID;
        if (berthsById) {
            for (const ShipyardBerth& b : yard.berths)
                if (b.boatId == stats.boatID) ship.berth = b;
        } else if (i < yard.berths.size()) {
            ship.berth = yard.berths[i];
        }
        if (!ship.berth)
            report(ShipyardLayout::assetPath, "berths", "no berth for ship '" + stats.boatID + "'; it has no preview in the shop");
        ship.view = yard.viewOf(stats.boatID);
        bool named = false;
        for (const ShopName& n : texts.names) named = named || n.id == stats.boatID;
        ship.name = texts.nameOf(stats.boatID);
        if (!named) report(ShopTexts::assetPath, "names", "no name for ship '" + stats.boatID + "'; the shop shows its id");
        ships_.push_back(std::move(ship));
    }
}

void Catalogue::checkPorts() {
    const PortLayout& layout = record<PortLayout>();
    const PortUnlocks& unlocks = record<PortUnlocks>();
    for (const PortDefinition& p : layout.ports) {
        if (!parseDestination(p.portId)) continue;  // the scene skips it and says so
        if (!unlocks.forPort(p.portId))
            report(PortUnlocks::assetPath, "ports", "no unlock set for port '" + p.portId + "'; its levels unlock nothing");
    }
    const OrderTemplates& orders = record<OrderTemplates>();
    for (size_t i = 0; i < orders.orders.size(); ++i) {
        const std::string& to = orders.orders[i].cargoDestination;
        auto id = parseDestination(to);
        if (!id || !port(*id))
            report(OrderTemplates::assetPath, "orders[" + std::to_string(i) + "].cargoDestination",
                   "no port '" + to + "'; the port that offers it chooses one");
    }
}

void Catalogue::checkTutorialPorts() {
    const TutorialSettings* tutorial = AssetRecords::get().find<TutorialSettings>();
    if (!tutorial) return;
    auto known = [&](const std::string& id) {
        auto d = parseDestination(id);
        return d && port(*d);
    };
    if (!known(tutorial->pickupPort))
        report(TutorialSettings::assetPath, "pickupPort", "no port '" + tutorial->pickupPort + "'");
    if (!known(tutorial->order.cargoDestination))
        report(TutorialSettings::assetPath, "order.cargoDestination", "no port '" + tutorial->order.cargoDestination + "'");
    for (size_t i = 0; i < tutorial->steps.size(); ++i) {
        const std::string& p = tutorial->steps[i].port;
        if (!p.empty() && p != "pickup" && p != "dropOff")
            report(TutorialSettings::assetPath, "steps[" + std::to_string(i) + "].port",
                   "no port '" + p + "' (a step is bound to \"pickup\" or \"dropOff\")");
    }
}

void Catalogue::checkControls() {
    if (controlsChecked_) return;
    controlsChecked_ = true;
    const TutorialSettings* tutorial = AssetRecords::get().find<TutorialSettings>();
    if (!tutorial) return;
    auto shown = [&](const std::string& name) {
        for (const auto& [path, layout] : AssetRecords::get().layouts())
            if (hasElement(layout.elements, name)) return true;
        return false;
    };
    auto check = [&](const std::string& control, const std::string& field) {
        if (!control.empty() && !shown(control))
            report(TutorialSettings::assetPath, field, "no control '" + control + "' on any screen");
    };
    for (size_t i = 0; i < tutorial->steps.size(); ++i)
        check(tutorial->steps[i].pointAt, "steps[" + std::to_string(i) + "].pointAt");
    for (size_t i = 0; i < tutorial->detours.size(); ++i)
        check(tutorial->detours[i].pointAt, "detours[" + std::to_string(i) + "].pointAt");
}

const ShipDefinition* Catalogue::ship(const BoatId& id) const {
    for (const ShipDefinition& s : ships_)
        if (s.id == id) return &s;
    return nullptr;
}

const PortDefinition* Catalogue::port(Destination id) const {
    const std::string name = destinationName(id);
    for (const PortDefinition& p : record<PortLayout>().ports)
        if (p.portId == name) return &p;
    return nullptr;
}

std::string Catalogue::portName(Destination id) const {
    const PortDefinition* p = port(id);
    return p && !p->displayName.empty() ? p->displayName : destinationName(id);
}

}  // namespace tide
