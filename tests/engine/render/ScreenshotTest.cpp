// Renders a small lit scene offscreen (SDL's offscreen driver, no display) and checks pixels
// whose colours follow from the lighting formula: ambient + sun · max(n · -L, 0), times the
// albedo, fogged by distance. Positions come from the CPU camera maths, so a GPU projection that
// disagreed with it would miss the objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "DemoScene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "support/TempPath.h"

namespace {

using namespace tw;

constexpr int width = 160, height = 90;
const Color sky(0.1f, 0.2f, 0.3f, 1.0f);
// Fog and sky differ clearly, so a box lost in fog can be told from a box that was not drawn.
const Color fog(0.9f, 0.8f, 0.6f, 1.0f);
const glm::vec3 ambient(0.2f), sunColor(0.6f);

// Fixture with a camera at the origin looking along +z, a sun and four boxes. Tests change the
// scene, call frame and compare pixels; the same scene is checked again after a change that should
// leave it alone.
class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        // The driver must be chosen before the context is made. A value already in the environment
        // is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        render = RenderSystem::createOffscreen(engine, width, height);
        // Skipping here returns from SetUp and keeps the test body from running, so the tests may
        // use render without checking it.
        if (!render) GTEST_SKIP() << "no GL context can be made on this machine";
        render->settings.ambientColor = Color(ambient, 1.0f);
        render->settings.fog = true;
        render->settings.fogColor = fog;
        // The near boxes are about 10 units away, before the fog starts, and show their plain lit
        // colour. The far box's front at z = 56 is past the end and shows pure fog.
        render->settings.fogStart = 20.0f;
        render->settings.fogEnd = 40.0f;

        GameObject& cam = engine.createObject("Camera");
        camera = &cam.addComponent<Camera>();
        camera->backgroundColor = sky;
        camera->farClip = 200.0f;

        // The sun travels along (1, 0, 1): it lights faces turned towards -x -z.
        GameObject& sun = engine.createObject("Sun");
        sun.transform().setEulerAngles({0, 45, 0});
        Light& light = sun.addComponent<Light>();
        light.color = Color(sunColor, 1.0f);

        auto red = Material::lit(Color(1, 0, 0, 1));
        auto crate = ModelBuilder().box({2, 2, 2}, Color(1)).build("crate");
        add("Red", crate, red, {-5, 0, 10});
        // Shares both mesh and material with the red box, so a green pixel proves that the block
        // was applied, and to this renderer alone.
        add("Green", crate, red, {0, 0, 10}).propertyBlock().setColor("Color", Color(0, 1, 0, 1));
        add("White", ModelBuilder().box({2.4f, 2.4f, 2.4f}, Color(1)).build("w"), Material::lit(), {5, 0, 10}, 45.0f);
        add("Far", ModelBuilder().box({8, 8, 8}, Color(1)).build("far"), Material::lit(Color(0, 0, 1, 1)), {0, 12, 60});
    }
    // The renderer goes while the engine it was created with still exists. After a skip it is
    // null, and the reset does nothing.
    void TearDown() override { render.reset(); }

    MeshRenderer& add(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at,
                      float yaw = 0.0f) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, yaw, 0});
        return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    Image frame() {
        engine.step(1.0 / 60.0);
        Image image;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(render->readFrame(image));
        return image;
    }

    // The conversion to integers drops the fraction, which gives the pixel that contains the
    // point.
    glm::ivec2 pixelOf(glm::vec3 world) const { return glm::ivec2(glm::vec2(camera->worldToScreenPoint(world))); }

    static Color lit(Color albedo, glm::vec3 normal) {
        // The dot product is 0.707 for a face towards −z, giving 0.2 + 0.6 × 0.707 = 0.624 of the
        // albedo. A face square to the sun gets 0.8, and one edge-on just the ambient 0.2.
        const float sun = std::max(glm::dot(normal, -glm::normalize(glm::vec3(1, 0, 1))), 0.0f);
        return Color(glm::vec3(albedo) * (ambient + sunColor * sun), 1.0f);
    }

    static void expectColor(const Image& image, glm::ivec2 at, Color expected, const char* what) {
        // A point outside the picture fails here by name instead of reading a pixel that does not
        // exist. ASSERT leaves this helper only; the caller goes on to its next check.
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < image.width && at.y < image.height) << what;
        const Color got = image.pixel(at.x, at.y);
        // Three steps of an 8-bit channel leave room for rounding in shading and storage.
        const float tolerance = 3.0f / 255.0f;
        EXPECT_NEAR(got.r, expected.r, tolerance) << what << " at " << at.x << "," << at.y;
        EXPECT_NEAR(got.g, expected.g, tolerance) << what << " at " << at.x << "," << at.y;
        EXPECT_NEAR(got.b, expected.b, tolerance) << what << " at " << at.x << "," << at.y;
    }

    // The white box is turned 45°: its local -z face looks towards -x -z (into the sun), its
    // local +x face towards +x -z (edge-on to the sun).
    void expectScene(const Image& image) {
        // Component of a unit diagonal. The box is 2.4 wide, so 1.2 along such a normal from its
        // centre is the middle of a face.
        const float s = std::sqrt(0.5f);
        expectColor(image, {3, 3}, sky, "sky");
        expectColor(image, pixelOf({-5, 0, 9}), lit(Color(1, 0, 0, 1), {0, 0, -1}), "red box front");
        expectColor(image, pixelOf({0, 0, 9}), lit(Color(0, 1, 0, 1), {0, 0, -1}), "property block green");
        expectColor(image, pixelOf(glm::vec3(5, 0, 10) + 1.2f * glm::vec3(-s, 0, -s)), lit(Color(1), {-s, 0, -s}),
                    "sunlit face");
        expectColor(image, pixelOf(glm::vec3(5, 0, 10) + 1.2f * glm::vec3(s, 0, -s)), lit(Color(1), {s, 0, -s}),
                    "face edge-on to the sun");
        expectColor(image, pixelOf({0, 12, 56}), fog, "box beyond the fog's end");
    }

    // Declared before render, so it is destroyed after it.
    Engine engine{std::make_unique<ManualClock>()};
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
};

TEST_F(Screenshot, LitSceneHasTheExpectedColoursAndSavesAsPng) {
    const Image image = frame();
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    expectScene(image);
    // One call for each of the four boxes, even though red and green share mesh and material; a
    // box has 6 × 2 = 12 triangles.
    EXPECT_EQ(render->stats().drawCalls, 4);
    EXPECT_EQ(render->stats().triangles, 4 * 12);

    const twtest::TempDir folder("render");
    const std::string path = (folder.path() / "lit_scene.png").string();
    ASSERT_TRUE(render->saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

// A card picture: one mesh alone in the scene's light, into a texture of its own size, between
// frames that go on as before.
TEST_F(Screenshot, APictureOfOneMeshLeavesTheFramesAndTheirFiguresAlone) {
    frame();
    const Color paper(0.9f, 0.9f, 0.8f, 1.0f);
    CameraProjection lens = camera->projection();
    // The view is the camera's own, but the aspect must follow the picture's 64 × 48 or the box
    // would come out stretched.
    lens.pixelSize = {64, 48};
    auto mesh = ModelBuilder().box({2, 2, 2}, Color(1)).build("crate");
    auto red = Material::lit(Color(1, 0, 0, 1));
    const glm::mat4 at = placement({0, 0, 10});
    auto picture = render->renderPicture(*mesh, *red, at, lens.worldToClip(), lens.position, {64, 48}, paper);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 64);
    ASSERT_EQ(picture->height(), 48);
    // The crate is straight ahead, so it covers the centre, while the corner must keep the paper
    // colour rather than the scene's sky.
    const Color centre = picture->pixel(32, 24), corner = picture->pixel(1, 1);
    const Color expected = lit(Color(1, 0, 0, 1), {0, 0, -1});
    EXPECT_NEAR(centre.r, expected.r, 3.0f / 255.0f);
    EXPECT_NEAR(centre.g, expected.g, 3.0f / 255.0f);
    EXPECT_NEAR(corner.r, paper.r, 3.0f / 255.0f);
    EXPECT_NEAR(corner.b, paper.b, 3.0f / 255.0f);
    // The following frame must have its own size, colours and count again: four draws, with none
    // added by the picture.
    const Image next = frame();
    ASSERT_EQ(next.width, width);
    expectScene(next);
    EXPECT_EQ(render->stats().drawCalls, 4);
}

TEST_F(Screenshot, PassesRunAsAWholeListAndRenderScaleKeepsColours) {
    // The snippet uses tw_Source, v_uv and tw_FragColor without declaring them and relies on
    // createFullscreen to supply them.
    const char* invert = R"(
        uniform vec4 Tint;
        void main() { tw_FragColor = vec4(Tint.rgb - texture(tw_Source, v_uv).rgb, 1.0); })";
    auto material = std::make_shared<Material>(Shader::createFullscreen("Invert", invert));
    material->setColor("Tint", Color(1));
    FullscreenPass* pass = render->passes.add("Invert", material);
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(render->passes.find("Invert"), pass);

    // White minus the sky is (0.9, 0.8, 0.7).
    expectColor(frame(), {3, 3}, Color(1) - sky, "inverted sky");
    // Changed after the pass was added: the next frame must show 0.5 minus the sky, (0.4, 0.3,
    // 0.2), without adding the pass again.
    material->setColor("Tint", Color(0.5f, 0.5f, 0.5f, 1));
    expectColor(frame(), {3, 3}, Color(0.4f, 0.3f, 0.2f, 1), "pass reads its material each frame");
    render->passes.setEnabled(false);
    expectColor(frame(), {3, 3}, sky, "list switched off");
    // The list is switched on again first, so that the next check depends on the pass's own
    // switch.
    render->passes.setEnabled(true);
    pass->setActive(false);
    expectColor(frame(), {3, 3}, sky, "pass switched off");

    // Drawn at half size and scaled up: flat areas keep their colours.
    render->setRenderScale(0.5f);
    const Image scaled = frame();
    // The scale affects the size the scene is drawn at, not the size of the frame read back.
    ASSERT_EQ(scaled.width, width);
    expectScene(scaled);
}

TEST_F(Screenshot, OwnShaderDisplacesVerticesByAFloatTextureUpdatedEachFrame) {
    // As the ocean surface does: heights in a one-channel float texture set through the
    // renderer's property block, scaled by a float on the material.
    const char* vertex = R"(
        uniform sampler2D HeightMap;
        uniform float Height;
        out vec4 v_color;
        void main() {
            vec3 p = tw_Position + vec3(0.0, texture(HeightMap, tw_Uv).r * Height, 0.0);
            v_color = tw_Color;
            gl_Position = tw_WorldToClip * (tw_ObjectToWorld * vec4(p, 1.0));
        })";
    const char* fragment = R"(
        in vec4 v_color;
        void main() { tw_FragColor = v_color; })";
    auto material = std::make_shared<Material>(Shader::create("Displaced", vertex, fragment));
    material->setFloat("Height", 3.0f);
    // The wall is to show whichever way its triangles face, so the test depends on the
    // displacement alone.
    material->cull = CullMode::Off;
    auto heights = std::make_shared<Texture>(2, 2, TextureFormat::RFloat);
    // The four texels are equal, so filtering between them cannot change the height: 1 × 3 lifts
    // the whole wall by 3.
    heights->setFloats(std::vector<float>{1, 1, 1, 1});
    heights->apply();

    // A wall facing the camera, 3 units below the view's centre line until displaced.
    auto wall = ModelBuilder().grid({4, 2}, {1, 1}, Color(1, 1, 0, 1), placement({0, -3, 0}, {-90, 0, 0})).build("wall");
    // The mesh knows only its positions before the shader moves them. These bounds run from y = −4
    // to 1 and hold both the wall at rest, −4 to −2, and the raised one, −1 to 1; with the mesh's
    // own bounds it could be culled while in view.
    wall->setBounds(Bounds::fromCenterSize({0, -3 + 1.5f, 0}, {4, 5, 2}));
    MeshRenderer& r = add("Wall", wall, material, {0, 0, 5});
    r.propertyBlock().setTexture("HeightMap", heights);

    const glm::ivec2 centre(width / 2, height / 2);
    // The fragment shader passes the vertex colour through, so neither light nor fog enters the
    // expected yellow.
    expectColor(frame(), centre, Color(1, 1, 0, 1), "raised onto the centre line");
    heights->setFloats(std::vector<float>{0, 0, 0, 0});
    // New heights are followed by apply before the next frame, as with the first ones.
    heights->apply();
    expectColor(frame(), centre, lit(Color(0, 1, 0, 1), {0, 0, -1}), "lowered again: the box behind shows");
}

TEST_F(Screenshot, DemoSceneIsFramedByItsCamera) {
    camera->setEnabled(false);
    // Done before the demo is built, or its objects would be switched off too. The camera is
    // disabled so that the demo's own one gives the view.
    for (auto& o : engine.objects()) o->setActive(false);
    buildDemoScene(engine, render.get());
    const Image image = frame();
    // Every part of the harbour is in view, and the sky is at the top.
    for (auto& o : engine.objects()) {
        // Leaves out the fixture's objects, which are still in the engine but inactive.
        if (auto* r = o->getComponent<MeshRenderer>(); r && o->activeSelf()) {
            EXPECT_TRUE(r->isVisible()) << o->name();
        }
    }
    // The background colour that buildDemoScene gives its camera; the two values must be changed
    // together.
    expectColor(image, {width / 2, 1}, hexColor(0xa8c8e0), "sky");
    const std::filesystem::path look = twtest::uniqueTempPath("render-demo", ".png");  // kept for a look
    writePng(look.string(), image);
    std::cout << "The demo scene is in " << look.string() << "\n";
}

}  // namespace
