// A renderer's property block wins over its material, for that renderer only; the shader's
// defaults fill in what neither sets.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"

namespace {

using tw::Color;
using tw::propertyId;

TEST(MaterialProperties, BlockOverridesMaterialWhichOverridesShaderDefaults) {
    // The shader bodies are empty because the test draws nothing; it uses the shader for its
    // defaults.
    auto shader = tw::Shader::create("Test", "void main() {}", "void main() {}");
    shader->defaults.setFloat("Strength", 0.25f);
    shader->defaults.setColor("Color", Color(1));
    tw::Material material(shader);
    material.setColor("Color", Color(1, 0, 0, 1));
    // The names are spread over the layers on purpose: Color is in all three, WaveHeight in the
    // material alone and Strength in the shader's defaults alone.
    material.setFloat("WaveHeight", 10.0f);

    tw::MaterialPropertyBlock block;
    block.setColor("Color", Color(0, 1, 0, 1));
    auto height = std::make_shared<tw::Texture>(4, 4, tw::TextureFormat::RFloat);
    block.setTexture("WaveHeightMap", height);

    // A null block stands for a renderer without one. Of color and f, the one that doesn't match
    // the type is filler and is not compared.
    struct Case { const char* name; const tw::MaterialProperties* block; tw::PropertyType type; Color color; float f; };
    const Case cases[] = {
        {"Color", &block, tw::PropertyType::Color, Color(0, 1, 0, 1), 0},   // the block wins
        {"Color", nullptr, tw::PropertyType::Color, Color(1, 0, 0, 1), 0},  // a renderer without one
        {"WaveHeight", &block, tw::PropertyType::Float, Color(1), 10.0f},   // the material's value
        {"Strength", &block, tw::PropertyType::Float, Color(1), 0.25f},     // the shader's default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tw::PropertyValue* v = tw::resolveProperty(propertyId(c.name), c.block, material, shader->defaults);
        // A name that no layer knows gives null, so the pointer is checked before it is read.
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->type, c.type);
        if (c.type == tw::PropertyType::Color) {
            EXPECT_EQ(v->color, c.color);
        } else {
            EXPECT_EQ(v->f, c.f);
        }
    }
    const tw::PropertyValue* map = tw::resolveProperty(propertyId("WaveHeightMap"), &block, material, shader->defaults);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->texture, height);
    EXPECT_EQ(tw::resolveProperty(propertyId("WaveHeightMap"), nullptr, material, shader->defaults), nullptr);
    EXPECT_EQ(material.getColor("Color"), Color(1, 0, 0, 1));  // the block changed nothing shared
}

TEST(MaterialProperties, SettingANameAgainReplacesItsValueAndType) {
    tw::Material material(tw::shaders::lit());
    material.setFloat("Glow", 1.0f);
    material.setInt("Glow", 3);
    EXPECT_EQ(material.getInt("Glow"), 3);
    // The stored 3 is not converted: asking for another type returns the caller's fallback.
    EXPECT_EQ(material.getFloat("Glow", -1.0f), -1.0f);  // no longer a float
    // The second set reused the entry, so a name holds one value of one type.
    EXPECT_EQ(material.size(), 1u);
}

}  // namespace
