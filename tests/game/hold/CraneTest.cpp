/*
 * Drives the crane as a player does, by pointer events at screen positions, drags and named
 * actions, and checks where the container ends up after the simulation has run. A test clicks a
 * container on the quay, waits for the blocking pick-up move, drags over the hold so the crane
 * searches for a cell, then lets go. The cell found last decides the outcome: with one, the
 * container is set down there; without, it returns to where it was lifted from. Further tests
 * watch the speed events of single moves and the held camera input. The last one checks the yaw
 * range of the crane camera as plain geometry, without an engine.
 */
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/GameCamera.h"
#include "game/camera/SmoothFollow.h"
#include "game/hold/Crane.h"
#include "game/hold/CraneCameraYaw.h"
#include "game/hold/CraneSoundController.h"
#include "game/content/PortCrane.h"
#include "game/hold/VoxelVisualizerPool.h"
#include "game/core/PortLayers.h"
#include "HoldTestSupport.h"
#include "support/GameFixture.h"

using namespace tide;

namespace {

// A crane over a 5×1×5 grid at the origin, with containers waiting on a quay beside it, seen
// by a camera from above.
class CraneTest : public twtest::GameFixture {
protected:
    // The camera comes first, because every pointer position in these tests is worked out through
    // it. The quay's box is 1 high around y = -0.5, so its top lies at y = 0, and it spans x from
    // 15 to 29, well beside the hold. The closing step gives everything a frame before the first
    // event.
    void SetUp() override {
        GameFixture::SetUp();
        tw::GameObject& cameraObject = engine->createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({8, 70, -40});
        cameraObject.transform().lookAt({8, 0, 0});
        camera = &cameraObject.addComponent<tw::Camera>();
        cameraObject.addComponent<SmoothFollow>();
        cameraObject.addComponent<GameCamera>();
        hold = &holdtest::grid(*engine, {5, 1, 5});
        tw::GameObject& quay = engine->createObject("Quay");
        quay.setLayer(PortLayers::Scenery);
        quay.transform().setPosition({22, -0.5f, 0});
        quay.addComponent<tw::BoxCollider>(glm::vec3(14, 1, 20));
        first = &holdtest::container(*engine, {1, 1, 1}, {20, 1.25f, -4});
        second = &holdtest::container(*engine, {1, 1, 1}, {20, 1.25f, 4});
        crane = &buildCrane(*engine, nullptr, {10, 20, 0}, 0, 0);
        engine->step(0.02);
    }

    glm::vec2 screen(glm::vec3 world) const { return glm::vec2(camera->worldToScreenPoint(world)); }
    glm::vec2 screenOfCell(glm::ivec3 cell) const { return screen(hold->f_CellIndexToWorldCoordinate(cell).position); }
    // A single press. An empty filter, the default, allows every container.
    void point(glm::vec2 at, const std::vector<Container*>& filter = {}) {
        PointerEvent e;
        e.position = at;
        crane->f_OnPointer(Crane::kPointerName, e, filter);
    }
    // Aims at the place where the container stands now, so it also works after one has been moved.
    // Four seconds are enough for the pick-up to end; until then the crane would ignore the next
    // input.
    void pick(Container& c, const std::vector<Container*>& filter = {}) {
        point(screen(c.transform().position()), filter);
        engine->run(4.0);
    }
    // One drag event and then time to travel: the crane goes on towards the cell without further
    // events.
    void hoverOver(glm::ivec3 cell) {
        PointerEvent e;
        e.position = screenOfCell(cell);
        crane->f_OnDrag(Crane::kPointerName, e, {});
        engine->run(3.0);
    }

    tw::Camera* camera = nullptr;
    Voxel* hold = nullptr;
    Container* first = nullptr;
    Container* second = nullptr;
    Crane* crane = nullptr;
};

// An empty filter means no limit, not that nothing may be picked. A filter holding only the other
// container refuses this one, and the refusal comes before the attach begins, so the begin event
// is not raised either.
TEST_F(CraneTest, AFilterLimitsWhatCanBePicked) {
    const struct {
        bool filterHoldsOther;
        bool filterHoldsFirst;
        bool picked;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        std::vector<Container*> filter;
        if (c.filterHoldsOther) filter.push_back(second);
        if (c.filterHoldsFirst) filter.push_back(first);
        int begun = 0;
        // The key pair gives the lambda an identity, by which the same handler can be removed
        // again after the pick.
        const auto counter = tw::Handler<>::keyed(nullptr, 1, [&] { ++begun; });
        crane->OnBeginAttach.add(counter);
        pick(*first, filter);
        crane->OnBeginAttach.remove(counter);
        EXPECT_EQ(crane->GetAttachedContainer() == first, c.picked) << &c - cases;
        EXPECT_EQ(begun, c.picked ? 1 : 0);
        crane->f_OnAction(Crane::kDetach);  // puts it back again
        engine->run(3.0);
    }
}

// The rise is the smallest hover height plus 0.49 of a cell. The body is kinematic while carried,
// so gravity and collisions do not pull it off the hook, and the hook sits exactly on the
// container's handle.
TEST_F(CraneTest, APickLiftsTheContainerClearOfTheQuay) {
    const float before = first->transform().position().y;
    pick(*first);
    ASSERT_EQ(crane->GetAttachedContainer(), first);
    EXPECT_TRUE(first->body->isKinematic());
    EXPECT_NEAR(first->transform().position().y, before + crane->hoverRange.Min + holdtest::kCell * 0.49f, 0.05f);
    EXPECT_NEAR(glm::distance(crane->crane_handle->transform().position(), first->handle->transform().position()), 0, 1e-3f);
}

TEST_F(CraneTest, InputDuringABlockingMoveDoesNothing) {
    point(screen(first->transform().position()));
    // One short frame, so the pick-up has begun but is far from over when the other inputs arrive.
    engine->step(1.0 / 60);
    ASSERT_TRUE(crane->IsBusyWithBlockingMove());
    point(screen(second->transform().position()));
    crane->f_OnAction(Crane::kRotateRight);
    crane->f_OnAction(Crane::kDetach);
    // A refused move says so by returning false, and the target it was given is dropped, not
    // queued.
    EXPECT_FALSE(crane->MoveTo([] { return WorldTransform(); }, nullptr, false));
    engine->run(4.0);
    // The pick-up runs to its end as if nothing had been pressed: the first container hangs
    // unturned and the second was never taken.
    EXPECT_EQ(crane->GetAttachedContainer(), first);
    EXPECT_EQ(first->rotation, glm::vec3(0.0f));
    EXPECT_FALSE(second->body->isKinematic());
}

// The container is three cells long, so centred on {1, 0, 1} it would cover z from 0 to 2 and run
// into the block at 2. The search therefore finds no cell, yet the container still moves over the
// spot and markers show there.
TEST_F(CraneTest, OverABlockedSpotTheContainerStillHoversAndALetGoPutsItBack) {
    Container& long3 = holdtest::container(*engine, {1, 1, 3}, {26, 1.25f, 0});
    holdtest::block(*engine, *hold, {1, 0, 2});
    engine->step(0.02);
    pick(long3);
    ASSERT_EQ(crane->GetAttachedContainer(), &long3);
    // From here on the checks read the long container through this pointer.
    first = &long3;
    hoverOver({1, 0, 1});
    EXPECT_FALSE(crane->lastSuccesfullSearchResult);
    EXPECT_GT(VoxelVisualizerPool::instance()->activeMarkers(), 0);
    const glm::vec3 cell = hold->f_CellIndexToWorldCoordinate({1, 0, 1}).position;
    const glm::vec3 at = first->transform().position();
    EXPECT_NEAR(at.x, cell.x, 0.05f);
    EXPECT_NEAR(at.z, cell.z, 0.05f);
    EXPECT_GT(at.y, cell.y + holdtest::kCell) << "above the block in the cell";
    crane->f_OnAction(Crane::kDetach);
    // Checked before any frame runs: the markers go with the action itself, not when the container
    // has landed.
    EXPECT_EQ(VoxelVisualizerPool::instance()->activeMarkers(), 0);
    engine->run(3.0);
    EXPECT_FALSE(crane->IsCarryingContainer());
    EXPECT_FALSE(first->body->isKinematic());
    EXPECT_NEAR(glm::distance(first->transform().position(), glm::vec3(26, 1.25f, 0)), 0.0f, 0.1f) << "back on the quay";
}

// Let go with no cell that takes it, from the hover height over a walled hold, a container
// goes back to the quay where it was lifted from: never perched on a wall or left in the hold.
TEST_F(CraneTest, ALetGoWithNoCellFoundPutsTheContainerBackOnTheQuay) {
    // The indices of this 3×1×3 grid run from -1 to 1. A container three cells long centred on z =
    // 1 would reach z = 2, through the wall, so the first case finds no cell.
    Voxel& walled = holdtest::grid(*engine, {3, 1, 3}, {0, 0, 20}, {}, true);
    Container& long3 = holdtest::container(*engine, {1, 1, 3}, {26, 1.25f, 0});
    engine->step(0.02);
    const struct {
        const char* what;
        glm::vec3 pointedAt;
    } cases[] = {{"over the wall at the hold's end", walled.f_CellIndexToWorldCoordinate({0, 0, 1}).position},
                 {"over a corner", walled.f_CellIndexToWorldCoordinate({1, 0, -1}).position},
                 {"over no grid", {26, 0, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew each round, so small shifts from one landing to the next do not add up
        // against the tolerance.
        const glm::vec3 start = long3.transform().position();
        pick(long3);
        ASSERT_EQ(crane->GetAttachedContainer(), &long3);
        PointerEvent e;
        e.position = screen(c.pointedAt);
        crane->f_OnDrag(Crane::kPointerName, e, {});
        engine->run(3.0);
        // The precondition of each case: with a cell found, the let-go would set the container
        // down there instead.
        ASSERT_FALSE(crane->lastSuccesfullSearchResult);
        crane->f_OnAction(Crane::kDetach);
        engine->run(4.0);
        EXPECT_FALSE(crane->IsCarryingContainer());
        EXPECT_FALSE(long3.body->isKinematic());
        EXPECT_LT(glm::distance(long3.transform().position(), start), 0.1f);
        EXPECT_EQ(long3.rotation, glm::vec3(0.0f));
        glm::ivec3 inside;
        EXPECT_FALSE(walled.f_WorldCoordinateToCellIndex(long3.transform().position(), inside));
    }
}

// A boom spanning the hold high overhead (a quay's gantry) does not lift the hover onto itself,
// out of the camera's sight: the container hovers over the hold's floor, under the boom.
TEST_F(CraneTest, AnOverheadBoomLeavesTheHoverJustOverTheHold) {
    // The height is measured before the boom exists and compared with the one under it, so the
    // test needs no fixed hover height. The boom's box is 2 high around y = 30, which leaves its
    // underside at 29.
    pick(*first);
    hoverOver({0, 0, -1});
    const float open = first->transform().position().y;  // over the hold with nothing overhead
    // It gets the same layer as the quay, so the crane treats it as it would any other scenery.
    // The frame after it lets the physics take in the new box before the next hover.
    tw::GameObject& boom = engine->createObject("Boom");
    boom.setLayer(PortLayers::Scenery);
    boom.transform().setPosition({0, 30, 0});
    boom.addComponent<tw::BoxCollider>(glm::vec3(4, 2, 60));
    engine->step(0.02);
    hoverOver({0, 0, 1});
    ASSERT_EQ(crane->lastSuccesfullSearchResult, glm::ivec3(0, 0, 1));
    // Had the boom counted as ground, the container would hover above 31.
    EXPECT_NEAR(first->transform().position().y, open, 0.05f);
    EXPECT_LT(open, 20.0f);
}

// Hovering finds the cell and the let-go uses it. The set-down is a blocking move of its own, so
// the container is still under way right after the action. Once landed, its position leads back to
// the same cell, and that cell no longer counts as empty.
TEST_F(CraneTest, AFreeSpotIsFoundAndTheContainerSetDownInIt) {
    pick(*first);
    hoverOver({-1, 0, 2});
    ASSERT_EQ(crane->lastSuccesfullSearchResult, glm::ivec3(-1, 0, 2));
    crane->f_OnAction(Crane::kDetach);
    EXPECT_TRUE(crane->IsBusyWithBlockingMove());
    engine->run(3.0);
    EXPECT_FALSE(crane->IsCarryingContainer());
    glm::ivec3 cell;
    ASSERT_TRUE(hold->f_WorldCoordinateToCellIndex(first->transform().position(), cell));
    EXPECT_EQ(cell, glm::ivec3(-1, 0, 2));
    EXPECT_FALSE(hold->f_IsCellEmpty({-1, 0, 2}));
}

// A finger held still over the hold: like the input router, it sends a drag event every
// physics step.
struct HeldFinger : tw::Component {
    Crane* crane = nullptr;
    PointerEvent at;
    void fixedUpdate() override { crane->f_OnDrag(Crane::kPointerName, at, {}); }
};

// The container travels to the cell under a held finger rather than starting from rest at each
// of its events.
TEST_F(CraneTest, AHeldDragOverOneCellCarriesTheContainerThere) {
    pick(*first);
    const glm::vec3 cell = hold->f_CellIndexToWorldCoordinate({-1, 0, 2}).position;
    // Compares on the ground plane only, since the container hangs above the cell and never
    // reaches its height.
    auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
    const float before = glm::distance(flat(first->transform().position()), flat(cell));
    auto& finger = engine->createObject("Finger").addComponent<HeldFinger>();
    finger.crane = crane;
    finger.at.position = screenOfCell({-1, 0, 2});
    // That makes about 150 drag events for the same cell. If each one started the move afresh, the
    // container would hardly leave its place.
    engine->run(3.0, 0.02);  // one physics step a frame
    // Shows that there was a real distance to cover, without which the next check would prove
    // nothing.
    EXPECT_GT(before, 5.0f);
    EXPECT_LT(glm::distance(flat(first->transform().position()), flat(cell)), 0.05f);
}

// A cell was found for the container as it lay before the turn, and may not fit it afterwards. The
// result and the markers are dropped at once, before any frame runs, so a let-go straight after a
// turn returns the container to the quay.
TEST_F(CraneTest, TurningClearsTheCellFoundSoDetachPutsItBack) {
    pick(*first);
    hoverOver({0, 0, 0});
    ASSERT_TRUE(crane->lastSuccesfullSearchResult);
    crane->f_OnAction(Crane::kRotateLeft);
    EXPECT_FALSE(crane->lastSuccesfullSearchResult);
    EXPECT_EQ(first->rotation, glm::vec3(0, -90, 0));
    EXPECT_EQ(VoxelVisualizerPool::instance()->activeMarkers(), 0);
    crane->f_OnAction(Crane::kDetach);
    engine->run(4.0);
    EXPECT_FALSE(crane->IsCarryingContainer());
    glm::ivec3 cell;
    EXPECT_FALSE(hold->f_WorldCoordinateToCellIndex(first->transform().position(), cell)) << "not left in the hold";
}

// Sliding a finger past the edge must not lose the spot already found: the event over the bare
// quay changes neither the result nor the markers, so a let-go there would still use the earlier
// cell.
TEST_F(CraneTest, APointerOffEveryGridLeavesTheSearchAndTheMarkers) {
    pick(*first);
    hoverOver({1, 0, -1});
    ASSERT_EQ(crane->lastSuccesfullSearchResult, glm::ivec3(1, 0, -1));
    const int markers = VoxelVisualizerPool::instance()->activeMarkers();
    ASSERT_GT(markers, 0);
    PointerEvent e;
    e.position = screen({26, 0, 8});  // the bare quay
    crane->f_OnDrag(Crane::kPointerName, e, {});
    EXPECT_EQ(crane->lastSuccesfullSearchResult, glm::ivec3(1, 0, -1));
    EXPECT_EQ(VoxelVisualizerPool::instance()->activeMarkers(), markers);
}

// The target is given as a function and here answers with the hook's own place. The end is
// reported inside the call, before any frame, and no move is left behind. Listeners to the speed
// get nothing, not even a closing zero.
TEST_F(CraneTest, AMoveToWhereTheMoverStandsEndsAtOnceWithoutSpeedEvents) {
    int events = 0, reached = 0;
    crane->OnCraneSpeedChange.add(tw::Handler<float>::keyed(nullptr, 1, [&](float) { ++events; }));
    tw::Transform& hook = crane->crane_handle->transform();
    EXPECT_TRUE(crane->MoveTo([&] { return WorldTransform(hook.position(), hook.rotation()); }, [&] { ++reached; }, true));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(crane->currentCraneMove);
}

TEST_F(CraneTest, SpeedEventsRiseAndEndInOneZeroWhileTheMotorStaysAudible) {
    std::vector<float> speeds;
    auto* motor = crane->getComponentInChildren<CraneSoundController>();
    ASSERT_TRUE(motor && motor->audioSource);
    // Starts at full volume and is lowered by each event heard while the motor plays. The flag
    // beside it is needed because a motor that never played would leave 1.0 here and pass.
    float quietest = 1.0f;
    bool played = false;
    crane->OnCraneSpeedChange.add(tw::Handler<float>::keyed(nullptr, 1, [&](float s) {
        speeds.push_back(s);
        if (motor->audioSource->isPlaying()) {
            played = true;
            quietest = std::min(quietest, motor->audioSource->volume());
        }
    }));
    // Far enough for the crane to get up to speed: the last value before the closing zero is 20.
    const glm::vec3 target = crane->crane_handle->transform().position() + glm::vec3(0, 0, 20);
    crane->MoveTo([&] { return WorldTransform(target, glm::quat(1, 0, 0, 0)); }, nullptr, false);
    engine->run(3.0);
    ASSERT_GE(speeds.size(), 3u);
    EXPECT_EQ(speeds.back(), 0.0f);
    EXPECT_EQ(std::count(speeds.begin(), speeds.end(), 0.0f), 1);
    // The closing zero is left out of the order check, since it falls after the highest speed.
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.end() - 1));
    EXPECT_NEAR(speeds[speeds.size() - 2], 20.0f, 1e-3f);
    EXPECT_TRUE(played);
    EXPECT_GE(quietest, 0.3f);
    // The zero is what ends the motor's sound, so a move without it would leave the motor running.
    EXPECT_FALSE(motor->audioSource->isPlaying());
}

TEST_F(CraneTest, AStoppedMoveGetsNoFinalZero) {
    std::vector<float> speeds;
    crane->OnCraneSpeedChange.add(tw::Handler<float>::keyed(nullptr, 1, [&](float s) { speeds.push_back(s); }));
    const glm::vec3 from = crane->crane_handle->transform().position();
    crane->MoveTo([&] { return WorldTransform(from + glm::vec3(30, 0, 0), glm::quat(1, 0, 0, 0)); }, nullptr, false);
    // Half a second leaves the hook still on its way over the 30 units, so none of the speeds
    // heard so far may be zero.
    engine->run(0.5);
    const size_t before = speeds.size();
    crane->MoveTo([&] { return WorldTransform(from, glm::quat(1, 0, 0, 0)); }, nullptr, false);
    EXPECT_EQ(std::count(speeds.begin(), speeds.begin() + long(before), 0.0f), 0);
}

// The input is given once and then acts on each physics step until it changes, as a held stick
// sends no new events. Ten steps at 2.5 degrees turn the camera by 25.
TEST_F(CraneTest, AHeldCameraDragTurnsEveryStep) {
    auto* follow = GameCamera::instance()->smoothFollow.get();
    crane->HandleAxisInput(Crane::kHorizontalCamera, 1.0f);
    crane->HandleAxisInput(Crane::kVerticalCamera, 0.5f);
    const float yaw = follow->permanentRotationOffset.y;
    engine->run(0.2, 0.02);  // ten physics steps
    EXPECT_NEAR(follow->permanentRotationOffset.y - yaw, 10 * 2.5f, 1e-3f);
    EXPECT_NEAR(follow->TargetCameraPositionLocalOffset.y, 5.0f, 1e-3f);
    engine->run(2.0, 0.02);
    // A hundred more steps would carry the height far beyond its range, so it has to stop at the
    // upper end.
    EXPECT_NEAR(follow->TargetCameraPositionLocalOffset.y, crane->positionOffsetRange.Max, 1e-3f);
    crane->HandleAxisInput(Crane::kHorizontalCamera, 0.0f);
    const float held = follow->permanentRotationOffset.y;
    engine->run(0.2, 0.02);
    // Compared exactly: with the axis at zero not even a small turn may remain.
    EXPECT_EQ(follow->permanentRotationOffset.y, held);
}

// The crane camera swings freely seawards but only a slack landwards: looking from behind the
// hold with the land abeam, it may go round over the water to the far end and no further; land
// on the other side mirrors the range.
TEST(CraneCameraYawRange, KeepsTheCameraOffTheLand) {
    // A positive yaw swings this camera towards -x. With land at +x, yaws from 0 to 180 keep it on
    // the water side, and the slack of 10 at both ends gives -10 to 190. With land at {1, 0, 1}
    // the camera is back at its starting depth after 90 degrees, hence 100.
    const glm::vec3 focus(0, 2, 0), eye(0, 30, -27);  // behind, looking along +z
    const struct {
        glm::vec3 landward;
        float min, max;
    } cases[] = {{{1, 0, 0}, -10, 190},    // abeam to +x: a negative yaw swings over it
                 {{-1, 0, 0}, -190, 10},   // abeam to -x
                 {{1, 0, 1}, -10, 100},    // ahead and to the side
                 {{1, 0, -1}, -10, 280}};  // behind and to the side: nearly all the way round
    for (const auto& c : cases) {
        const Range r = craneCameraYawRange(focus, eye, c.landward, 10.0f);
        EXPECT_NEAR(r.Min, c.min, 0.01f) << c.landward.x << "," << c.landward.z;
        EXPECT_NEAR(r.Max, c.max, 0.01f) << c.landward.x << "," << c.landward.z;
    }
    // Every yaw in the range leaves the camera no further inland than it starts.
    const glm::vec3 landward = glm::normalize(glm::vec3(3, 0, 1));
    // Without slack the range ends exactly where the camera is as far inland as at the start, here
    // at yaws of 0 and about 143.
    const Range r = craneCameraYawRange(focus, eye, landward, 0.0f);
    const float start = glm::dot(eye - focus, landward);
    for (float yaw = r.Min; yaw <= r.Max; yaw += 5.0f) {
        const glm::vec3 swung = tw::eulerToQuat({0, yaw, 0}) * (eye - focus);
        // The dot product with the landward direction measures how far inland the camera stands.
        // That direction is level, so the camera's height does not count, and the small margin
        // only takes up rounding.
        EXPECT_LE(glm::dot(swung, landward), start + 0.01f) << yaw;
    }
}

}  // namespace
