/*
 * Holds the GLSL of the sea surface and makes the materials that use it. The vertex stage turns
 * the two maps into a lift, a normal and a crest fraction, and the fragment stage colours the
 * water from these. One shader object is built on first use and shared by every material made
 * here.
 */
#include "game/water/OceanSurfaceShader.h"

#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace tide::OceanSurfaceShader {
namespace {

// The shift moves each lookup by whole texels. With 256 texels 3.125 m apart, a surface 6.25 m
// past the map origin in x gives 6.25 / (256 × 3.125) = 0.0078125, which is two texels. The 1e-4
// floor keeps a zero grid step from dividing by zero.
constexpr std::string_view kVertex = R"(
uniform sampler2D WaveHeightMap;
uniform sampler2D WaveDampingMap;
uniform float WaveHeight;
uniform vec2 WaveGridStep;
uniform vec3 WaveMapOrigin;
out vec3 v_worldPosition;
out vec3 v_worldNormal;
out float v_crest;

// The lift of the vertex whose texel is at uv, in world units.
float lift(vec2 uv) {
    return textureLod(WaveHeightMap, uv, 0.0).r * WaveHeight * textureLod(WaveDampingMap, uv, 0.0).r;
}

void main() {
    vec2 texels = vec2(textureSize(WaveHeightMap, 0));
    vec2 texel = 1.0 / texels;
    // The texel computed for where this vertex stands now: the surface may have moved on by
    // whole grid steps since the maps were made.
    vec2 moved = (tw_ObjectToWorld[3].xz - WaveMapOrigin.xz) / (texels * max(abs(WaveGridStep), vec2(1e-4)));
    vec2 uv = tw_Uv + moved;
    float h = lift(uv);
    vec4 world = tw_ObjectToWorld * vec4(tw_Position, 1.0);
    world.y += h;
    // Central differences over the neighbouring vertices (one-sided at the rim, where the clamp
    // repeats the edge texel).
    float left = lift(uv - vec2(texel.x, 0.0));
    float right = lift(uv + vec2(texel.x, 0.0));
    float back = lift(uv - vec2(0.0, texel.y));
    float front = lift(uv + vec2(0.0, texel.y));
    vec2 step = max(abs(WaveGridStep), vec2(1e-4)) * 2.0;
    v_worldNormal = normalize(vec3((left - right) / step.x, 1.0, (back - front) / step.y));
    v_worldPosition = world.xyz;
    v_crest = WaveHeight > 0.0 ? clamp(h / WaveHeight, 0.0, 1.0) : 0.0;
    gl_Position = tw_WorldToClip * world;
}
)";

// Crests below 0.25 of the wave height keep the deep colour and those above 0.9 take the full
// crest colour. The normal is normalised again because interpolation between vertices shortens it.
constexpr std::string_view kFragment = R"(
uniform vec4 DeepColor;
uniform vec4 CrestColor;
in vec3 v_worldPosition;
in vec3 v_worldNormal;
in float v_crest;

void main() {
    vec3 n = normalize(v_worldNormal);
    vec3 albedo = mix(DeepColor.rgb, CrestColor.rgb, smoothstep(0.25, 0.9, v_crest));
    vec3 color = tw_light(albedo, n);
    // Sun glint and a little sky at grazing angles, so the swell reads from afar.
    vec3 toEye = normalize(tw_CameraPosition - v_worldPosition);
    vec3 halfway = normalize(toEye - tw_SunDirection);
    color += tw_SunColor * pow(max(dot(n, halfway), 0.0), 80.0) * 0.6;
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 5.0);
    color = mix(color, tw_AmbientColor * 1.6, fresnel * 0.5);
    tw_FragColor = vec4(tw_fog(color, v_worldPosition), 1.0);
}
)";

}  // namespace

const std::shared_ptr<tw::Shader>& shader() {
    static const std::shared_ptr<tw::Shader> s = [] {
        auto made = tw::Shader::create("OceanSurface", kVertex, kFragment);
        // At zero height a material that is not driven lies flat, and the vertex stage skips its
        // division by the wave height.
        made->defaults.setFloat(kWaveHeight, 0.0f);
        made->defaults.setColor(kWaveGridStep, tw::Color(1.0f, 1.0f, 0.0f, 0.0f));
        made->defaults.setColor(kWaveMapOrigin, tw::Color(0.0f, 0.0f, 0.0f, 0.0f));
        made->defaults.setColor("DeepColor", tw::hexColor(0x14506f));
        made->defaults.setColor("CrestColor", tw::hexColor(0x4f9bb8));
        return made;
    }();
    return s;
}

// Each call returns a separate material, so changing one sea's render queue or colours leaves the
// other's alone.
std::shared_ptr<tw::Material> createMaterial(tw::Color deep, tw::Color crest) {
    auto material = std::make_shared<tw::Material>(shader(), "Ocean surface");
    material->setColor("DeepColor", deep);
    material->setColor("CrestColor", crest);
    return material;
}

}  // namespace tide::OceanSurfaceShader
