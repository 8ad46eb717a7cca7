/*
 * Builds the glow-capable lit shader and materials that use it. The two GLSL sources go to
 * Shader::create once, on the first glowLit() call, and later calls hand out that same shader. Its
 * defaults keep the glow off, so a material or property block has to set the integer input to 1 to
 * light it.
 */
#include "engine/render/GlowShader.h"

#include <string_view>

namespace tw {
namespace {

constexpr std::string_view glowVertex = R"(
out vec3 v_worldPosition;
out vec3 v_worldNormal;
out vec4 v_color;
void main() {
    vec4 world = tw_ObjectToWorld * vec4(tw_Position, 1.0);
    v_worldPosition = world.xyz;
    v_worldNormal = tw_ObjectToWorldNormal * tw_Normal;
    v_color = tw_Color;
    gl_Position = tw_WorldToClip * world;
}
)";

// The glow is added after lighting, so shade does not dim it, and before fog. The rim is 0 where
// the normal faces the viewer, 0.25 at a dot product of 0.5 and 1 edge-on; abs() treats both sides
// alike. The pulse runs from 0.5 to 1, so the tint's share runs from 0.175 to 0.35.
constexpr std::string_view glowFragment = R"(
uniform vec4 Color;
uniform int _glowing;
uniform vec4 glowingColor;
in vec3 v_worldPosition;
in vec3 v_worldNormal;
in vec4 v_color;
void main() {
    vec4 albedo = v_color * Color;
    vec3 n = normalize(v_worldNormal);
    vec3 lit = tw_light(albedo.rgb, n);
    if (_glowing == 1) {
        vec3 toEye = normalize(tw_CameraPosition - v_worldPosition);
        float rim = pow(1.0 - clamp(abs(dot(n, toEye)), 0.0, 1.0), 2.0);
        float pulse = 0.75 + 0.25 * sin(tw_Time * 6.0);
        lit = mix(lit, glowingColor.rgb, 0.35 * pulse) + glowingColor.rgb * rim * 1.2 * pulse;
    }
    tw_FragColor = vec4(tw_fog(lit, v_worldPosition), albedo.a);
}
)";

}  // namespace

namespace shaders {

const std::shared_ptr<Shader>& glowLit() {
    static const std::shared_ptr<Shader> s = [] {
        auto made = Shader::create("GlowLit", glowVertex, glowFragment);
        made->defaults.setColor("Color", Color(1.0f));
        made->defaults.setInt("_glowing", 0);
        made->defaults.setColor("glowingColor", Color(1.0f));
        return made;
    }();
    return s;
}

}  // namespace shaders

std::shared_ptr<Material> glowingMaterial(Color color) {
    auto material = std::make_shared<Material>(shaders::glowLit(), "Glowing");
    material->setColor("Color", color);
    return material;
}

}  // namespace tw
