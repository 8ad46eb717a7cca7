// The modelling kit must make closed parts whose faces point outwards (the renderer culls back
// faces, so a flipped triangle is a hole), grids in the vertex order the ocean relies on, and
// merged models that keep placement and colour.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/ModelBuilder.h"

namespace {

using tw::Color;
using tw::ModelBuilder;

// Every triangle's clockwise normal points away from `inside` and matches the stored normals.
void expectOutwardFaces(const tw::Mesh& mesh, glm::vec3 inside) {
    const auto& p = mesh.positions();
    const auto& idx = mesh.indices();
    ASSERT_FALSE(idx.empty());
    for (size_t t = 0; t < idx.size(); t += 3) {
        const glm::vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << t / 3;
        for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(n, mesh.normals()[idx[t + k]]), 0.99f) << "triangle " << t / 3;
    }
}

TEST(ModelBuilder, ClosedPartsFaceOutwardsEvenWhenMirrored) {
    struct Case { const char* what; std::function<void(ModelBuilder&, const glm::mat4&)> make; };
    const Case cases[] = {
        {"box", [](ModelBuilder& b, const glm::mat4& m) { b.box({2, 1, 3}, Color(1), m); }},
        {"cylinder", [](ModelBuilder& b, const glm::mat4& m) { b.cylinder(1.0f, 2.0f, 7, Color(1), m); }},
        // The wedge's centroid, a third of the way up from the bottom and back from the wall.
        {"wedge", [](ModelBuilder& b, const glm::mat4& m) { b.wedge({2, 3, 3}, Color(1), m); }},
    };
    const glm::vec3 at(4, 1, -2);
    const glm::mat4 placements[] = {tw::placement(at, {10, 30, 0}), tw::placement(at, {0, 0, 0}, {-1, 1, 1})};
    for (const Case& c : cases) {
        for (const glm::mat4& m : placements) {
            SCOPED_TRACE(c.what);
            ModelBuilder b;
            c.make(b, m);
            const auto mesh = b.build(c.what);
            glm::vec3 inside = at;
            if (std::string(c.what) == "wedge") inside = glm::vec3(m * glm::vec4(0, -0.5f, -0.5f, 1));
            expectOutwardFaces(*mesh, inside);
        }
    }
}

TEST(ModelBuilder, GridVerticesRunRowByRowWithUvAtTheCorners) {
    ModelBuilder b;
    b.grid({8, 4}, {4, 2}, Color(1));
    const auto mesh = b.build("grid");
    ASSERT_EQ(mesh->vertexCount(), 5u * 3u);
    EXPECT_EQ(mesh->triangleCount(), 4u * 2u * 2u);
    // Vertex i is row i / 5 (along z), column i % 5 (along x).
    EXPECT_EQ(mesh->positions()[0], glm::vec3(-4, 0, -2));
    EXPECT_EQ(mesh->positions()[1], glm::vec3(-2, 0, -2));
    EXPECT_EQ(mesh->positions()[5], glm::vec3(-4, 0, 0));
    EXPECT_EQ(mesh->positions()[14], glm::vec3(4, 0, 2));
    EXPECT_EQ(mesh->uvs()[0], glm::vec2(0, 0));
    EXPECT_EQ(mesh->uvs()[14], glm::vec2(1, 1));
    expectOutwardFaces(*mesh, {0, -1, 0});
}

TEST(ModelBuilder, ComposedPartsKeepPlacementColourAndTint) {
    ModelBuilder part;
    part.box({1, 1, 1}, tw::hexColor(0xff8000));
    const auto crate = part.build("crate");

    ModelBuilder model;
    model.box({4, 1, 2}, Color(0, 0, 1, 1));
    model.add(*crate, Color(0.5f, 1, 1, 1), tw::placement({0, 1, 0}));
    const auto mesh = model.build("model");
    EXPECT_EQ(mesh->vertexCount(), 48u);
    EXPECT_EQ(mesh->bounds().min, glm::vec3(-2, -0.5f, -1));
    EXPECT_EQ(mesh->bounds().max, glm::vec3(2, 1.5f, 1));
    EXPECT_EQ(mesh->colors()[0], Color(0, 0, 1, 1));
    EXPECT_NEAR(mesh->colors()[24].r, 0.5f, 1e-6f);       // orange red halved by the tint
    EXPECT_NEAR(mesh->colors()[24].g, 128.0f / 255.0f, 1e-6f);
    for (size_t i = 0; i < mesh->vertexCount(); ++i) {
        const glm::vec4 t = mesh->tangents()[i];
        EXPECT_NEAR(glm::dot(glm::vec3(t), mesh->normals()[i]), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(glm::vec3(t)), 1.0f, 1e-5f);
    }
}

TEST(Mesh, RecalculatedNormalsAverageTheFacesAroundASharedVertex) {
    // Two triangles folded along the z axis at a right angle, sharing the edge (0,0,0)-(0,0,1).
    tw::Mesh mesh("fold");
    mesh.setPositions({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}});
    mesh.setIndices({0, 1, 2, 0, 3, 1});
    mesh.recalculateNormals();
    EXPECT_EQ(mesh.normals()[2], glm::vec3(0, 1, 0));   // the floor faces up
    EXPECT_EQ(mesh.normals()[3], glm::vec3(1, 0, 0));   // the wall faces +x
    const glm::vec3 shared = mesh.normals()[0];
    EXPECT_NEAR(shared.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(shared.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(mesh.bounds().max, glm::vec3(1, 1, 1));
}

}  // namespace
