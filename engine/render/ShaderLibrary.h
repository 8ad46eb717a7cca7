#pragma once
// The engine's own shaders and the prelude every shader is built on.
//  - lit: vertex colour × MainTex × Color, lit by the sun and the ambient light, fogged
//    towards the horizon with distance.
//  - unlit: vertex colour × MainTex × Color, fogged but not lit.
//  - copy: a full-screen pass that shows its source unchanged (the base of others).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace tw {

namespace shaderprelude {
extern const std::string_view meshVertex;
extern const std::string_view meshFragment;
extern const std::string_view fullscreenVertex;
extern const std::string_view fullscreenFragment;
}  // namespace shaderprelude

namespace shaders {
const std::shared_ptr<Shader>& lit();
const std::shared_ptr<Shader>& unlit();
const std::shared_ptr<Shader>& copy();
/// Magenta: what a material whose program fails to build draws with.
const std::shared_ptr<Shader>& error();
const std::shared_ptr<Shader>& errorPass();
/// Every built-in shader (tests compile them all).
std::vector<std::shared_ptr<Shader>> all();
}  // namespace shaders

}  // namespace tw
