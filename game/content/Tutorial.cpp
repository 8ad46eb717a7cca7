/*
 * Turns the tutorial's settings into a running lesson. Step kinds register a maker by name at
 * program start; buildTutorial then looks up the ports, camera, map and screen once, collects them
 * in a TutorialWorld, and calls the maker of each configured step in order. Every step made is
 * added to the TutorialManager and, when the screen has a hints component, gets a matching hint
 * under the same index. Begin and end listeners show and hide gestures and hints, while an
 * optional goal check lets a step count as reached from the state of the ship, crane and quay.
 */
#include "game/content/Tutorial.h"
#include "game/content/screens/ScreenRegistry.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/map/Map.h"
#include "game/core/CanvasManager.h"
#include "game/port/GameManager.h"
#include "game/hold/OverboardContainerRecoverer.h"
#include "game/core/Destination.h"
#include "game/hold/Crane.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/ship/Ship.h"
#include "game/tutorial/FlyOverCamera.h"
#include "game/tutorial/GameEventTutorialSteps.h"
#include "game/tutorial/InputTutorialStep.h"
#include "game/tutorial/SailingTutorialSteps.h"
#include "game/tutorial/TutorialHints.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSettings.h"
#include "game/content/screens/TutorialScreen.h"
#include "game/util/CounterSeconds.h"
#include "game/util/Registry.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

/// The named object, also while it (or a parent) is hidden.
tw::GameObject* findAnyway(tw::Engine& engine, const std::string& name) {
    // Goes through all objects and returns the first match, so a name used twice yields whichever
    // the engine lists first. Objects waiting to be destroyed are passed over, since a pointer to
    // one would soon dangle.
    for (auto& object : engine.objects())
        if (object && !object->isDestroyPending() && object->name() == name) return object.get();
    return nullptr;
}

/// The first T on any object of the scene being built (it may not be active yet).
template <class T>
T* componentAnyway(tw::Engine& engine) {
    // Returns null when nothing carries the component, so callers have to check the result before
    // they wire it up.
    for (auto& object : engine.objects())
        if (object && !object->isDestroyPending())
            if (T* component = object->getComponent<T>()) return component;
    return nullptr;
}

// What every step of the scene may be wired to.
struct TutorialWorld {
    // These references point at the caller's variables, among them a TutorialScreen local to
    // buildTutorial. Makers may read the world while they run but must not keep it: whatever a
    // listener or goal needs later is captured as a tw::Ref or a plain value.
    tw::Engine& engine;
    GameManager& manager;
    const TutorialSettings& settings;
    const TutorialScreen& screen;
    // The pointers from here on stay null when the thing was not found, so each maker has to cope
    // with a missing port, crane or camera.
    Port* pickup = nullptr;
    Port* dropOff = nullptr;
    tw::Camera* mainCamera = nullptr;
    tw::GameObject* flyOverCamera = nullptr;
    FlyOverCamera* flight = nullptr;
    Map* map = nullptr;
    tw::GameObject* throttleStart = nullptr;
};

// Shared by the two steps that sail to a port. A null port is accepted and leaves the step without
// a target and docking area, and a scene without a CanvasManager leaves both canvases null.
void wireVoyage(VoyageTutorialStep& step, const TutorialWorld& world, Port* port) {
    const CanvasManager* canvases = componentAnyway<CanvasManager>(world.engine);
    step.targetPort = port;
    step.targetDockingArea = port ? port->cl_dockingArea : nullptr;
    step.boatControlsCanvas = canvases ? canvases->globalCanvas : nullptr;
    step.globalCanvas = canvases ? canvases->scoreCanvas : nullptr;
    step.MainCamera = world.mainCamera;
    step.FlyOverCamera = world.flyOverCamera;
    step.map = world.map;
    // The same setting also drives the camera in buildFlyOverCamera, which keeps the step's wait
    // and the flight equally long.
    step.flyOverSeconds = world.settings.flyOver.seconds;
    if (world.map) step.waypointIndicator = world.map->waypointIndicator;
    // The flight circles the port of the voyage that begins.
    step.OnBeginStep.addSceneListener(tw::Handler<>::keyed(&step, 1, [flight = tw::Ref<FlyOverCamera>(world.flight), port = tw::Ref<Port>(port)] {
        if (flight && port) flight->target = &port->gameObject();
    }));
}

using StepMaker = std::function<TutorialStepBase*(tw::GameObject&, const TutorialStepSettings&, const TutorialWorld&)>;

template <class T>
T& delayed(tw::GameObject& object, const TutorialWorld& world) {
    // Adds the step and gives it the common end delay, for the three kinds that teach a control by
    // an example gesture.
    T& step = object.addComponent<T>();
    step.delaySeconds = world.settings.endDelaySeconds;
    return step;
}

using StepMakers = Registry<StepMaker>;

// The step kinds, each registered under the name "tutorial/Tutorial" gives it.
const bool stepsRegistered = [] {
    // This runs during static initialisation, and the constant it fills exists just to trigger it.
    // Each maker adds its component to the object it is given, fills it from the step's entry and
    // the world, and returns it. The object owns the component, so the pointer is not the caller's
    // to delete.
    const std::map<std::string, StepMaker> makers{
        {"ShipThrottle", [](tw::GameObject& o, const TutorialStepSettings& s, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = delayed<ShipThrottleTutorialStep>(o, w);
             // Null when the pickup port was not found, because the start place is created as a
             // child of that port.
             step.shipTargetLocation = w.throttleStart;
             step.setExampleAnimation(w.screen.gesture(s.gesture.c_str()));
             return &step;
         }},
        {"ShipSteering", [](tw::GameObject& o, const TutorialStepSettings& s, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = delayed<ShipSteeringTutorialStep>(o, w);
             step.setExampleHandAnimation(w.screen.gesture(s.gesture.c_str()));
             return &step;
         }},
        {"CraneCameraRotation", [](tw::GameObject& o, const TutorialStepSettings& s, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = delayed<CraneCameraRotationTutorialStep>(o, w);
             step.setExampleAnimation(w.screen.gesture(s.gesture.c_str()));
             return &step;
         }},
        {"ReachPickupDock", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = o.addComponent<ReachPickupDockTutorialStep>();
             wireVoyage(step, w, w.pickup);
             step.cargoSet = w.settings.order;
             return &step;
         }},
        {"ReachDropOffDock", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = o.addComponent<ReachDropOffDockTutorialStep>();
             wireVoyage(step, w, w.dropOff);
             // Set on this voyage alone, since only here does the ship sail with a load that could
             // be lost.
             step.ContainerReplacementLocalHeightOffset = w.settings.containerReplacementHeight;
             // The lesson puts a lost container back itself: no recovery offer on this voyage.
             for (auto& ship : w.manager.allShips)
                 if (ship)
                     if (auto* recoverer = ship->getComponent<OverboardContainerRecoverer>())
                         step.overboardRecoverers.emplace_back(recoverer);
             return &step;
         }},
        {"ViewOrders", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld&) -> TutorialStepBase* {
             return &o.addComponent<ViewOrdersTutorialStep>();
         }},
        {"SelectOrder", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld&) -> TutorialStepBase* {
             return &o.addComponent<SelectOrderTutorialStep>();
         }},
        {"WaitForActionInput", [](tw::GameObject& o, const TutorialStepSettings& s, const TutorialWorld&) -> TutorialStepBase* {
             auto& step = o.addComponent<WaitForActionInputTutorialStep>();
             step.actionName = s.actionName;
             return &step;
         }},
        {"DetachOrderItem", [](tw::GameObject& o, const TutorialStepSettings& s, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = o.addComponent<DetachOrderItemTutorialStep>();
             step.exampleAnimation = w.screen.gesture(s.gesture.c_str());
             return &step;
         }},
        {"WaitForButtonPress", [](tw::GameObject& o, const TutorialStepSettings& s, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = o.addComponent<WaitForButtonPressTutorialStep>();
             for (const std::string& name : s.buttons) {
                 // The search includes hidden objects because a button's page may still be closed
                 // while the tutorial is built. A missing object and an object without a Button
                 // both end in the same error, and the step keeps the buttons that were found.
                 tw::GameObject* object = findAnyway(w.engine, name);
                 if (auto* button = object ? object->getComponent<tw::ui::Button>() : nullptr)
                     step.buttons.emplace_back(button);
                 else
                     tw::Log::error(std::string(TutorialSettings::assetPath) + ": steps: no button '" + name + "'");
             }
             return &step;
         }},
        {"VoxelSearch", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld&) -> TutorialStepBase* {
             return &o.addComponent<WaitForSuccesfullVoxelSearchResult>();
         }},
        {"SelectOrderItem", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = o.addComponent<SelectOrderItemTutorialStep>();
             step.targetPort = w.pickup;
             // The crane at the pickup port, where containers are taken off the quay.
             // SelectItemOnShip uses the crane at the drop-off port instead, where they are taken
             // off the ship.
             step.crane = w.pickup ? w.pickup->i_Crane : nullptr;
             step.tutorialHandIndicator = w.screen.hand;
             return &step;
         }},
        {"SelectItemOnShip", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld& w) -> TutorialStepBase* {
             auto& step = o.addComponent<SelectItemOnShipTutorialStep>();
             step.crane = w.dropOff ? w.dropOff->i_Crane : nullptr;
             step.tutorialHandIndicator = w.screen.hand;
             return &step;
         }},
        {"LeavePort", [](tw::GameObject& o, const TutorialStepSettings&, const TutorialWorld&) -> TutorialStepBase* {
             return &o.addComponent<LeavePortTutorialStep>();
         }},
    };
    // The key has to match the step name in the settings exactly, as buildTutorial looks the maker
    // up by that text.
    for (const auto& [name, maker] : makers) StepMakers::get().add(name, maker);
    return true;
}();

// An id that does not parse as a destination and a destination the manager has no port for are
// both logged here and give null. The field name serves only to show in the log which setting to
// look at.
Port* portNamed(const GameManager& manager, const std::string& id, const char* field) {
    if (auto destination = parseDestination(id))
        if (Port* port = manager.f_GetPortInfo(*destination)) return port;
    tw::Log::error(std::string(TutorialSettings::assetPath) + ": " + field + ": no port '" + id + "'");
    return nullptr;
}

/// Whether the cargo work at `port` is done: at the pickup port nothing waits on the quay or
/// hangs on the crane and the ship carries the load; at the drop-off port the ship carries none.
bool cargoWorkDone(const GameManager& manager, const Port& port, bool pickup) {
    const Ship* ship = manager.GetActiveShip();
    // A container on the hook means the work is unfinished at either port. A port without a crane
    // skips that test, and without an active ship nothing can count as done.
    if (!ship || (port.i_Crane && port.i_Crane->IsCarryingContainer())) return false;
    // The list may hold empty references, so its size says nothing about the load. Only a
    // reference that still points to a container counts.
    const bool shipLoaded = std::any_of(ship->loadedContainers.begin(), ship->loadedContainers.end(),
                                        [](const tw::Ref<Container>& c) { return static_cast<bool>(c); });
    // At the drop-off port an empty ship is enough; the quay is not looked at.
    if (!pickup) return !shipLoaded;
    const bool quayEmpty = std::none_of(port.list_containersInPickupArea.begin(), port.list_containersInPickupArea.end(),
                                        [](const tw::Ref<Container>& c) { return static_cast<bool>(c); });
    // With two containers aboard and one still on the quay this is false; once the third is aboard
    // too, it turns true. The load is required as well, so an empty quay beside an empty ship does
    // not pass.
    return shipLoaded && quayEmpty;
}

/// The goal a step counts as reached by, whatever the player pressed to get there.
std::function<bool()> goalOf(const TutorialStepSettings& entry, const TutorialWorld& world, Port* port) {
    // An empty function means that the step has no such goal. An unknown word or a missing port is
    // logged and gives the same result, so a bad entry costs the step its goal but not its place
    // in the lesson.
    if (entry.doneWhen.empty()) return {};
    if (!port || (entry.doneWhen != "lifted" && entry.doneWhen != "placed")) {
        tw::Log::error(std::string(TutorialSettings::assetPath) + ": steps: '" + entry.step + "' has doneWhen '" +
                       entry.doneWhen + "' without a port it could be seen at; ignored");
        return {};
    }
    // The port is compared with the pickup port, so any other port is judged by the drop-off rule.
    const bool lifted = entry.doneWhen == "lifted", pickup = port == world.pickup;
    // The check runs long after buildTutorial has returned, so it captures Refs and two flags
    // rather than the world, and reports false once the manager or the port is gone.
    return [manager = tw::Ref<GameManager>(&world.manager), port = tw::Ref<Port>(port), lifted, pickup] {
        if (!manager || !port) return false;
        // For "lifted" a container on the hook is enough, but finished cargo work counts too. A
        // player who has already lifted the last container and set it aboard has an empty hook,
        // and would otherwise never meet the goal.
        if (lifted && port->i_Crane && port->i_Crane->IsCarryingContainer()) return true;
        return cargoWorkDone(*manager, *port, pickup);
    };
}

/// The overview camera: the game camera's lens, switched on only during the flights.
void buildFlyOverCamera(TutorialWorld& world) {
    tw::GameObject& object = world.engine.createObject("Tutorial Overview Camera");
    auto& camera = object.addComponent<tw::Camera>();
    // Without a main camera the overview camera keeps the default lens of tw::Camera.
    if (world.mainCamera) {
        camera.fieldOfView = world.mainCamera->fieldOfView;
        camera.nearClip = world.mainCamera->nearClip;
        camera.farClip = world.mainCamera->farClip;
        camera.backgroundColor = world.mainCamera->backgroundColor;
    }
    auto& flight = object.addComponent<FlyOverCamera>();
    flight.seconds = world.settings.flyOver.seconds;
    flight.radius = world.settings.flyOver.radius;
    flight.height = world.settings.flyOver.height;
    flight.turnDegrees = world.settings.flyOver.turnDegrees;
    // Inactive from the start, so it does not compete with the game camera. It stays an object of
    // the scene, and the world only remembers it for the voyage steps.
    object.setActive(false);
    world.flyOverCamera = &object;
    world.flight = &flight;
}

}  // namespace

// Needs the ports, the map, the canvases and the named buttons to exist already, because it looks
// them up here once and does not search again. Without tutorial settings it builds nothing.
void buildTutorial(tw::Engine& engine, GameManager& manager) {
    const TutorialSettings* read = AssetRecords::get().find<TutorialSettings>();
    if (!read) return;
    const TutorialSettings& settings = *read;
    TutorialScreen screen = buildTutorialScreen(engine);
    TutorialWorld world{engine, manager, settings, screen};
    // All the lookups and the fly-over camera come before the step loop, since the makers copy
    // these pointers as they run and would miss anything filled in later.
    world.pickup = portNamed(manager, settings.pickupPort, "pickupPort");
    // The drop-off port has no setting of its own: it is wherever the tutorial's order is to be
    // delivered.
    world.dropOff = portNamed(manager, settings.order.cargoDestination, "order cargoDestination");
    if (tw::GameObject* camera = findAnyway(engine, "Main Camera")) world.mainCamera = camera->getComponent<tw::Camera>();
    world.map = componentAnyway<Map>(engine);
    buildFlyOverCamera(world);
    if (world.pickup) {
        tw::GameObject& start = engine.createObject("Tutorial Sailing Start", &world.pickup->transform());
        // Position and yaw are local to the pickup port, so the starting place moves and turns
        // with it.
        start.transform().setLocalPosition({settings.throttleStart.position[0], settings.throttleStart.position[1],
                                            settings.throttleStart.position[2]});
        start.transform().setLocalEulerAngles({0.0f, settings.throttleStart.yawDegrees, 0.0f});
        world.throttleStart = &start;
    }

    tw::GameObject& root = engine.createObject("Tutorial");
    auto& tutorial = root.addComponent<TutorialManager>();
    tutorial.counter = &root.addComponent<CounterSeconds>();
    tutorial.reward = settings.reward;
    tutorial.rewardReason = settings.rewardReason;
    // The hints component is optional. Without it the steps, their goals and their gestures are
    // still built.
    TutorialHints* hints = screen.hints;
    if (hints) {
        hints->detours = settings.detours;
        hints->sailBackText = settings.sailBackText;
        hints->backText = settings.backText;
        hints->map = world.map;
        hints->detourDelaySeconds = settings.detourDelaySeconds;
        hints->keepClearOf = settings.hintKeepsClearOf;
        hints->waitWhileShowing = settings.hintWaitsFor;
        for (const std::string& name : settings.replacedHints) {
            // A missing element is only a warning, because the lesson works without it.
            if (tw::GameObject* object = findAnyway(engine, name))
                hints->replacedHints.emplace_back(object);
            else
                tw::Log::warning(std::string(TutorialSettings::assetPath) + ": replacedHints: no element '" + name + "'");
        }
    }
    for (const TutorialStepSettings& entry : settings.steps) {
        const StepMaker* maker = StepMakers::get().find(entry.step);
        // An unknown step takes no index, neither in the manager nor among the hints, so the two
        // lists stay aligned when an entry is skipped.
        if (!maker) {
            tw::Log::error(std::string(TutorialSettings::assetPath) + ": steps: unknown step '" + entry.step + "'; skipped");
            continue;
        }
        tw::GameObject& object = engine.createObject(entry.step, &root.transform());
        TutorialStepBase* step = (*maker)(object, entry, world);
        step->tutotialStepIntent = entry.hint;
        // Any text other than "pickup" or "dropOff" leaves the step without a port. goalOf reads
        // this field next, so it must be set first, and a doneWhen without a port is refused
        // there.
        step->boundPort = entry.port == "pickup" ? world.pickup : entry.port == "dropOff" ? world.dropOff : nullptr;
        step->goalReached = goalOf(entry, world, step->boundPort.get());
        // Taken before the step is appended, so it is the step's own position: the third step made
        // gets 2.
        const int index = static_cast<int>(tutorial.tutorialSteps.size());
        tutorial.tutorialSteps.emplace_back(step);
        // A step that shows no gesture of its own has the scene show it for as long as it runs.
        const bool ownsGesture = dynamic_cast<DelayedAxisTutorialStep*>(step) || dynamic_cast<DetachOrderItemTutorialStep*>(step);
        // The handler's key is an owner and a number. For index 2 the gesture uses 2002 and 3002
        // on the root, and the hint uses 2 and 1002 on the hints component, so the handlers of one
        // step do not share a key.
        if (tw::Ref<tw::GameObject> gesture = screen.gesture(entry.gesture.c_str()); gesture && !ownsGesture) {
            step->OnBeginStep.addSceneListener(tw::Handler<>::keyed(&root, 2000 + index, [gesture] {
                if (gesture) gesture->setActive(true);
            }));
            step->OnEndStep.addSceneListener(tw::Handler<>::keyed(&root, 3000 + index, [gesture] {
                if (gesture) gesture->setActive(false);
            }));
        }
        // Everything below concerns hints alone, so work that each step needs has to be placed
        // above this line.
        if (!hints) continue;
        TutorialHints::Hint hint;
        hint.text = entry.hint;
        hint.pointAt = entry.pointAt;
        hint.page = portMenuStateNamed(entry.page);
        hint.port = step->boundPort;
        // One hint is added per step, even if its text is empty, so that showStep and hideStep can
        // use the step's index.
        hints->hints.push_back(hint);
        tw::Ref<TutorialHints> shown = hints;
        // Captures a Ref and not the raw pointer, as the hints component may be destroyed before
        // the step that would show a hint.
        step->OnBeginStep.addSceneListener(tw::Handler<>::keyed(hints, index, [shown, index] {
            if (shown) shown->showStep(index);
        }));
        step->OnEndStep.addSceneListener(tw::Handler<>::keyed(hints, 1000 + index, [shown, index] {
            if (shown) shown->hideStep(index);
        }));
    }
}

namespace {

// Registers the tutorial among the screens at static initialisation. The object passed to the
// builder goes unused, because buildTutorial creates its own root.
const bool registered = registerScreen("Tutorial", [](ScreenBuild& build, tw::GameObject*) {
    buildTutorial(build.engine, build.manager);
});

}  // namespace
}  // namespace tide
