/*
 * Drives the running game with scripted taps, keys, gamepad buttons and a drag, and checks that
 * the main menu stops game time, stores its settings and hands the screen back to what was open
 * before. The fixture starts the game and lets it run for half a second; after an input the tests
 * step some frames before they read the result. Two tests restart the engine to prove that a
 * choice was stored and not just held in memory, and they repeat the player input and start calls
 * before looking anything up again. The last test needs no game and builds a bare row of options
 * on an engine of its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/CanvasManager.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/ui/MainMenu.h"
#include "game/ui/SelectableImage.h"
#include "game/port/Port.h"
#include "game/port/SimpleDockingArea.h"
#include "game/ship/BoatController.h"
#include "game/ship/Ship.h"
#include "game/ui/SelectableMenu.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

class MainMenuTest : public twtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        addPlayerInput();
        startGame();
        engine->run(0.5, 1.0 / 30.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(1.0 / 30.0);
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the lines after a
    // call still run.
    void openMenu() {
        driver->tap("MenuButton");
        frames(3);
        ASSERT_TRUE(menu() && menu()->isOpen());
    }
    /// Found on its canvas whether that is open or not.
    MainMenu* menu() const {
        // The object list is walked because engine->find gives nothing for a hidden object, which
        // other tests here rely on. Entries can be null, hence the check before getComponent.
        for (auto& object : engine->objects())
            if (auto* m = object ? object->getComponent<MainMenu>() : nullptr) return m;
        return nullptr;
    }
    tw::ui::Slider* slider(const char* name) const {
        tw::GameObject* o = engine->find(name);
        return o ? o->getComponent<tw::ui::Slider>() : nullptr;
    }
    // `along` runs from 0 at the left edge to 1 at the right: on an element from x = 200 to 600,
    // 0.3 gives 320. The result of find is used unchecked, so the element must be showing.
    glm::vec2 pointOn(const char* name, float along) const {
        const tw::ui::Rect r = tw::ui::RectTransform::of(*engine->find(name)).screenRect();
        return {r.min.x + (r.max.x - r.min.x) * along, (r.min.y + r.max.y) * 0.5f};
    }
    // Clearing `loaded` comes first; otherwise the value could come from memory and would prove
    // nothing about saving.
    float storedFxVolume() {
        GameState* state = GameState::instance();
        state->loaded = false;  // read what the store holds now
        return state->GetSavedData().settings.fxVolume;
    }
};

TEST_F(MainMenuTest, TheMenuHoldsTheGameStillAndEscapeOrEastClosesIt) {
    // The second pass opens the menu again after the first has closed it, so reopening is covered
    // as well.
    for (bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "east" : "Escape");
        openMenu();
        EXPECT_TRUE(CanvasManager::instance()->mainMenuCanvas->activeSelf());
        EXPECT_FALSE(CanvasManager::instance()->globalCanvas->activeSelf());
        // Taken once the menu is already open. The ten frames that follow must add nothing at all
        // to it, not even a rounding difference.
        const double gameTime = engine->time().time;
        frames(10);
        EXPECT_DOUBLE_EQ(engine->time().time, gameTime);  // the sea and the countdowns stand still
        if (gamepad) {
            driver->gamepadButton("east", tw::InputCommand::Change::Tap);
        } else {
            driver->key("Escape", tw::InputCommand::Change::Tap);
        }
        frames(3);
        EXPECT_FALSE(menu()->isOpen());
        EXPECT_FALSE(CanvasManager::instance()->mainMenuCanvas->activeSelf());
        EXPECT_TRUE(CanvasManager::instance()->globalCanvas->activeSelf());
        frames(2);
        EXPECT_GT(engine->time().time, gameTime);
    }
}

TEST_F(MainMenuTest, ADraggedVolumeIsHeardAndSavedOnEveryChangeAndBackAfterARestart) {
    openMenu();
    tw::ui::Slider* fx = slider("FxSlider");
    ASSERT_TRUE(fx);
    driver->drag(tw::ScriptTarget{"", pointOn("FxSlider", 0.95f)}, tw::ScriptTarget{"", pointOn("FxSlider", 0.3f)}, 8);
    // A set keeps distinct values only. Saving just on release would leave at most two, the old
    // volume and the final one, so the demand for four shows that values were stored along the
    // way.
    std::set<float> storedDuringDrag;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        // The slider holds decibels. Below kSilentDecibels the mixer stays at that floor, while
        // the store keeps the slider's own value, as the next check shows.
        EXPECT_FLOAT_EQ(audio->mixer().decibels(tw::AudioGroup::Fx), std::max(fx->value(), tw::AudioMixer::kSilentDecibels));
        EXPECT_FLOAT_EQ(storedFxVolume(), fx->value());
        storedDuringDrag.insert(storedFxVolume());
    }
    EXPECT_GE(storedDuringDrag.size(), 4u);  // saved while moving, not only when let go
    // Copied out before the restart, because the slider belongs to the engine that is about to be
    // replaced.
    const float chosen = fx->value();
    EXPECT_LT(chosen, -20.0f);

    restartEngine();
    addPlayerInput();
    startGame();
    // Checked before the menu is opened: the stored volume has to be applied at game start, not
    // when the slider is first shown.
    EXPECT_FLOAT_EQ(audio->mixer().decibels(tw::AudioGroup::Fx), chosen);
    openMenu();
    EXPECT_FLOAT_EQ(slider("FxSlider")->value(), chosen);
}

TEST_F(MainMenuTest, OptionButtonsShowTheirChoiceAndItIsRemembered) {
    openMenu();
    driver->tap("Fps 30");
    driver->tap("Quality Low");
    frames(3);
    // Both tapped options are the first of their row, so index 0 is stored. This reads the current
    // state; the restart below covers the store.
    EXPECT_EQ(GameState::instance()->GetSavedData().settings.fpsLevel, 0);
    EXPECT_EQ(GameState::instance()->GetSavedData().settings.waterQuality, 0);
    EXPECT_FALSE(engine->find("Ocean"));  // the coarse sea shows instead
    EXPECT_TRUE(engine->find("Ocean low"));

    restartEngine();
    addPlayerInput();
    startGame();
    EXPECT_TRUE(engine->find("Ocean low"));
    openMenu();
    // Each row is checked for a chosen and an unchosen option, so a row that marked everything as
    // selected would fail too.
    for (auto [name, selected] : std::vector<std::pair<const char*, bool>>{
             {"Fps 30", true}, {"Fps Screen", false}, {"Quality Low", true}, {"Quality High", false}}) {
        auto* image = engine->find(name)->getComponent<SelectableImage>();
        EXPECT_EQ(image->isSelected(), selected) << name;
    }
}

TEST_F(MainMenuTest, OpensFromThePortAndClosesBackToIt) {
    Port* port = GameManager::instance()->cl_allports[0].get();
    Ship* ship = GameManager::instance()->GetActiveShip();
    // Raising the docking event directly puts the ship in port without sailing it there; the
    // frames after it let the port screen come up.
    port->cl_dockingArea->OnDock.raise(ship->cl_boatcontroller.get());
    frames(6);
    ASSERT_TRUE(CanvasManager::instance()->portControlCanvas->activeSelf());
    EXPECT_FALSE(engine->find("MenuButton"));  // hidden with the sailing controls
    driver->tap("PortMenuButton");
    frames(3);
    ASSERT_TRUE(menu()->isOpen());
    driver->key("Escape", tw::InputCommand::Change::Tap);  // closes the menu only, not the port too
    frames(3);
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_TRUE(ship->IsDocked());
    EXPECT_TRUE(CanvasManager::instance()->portControlCanvas->activeSelf());
    EXPECT_TRUE(engine->find("PortMenuButton"));
}

TEST(SelectableMenu, SelectItemLeavesExactlyOneSelected) {
    auto engine = twtest::makeTestEngine();
    tw::GameObject& owner = engine->createObject("Row");
    auto& menu = owner.addComponent<SelectableMenu>();
    std::vector<SelectableImage*> images;
    for (int i = 0; i < 4; ++i) {
        tw::GameObject& o = engine->createObject("Option", &owner.transform());
        // The colour is set before SelectableImage is added, and the last check expects exactly
        // this colour back.
        o.addComponent<tw::ui::Image>().color = tw::Color(0.1f, 0.2f, 0.3f, 1.0f);
        images.push_back(&o.addComponent<SelectableImage>());
        menu.menubuttons.emplace_back(images.back());
    }
    auto selectedCount = [&] {
        int n = 0;
        for (auto* image : images) n += image->isSelected() ? 1 : 0;
        return n;
    };
    // The order goes forward, back to the first option and then to the same one twice. Choosing
    // the selected option again must leave it selected, not switch it off.
    for (int nr : {2, 0, 3, 3}) {
        menu.SelectItem(nr);
        EXPECT_EQ(selectedCount(), 1) << nr;
        EXPECT_EQ(menu.selectedIndex(), nr);
    }
    // The overload that takes an image has to find its index: images[1] must give 1.
    menu.SelectItem(images[1]);
    EXPECT_EQ(selectedCount(), 1);
    EXPECT_EQ(menu.selectedIndex(), 1);
    // The colour the image was designed with comes back when another is chosen.
    menu.SelectItem(0);
    EXPECT_EQ(images[1]->myImage->color, tw::Color(0.1f, 0.2f, 0.3f, 1.0f));
    engine->quit();
}

}  // namespace
