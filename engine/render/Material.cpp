/*
 * Creates materials and guards their shader: constructor, factories and later changes pass through
 * setShader(), which swaps a null for the error shader.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace tw {

// name_ is filled first because setShader() puts it in its log message.
Material::Material(std::shared_ptr<Shader> shader, std::string name) : name_(std::move(name)) {
    setShader(std::move(shader));
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    if (!shader) {
        Log::error("Material '" + name_ + "': no shader given; drawing with the error shader");
        shader = shaders::error();
    }
    shader_ = std::move(shader);
}

// The colour goes into the material's own properties, so the shared shader stays unchanged.
std::shared_ptr<Material> Material::lit(Color color) {
    auto m = std::make_shared<Material>(shaders::lit(), "Lit");
    m->setColor("Color", color);
    return m;
}

std::shared_ptr<Material> Material::unlit(Color color) {
    auto m = std::make_shared<Material>(shaders::unlit(), "Unlit");
    m->setColor("Color", color);
    return m;
}

}  // namespace tw
