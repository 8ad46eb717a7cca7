/*
 * Joins the engine's preludes to the bodies authors write and stores the finished GLSL ES sources.
 * Nothing is compiled here, so a faulty body still yields a Shader object; toDesktopGlsl adapts a
 * stored source for desktop GL.
 */
#include "engine/render/Shader.h"

#include "engine/render/ShaderLibrary.h"

namespace tw {

Shader::Shader(std::string name, ShaderKind kind, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), kind_(kind), vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {}

std::shared_ptr<Shader> Shader::create(std::string name, std::string_view vertexBody, std::string_view fragmentBody) {
    std::string vs = std::string(shaderprelude::meshVertex) + "#line 1\n" + std::string(vertexBody);
    std::string fs = std::string(shaderprelude::meshFragment) + "#line 1\n" + std::string(fragmentBody);
    return std::make_shared<Shader>(std::move(name), ShaderKind::Mesh, std::move(vs), std::move(fs));
}

std::shared_ptr<Shader> Shader::createFullscreen(std::string name, std::string_view fragmentBody) {
    std::string fs = std::string(shaderprelude::fullscreenFragment) + "#line 1\n" + std::string(fragmentBody);
    return std::make_shared<Shader>(std::move(name), ShaderKind::Fullscreen, std::string(shaderprelude::fullscreenVertex),
                                    std::move(fs));
}

std::string toDesktopGlsl(std::string_view esSource) {
    constexpr std::string_view es = "#version 300 es";
    std::string out(esSource);
    // Only a match at the very start is replaced; any other source is returned unchanged.
    if (out.compare(0, es.size(), es) == 0) out.replace(0, es.size(), "#version 330 core");
    return out;
}

}  // namespace tw
