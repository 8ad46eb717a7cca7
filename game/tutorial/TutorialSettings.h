#pragma once
// The tutorial as data (asset "tutorial/Tutorial"): the steps in play order with the hint each
// shows, where the player starts sailing, the tutorial's own order, the overview flights, the
// reward, and the words that lead a player back when the ship or the port menu is elsewhere
// than a step needs.
#include <array>
#include <string>
#include <vector>

#include "engine/persist/JsonRecord.h"
#include "game/port/OrderTemplates.h"

namespace tide {

/// One step: its kind ("ShipThrottle", "ViewOrders", "WaitForActionInput", ...), the hint it
/// shows, the on-screen control the hint points at, the port menu page and port it happens in.
struct TutorialStepSettings {
    std::string step;
    std::string hint;
    /// A control's object name ("Orders Button"); empty: the hint points nowhere.
    std::string pointAt;
    /// "up", "sideways" or "drag": a gesture shown over the control; empty: none.
    std::string gesture;
    /// The port menu page the step happens on ("Overview", "OrderSelection", ...); empty: none.
    std::string page;
    /// "pickup" or "dropOff": the step counts only while docked there; empty: anywhere.
    std::string port;
    /// WaitForActionInput: the action awaited.
    std::string actionName;
    /// WaitForButtonPress: the buttons' object names.
    std::vector<std::string> buttons;
    /// When the step counts as done whatever the player pressed: "lifted" (the port's crane
    /// carries a container, or "placed" holds), "placed" (the pickup port's containers are on
    /// the ship; at the drop-off port, the ship's are off it); empty: only by its own input.
    std::string doneWhen;
};

/// What to say on a port menu page when the step waits on one of the `toward` pages.
struct TutorialDetour {
    std::string showing;
    std::vector<std::string> toward;
    std::string text;
    std::string pointAt;
};

struct TutorialPlace {
    std::array<float, 3> position{0.0f, 0.0f, -130.0f};  // m, in the pickup port's frame
    float yawDegrees = 0.0f;                              // relative to the port's
};

struct TutorialFlyOver {
    float seconds = 10.0f;
    float radius = 170.0f;      // m
    float height = 80.0f;       // m
    float turnDegrees = 90.0f;
};

struct TutorialSettings {
    static constexpr const char* assetPath = "tutorial/Tutorial";
    std::string pickupPort = "NewStrasso";
    TutorialPlace throttleStart;
    /// The order waiting at the pickup port; its destination is where the voyage ends.
    OrderTemplate order;
    TutorialFlyOver flyOver;
    float endDelaySeconds = 2.0f;             // s the sailing and camera lessons run on
    float containerReplacementHeight = 6.0f;  // m above the hull
    int reward = 1000;
    std::string rewardReason = "Tutorial finished!";
    /// "{port}" stands for the port's name.
    std::string sailBackText = "Sail back to {port} to go on";
    std::string backText = "Tap Back to go on";
    std::vector<TutorialDetour> detours;
    float detourDelaySeconds = 1.5f;  // s a page may differ before the hint leads back
    /// Object names of the pages' own hints that a tutorial hint stands in for.
    std::vector<std::string> replacedHints;
    /// The interface the hint panel keeps off, and the pages while which it waits.
    std::vector<std::string> hintKeepsClearOf;
    std::vector<std::string> hintWaitsFor;
    std::vector<TutorialStepSettings> steps;
};

TW_JSON_RECORD(TutorialStepSettings, step, hint, pointAt, gesture, page, port, actionName, buttons, doneWhen)
TW_JSON_RECORD(TutorialDetour, showing, toward, text, pointAt)
TW_JSON_RECORD(TutorialPlace, position, yawDegrees)
TW_JSON_RECORD(TutorialFlyOver, seconds, radius, height, turnDegrees)
TW_JSON_RECORD(TutorialSettings, pickupPort, throttleStart, order, flyOver, endDelaySeconds,
               containerReplacementHeight, reward, rewardReason, sailBackText, backText, detours, detourDelaySeconds, replacedHints, hintKeepsClearOf, hintWaitsFor, steps)

}  // namespace tide
