#pragma once
// The sea's surface material. Its vertex stage lifts every vertex by its texel of "WaveHeightMap"
// × "WaveHeight" × its texel of "WaveDampingMap" (world up), and takes the normal from the
// neighbouring texels of the same height field, "WaveGridStep" (x, z: local units between
// neighbouring vertices) apart, so crests and troughs catch the sun. The maps were computed with
// the surface's origin at "WaveMapOrigin" (world); when the surface has since moved by whole
// grid steps (it follows the camera), each vertex reads the texel computed for the place where it
// now stands, so the waves never jump with the surface. The fragment stage shades deep water
// dark and crests lighter, with a sun glint and the scene's fog.
#include <memory>

#include "engine/render/Color.h"

namespace tw {
class Material;
class Shader;
}  // namespace tw

namespace tide::OceanSurfaceShader {

inline constexpr const char* kWaveHeightMap = "WaveHeightMap";
inline constexpr const char* kWaveDampingMap = "WaveDampingMap";
inline constexpr const char* kWaveHeight = "WaveHeight";
inline constexpr const char* kWaveGridStep = "WaveGridStep";
inline constexpr const char* kWaveMapOrigin = "WaveMapOrigin";

const std::shared_ptr<tw::Shader>& shader();
/// A new material on the surface shader; the deep and crest colours are its "DeepColor" and
/// "CrestColor".
std::shared_ptr<tw::Material> createMaterial(tw::Color deep = tw::hexColor(0x14506f),
                                             tw::Color crest = tw::hexColor(0x4f9bb8));

}  // namespace tide::OceanSurfaceShader
