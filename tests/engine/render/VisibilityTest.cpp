// Visibility is worked out without any GL context, from the same view-volume test the drawing
// uses, and every component of a renderer's object hears when it changes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace tw;

// Counts both callbacks separately, so a test can tell a repeated or missed notification from a
// final state that merely happens to be right.
struct VisibilityProbe : Component {
    int becameVisible = 0;
    int becameInvisible = 0;
    void onBecameVisible() override { ++becameVisible; }
    void onBecameInvisible() override { ++becameInvisible; }
};

// Fixture with a camera at the origin looking along +z and a unit crate ten units ahead. Nothing
// is visible or counted until a test calls engine.step, because the constructor runs no frame.
class Visibility : public testing::Test {
public:
    Visibility() : engine(std::make_unique<ManualClock>()) {
        // The 160 by 90 size matters: its 16:9 aspect sets how far the view reaches sideways, and
        // the edge steps below depend on it.
        render = RenderSystem::createHeadless(engine, 160, 90);
        camera = &engine.createObject("Camera").addComponent<Camera>();
        camera->farClip = 100.0f;
        GameObject& o = engine.createObject("Crate");
        renderer = &o.addComponent<MeshRenderer>(ModelBuilder().box({1, 1, 1}, Color(1)).build("crate"), Material::lit());
        probe = &o.addComponent<VisibilityProbe>();
        // The box is centred on its object, so it spans z 9.5 to 10.5, well within the far plane
        // at 100.
        o.transform().setPosition({0, 0, 10});
    }
    // The render system is built on the engine, so it must be gone before the engine is.
    ~Visibility() override { render.reset(); }

    // Declared ahead of render, so it is constructed first and destroyed last.
    Engine engine;
    std::unique_ptr<RenderSystem> render;
    // These three pointers are borrowed from components on the engine's objects; the fixture must
    // not delete them.
    Camera* camera;
    MeshRenderer* renderer;
    VisibilityProbe* probe;
};

TEST_F(Visibility, ObjectHearsWhenItLeavesAndReentersTheView) {
    // With no device, every result below has to come from the view-volume test and not from
    // drawing.
    ASSERT_FALSE(render->hasDevice());
    struct Step {
        const char* what;
        std::function<void(Visibility&)> change;
        bool visible;
        // Running totals since the start of the test, not counts for one step.
        int becameVisible, becameInvisible;
    };
    // Steps build on each other, so their order matters: each starts from the scene the last one
    // left. For the edge steps, the view's half-height of 11.5 at depth 20 gives about 2.9 at
    // depth 5, and a half-width of about 5.1. A box centred at x = 12 starts at 11.5 and is out;
    // one centred at 5.3 starts at 4.8 and still counts, though its centre is outside.
    const Step steps[] = {
        {"in front of the camera", [](Visibility&) {}, true, 1, 0},
        {"still there: no repeat", [](Visibility&) {}, true, 1, 0},
        {"moved behind the camera", [](Visibility& t) { t.renderer->transform().setPosition({0, 0, -10}); }, false, 1, 1},
        {"back in front", [](Visibility& t) { t.renderer->transform().setPosition({0, 0, 10}); }, true, 2, 1},
        {"far plane pulled in at run time", [](Visibility& t) { t.camera->farClip = 5.0f; }, false, 2, 2},
        {"far plane out again", [](Visibility& t) { t.camera->farClip = 100.0f; }, true, 3, 2},
        {"camera turned away", [](Visibility& t) { t.camera->transform().setEulerAngles({0, 180, 0}); }, false, 3, 3},
        {"camera turned back", [](Visibility& t) { t.camera->transform().setEulerAngles({0, 0, 0}); }, true, 4, 3},
        {"just past the right edge", [](Visibility& t) { t.renderer->transform().setPosition({12, 0, 5}); }, false, 4, 4},
        {"edge of the box inside the right edge", [](Visibility& t) { t.renderer->transform().setPosition({5.3f, 0, 5}); }, true, 5, 4},
        {"renderer disabled", [](Visibility& t) { t.renderer->setEnabled(false); }, false, 5, 5},
        {"renderer enabled", [](Visibility& t) { t.renderer->setEnabled(true); }, true, 6, 5},
        {"camera disabled: no camera sees it", [](Visibility& t) { t.camera->setEnabled(false); }, false, 6, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(*this);
        // Visibility is brought up to date during the frame, so the change must come before the
        // step and the checks after it.
        engine.step(1.0 / 60.0);
        EXPECT_EQ(renderer->isVisible(), s.visible);
        EXPECT_EQ(probe->becameVisible, s.becameVisible);
        EXPECT_EQ(probe->becameInvisible, s.becameInvisible);
    }
}

TEST_F(Visibility, ARendererWithoutAMeshIsSeenAsAPoint) {
    GameObject& marker = engine.createObject("Marker");
    // With no mesh there is no box to test, so the object's position alone decides.
    auto& empty = marker.addComponent<MeshRenderer>();
    auto& markerProbe = marker.addComponent<VisibilityProbe>();
    marker.transform().setPosition({0, 0, 20});
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(empty.isVisible());
    marker.transform().setPosition({0, 30, 20});  // above the top edge (±11.5 at depth 20)
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(empty.isVisible());
    // One entry and one exit over two frames, matching the two states seen above.
    EXPECT_EQ(markerProbe.becameVisible, 1);
    EXPECT_EQ(markerProbe.becameInvisible, 1);
    EXPECT_EQ(render->stats().drawCalls, 0);  // headless: nothing drawn
}

TEST_F(Visibility, ChildRendererBoundsFollowTheParentTransform) {
    GameObject& parent = engine.createObject("Parent");
    GameObject& child = engine.createObject("Child", &parent.transform());
    auto& r = child.addComponent<MeshRenderer>(ModelBuilder().box({2, 2, 2}, Color(1)).build("b"), Material::lit());
    // A local offset: the world place is the parent's transform applied to it, so only the parent
    // has to move below.
    child.transform().setLocalPosition({0, 0, 10});
    parent.transform().setPosition({0, 0, -30});  // child at z = -20: behind
    engine.step(1.0 / 60.0);
    EXPECT_FALSE(r.isVisible());
    parent.transform().setEulerAngles({0, 180, 0});  // turned about: the child's offset now points -z
    parent.transform().setPosition({0, 0, 30});      // child at z = 20: ahead
    engine.step(1.0 / 60.0);
    EXPECT_TRUE(r.isVisible());
    // A half turn leaves the box aligned with the axes, so its world width stays 2; the tolerance
    // absorbs rounding in the rotation.
    const Bounds b = r.worldBounds();
    EXPECT_NEAR(b.center().z, 20.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
}

// The view test keeps each renderer's world place until something above it moves: every kind of
// change to any ancestor, a new parent, or the mesh's bounds moving in place must reach it.
TEST_F(Visibility, ARendererIsSeenWhereAnyChangeAboveItPutsIt) {
    GameObject& grand = engine.createObject("Quay");
    GameObject& parent = engine.createObject("Stack", &grand.transform());
    GameObject& elsewhere = engine.createObject("Elsewhere");
    elsewhere.transform().setPosition({0, 0, -50});
    GameObject& child = engine.createObject("Box", &parent.transform());
    // The handle is kept because the last step changes this same mesh while the renderer is using
    // it.
    auto mesh = ModelBuilder().box({1, 1, 1}, Color(1)).build("box");
    auto& r = child.addComponent<MeshRenderer>(mesh, Material::lit());
    auto& seen = child.addComponent<VisibilityProbe>();
    parent.transform().setLocalPosition({0, 0, 10});
    // Parent and child offsets add up, so the box starts at z = 11.
    child.transform().setLocalPosition({0, 0, 1});
    struct Step {
        const char* what;
        std::function<void()> change;
        bool visible;
    };
    // Each step starts from the one before. With the grandparent turned, a parent at -10 puts the
    // box at -(-10 + 1) = 9, ahead; scale 60 makes that -(-10 + 60) = -50, behind. Reparenting
    // with false keeps the local offset, so the box lands at -50 + 1 = -49.
    const Step steps[] = {
        {"ahead", [] {}, true},
        {"nothing moved", [] {}, true},
        {"the grandparent moved behind", [&] { grand.transform().setPosition({0, 0, -40}); }, false},
        {"the grandparent back", [&] { grand.transform().setPosition({0, 0, 0}); }, true},
        {"the grandparent turned about", [&] { grand.transform().setLocalEulerAngles({0, 180, 0}); }, false},
        {"the parent moved to the other side", [&] { parent.transform().setLocalPosition({0, 0, -10}); }, true},
        {"the parent grown: the box's offset too", [&] { parent.transform().setLocalScale(glm::vec3(60.0f)); }, false},
        {"the grandparent set straight and the parent shrunk",
         [&] {
             grand.transform().setLocalEulerAngles({0, 0, 0});
             // The negative scale flips the child's offset, giving -10 - 1 = -11: still behind, so
             // no new callback is due.
             parent.transform().setLocalScale(glm::vec3(-1.0f));
         },
         false},
        {"the parent at its first size", [&] { parent.transform().setLocalScale(glm::vec3(1.0f)); }, false},
        {"the parent back ahead", [&] { parent.transform().setLocalPosition({0, 0, 10}); }, true},
        {"moved under a parent behind", [&] { child.transform().setParent(&elsewhere.transform(), false); }, false},
        {"that parent moved ahead", [&] { elsewhere.transform().setPosition({0, 0, 10}); }, true},
        {"the mesh's bounds moved off in place", [&] { mesh->setBounds({{40, 0, 0}, {41, 1, 1}}); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        engine.step(1.0 / 60.0);
        EXPECT_EQ(r.isVisible(), s.visible);
        // The callbacks must alternate, starting from not visible, so their difference is 1 while
        // the box is seen and 0 otherwise.
        EXPECT_EQ(seen.becameVisible - seen.becameInvisible, s.visible ? 1 : 0);
    }
}

}  // namespace
