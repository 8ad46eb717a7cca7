/*
 * Turns the separate data records into one set of ship and port definitions and notes where they
 * disagree. get() hands out a single instance and rebuilds it when the asset records change;
 * load() then registers the ports, joins the ship data and runs the port checks. Faults go through
 * report(), which logs and keeps them, and the work carries on. The check of the tutorial's
 * controls stands apart, since it can run only after the screens have been read.
 */
#include "game/content/Catalogue.h"

#include <array>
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
    // Searches depth first, so an element nested at whatever depth counts as much as one at the
    // top.
    for (const tw::ui::ElementSpec& e : elements)
        if (e.name == name || hasElement(e.children, name)) return true;
    return false;
}

// The `n`-th place past the shipyard's last berth, as far on from it as the last two berths lie
// apart (60 m along the pier when there are fewer).
ShipyardBerth spareBerth(const ShipyardLayout& yard, int n) {
    // With berths at x = 0 and x = 60 the step is 60, so n = 0 gives 120 and n = 1 gives 180.
    ShipyardBerth berth;
    std::array<float, 3> step{60.0f, 0.0f, 0.0f};
    const size_t count = yard.berths.size();
    if (count >= 2)
        for (int k = 0; k < 3; ++k) step[k] = yard.berths[count - 1].position[k] - yard.berths[count - 2].position[k];
    if (count >= 1) {
        // The copy brings the last berth's other fields along too, its boatId among them;
        // assembleShips overwrites that id afterwards.
        berth = yard.berths.back();
    } else {
        // Without a berth to go on from, the row starts at the low-x end of the pier, one pier
        // width off its centre line in z.
        berth.position = {yard.pier.center[0] - yard.pier.size[0] / 2.0f, 0.0f, yard.pier.center[2] - yard.pier.size[2]};
    }
    // The extra 1 moves past the last berth, which is taken. With no berths nothing is taken, so n
    // = 0 stays on the starting place itself.
    for (int k = 0; k < 3; ++k) berth.position[k] += step[k] * static_cast<float>(n + (count >= 1 ? 1 : 0));
    return berth;
}

}  // namespace

// The records' address and serial together tell whether the instance still fits. A rebuild
// destroys the old catalogue, so a reference to it, or a ShipDefinition pointer taken from it,
// must not be kept across a change of records.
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

// loadPorts has to come before the two port checks: it gives the layout's additional ids their
// Destination values, and without those parseDestination would not know them and sound references
// would be reported.
void Catalogue::load() {
    loadPorts();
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
    int spares = 0;  // ships given a berth past the last
    // One named berth is enough to switch the whole yard to matching by id; position in the list
    // then no longer counts for any ship.
    for (const ShipyardBerth& b : yard.berths) berthsById = berthsById || !b.boatId.empty();
    for (size_t i = 0; i < boats.boats.size(); ++i) {
        const BaseBoatStats& stats = boats.boats[i];
        ShipDefinition ship;
        ship.id.value = stats.boatID;
        ship.stats = stats;
        // The loop runs on after a match, so of two models with the same boatId the later one is
        // used. The berth loop below works the same way.
        for (const ShipModel& m : models.models)
            if (m.boatId == stats.boatID) {
                ship.model = m;
                ship.hasModel = true;
            }
        if (!ship.hasModel) {
            // With no models at all the ship keeps a default-constructed one.
            if (!models.models.empty()) ship.model = models.models.front();
            report(ShipModels::assetPath, "models", "no model for ship '" + stats.boatID + "'; it takes the first one");
        }
        // A borrowed first model still carries the id of the ship it was written for, so the id is
        // set in either case.
        ship.model.boatId = stats.boatID;
        if (berthsById) {
            for (const ShipyardBerth& b : yard.berths)
                if (b.boatId == stats.boatID) {
                    ship.berth = b;
                    ship.hasBerth = true;
                }
        } else if (i < yard.berths.size()) {
            ship.berth = yard.berths[i];
            ship.hasBerth = true;
        }
        if (!ship.hasBerth) {
            // The counter rises with each ship that lacks a berth, so two of them get successive
            // places in the row.
            ship.berth = spareBerth(yard, spares++);
            report(ShipyardLayout::assetPath, "berths", "no berth for ship '" + stats.boatID + "'; it lies past the last berth");
        }
        ship.berth.boatId = stats.boatID;
        ship.view = yard.viewOf(stats.boatID);
        bool named = false;
        for (const ShopName& n : texts.names) named = named || n.id == stats.boatID;
        ship.name = texts.nameOf(stats.boatID);
        if (!named) report(ShopTexts::assetPath, "names", "no name for ship '" + stats.boatID + "'; the shop shows its id");
        ships_.push_back(std::move(ship));
    }
}

// Works in two passes over the layout. The first gathers ids that have no Destination yet and
// registers them; the second reports faults and fills ports_. Ids "a", "", "b", "a" give the ports
// a and b and two reports, one for the empty id and one for the repeated one.
void Catalogue::loadPorts() {
    const PortLayout* layout = AssetRecords::get().find<PortLayout>();
    if (!layout) return;
    // The ports beyond the seven take their values first, so that every name below parses.
    setDataDestinations({});
    std::vector<std::string> others;
    std::set<std::string> seen;
    for (const PortDefinition& p : layout->ports) {
        // Empty and repeated ids are passed over silently here, because the second pass reports
        // them with their index.
        if (p.portId.empty() || !seen.insert(p.portId).second) continue;
        if (!parseDestination(p.portId)) others.push_back(p.portId);
    }
    setDataDestinations(std::move(others));
    seen.clear();
    // An id that reaches the last branch either parsed in the first pass or was registered from
    // `others`, which is why the result is dereferenced without a test.
    for (size_t i = 0; i < layout->ports.size(); ++i) {
        const std::string& id = layout->ports[i].portId;
        const std::string field = "ports[" + std::to_string(i) + "].portId";
        if (id.empty())
            report(PortLayout::assetPath, field, "a port without an id; it is left out");
        else if (!seen.insert(id).second)
            report(PortLayout::assetPath, field, "port '" + id + "' is there twice; the second is left out");
        else
            ports_.push_back(*parseDestination(id));
    }
}

void Catalogue::checkPorts() {
    const PortUnlocks& unlocks = record<PortUnlocks>();
    for (Destination id : ports_) {
        const std::string name = destinationName(id);
        if (!unlocks.forPort(name))
            report(PortUnlocks::assetPath, "ports", "no unlock set for port '" + name + "'; its levels unlock nothing");
    }
    const OrderTemplates& orders = record<OrderTemplates>();
    for (size_t i = 0; i < orders.orders.size(); ++i) {
        const std::string& to = orders.orders[i].cargoDestination;
        // A destination can fail in two ways: the text parses to nothing, or it parses to a known
        // port that this layout does not contain.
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

// The flag is raised before anything is looked up, so a call made too early uses up the one check
// and reports controls whose screens are still to be read. It belongs to the instance, so a
// rebuilt catalogue checks again.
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

// The pointer leads into ships_ and is null for an unknown id.
const ShipDefinition* Catalogue::ship(const BoatId& id) const {
    for (const ShipDefinition& s : ships_)
        if (s.id == id) return &s;
    return nullptr;
}

// Takes the first entry with the id, in line with loadPorts, which leaves out the later ones.
const PortDefinition* Catalogue::port(Destination id) const {
    const std::string name = destinationName(id);
    for (const PortDefinition& p : record<PortLayout>().ports)
        if (p.portId == name) return &p;
    return nullptr;
}

// Falls back to the destination's own name both when the layout lacks the port and when its
// display name is empty.
std::string Catalogue::portName(Destination id) const {
    const PortDefinition* p = port(id);
    return p && !p->displayName.empty() ? p->displayName : destinationName(id);
}

}  // namespace tide
