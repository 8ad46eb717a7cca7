#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/map/Map.h"
#include "game/core/CanvasManager.h"
#include "game/port/GameManager.h"
#include "game/engagement/NotificationsPopup.h"
#include "game/engagement/PopupManager.h"
#include "game/engagement/ReviewAppPopup.h"
#include "game/hold/Crane.h"
#include "game/hold/Voxel.h"
#include "game/port/CargoSet.h"
#include "game/port/Container.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/port/menu/OrderFacts.h"
#include "game/port/menu/PortMenuController.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/ui/MainMenu.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// The game with the starter ship docked at the first port: its menu is open on the overview.
class PortMenuTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (withKeys) addPlayerInput();
        startGame();
        wait(0.1);  // the orders appear and the physics finds them in the pickup area
        port = manager().cl_allports[0].get();
        ship = manager().GetActiveShip();
        menu = port->menuController.get();
        crane = port->i_Crane.get();
    }
    GameManager& manager() { return *GameManager::instance(); }
    void dock() { port->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get()); }
    void wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine->step(0.02);
    }
    /// The router hands the active page an action, as a button or a key would.
    void act(const std::string& action) { menu->activeState->inputComponent->OnActionInput.raise(action); }
    /// Opens the menu on `page` as if the player had come there.
    void open(PortMenuState page, const StateParameters& parameters = {}) {
        dock();
        if (page != PortMenuState::Overview) act("orders_pressed");  // the overview takes itself down
        if (page != PortMenuState::OrderSelection && page != PortMenuState::Overview) {
            menu->activeState->ExitState.remove(menu, &PortMenuController::OnStateChangeRequest);
            static_cast<OrderSelectionState*>(menu->activeState)->Uninitialize();
            menu->ChangeState(page, parameters);
        }
    }
    CargoSet& order(int slot) { return *port->list_orders.at(static_cast<size_t>(slot)); }
    /// The order's containers go far from the quay, out of the pickup area.
    static void carryOff(CargoSet& set) {
        for (auto& c : set.cargoItems) {
            c->getComponent<tw::Rigidbody>()->setPosition({0, 500, 0});
            c->transform().setPosition({0, 500, 0});
        }
    }

    Port* port = nullptr;
    Ship* ship = nullptr;
    PortMenuController* menu = nullptr;
    Crane* crane = nullptr;
    bool withKeys = false;  // the keyboard and gamepad reach the game, as the player's do
};

// Every change the pages ask for, from the real pages, with its timing.
TEST_F(PortMenuTest, EveryPageGoesWhereTheTableSaysWhenItSays) {
    enum class Trigger { Action, Attach, Detach };
    struct Row {
        PortMenuState from;
        StateParameters fromParameters;
        Trigger trigger;
        const char* action;
        PortMenuState to;
        bool afterOneSecond;
        int slot;  // the order slot the next page keeps, -1: none to check
    };
    using S = PortMenuState;
    const int fromOrders = static_cast<int>(S::OrderItemSelection), fromShip = static_cast<int>(S::ItemSelection);
    const std::vector<Row> table = {
        {S::Overview, {}, Trigger::Action, "orders_pressed", S::OrderSelection, false, -1},
        {S::Overview, {}, Trigger::Action, "ship_pressed", S::ItemSelection, false, -1},
        {S::Overview, {}, Trigger::Action, "shop_pressed", S::Overview, false, -1},
        {S::OrderSelection, {}, Trigger::Action, "exit_pressed", S::Overview, false, -1},
        {S::OrderSelection, {}, Trigger::Action, "order_1_pressed", S::OrderItemSelection, false, 1},
        {S::OrderItemSelection, {1}, Trigger::Action, "exit_pressed", S::OrderSelection, false, -1},
        {S::OrderItemSelection, {1}, Trigger::Attach, "", S::ItemPlacing, false, 1},
        {S::ItemSelection, {}, Trigger::Action, "exit_pressed", S::Overview, false, -1},
        {S::ItemSelection, {}, Trigger::Attach, "", S::ItemPlacing, true, -1},
        {S::ItemPlacing, {fromOrders, 1}, Trigger::Detach, "", S::OrderItemSelection, true, 1},
        {S::ItemPlacing, {fromShip}, Trigger::Detach, "", S::ItemSelection, true, -1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.from)) + " " + row.action + " -> " +
                     std::to_string(static_cast<int>(row.to)));
        open(row.from, row.fromParameters);
        ASSERT_EQ(menu->activeState, menu->portMenuStateObjects.at(row.from));
        Container* lifted = order(1).cargoItems.at(0).get();
        switch (row.trigger) {
            case Trigger::Action: act(row.action); break;
            case Trigger::Attach: crane->OnAttach.raise(lifted); break;
            case Trigger::Detach: crane->OnDetach.raise(); break;
        }
        if (row.afterOneSecond) {
            EXPECT_EQ(menu->activeState, nullptr);
            wait(0.9);
            EXPECT_EQ(menu->activeState, nullptr);
            wait(0.2);
        }
        ASSERT_EQ(menu->activeState, menu->portMenuStateObjects.at(row.to));
        if (row.slot >= 0 && row.to == S::OrderItemSelection) EXPECT_EQ(menu->orderItemSelectionState.activeCargoSetIndex, row.slot);
        if (row.slot >= 0 && row.to == S::ItemPlacing) EXPECT_EQ(menu->itemPlacingState.lastSelectedOrder, row.slot);
        // Out of the port, whatever page is open, to start the next row afresh.
        manager().f_SetControl(ship->cl_boatcontroller.get());
        port->ReleaseBoatFromDock();
        wait(0.1);
    }
}

class PortMenuKeysTest : public PortMenuTest {
protected:
    PortMenuKeysTest() { withKeys = true; }
};

// Escape and the gamepad's east button are Back on every page inside the menu, through the
// game's own input map.
TEST_F(PortMenuKeysTest, EscapeAndTheGamepadsEastButtonGoBackFromEveryInnerPage) {
    using S = PortMenuState;
    const std::pair<S, S> pages[] = {
        {S::OrderSelection, S::Overview}, {S::OrderItemSelection, S::OrderSelection}, {S::ItemSelection, S::Overview}};
    for (const bool gamepad : {false, true}) {
        for (const auto& [page, back] : pages) {
            SCOPED_TRACE(std::to_string(static_cast<int>(page)) + (gamepad ? " east" : " Escape"));
            open(page, page == S::OrderItemSelection ? StateParameters{1} : StateParameters{});
            ASSERT_EQ(menu->activeState, menu->portMenuStateObjects.at(page));
            wait(0.1);  // the page's receiver joins the router at the end of a physics step
            if (gamepad)
                driver->gamepadButton("east", tw::InputCommand::Change::Tap);
            else
                driver->key("Escape", tw::InputCommand::Change::Tap);
            wait(0.1);
            EXPECT_EQ(menu->activeState, menu->portMenuStateObjects.at(back));
            EXPECT_TRUE(ship->IsDocked());
            manager().f_SetControl(ship->cl_boatcontroller.get());
            port->ReleaseBoatFromDock();
            wait(0.1);
        }
    }
}

// Back closes only what lies on top: a popup or the main menu over the port closes on the first
// press and the page under it stays; the next press steps back from that page. Frames shorter
// than a physics step carry the press into a later frame's step, after the overlay has gone.
TEST_F(PortMenuKeysTest, BackClosesAnOverlayOverThePortAndNotThePageUnderIt) {
    MainMenu* mainMenu = nullptr;
    for (auto& o : engine->objects())
        if (auto* m = o ? o->getComponent<MainMenu>() : nullptr) mainMenu = m;
    PopupManager* popups = PopupManager::instance();
    ASSERT_TRUE(mainMenu && popups && popups->reviewAppPopup && popups->notificationsPopup);
    struct Overlay {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isUp;
    };
    const Overlay overlays[] = {
        {"review popup", [&] { popups->reviewAppPopup->DoShow(); }, [&] { return popups->reviewAppPopup->isShown(); }},
        {"notifications popup", [&] { popups->notificationsPopup->DoShow(); },
         [&] { return popups->notificationsPopup->isShown(); }},
        {"main menu", [&] { mainMenu->DoOpenMenu(); }, [&] { return mainMenu->isOpen(); }},
    };
    auto frames = [&](double seconds, double frame) {
        for (double t = 0; t < seconds - 1e-9; t += frame) engine->step(frame);
    };
    for (const Overlay& overlay : overlays)
        for (const double frame : {0.02, 0.007}) {
                const bool gamepad = frame < 0.01;
                SCOPED_TRACE(std::string(overlay.name) + (gamepad ? " east " : " Escape ") + std::to_string(frame));
                auto back = [&] {
                    if (gamepad)
                        driver->gamepadButton("east", tw::InputCommand::Change::Tap);
                    else
                        driver->key("Escape", tw::InputCommand::Change::Tap);
                };
                open(PortMenuState::OrderSelection);
                wait(0.1);
                overlay.open();
                frames(0.1, frame);
                ASSERT_TRUE(overlay.isUp());
                back();
                frames(0.2, frame);
                EXPECT_FALSE(overlay.isUp());
                EXPECT_EQ(menu->activeState, &menu->orderSelectionState);
                back();
                frames(0.2, frame);
                EXPECT_EQ(menu->activeState, &menu->portOverViewState);
                EXPECT_TRUE(ship->IsDocked());
                manager().f_SetControl(ship->cl_boatcontroller.get());
                port->ReleaseBoatFromDock();
                wait(0.8);  // the popups' fades end
        }
}

TEST_F(PortMenuTest, TheOverviewWarnsOfAnActionItDoesNotKnowAndStays) {
    dock();
    act("jump_pressed");
    EXPECT_TRUE(log.contains(tw::LogLevel::Warning, "Unsupported action for state: jump_pressed"));
    EXPECT_EQ(menu->activeState, &menu->portOverViewState);
    EXPECT_TRUE(menu->portOverViewState.overviewPage->activeSelf());
}

// The port gives control back before it releases the ship: when the ship undocks, its boat has
// control already. Escape (or the gamepad's east button) leaves as the exit button does.
TEST_F(PortMenuTest, LeavingFromTheOverviewClosesTheMenuOnceControlFirstThenTheRelease) {
    for (const char* leave : {"exit_pressed", "SecondaryActionPressed"}) {
        SCOPED_TRACE(leave);
        dock();
        int exits = 0;
        menu->OnExitPortMenu.add(tw::Handler<>::keyed(&exits, 0, [&] { ++exits; }));
        bool controlBackAtUndock = false;
        ship->OnUndock.add(tw::Handler<>::keyed(&exits, 1, [&] {
            controlBackAtUndock = manager().currentControllable == static_cast<IControllable*>(ship->cl_boatcontroller.get());
        }));
        act(leave);
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(controlBackAtUndock);
        EXPECT_FALSE(ship->IsDocked());
        EXPECT_FALSE(menu->portCanvas->activeSelf());
        menu->portOverViewState.inputComponent->OnActionInput.raise(leave);  // no longer listening
        EXPECT_EQ(exits, 1);
        menu->OnExitPortMenu.remove(tw::Handler<>::keyed(&exits, 0, nullptr));
        ship->OnUndock.remove(tw::Handler<>::keyed(&exits, 1, nullptr));
        wait(0.1);
    }
}

// A summary laid over the port takes the port control canvas away; a stray Escape under it must
// not sail the ship off, and once the menu is back on screen Escape leaves again.
TEST_F(PortMenuTest, EscapeLeavesOnlyWhileThePortMenuIsOnScreen) {
    dock();
    CanvasManager::instance()->DoCloseCanvas(CanvasManager::CANVAS::PORTCONTROL);
    act("SecondaryActionPressed");
    EXPECT_TRUE(ship->IsDocked());
    EXPECT_EQ(menu->activeState, &menu->portOverViewState);
    CanvasManager::instance()->DoOpenCanvas(CanvasManager::CANVAS::PORTCONTROL);
    act("SecondaryActionPressed");
    EXPECT_FALSE(ship->IsDocked());
}

TEST_F(PortMenuTest, DockingAgainOpensTheOverviewWithAFreshMapAndOneHandlerPerPage) {
    open(PortMenuState::OrderSelection);
    act("exit_pressed");
    act("exit_pressed");  // from the overview: out of the port
    ASSERT_FALSE(ship->IsDocked());
    menu->portMenuStateObjects.clear();
    dock();
    EXPECT_EQ(menu->activeState, &menu->portOverViewState);
    EXPECT_EQ(menu->portMenuStateObjects.size(), 5u);
    const IState* pages[] = {&menu->portOverViewState, &menu->orderSelectionState, &menu->orderItemSelectionState,
                             &menu->itemPlacingState, &menu->itemSelectionState};
    for (const IState* page : pages) EXPECT_LE(page->ExitState.size(), 1u);
    EXPECT_EQ(menu->portOverViewState.ExitState.size(), 1u);
}

TEST_F(PortMenuTest, AnEmptyHoldLeavesTheShipButtonOffUntilTheOverviewCloses) {
    ASSERT_TRUE(ship->loadedContainers.empty());
    dock();
    tw::ui::Button& shipButton = *menu->portOverViewState.unloadShipButton;
    EXPECT_FALSE(shipButton.interactable());
    EXPECT_EQ(menu->portOverViewState.cargoNote->text(), "hold empty");  // and it says why
    EXPECT_TRUE(menu->portOverViewState.shopButton->interactable());  // the shop is open from every port
    act("orders_pressed");
    EXPECT_TRUE(shipButton.interactable());
    EXPECT_FALSE(menu->portOverViewState.cargoNote->gameObject().activeInHierarchy());
}

TEST(ShipsCargoNote, SaysWhatIsAboardAndHowMuchOfItIsForThisPort) {
    const PortMenuTexts texts;
    struct Case {
        std::vector<std::string> aboard;
        const char* here;
        const char* says;
    };
    for (const Case& c : {Case{{}, "Drimic", "hold empty"}, Case{{"Drimic"}, "New Strasso", "1 for Drimic"},
                          Case{{"Drimic", "Drimic"}, "Drimic", "2 for this port"},
                          Case{{"Drimic", "Bergen", "Drimic"}, "Drimic", "2 for this port, 1 more"},
                          Case{{"Drimic", "Bergen"}, "New Strasso", "2 for 2 ports"}})
        EXPECT_EQ(texts.aboard(c.aboard, c.here), c.says);
}

TEST(OrderDistanceText, KilometresAreWrittenWithAtMostOneDecimalAndNoBareZeros) {
    const std::pair<float, const char*> cases[] = {{2.049f, "2"}, {2.060f, "2.1"}, {0.400f, ".4"},
                                                   {1.250f, "1.3"}, {3.0f, "3"},    {0.5f, ".5"}};
    for (auto [km, text] : cases) EXPECT_EQ(kilometresText(km), text) << km;
}

TEST_F(PortMenuTest, AnOrderWithNothingLeftInThePickupAreaHasNoButtonAndItsDetailsGoBackAtOnce) {
    carryOff(order(0));
    wait(0.1);
    open(PortMenuState::OrderSelection);
    EXPECT_FALSE(menu->orderSelectionState.orderSelectionPageOrderButtons[0]->activeSelf());
    EXPECT_TRUE(menu->orderSelectionState.orderSelectionPageOrderButtons[1]->activeSelf());
    const std::string destination = menu->orderSelectionState.orderSelectionPageOrderDestinationTexts[1]->text();
    EXPECT_EQ(destination.rfind(destinationName(order(1).cargoDestination) + "(", 0), 0u) << destination;
    EXPECT_TRUE(destination.ends_with(" km)")) << destination;
    act("order_0_pressed");
    EXPECT_EQ(menu->activeState, &menu->orderSelectionState);
    EXPECT_FALSE(menu->orderSelectionState.noOrdersNote->activeSelf());

    // With every order loaded the list is empty and says so.
    for (auto& offered : port->list_orders) carryOff(*offered);
    wait(0.1);
    act("exit_pressed");
    act("orders_pressed");
    for (auto& button : menu->orderSelectionState.orderSelectionPageOrderButtons) EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(menu->orderSelectionState.noOrdersNote->activeSelf());
}

TEST_F(PortMenuTest, TheSetDestinationButtonIsOffExactlyWhileTheMapPointsAtTheOrdersDestination) {
    Map& map = dynamic_cast<Map&>(*menu->orderItemSelectionState.map);
    map.f_SetDestination(order(0).f_GetDestination());
    open(PortMenuState::OrderItemSelection, {0});
    tw::ui::Button& button = *menu->orderItemSelectionState.setAsDestination;
    EXPECT_FALSE(button.interactable());
    Port* other = order(0).f_GetDestination() == manager().cl_allports[1].get() ? manager().cl_allports[2].get()
                                                                                : manager().cl_allports[1].get();
    map.f_SetDestination(other);
    EXPECT_TRUE(button.interactable());
    button.click();
    EXPECT_EQ(map.destination(), order(0).f_GetDestination());
    EXPECT_FALSE(button.interactable());
}

TEST_F(PortMenuTest, TheCranePagesExitButtonHidesWhileTheCraneGrabsAndShowsOnTheNextEntry) {
    open(PortMenuState::OrderItemSelection, {0});
    tw::GameObject& exitButton = *menu->orderItemSelectionState.cranePage.craneExitButton;
    EXPECT_TRUE(exitButton.activeInHierarchy());
    crane->OnBeginAttach.raise();
    EXPECT_FALSE(exitButton.activeInHierarchy());
    act("exit_pressed");
    act("order_0_pressed");
    EXPECT_TRUE(exitButton.activeInHierarchy());
}

// A container lifted off the ship: one for this port goes over the drop-off grid, which shows,
// and the set-down and turn buttons wait for its arrival; one for another port stays over the
// ship with the buttons at once.
TEST_F(PortMenuTest, AContainerForThisPortIsCarriedOverTheDropOffAreaBeforeItsButtonsShow) {
    const CranePage& page = menu->itemPlacingState.cranePage;
    tw::GameObject& detach = *page.detachButton;
    tw::GameObject& grid = menu->itemPlacingState.deliveryVoxel->gameObject();
    for (bool forThisPort : {false, true}) {
        SCOPED_TRACE(forThisPort ? "for this port" : "for another port");
        Container& carried = *order(0).cargoItems.at(0);
        carried.cl_destination = forThisPort ? port : order(0).f_GetDestination();
        crane->current = &carried;
        open(PortMenuState::ItemPlacing, {static_cast<int>(PortMenuState::ItemSelection)});
        EXPECT_EQ(grid.activeSelf(), forThisPort);
        EXPECT_EQ(detach.activeInHierarchy(), !forThisPort);
        EXPECT_EQ(page.rotateLeftButton->activeInHierarchy(), !forThisPort);
        for (int step = 0; step < 750 && !detach.activeInHierarchy(); ++step) engine->step(0.02);  // 15 s at most
        EXPECT_TRUE(detach.activeInHierarchy());
        if (forThisPort) {
            const glm::vec3 above = menu->itemPlacingState.aboveDropoffAreaCranePosition->transform().position();
            const glm::vec3 hook = crane->crane_handle->transform().position();
            EXPECT_LT(glm::distance(glm::vec2(hook.x, hook.z), glm::vec2(above.x, above.z)), 1.0f);
        }
        crane->current = nullptr;
        manager().f_SetControl(ship->cl_boatcontroller.get());
        port->ReleaseBoatFromDock();
    }
}

}  // namespace
