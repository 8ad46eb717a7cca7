#pragma once
// The autopilot (--bot deliver): plays one whole delivery through the controls a player uses.
// Each frame it reads the game (where the ship is, which port pages show, what the crane holds)
// and decides on the next input for the scripted input driver: the sailing joystick towards a
// berth, taps on on-screen buttons by name, taps and drags at the screen points of containers
// and hold cells. It never calls game logic itself.
//
// The stages: sail to the nearest port and dock; open the orders, pick the order whose
// destination is nearest and whose containers fit the hold, make it the map's destination, load
// each container into the hold; leave, sail to the destination and dock; open the ship's
// containers and set each down in the delivery area until the port reports the order complete;
// page through the delivery summary. Every stage is logged as one line, and a stage that takes
// far longer than it should ends the run with a line saying where it stopped.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/ScreenControl.h"
#include "game/bot/AutopilotSettings.h"
#include "game/bot/Helmsman.h"
#include "game/port/CargoSet.h"

namespace tw {
class ScriptedInputDriver;
}

namespace tide {

class Container;
class Crane;
class GameManager;
class Port;
class Ship;
class Voxel;

class Autopilot : public tw::Component {
public:
    enum class Stage {
        WaitForShip, SailToPickup, DockAtPickup, OpenOrders, ChooseOrder, LoadContainers, LeavePickup,
        SetDestination, SailToDestination, DockAtDestination, OpenShip, UnloadContainers, Summary, Done, GaveUp
    };
    static const char* stageName(Stage stage);

    /// Where the autopilot's input goes; set before its first frame.
    tw::ScriptedInputDriver* driver = nullptr;
    /// Finds on-screen controls by name (the driver's locator).
    tw::ControlLocator controls;
    /// Ask the engine to stop once the delivery is done or given up.
    bool quitWhenFinished = false;
    AutopilotSettings settings;

    Stage stage() const { return stage_; }
    bool finished() const { return stage_ == Stage::Done || stage_ == Stage::GaveUp; }
    /// Game seconds from the autopilot's first command to the order reported complete.
    std::optional<double> deliverySeconds() const { return deliverySeconds_; }
    int containersDelivered() const { return delivered_; }
    const std::string& gaveUpReason() const { return gaveUpReason_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void enter(Stage stage, const std::string& line = {});
    void giveUp(const std::string& why);
    void finish();
    double now() const;
    float limitFor(Stage stage) const;
    bool showing(const char* control) const;
    /// A window point under one of the controls taps keep clear of.
    bool underControl(glm::vec2 point) const;
    /// Where a tap lifts `container`, when it is in view and no control lies over it.
    bool tappable(const Container& container) const;
    /// Taps the first of the controls that shows; false when none does.
    bool tapFirstShowing(std::initializer_list<const char*> names);
    void pauseFor(double seconds);

    void sail(Stage docking);
    void dock(Stage next);
    void openOrders();
    void chooseOrder();
    void loadContainers();
    void leavePickup();
    void setDestination();
    void openShip();
    void unloadContainers();
    void summary();
    /// One container from where it stands onto the placement grid under `gridRoot`; true once
    /// it has been set down there (the caller checks where it went).
    void moveContainer(Container& container, Voxel& grid);

    /// Into the berth of `to`, out of the one of `from` first when the ship lies there.
    void planRoute(Port& to, const Port* from);
    Ship* ship() const;
    Crane* craneOf(Port& port) const;
    void releaseStick();
    void onOrderCompleted(const CargoSet::DeliverySummary& summary);

    Stage stage_ = Stage::WaitForShip;
    double stageStart_ = 0.0;
    double started_ = -1.0;
    double waitUntil_ = 0.0;
    std::optional<double> deliverySeconds_;
    std::string gaveUpReason_;
    Helmsman helm_;
    std::vector<Hazard> hazards_;
    bool stickHeld_ = false;
    double stuckSince_ = 0.0;
    double backOffUntil_ = 0.0;
    float backOffThrottle_ = 1.0f;
    tw::Ref<Port> pickup_, destination_;
    tw::Ref<CargoSet> order_;
    int orderSize_ = 0;
    int loaded_ = 0, delivered_ = 0;
    bool destinationSetInPort_ = false;
    bool orderCompleted_ = false;
    int dockAttempts_ = 0;
    // The container being moved and how far that went.
    tw::Ref<Container> moving_;
    bool dragged_ = false;
    size_t columnTry_ = 0;
    double containerStart_ = 0.0;
    std::vector<glm::vec2> columns_;
    bool summarySeen_ = false;
};

/// An autopilot on an object of its own that survives scene loads, playing into `driver` and
/// finding controls with the game's interface locator; it starts once a ship is under control.
Autopilot& startAutopilot(tw::Engine& engine, tw::ScriptedInputDriver& driver, bool quitWhenFinished);

}  // namespace tide
