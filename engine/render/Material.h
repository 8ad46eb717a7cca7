#pragma once
// What a surface looks like: a shader, its named properties and how it blends. Materials are
// shared between renderers (std::shared_ptr); what must differ per renderer goes into that
// renderer's property block instead of a copy of the material.
#include <memory>
#include <string>

#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace tw {

enum class BlendMode { Opaque, Alpha };
enum class CullMode { Back, Off };

class Material : public MaterialProperties {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    /// A lit material of one colour (the modelling kit's parts carry theirs in vertex colours).
    static std::shared_ptr<Material> lit(Color color = Color(1.0f));
    static std::shared_ptr<Material> unlit(Color color = Color(1.0f));

    const std::string& name() const { return name_; }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    /// A missing shader is bad data: logged, the error shader is used.
    void setShader(std::shared_ptr<Shader> shader);

    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    /// Draw order: lower first; alpha-blended materials draw after all opaque ones regardless.
    int renderQueue = 2000;

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
};

}  // namespace tw
