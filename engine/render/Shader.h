#pragma once
// A GPU program written in GLSL ES 3.00, the dialect phones run. Its author writes only the
// bodies; the engine puts its prelude in front: the version line, precisions, the vertex inputs
// (tw_Position, tw_Normal, tw_Uv, tw_Tangent, tw_Color), the per-draw uniforms (tw_ObjectToWorld,
// tw_ObjectToWorldNormal, tw_WorldToClip, tw_CameraPosition, tw_Time) and, for fragments, the
// light and fog helpers tw_light() and tw_fog(). A full-screen pass shader gets tw_Source (the
// image so far), v_uv and tw_SourceTexelSize instead of the vertex inputs. Material properties
// reach the program as uniforms of the same name; `defaults` holds the values used when neither
// the material nor the renderer sets one.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderResource.h"

namespace tw {

enum class ShaderKind { Mesh, Fullscreen };

class Shader : public RenderResource {
public:
    static std::shared_ptr<Shader> create(std::string name, std::string_view vertexBody, std::string_view fragmentBody);
    /// A full-screen pass: the vertex stage is the engine's, covering the target once.
    static std::shared_ptr<Shader> createFullscreen(std::string name, std::string_view fragmentBody);

    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }
    /// Complete GLSL ES 3.00 sources, prelude included.
    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }

    MaterialProperties defaults;

    Shader(std::string name, ShaderKind kind, std::string vertexSource, std::string fragmentSource);

private:
    std::string name_;
    ShaderKind kind_;
    std::string vertexSource_;
    std::string fragmentSource_;
};

/// The same program for a desktop GL 3.3 core context: only the version line differs, as
/// GLSL 3.30 accepts and ignores precision qualifiers.
std::string toDesktopGlsl(std::string_view esSource);

}  // namespace tw
