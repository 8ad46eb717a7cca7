/*
 * Holds the GLSL text of the preludes and the built-in shaders, and makes each built-in on first
 * request. A prelude supplies the version, inputs and uniforms, and Shader::create or
 * createFullscreen puts it before a body that defines main(). The lit, unlit and error shaders
 * share one vertex body, so its outputs must keep matching the inputs their fragment bodies
 * declare. Each accessor returns the same shared object on every call.
 */
#include "engine/render/ShaderLibrary.h"

namespace tw {

namespace shaderprelude {

// #version must open the source, so the text starts right after the bracket with no line break;
// toDesktopGlsl also looks for it at position 0. The fixed locations let one vertex layout serve
// every mesh shader.
const std::string_view meshVertex = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
layout(location = 0) in vec3 tw_Position;
layout(location = 1) in vec3 tw_Normal;
layout(location = 2) in vec2 tw_Uv;
layout(location = 3) in vec4 tw_Tangent;
layout(location = 4) in vec4 tw_Color;
uniform mat4 tw_ObjectToWorld;
uniform mat3 tw_ObjectToWorldNormal;
uniform mat4 tw_WorldToClip;
uniform vec3 tw_CameraPosition;
uniform float tw_Time;
)";

// tw_light expects a unit normal. With the sun travelling straight down (0, -1, 0), an upward face
// gets the full sun, one tilted 60 degrees gets half, and one facing away gets ambient only. In
// tw_fog a range of 100 to 600 at distance 350 gives f = 0.5; the early return also prevents a
// division by zero when both ends are equal.
const std::string_view meshFragment = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
uniform vec3 tw_CameraPosition;
uniform float tw_Time;
uniform vec3 tw_SunDirection;   // unit, the way the sunlight travels
uniform vec3 tw_SunColor;       // colour × intensity
uniform vec3 tw_AmbientColor;
uniform vec3 tw_FogColor;
uniform vec2 tw_FogRange;       // world units: no fog before x, all fog from y; off when y <= x
out vec4 tw_FragColor;

vec3 tw_light(vec3 albedo, vec3 worldNormal) {
    float sun = max(dot(worldNormal, -tw_SunDirection), 0.0);
    return albedo * (tw_AmbientColor + tw_SunColor * sun);
}

vec3 tw_fog(vec3 color, vec3 worldPosition) {
    if (tw_FogRange.y <= tw_FogRange.x) return color;
    float d = distance(worldPosition, tw_CameraPosition);
    float f = clamp((d - tw_FogRange.x) / (tw_FogRange.y - tw_FogRange.x), 0.0, 1.0);
    return mix(color, tw_FogColor, f);
}
)";

// Needs no vertex buffer, just a draw of three vertices. Id 1 gives x = 4 - 1 = 3 and y = -1,
// hence uv (2, 0); clipping leaves the part where uv runs from 0 to 1. A single triangle has no
// diagonal seam across the picture.
const std::string_view fullscreenVertex = R"(#version 300 es
precision highp float;
out vec2 v_uv;
void main() {
    // One triangle over the whole target: ids 0, 1, 2 -> (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// v_uv must keep the name and type the full-screen vertex stage writes, or the program won't link.
// Adding tw_SourceTexelSize.x to v_uv.x moves one source pixel to the right.
const std::string_view fullscreenFragment = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
uniform sampler2D tw_Source;
uniform vec2 tw_SourceTexelSize;  // 1 / source size in pixels
uniform float tw_Time;
in vec2 v_uv;
out vec4 tw_FragColor;
)";

}  // namespace shaderprelude

namespace {

// The normal has its own matrix because the object matrix would tilt it off the surface under
// uneven scaling. It may arrive with a length other than 1, so the lit body normalises it per
// pixel.
constexpr std::string_view litVertex = R"(
out vec3 v_worldPosition;
out vec3 v_worldNormal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = tw_ObjectToWorld * vec4(tw_Position, 1.0);
    v_worldPosition = world.xyz;
    v_worldNormal = tw_ObjectToWorldNormal * tw_Normal;
    v_uv = tw_Uv;
    v_color = tw_Color;
    gl_Position = tw_WorldToClip * world;
}
)";

// While "_glowing" is 1 the surface takes on "glowingColor" as an emissive rim (strongest
// where it turns away from the viewer) over a soft tint, pulsing gently, so a marked object
// reads from any angle.
constexpr std::string_view litFragment = R"(
uniform sampler2D MainTex;
uniform vec4 Color;
uniform int _glowing;
uniform vec4 glowingColor;
in vec3 v_worldPosition;
in vec3 v_worldNormal;
in vec2 v_uv;
in vec4 v_color;
void main() {
    vec4 albedo = v_color * texture(MainTex, v_uv) * Color;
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

// Leaves out tw_light, so sun and ambient have no effect, but keeps the fog so that unlit objects
// fade with distance like lit ones.
constexpr std::string_view unlitFragment = R"(
uniform sampler2D MainTex;
uniform vec4 Color;
in vec3 v_worldPosition;
in vec3 v_worldNormal;
in vec2 v_uv;
in vec4 v_color;
void main() {
    vec4 albedo = v_color * texture(MainTex, v_uv) * Color;
    tw_FragColor = vec4(tw_fog(albedo.rgb, v_worldPosition), albedo.a);
}
)";

constexpr std::string_view copyFragment = R"(
void main() {
    tw_FragColor = texture(tw_Source, v_uv);
}
)";

// Reads no inputs and only writes tw_FragColor, which both fragment preludes declare, so the same
// body works for meshes and for full-screen passes.
constexpr std::string_view errorFragment = R"(
void main() {
    tw_FragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

// White leaves the product of vertex colour and texture unchanged. An unset GL uniform is zero,
// which would turn the surface black and its alpha to 0.
std::shared_ptr<Shader> withColorDefault(std::shared_ptr<Shader> s) {
    s->defaults.setColor("Color", Color(1.0f));
    return s;
}

}  // namespace

namespace shaders {

// A local static is built once, on first use, even with several threads, and doesn't depend on the
// start-up order of other files. The defaults are set inside the initialiser, so no caller sees
// the shader without them.
const std::shared_ptr<Shader>& lit() {
    static const std::shared_ptr<Shader> s = [] {
        auto made = withColorDefault(Shader::create("Lit", litVertex, litFragment));
        made->defaults.setInt("_glowing", 0);
        made->defaults.setColor("glowingColor", Color(1.0f));
        return made;
    }();
    return s;
}

const std::shared_ptr<Shader>& unlit() {
    static const std::shared_ptr<Shader> s = withColorDefault(Shader::create("Unlit", litVertex, unlitFragment));
    return s;
}

const std::shared_ptr<Shader>& copy() {
    static const std::shared_ptr<Shader> s = Shader::createFullscreen("Copy", copyFragment);
    return s;
}

const std::shared_ptr<Shader>& error() {
    static const std::shared_ptr<Shader> s = Shader::create("Error", litVertex, errorFragment);
    return s;
}

// Separate from error() because a pass needs the full-screen vertex stage and
// ShaderKind::Fullscreen.
const std::shared_ptr<Shader>& errorPass() {
    static const std::shared_ptr<Shader> s = Shader::createFullscreen("ErrorPass", errorFragment);
    return s;
}

// Creates those not yet requested. A new built-in has to be added here by hand to be included.
std::vector<std::shared_ptr<Shader>> all() { return {lit(), unlit(), copy(), error(), errorPass()}; }

}  // namespace shaders

}  // namespace tw
