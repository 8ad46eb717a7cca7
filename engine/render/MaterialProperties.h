#pragma once
// Named shader inputs: floats, integers, colours and textures. A material holds one set; a
// renderer may hold a second set, its property block, whose values win over the material's for
// that renderer only (the ocean sets its height map this way). A property's name is the name of
// the uniform in the shader ("WaveHeight" -> `uniform float WaveHeight;`).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace tw {

/// A property name turned into a small number once, so draws compare numbers, not text.
using PropertyId = int;
PropertyId propertyId(std::string_view name);
const std::string& propertyName(PropertyId id);

enum class PropertyType { Float, Int, Color, Texture };

struct PropertyValue {
    PropertyType type = PropertyType::Float;
    float f = 0.0f;
    int i = 0;
    Color color{1.0f};
    std::shared_ptr<Texture> texture;
};

class MaterialProperties {
public:
    void setFloat(std::string_view name, float value) { set(propertyId(name), PropertyType::Float).f = value; }
    void setInt(std::string_view name, int value) { set(propertyId(name), PropertyType::Int).i = value; }
    void setColor(std::string_view name, Color value) { set(propertyId(name), PropertyType::Color).color = value; }
    void setTexture(std::string_view name, std::shared_ptr<Texture> value) {
        set(propertyId(name), PropertyType::Texture).texture = std::move(value);
    }

    /// The value, or `fallback` when absent or of another type.
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    int getInt(std::string_view name, int fallback = 0) const;
    Color getColor(std::string_view name, Color fallback = Color(1.0f)) const;
    std::shared_ptr<Texture> getTexture(std::string_view name) const;

    bool has(std::string_view name) const { return find(propertyId(name)) != nullptr; }
    const PropertyValue* find(PropertyId id) const;
    void remove(std::string_view name);
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

private:
    PropertyValue& set(PropertyId id, PropertyType type);
    std::vector<std::pair<PropertyId, PropertyValue>> entries_;
};

/// Per-renderer overrides of material properties.
class MaterialPropertyBlock : public MaterialProperties {};

/// The value a draw uses: the block's if it has it, else the material's, else the shader's
/// default; none when no layer has it (the renderer then uses zero, white or a white texture).
const PropertyValue* resolveProperty(PropertyId id, const MaterialProperties* block,
                                     const MaterialProperties& material, const MaterialProperties& shaderDefaults);

}  // namespace tw
