// Nested canvas groups: alphas multiply into what is drawn, interactability ANDs down the
// branch, and a group that ignores its parents starts afresh.
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiMesh.h"

namespace uitest {
namespace {

TEST_F(UiTest, NestedGroupsMultiplyAlphaIntoTheDrawnColour) {
    Canvas& c = canvas();
    RectTransform& outer = element("outer", c.rectTransform(), {500, 500}, {400, 400});
    RectTransform& inner = element("inner", outer, {200, 200}, {300, 300});
    outer.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    CanvasGroup& innerGroup = inner.gameObject().addComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    Image& img = inner.gameObject().addComponent<Image>();
    img.color = Color(1.0f, 0.0f, 0.0f, 0.8f);

    const auto drawnAlpha = [&] {
        const UiMesh& mesh = ui.buildMesh();
        EXPECT_EQ(mesh.vertices().size(), 4u);
        // EXPECT_EQ does not stop the test, so an empty mesh must be caught before indexing. The
        // -1 lies outside the alpha range and makes the caller's check fail too.
        return mesh.vertices().empty() ? -1.0f : UiMesh::unpack(mesh.vertices()[0].color).a;
    };
    EXPECT_NEAR(CanvasGroup::alphaOf(img.gameObject()), 0.25f, 1e-6f);
    // The groups give 0.5 · 0.5 = 0.25, and the image's own alpha of 0.8 brings that to 0.2. The
    // tolerance is one step of an 8-bit colour channel.
    EXPECT_NEAR(drawnAlpha(), 0.2f, 1.0f / 255.0f);

    innerGroup.ignoreParentGroups = true;
    // Only the inner group counts now: 0.5 · 0.8 = 0.4.
    EXPECT_NEAR(drawnAlpha(), 0.4f, 1.0f / 255.0f);

    innerGroup.ignoreParentGroups = false;
    innerGroup.setEnabled(false);  // a disabled group counts for nothing
    // The same 0.4, this time from the outer group alone. Parents are no longer ignored, so the
    // walk goes on past the disabled group.
    EXPECT_NEAR(drawnAlpha(), 0.4f, 1.0f / 255.0f);
}

TEST_F(UiTest, AnyNonInteractableGroupAboveSwitchesAButtonOff) {
    Canvas& c = canvas();
    RectTransform& outer = element("outer", c.rectTransform(), {500, 500}, {400, 400});
    RectTransform& inner = element("inner", outer, {200, 200}, {300, 300});
    CanvasGroup& outerGroup = outer.gameObject().addComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.gameObject().addComponent<CanvasGroup>();
    Image& img = inner.gameObject().addComponent<Image>();
    Button& button = inner.gameObject().addComponent<Button>();

    struct Row {
        bool outer, inner, innerIgnoresParents, expected;
    };
    // The rows share one button, so they also test the changes between states: on, off, off, on.
    // In the last row the outer group is still off, but the inner one ignores it.
    for (Row row : {Row{true, true, false, true}, Row{false, true, false, false}, Row{true, false, false, false},
                    Row{false, true, true, true}}) {
        outerGroup.interactable = row.outer;
        innerGroup.interactable = row.inner;
        innerGroup.ignoreParentGroups = row.innerIgnoresParents;
        engine->step(kFrame);
        // The flags are printed as digits, so a failure in the last row ends in 011.
        EXPECT_EQ(button.isInteractable(), row.expected) << row.outer << row.inner << row.innerIgnoresParents;
        // The disabled tint follows the groups within the frame.
        EXPECT_EQ(img.tint, row.expected ? button.colors.normal : button.colors.disabled);
    }
}

}  // namespace
}  // namespace uitest
