#pragma once
// A lit shader with a glow: while the integer input "_glowing" is 1 the surface takes on the
// colour input "glowingColor" as an emissive rim (strongest where the surface turns away from
// the viewer) over a soft tint, pulsing gently, so a marked object reads from any angle.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace tw::shaders {

const std::shared_ptr<Shader>& glowLit();

}  // namespace tw::shaders

namespace tw {

/// A material on the glow shader, of one colour (times the vertex colours), not glowing.
std::shared_ptr<Material> glowingMaterial(Color color = Color(1.0f));

}  // namespace tw
