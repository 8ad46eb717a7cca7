// A port's level unlocks: the elements of reached levels rise out of the ground when the game
// starts, newly reached levels wait until they are played (camera, wait, rise, pause, in turn,
// then one callback), and the level cards glide to each new level a second apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Texture.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/core/GameState.h"
#include "game/progression/LevelingSaver.h"
#include "game/progression/LevelingSystem.h"
#include "game/progression/VisualElementUnlocker.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "game/progression/VisualUnlockElement.h"
#include "game/progression/VisualUnlockElementImage.h"
#include "game/content/screens/UnlockCardsScreen.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// Plays a port's unlocks in fixed frames of 0.05 s and checks what is seen at which moment.
// buildPort() makes a small port with a leveling system, a saver, unlock elements and a camera;
// awards to the system then fill the queues of the element unlocker and of the card panel, and
// DoPlayUnlockBuffer() plays them. The element queue holds indices from 0, the card queue holds
// level numbers from 1. UnlockCardsTest adds a bare card list to this port, while the last tests
// build the panel through buildUnlockCards().
constexpr double kFrame = 0.05;

class UnlockVisualsTest : public twtest::GameFixture {
protected:
    /// A port (Bergen) with `elements` unlock elements, each a 4 m tall box standing on the
    /// ground, and the game camera; its saved level comes from the store.
    void buildPort(int elements = 4) {
        engine->createObject("Managers").addComponent<GameState>();
        tw::GameObject& cameraObject = engine->createObject("Camera");
        follow = &cameraObject.addComponent<SmoothFollow>();
        cameraObject.addComponent<GameCamera>();
        tw::GameObject& port = engine->createObject("Port");
        system = &port.addComponent<LevelingSystem>();
        auto& saver = port.addComponent<LevelingSaver>();
        saver.levelingSystem = system;
        tw::GameObject& root = engine->createObject("Unlocks", &port.transform());
        // The box is 4 m high and centred at 2 m, so its mesh runs from 0 to 4 and stands on the
        // ground when the visual's local height is 0.
        const auto mesh = tw::ModelBuilder().box({2, 4, 2}, tw::Color(1.0f), tw::placement({0, 2, 0})).build("Box");
        for (int i = 0; i < elements; ++i) {
            tw::GameObject& o = engine->createObject("Level " + std::to_string(i + 1), &root.transform());
            o.setActive(false);  // wakes with its fields set
            auto& e = o.addComponent<VisualUnlockElement>();
            tw::GameObject& visual = engine->createObject("Visual", &o.transform());
            visual.addComponent<tw::MeshRenderer>(mesh, nullptr);
            e.visualObject = &visual;
            tw::GameObject& view = engine->createObject("View", &o.transform());
            auto& point = view.addComponent<CameraStandPoint>();
            point.targetCameraPosition = &engine->createObject("Eye", &view.transform());
            point.focusPoint = &engine->createObject("Focus", &view.transform());
            e.cameraStandpoint = &point;
            o.setActive(true);
        }
        unlocker = &root.addComponent<VisualElementUnlocker>();
        // Both links are set before the first frame runs below.
        unlocker->levelingSystem = system;
        unlocker->levelingSaver = &saver;
        // This frame counts towards the rise of the first element, so the tests start 0.05 s into
        // it.
        engine->step(kFrame);
    }
    // Index 0 is the element of level 1. The at() throws on an index outside the list instead of
    // reading past it.
    VisualUnlockElement& element(int i) { return *unlocker->unlockElements.at(size_t(i)); }
    tw::GameObject& visual(int i) { return *element(i).visualObject; }
    float height(int i) { return visual(i).transform().localPosition().y; }
    /// The element the camera was last sent to, or -1.
    int watched() {
        // Finds the element by comparing the camera's target with each standpoint's own "Eye"
        // object, which no two elements share.
        for (int i = 0; i < int(unlocker->unlockElements.size()); ++i)
            if (follow->targetCameraPosition() == element(i).cameraStandpoint->targetCameraPosition.get()) return i;
        return -1;
    }
    /// Runs `seconds` of frames, calling `each` after every one with the time run so far.
    void run(double seconds, const std::function<void(double)>& each = {}) {
        // The small margin keeps rounding in the repeated additions from dropping the last frame:
        // 3.0 s gives 60 frames.
        for (double t = kFrame; t < seconds + 1e-9; t += kFrame) {
            engine->step(kFrame);
            // The callback runs after the step, so it sees the state that frame produced; an empty
            // function is skipped.
            if (each) each(t);
        }
    }

    // The engine's objects own these components; the pointers stay null in a test that does not
    // call buildPort().
    SmoothFollow* follow = nullptr;
    LevelingSystem* system = nullptr;
    VisualElementUnlocker* unlocker = nullptr;
};

TEST_F(UnlockVisualsTest, AFreshPortShowsItsFirstElementRisingOutOfTheGroundOverThreeSeconds) {
    buildPort();
    EXPECT_TRUE(visual(0).activeSelf());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(visual(i).activeSelf()) << i;
    EXPECT_LT(height(0), -4.2f);  // sunk below the ground by its 4 m and the margin
    // With the frame from buildPort() this makes 1.5 s, half of the three-second rise.
    run(1.45);
    // A sine that starts slowly: at half time it has come less than half way.
    EXPECT_LT(height(0), -4.3f * 0.5f);
    EXPECT_GT(height(0), -4.3f);
    EXPECT_FALSE(element(0).isRisen());
    // Brings the total to 3.1 s, just past the end of the rise.
    run(1.6);
    EXPECT_FLOAT_EQ(height(0), 0.0f);
    EXPECT_TRUE(element(0).isRisen());
    EXPECT_FALSE(visual(1).activeSelf());
}

// The sunk height is the 4 m of the mesh plus a margin of 0.3 m. The saved level is 1, so the
// second element waits there hidden until DoUnlockElement() is called on it directly, without the
// queue.
TEST_F(UnlockVisualsTest, AMeshFromZeroToFourMetresWaitsAtMinusFourPointThreeAndRisesToZero) {
    storeSave(R"({"portSaveData":[{"portId":"Bergen","xp":0,"level":1}]})");
    buildPort(2);
    EXPECT_NEAR(element(1).sunkHeight(), -4.3f, 1e-5f);
    EXPECT_NEAR(height(1), -4.3f, 1e-5f);
    bool arrived = false;
    element(1).DoUnlockElement([&] { arrived = true; });
    EXPECT_TRUE(visual(1).activeSelf());
    run(3.0);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(height(1), 0.0f);
}

TEST_F(UnlockVisualsTest, TwoLevelsGainedPlayOneAfterTheOtherThenCallBackOnce) {
    buildPort();
    run(3.1);  // the first element has risen
    // Level 1 takes 300 and level 2 takes 400, which leaves 0 XP at level 3. Levels 2 and 3 are
    // elements 1 and 2, hence the queue below.
    system->AddExperience(700);  // levels 2 and 3
    ASSERT_EQ(unlocker->unlockBuffer, (std::deque<int>{1, 2}));
    int calls = 0;
    double calledAt = -1;
    std::vector<std::pair<int, double>> cameraVisits, shownAt, risenAt;
    int lastWatched = watched();
    bool shown[4] = {}, risen[4] = {};
    unlocker->DoPlayUnlockBuffer([&] { ++calls; });
    int secondCalls = 0;
    // The second caller's callback must still run once; the test does not check at what time.
    unlocker->DoPlayUnlockBuffer([&] { ++secondCalls; });  // asked again meanwhile: no second play
    auto watch = [&](double t) {
        // Records a visit when the camera's target changes, not on each frame it stays there.
        if (watched() != lastWatched) cameraVisits.push_back({lastWatched = watched(), t});
        // Element 0 has already risen and element 3 is not reached, so just the two queued ones
        // are timed, each at its first sighting.
        for (int i = 1; i < 3; ++i) {
            if (!shown[i] && visual(i).activeSelf()) shownAt.push_back({i, t}), shown[i] = true;
            if (!risen[i] && element(i).isRisen()) risenAt.push_back({i, t}), risen[i] = true;
        }
        if (calls && calledAt < 0) calledAt = t;
    };
    // The camera is sent off inside DoPlayUnlockBuffer(), before a frame has run, so this visit is
    // noted by hand at time 0; the watcher would miss it.
    cameraVisits.push_back({lastWatched = watched(), 0.0});
    run(15.0, watch);
    // Each: camera at once, 2.5 s later the rise starts, 3 s of rising, 1 s pause.
    ASSERT_EQ(cameraVisits.size(), 2u);
    EXPECT_EQ(cameraVisits[0], std::make_pair(1, 0.0));
    EXPECT_EQ(cameraVisits[1].first, 2);
    // One element takes 2.5 + 3 + 1 = 6.5 s, so the second is shown at 9.0 s, has risen at 12.0 s,
    // and the callback comes at 13.0 s. The tolerance grows along the way, as each stage can end
    // up to a frame late.
    EXPECT_NEAR(cameraVisits[1].second, 6.5, 2 * kFrame);
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_NEAR(shownAt[0].second, 2.5, 2 * kFrame);
    EXPECT_NEAR(shownAt[1].second, 9.0, 3 * kFrame);
    ASSERT_EQ(risenAt.size(), 2u);
    EXPECT_NEAR(risenAt[0].second, 5.5, 2 * kFrame);
    EXPECT_NEAR(risenAt[1].second, 12.0, 3 * kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_NEAR(calledAt, 13.0, 4 * kFrame);
    EXPECT_FALSE(visual(3).activeSelf());
}

TEST_F(UnlockVisualsTest, AnEmptyQueueCallsBackAtOnceAndWarnsWithoutASystem) {
    buildPort();
    for (bool withSystem : {true, false}) {
        if (!withSystem) unlocker->levelingSystem = nullptr;
        log.clear();
        int calls = 0;
        unlocker->DoPlayUnlockBuffer([&] { ++calls; });
        // No frame has run since the call, so the callback must have come from inside it. A caller
        // waiting on it would hang if the missing system only gave a warning.
        EXPECT_EQ(calls, 1) << withSystem;
        EXPECT_EQ(log.contains(tw::LogLevel::Warning, "No subscribed levelingSystem. Cannot collect leveling data"),
                  !withSystem);
    }
}

// What an unlock waits on may go while it rises: the play never reads what has gone, plays on
// past an element that went, and ends with the unlocker that goes, leaving nothing running.
TEST_F(UnlockVisualsTest, APlayOutlivesNothingItWaitsOn) {
    enum class Goes { ElementObject, ElementHidden, UnlockerObject, UnlockerSwitchedOff };
    for (Goes goes : {Goes::ElementObject, Goes::ElementHidden, Goes::UnlockerObject, Goes::UnlockerSwitchedOff}) {
        SCOPED_TRACE(int(goes));
        restartEngine();
        store.deleteAll();  // a fresh port again (quitting saved the last one)
        buildPort();
        run(3.1);
        system->AddExperience(700);  // levels 2 and 3
        int calls = 0;
        unlocker->DoPlayUnlockBuffer([&] { ++calls; });
        run(3.5);  // element 1 is rising
        ASSERT_TRUE(element(1).isRising());
        tw::GameObject& root = unlocker->gameObject();
        switch (goes) {
            case Goes::ElementObject: engine->destroy(element(1).gameObject()); break;
            case Goes::ElementHidden: element(1).HideElement(); break;
            case Goes::UnlockerObject: engine->destroy(root); break;
            case Goes::UnlockerSwitchedOff: root.setActive(false); break;
        }
        const bool unlockerGoes = goes == Goes::UnlockerObject || goes == Goes::UnlockerSwitchedOff;
        run(12.0);
        if (unlockerGoes) {
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(engine->scheduler().count(), 0u);
        } else {
            EXPECT_EQ(calls, 1);  // element 2 played on after it
            EXPECT_TRUE(element(2).isRisen());
            EXPECT_FALSE(unlocker->isPlaying());
        }
    }
}

TEST_F(UnlockVisualsTest, RefreshShowsExactlyTheReachedLevelsAtOnceAndDropsTheQueue) {
    buildPort();
    system->AddExperience(300);  // level 2
    // No frame runs after this, so element 1 has to stand at full height without the three-second
    // rise, and element 2 must stay hidden.
    unlocker->Refresh();
    EXPECT_TRUE(unlocker->unlockBuffer.empty());
    EXPECT_TRUE(element(1).isRisen());
    EXPECT_FLOAT_EQ(height(1), 0.0f);
    EXPECT_FALSE(visual(2).activeSelf());
}

// The card panel over a list of twelve pages.
class UnlockCardsTest : public UnlockVisualsTest {
protected:
    void SetUp() override {
        UnlockVisualsTest::SetUp();
        // Comes first because the panel below needs the system that buildPort() creates.
        buildPort();
        auto& panelRect = tw::ui::RectTransform::create(*engine, "Cards");
        tw::GameObject& panelObject = panelRect.gameObject();
        auto& viewport = tw::ui::RectTransform::create(*engine, "List", &panelRect);
        list = &viewport.gameObject().addComponent<tw::ui::SnapScrollView>();
        auto& content = tw::ui::RectTransform::create(*engine, "Content", &viewport);
        // Twelve cards make twelve pages, one for each level.
        for (int i = 0; i < 12; ++i) tw::ui::RectTransform::create(*engine, "Card", &content).setSizeDelta({300, 300});
        list->content = &content;
        // A page change raised during a step carries the time of the frame before, since
        // runCards() moves the clock after the step. The tolerance of two frames in the timing
        // checks covers this.
        list->onPageChanged.add(tw::Handler<int>::keyed(this, 0, [this](int page) { pages.push_back({page, now}); }));
        panel = &panelObject.addComponent<VisualScrollRectLevelElementUnlocker>();
        panel->ch = list;
        panel->SetLevelingSystem(system);
        engine->step(kFrame);
    }
    void runCards(double seconds) {
        run(seconds, [this](double t) { now = t; });
    }
    tw::ui::SnapScrollView* list = nullptr;
    VisualScrollRectLevelElementUnlocker* panel = nullptr;
    std::vector<std::pair<int, double>> pages;
    double now = 0;
};

TEST_F(UnlockCardsTest, FromLevelThreeToFiveTheCardsGlideToFourThenFiveThenCallBack) {
    system->AddExperience(700);  // level 3
    // Setting the system again brings the panel to rest at level 3, so the queue checked below
    // starts at 4 although levels 2 and 3 were gained as well.
    panel->SetLevelingSystem(system);
    EXPECT_EQ(panel->lastSetHarbourLevel, 3);
    // Level 3 costs 500 and level 4 costs 600, so this ends exactly at level 5.
    system->AddExperience(500 + 600);  // levels 4 and 5
    ASSERT_EQ(panel->unlockBuffer, (std::deque<int>{4, 5}));
    // Drops the page changes from the setup and from going to level 3.
    pages.clear();
    int calls = 0;
    double calledAt = -1;
    panel->DoShow();
    panel->DoPlayUnlockBuffer([&] { ++calls, calledAt = now; });
    runCards(3.0);
    // Pages count from 0: level 4 is page 3.
    ASSERT_GE(pages.size(), 2u);
    // The last two changes are the ones checked, so an earlier one caused by showing the panel
    // does no harm.
    EXPECT_EQ(pages[pages.size() - 2].first, 3);
    EXPECT_NEAR(pages[pages.size() - 2].second, 1.0, 2 * kFrame);
    EXPECT_EQ(pages.back().first, 4);
    EXPECT_NEAR(pages.back().second, 2.0, 2 * kFrame);
    EXPECT_EQ(calls, 1);
    // The callback comes a second after the last card was reached, not together with it.
    EXPECT_NEAR(calledAt, 3.0, 2 * kFrame);
    EXPECT_EQ(panel->lastSetHarbourLevel, 5);
    EXPECT_TRUE(panel->unlockBuffer.empty());
}

TEST_F(UnlockCardsTest, GoingToALevelWhileThePanelIsOffChangesNothing) {
    panel->gameObject().setActive(false);
    const int before = panel->lastSetHarbourLevel;
    const int page = list->currentPage();
    // The call must be ignored as a whole: neither the remembered level nor the page may move, or
    // the two would disagree once the panel is back on.
    panel->DoGoToLevel(7, true);
    EXPECT_EQ(panel->lastSetHarbourLevel, before);
    EXPECT_EQ(list->currentPage(), page);
    panel->gameObject().setActive(true);
    panel->DoGoToLevel(7, true);
    EXPECT_EQ(panel->lastSetHarbourLevel, 7);
    // Level 7 is page 6, and it is reached without a frame in between.
    EXPECT_EQ(list->currentPage(), 6);
}

// The panel as the game builds it: twelve numbered cards, invisible until shown, fading in and
// out, and closing back to the level it rests on.
TEST_F(UnlockVisualsTest, TheCardPanelShowsPicturesFadesInAndClosesSwitchedOff) {
    buildPort();
    // A local of the test, so it is destroyed while the fixture's engine still exists.
    tw::ui::UiSystem ui(*engine, nullptr);
    auto& canvas = engine->createObject("Canvas").addComponent<tw::ui::Canvas>();
    VisualScrollRectLevelElementUnlocker& cards = buildUnlockCards(*engine, canvas.rectTransform());
    ASSERT_EQ(cards.unlockImages.size(), 12u);
    EXPECT_EQ(cards.unlockImages[11]->levelText->text(), "12");
    cards.SetLevelingSystem(system);
    auto picture = std::make_shared<tw::Texture>(4, 4, tw::TextureFormat::RGBA8);
    // Two pictures for twelve cards: the first two cards get one and the third stays without a
    // sprite.
    cards.SetUnlockImages({picture, picture});
    EXPECT_EQ(cards.unlockImages[1]->myImage->sprite, picture);
    EXPECT_FALSE(cards.unlockImages[2]->myImage->sprite);
    engine->step(kFrame);
    EXPECT_FLOAT_EQ(cards.canvasRoot->alpha, 0.0f);
    // While invisible the panel must let clicks through to what lies under it.
    EXPECT_FALSE(cards.canvasRoot->blocksRaycasts);
    cards.DoShow();
    run(0.5);
    EXPECT_FLOAT_EQ(cards.canvasRoot->alpha, 1.0f);
    EXPECT_TRUE(cards.canvasRoot->blocksRaycasts);
    int completed = 0, closed = 0;
    cards.onComplete = [&] { ++completed; };
    cards.onClose = [&] { ++closed; };
    cards.DoClose();
    // onClose is expected at once, before a frame runs; onComplete is checked after the fade, when
    // the panel has switched itself off.
    EXPECT_EQ(closed, 1);
    run(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(cards.gameObject().activeSelf());
}

// The cards of levels the port has not reached wear their cover, and the levels a delivery
// reached since show unlocked once the panel is shown again.
TEST_F(UnlockVisualsTest, TheCardsAboveThePortsLevelAreCoveredUntilItReachesThem) {
    buildPort();
    tw::ui::UiSystem ui(*engine, nullptr);
    auto& canvas = engine->createObject("Canvas").addComponent<tw::ui::Canvas>();
    VisualScrollRectLevelElementUnlocker& cards = buildUnlockCards(*engine, canvas.rectTransform());
    auto covered = [&] {
        int count = 0;
        // Counts by the cover's own switch, so the result does not depend on whether the panel is
        // shown.
        for (const auto& card : cards.unlockImages) count += card->lockedCover->activeSelf() ? 1 : 0;
        return count;
    };
    system->AddExperience(700);  // level 3
    cards.SetLevelingSystem(system);
    EXPECT_EQ(covered(), 12 - 3);
    // Card index 2 is level 3, the highest reached, and index 3 is the first covered one.
    EXPECT_FALSE(cards.unlockImages[2]->lockedCover->activeSelf());
    EXPECT_TRUE(cards.unlockImages[3]->lockedCover->activeSelf());
    system->AddExperience(500 + 600);  // levels 4 and 5
    // The covers are counted straight after this call, so DoShow() itself has to bring them up to
    // date.
    cards.DoShow();
    EXPECT_EQ(covered(), 12 - 5);
    EXPECT_TRUE(cards.unlockImages[5]->lockedCover->activeSelf());
}

// On a page that closes it, the panel leaves its own close button out.
TEST_F(UnlockVisualsTest, TheCardPanelShowsItsOwnCloseButtonOnlyWhenStandingAlone) {
    // There is no buildPort() here: the panel has to show without a leveling system.
    tw::ui::UiSystem ui(*engine, nullptr);
    auto& canvas = engine->createObject("Canvas").addComponent<tw::ui::Canvas>();
    for (UnlockCardsClose close : {UnlockCardsClose::OwnButton, UnlockCardsClose::ByPage}) {
        VisualScrollRectLevelElementUnlocker& cards = buildUnlockCards(*engine, canvas.rectTransform(), close);
        cards.DoShow();
        tw::GameObject* button = nullptr;
        // Both panels hang on the same canvas, so the button is looked for among this panel's own
        // children.
        for (tw::Transform* child : cards.transform().children())
            if (child->gameObject().name() == "Unlock Cards Close Button") button = &child->gameObject();
        ASSERT_NE(button, nullptr);
        // The button exists in both cases; with ByPage it is merely switched off.
        EXPECT_EQ(button->activeInHierarchy(), close == UnlockCardsClose::OwnButton);
    }
}

}  // namespace
