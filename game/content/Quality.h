#pragma once
// What the graphics quality means in the game scene (data asset "settings/Quality"): the render
// scale the 3D picture is drawn at, and the ocean's grid (a coarser one at low quality, over the
// same stretch of sea). Also the quality and optimiser managers.
#include "engine/persist/JsonRecord.h"

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tide {

struct QualitySettings {
    static constexpr const char* assetPath = "settings/Quality";
    float renderScaleMin = 0.5f;
    float renderScaleMax = 1.0f;
    float renderScaleStep = 0.5f;
    int lowWaterVerticesPerSide = 128;
    float lowWaterVertexSpacing = 6.25f;
    /// Beyond this a far object takes its cheap form: at low quality, and at high quality.
    int optimizeFromMeters = 500;
    int optimizeFromMetersHigh = 2500;
    /// The volume sliders' range, in the mixer's decibels.
    float volumeMinDecibels = -80.0f;
    float volumeMaxDecibels = 0.0f;

    /// Read once, on first use.
    static const QualitySettings& get();
};
TW_JSON_RECORD(QualitySettings, renderScaleMin, renderScaleMax, renderScaleStep, lowWaterVerticesPerSide,
               lowWaterVertexSpacing, optimizeFromMeters, optimizeFromMetersHigh, volumeMinDecibels, volumeMaxDecibels)

/// The quality manager and the optimiser, on the scene's managers object.
void addQualityManagers(tw::GameObject& managers);
/// The sea at both qualities, only one of them shown, and the render scale's listener.
void buildQualitySea(tw::Engine& engine);
/// After the ports, the shipyard, the obstacles and the pickups: beyond optimizeFromMeters of the
/// main camera a port draws only its quay's merged mesh, a ship's model at the shipyard only its
/// hull, and a pickup or a buoy nothing. Pickups spin, blasts burst and a crane's motor sounds
/// only while in view.
void addFarForms(tw::Engine& engine);

}  // namespace tide
