// The visible sea: the surface grid's texels, the damping picture, the material inputs and the
// one-frame-behind heights that follow the surface object while the waves stay in the world.
#include <gtest/gtest.h>

#include "WaterTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Texture.h"
#include "game/water/OceanMeshUpdater.h"
#include "game/water/OceanSurfaceShader.h"
#include "game/water/WaveDampingArea.h"
#include "support/TestEngine.h"

using namespace tide;
using twtest::sameBits;

namespace {

class OceanSurfaceTest : public ::testing::Test {
protected:
    /// A surface of `cells`² quads, `cellSize` m each, centred on `at`; built inactive so the
    /// areas placed before it are found, then switched on (which sets it up).
    OceanMeshUpdater& surface(int cells, float cellSize, glm::vec3 at = glm::vec3(0.0f)) {
        tw::GameObject& o = engine->createObject("Ocean");
        o.setActive(false);
        o.transform().setPosition(at);
        auto mesh = tw::ModelBuilder()
                        .grid(glm::vec2(cells * cellSize), glm::ivec2(cells), tw::Color(1.0f))
                        .build("surface");
        o.addComponent<tw::MeshRenderer>(mesh, OceanSurfaceShader::createMaterial());
        auto& updater = o.addComponent<OceanMeshUpdater>();
        o.setActive(true);
        return updater;
    }
    WaveDampingArea& area(glm::vec3 at, float start, float end, float amount) {
        tw::GameObject& o = engine->createObject("Area");
        o.setActive(false);  // set up before it wakes and registers
        o.transform().setPosition(at);
        auto& a = o.addComponent<WaveDampingArea>();
        a.DampingStartDistance = start;
        a.DampingEndDistance = end;
        a.DampingAmount = amount;
        o.setActive(true);
        return a;
    }
    float heightTexel(const OceanMeshUpdater& u, int k) const {
        return reinterpret_cast<const float*>(u.heightTexture()->bytes().data())[k];
    }

    twtest::OceanSettingsScope settings;
    tw::CapturingLogSink log;
    std::unique_ptr<tw::Engine> engine = twtest::makeTestEngine();
};

TEST_F(OceanSurfaceTest, EachVertexGetsTheCentreOfItsOwnTexelAndTheMaterialItsInputs) {
    OceanMeshUpdater& u = surface(15, 4.0f);  // 16 × 16 vertices
    ASSERT_EQ(u.textureSize(), 16);
    const tw::Mesh& mesh = *u.mesh;
    for (int i : {0, 1, 15, 16, 17, 255}) {
        const int row = i / 16, column = i % 16;
        EXPECT_EQ(u.job().vertexAssignedPixelIndex[i], i);
        EXPECT_FLOAT_EQ(mesh.uvs()[i].x, (column + 0.5f) / 16.0f);
        EXPECT_FLOAT_EQ(mesh.uvs()[i].y, (row + 0.5f) / 16.0f);
    }
    EXPECT_EQ(mesh.tangents().size(), mesh.vertexCount());
    const tw::MaterialPropertyBlock* block = u.meshRenderer->propertyBlockIfAny();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getTexture("WaveHeightMap"), u.heightTexture());
    EXPECT_EQ(block->getTexture("WaveDampingMap"), u.waveDampingMap());
    EXPECT_EQ(u.material->getFloat("WaveHeight"), settings.ocean().waveHeight);
    EXPECT_EQ(u.heightTexture()->format(), tw::TextureFormat::RFloat);
    EXPECT_FALSE(u.heightTexture()->mipmaps());
    EXPECT_EQ(log.count(tw::LogLevel::Error), 0u);
}

TEST_F(OceanSurfaceTest, DampingPictureTakesTheFirstAreaFoundAndIgnoresLaterOnes) {
    area({0, 0, 0}, 10.0f, 6.0f, 0.5f);
    area({4, 0, 0}, 10.0f, 6.0f, 0.9f);  // overlaps the first around the centre
    OceanMeshUpdater& u = surface(10, 2.0f);  // 11 × 11 vertices from -10 to 10
    area({-10, 0, -10}, 5.0f, 4.0f, 1.0f);  // made after the surface: not in the picture

    const int n = u.textureSize();
    const float* factors = reinterpret_cast<const float*>(u.waveDampingMap()->bytes().data());
    auto texelAt = [&](int x, int z) { return factors[((z + 10) / 2) * n + (x + 10) / 2]; };
    EXPECT_FLOAT_EQ(texelAt(0, 0), 0.5f);   // both cover it: the first counts, never 0.5 × 0.1
    EXPECT_FLOAT_EQ(texelAt(10, 0), 0.1f);  // only the second covers it
    EXPECT_FLOAT_EQ(texelAt(-8, 0), 0.75f);  // in the first's band, half way
    EXPECT_FLOAT_EQ(texelAt(-10, -10), 1.0f);
    // The late area still calms the water for height queries.
    EXPECT_EQ(Ocean::waveDampingAreas.size(), 3u);

    // The surface follows the camera 4 m (two vertices) along x: the calm stays in the world,
    // and the late area still does not appear.
    u.transform().setPosition({4.0f, 0.0f, 0.0f});
    engine->step(1.0 / 60.0);  // the job for the new place runs
    engine->step(1.0 / 60.0);  // and is shown
    auto texelOver = [&](int worldX, int worldZ) { return texelAt(worldX - 4, worldZ); };
    EXPECT_FLOAT_EQ(texelOver(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(texelOver(10, 0), 0.1f);
    EXPECT_FLOAT_EQ(texelOver(-6, -10), 1.0f);
    EXPECT_FLOAT_EQ(texelOver(12, 0), 0.55f);  // 8 m from the second area: half way into its band
}

TEST_F(OceanSurfaceTest, AMovingSurfaceRepaintsOnlyNearTheAreasAndMatchesAFullRepaint) {
    // A 160 m surface sails into a harbour's calm, out to open sea, back in partly and out again:
    // after each move every texel is what the areas give at its vertex, and none is left over.
    WaveDampingArea& calm = area({0, 0, 0}, 30.0f, 12.0f, 0.8f);
    OceanMeshUpdater& u = surface(40, 4.0f);  // 41 × 41 vertices
    const WaveDampingAreaData data = calm.waveDampingAreaData();
    const int n = u.textureSize();
    const glm::vec3 places[] = {{0, 0, 0}, {500, 0, 0}, {-70, 0, 20}, {-70, 0, 20.5f}, {9000, 0, -9000}, {3, 0, -2}};
    for (const glm::vec3& place : places) {
        u.transform().setPosition(place);
        engine->step(1.0 / 60.0);
        engine->step(1.0 / 60.0);
        const float* factors = reinterpret_cast<const float*>(u.waveDampingMap()->bytes().data());
        int damped = 0;
        for (size_t i = 0; i < u.mesh->vertexCount(); ++i) {
            const glm::vec3 world = u.mesh->positions()[i] + place;
            float expected = 1.0f;
            if (!data.IsPointAffectedByArea(world.x, world.z, expected)) expected = 1.0f;
            damped += expected < 1.0f;
            ASSERT_TRUE(sameBits(factors[u.job().vertexAssignedPixelIndex[i]], expected))
                << "vertex " << i << " with the surface at " << place.x << ", " << place.z;
        }
        EXPECT_EQ(damped > 0, glm::length(glm::vec2(place.x, place.z)) < 120.0f) << place.x;
    }
    ASSERT_EQ(n, 41);
}

TEST_F(OceanSurfaceTest, HeightsShowOneFrameLateAtTheVerticesWorldPositions) {
    OceanMeshUpdater& u = surface(31, 3.0f, {500.0f, 0.0f, -250.0f});
    const float setUpTime = 0.0f;
    engine->step(0.25);  // shows the job started at set-up, then starts one at 0.25 s
    tw::Transform& t = u.transform();
    const glm::mat4 atSetUp = t.localToWorldMatrix();
    const Ocean& ocean = settings.ocean();
    auto expectFrameOf = [&](const glm::mat4& m, float time) {
        int mismatches = 0;
        for (int k = 0; k < 32 * 32; k += 7) {
            const glm::vec4 world = m * glm::vec4(u.mesh->positions()[k], 1.0f);
            mismatches += !sameBits(heightTexel(u, k), Ocean::GetWaterHeightAtPositionNormalized(
                                                           world.x, world.z, time, ocean.speed, ocean.noiseScale));
        }
        EXPECT_EQ(mismatches, 0);
    };
    expectFrameOf(atSetUp, setUpTime);

    // Move the surface as it follows the camera: the next job samples the world where it now
    // stands, so the waves keep their place in the world.
    t.setPosition({530.0f, 0.0f, -250.0f});
    const glm::mat4 moved = t.localToWorldMatrix();
    auto mapOrigin = [&] { return glm::vec3(u.meshRenderer->propertyBlockIfAny()->getColor("WaveMapOrigin")); };
    engine->step(0.25);  // shows 0.25 s at the old place, starts 0.5 s at the new one
    expectFrameOf(atSetUp, 0.25f);
    EXPECT_EQ(mapOrigin(), glm::vec3(500.0f, 0.0f, -250.0f));  // the shader reads texels 10 columns on
    engine->step(0.25);
    expectFrameOf(moved, 0.5f);
    EXPECT_EQ(mapOrigin(), glm::vec3(530.0f, 0.0f, -250.0f));
}

TEST_F(OceanSurfaceTest, AVertexCountThatIsNoSquareReportsTexelsOutOfBounds) {
    tw::GameObject& o = engine->createObject("Odd sea");
    o.setActive(false);
    auto mesh = std::make_shared<tw::Mesh>("odd");
    std::vector<glm::vec3> positions(17);
    for (int i = 0; i < 17; ++i) positions[i] = {float(i % 4), 0.0f, float(i / 4)};
    mesh->setPositions(positions);
    o.addComponent<tw::MeshRenderer>(mesh, OceanSurfaceShader::createMaterial());
    auto& u = o.addComponent<OceanMeshUpdater>();
    o.setActive(true);
    EXPECT_EQ(u.textureSize(), 4);
    EXPECT_EQ(log.count(tw::LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(tw::LogLevel::Error, "Assigned pixel index is out of bounds!"));
    engine->step(1.0 / 60.0);  // the job skips the stray vertex
}

TEST_F(OceanSurfaceTest, StopsWhileUnseenAndReleasesItsArraysWhenDestroyed) {
    const size_t before = tw::liveJobArrays();
    OceanMeshUpdater& u = surface(7, 2.0f);
    EXPECT_EQ(tw::liveJobArrays(), before + 6);  // vertices, texels, heights, kept x and z, damping
    u.onBecameInvisible();
    EXPECT_FALSE(u.enabled());
    u.onBecameVisible();
    EXPECT_TRUE(u.enabled());
    engine->destroy(u.gameObject());
    engine->step(1.0 / 60.0);
    EXPECT_EQ(tw::liveJobArrays(), before);
    EXPECT_EQ(log.count(tw::LogLevel::Error), 0u);
}

}  // namespace
