#pragma once
// Moves the visible sea. The surface is a fixed square grid mesh whose vertices are never
// rewritten: every frame a job evaluates the wave height at each vertex's world position into a
// float texture ("WaveHeightMap", one texel per vertex) and the surface material displaces the
// vertices by it, scaled by "WaveHeight" and by the damping picture ("WaveDampingMap", the
// factor of the first damping area over each vertex). Heights follow the object's world matrix,
// so the object may follow the camera while the waves stay where they are in the world; when it
// has moved, the job paints the damping picture anew for the new place, from the areas found at
// set-up (areas made later calm the height queries only), touching only the vertices near an
// area or damped before. The picture on screen is one frame
// behind the clock: each frame shows the job started the frame before.
//
// The component owns the arrays its jobs use and keeps exactly one job in flight while enabled;
// it disables itself while no camera sees the surface.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/jobs/JobArray.h"
#include "engine/jobs/JobHandle.h"
#include "game/water/WaveDampingAreaData.h"

namespace tw {
class Material;
class Mesh;
class MeshRenderer;
class Texture;
}  // namespace tw

namespace tide {

class OceanMeshUpdater : public tw::Component {
public:
    /// One frame's surface heights: heightBuffer[vertexAssignedPixelIndex[i]] = the normalised
    /// height under localToWorld × vertices[i]. Views the component's arrays. With `scaledX` and
    /// `scaledZ` it also keeps the vertices' positions in noise units, and while the surface has
    /// not moved (`scaledAreCurrent`) it starts from those: the same heights, a third cheaper.
    struct WaterHeightJob {
        std::span<const glm::vec3> vertices;
        std::span<const int32_t> vertexAssignedPixelIndex;
        glm::mat4 localToWorld{1.0f};
        float timeSinceLevelLoad = 0.0f;  // s
        float speed = 1.0f;
        float noiseScale = 1.0f;
        std::span<float> heightBuffer;  // written
        std::span<float> scaledX, scaledZ;
        bool scaledAreCurrent = false;  // kept under this localToWorld and noiseScale
        /// When the surface has moved: the areas to paint into `dampingBuffer` (one per texel).
        std::span<const WaveDampingAreaData> dampingAreas;
        std::span<float> dampingBuffer;
        /// Per run of kDampingRun vertices: their box in the mesh's space, and whether their
        /// texels may hold damping. A run whose box meets no area is painted only when it held
        /// damping before, so a sea away from the harbours repaints nothing as it moves.
        std::span<const glm::vec3> runMin, runMax;
        std::span<uint8_t> runDamped;

        static constexpr size_t kDampingRun = 64;

        void Execute(size_t begin, size_t end) const;
        void paintDamping(size_t begin, size_t end) const;
        /// The record is read in place: it must stay unchanged until the handle is completed.
        /// Batches are whole runs of kDampingRun vertices.
        tw::JobHandle Schedule(size_t batchSize = 64) const;
    };

    // Scene settings; when left empty they are taken from the MeshRenderer on this object.
    std::shared_ptr<tw::Material> material;
    std::shared_ptr<tw::Mesh> mesh;
    tw::Ref<tw::MeshRenderer> meshRenderer;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onBecameVisible() override { setEnabled(true); }
    void onBecameInvisible() override { setEnabled(false); }

    /// Texels per side of the height and damping textures (the grid's vertices per side).
    int textureSize() const { return size_; }
    const std::shared_ptr<tw::Texture>& heightTexture() const { return heightTexture_; }
    const std::shared_ptr<tw::Texture>& waveDampingMap() const { return waveDampingMap_; }
    /// The record of the job in flight (or last run).
    const WaterHeightJob& job() const { return job_; }
    /// Waits for the job in flight; tests and tools read the heights after this.
    void completeJob() { handle_.complete(); }
    std::span<const float> heightBuffer() const { return heightBuffer_.span(); }

private:
    void setUpSurface();
    void buildDampingMap();
    WaterHeightJob buildJob();
    void scheduleJob();
    /// Tells the shader where the surface stood for the heights it shows.
    void setMapOrigin(const glm::mat4& localToWorld);

    int size_ = 0;
    std::shared_ptr<tw::Texture> heightTexture_;
    std::shared_ptr<tw::Texture> waveDampingMap_;
    tw::JobArray<float> heightBuffer_;
    tw::JobArray<int32_t> vertexAssignedPixelIndex_;
    tw::JobArray<glm::vec3> vertices_;
    tw::JobArray<float> scaledX_, scaledZ_;
    std::vector<WaveDampingAreaData> dampingAreas_;  // found at set-up, in scene order
    tw::JobArray<float> dampingBuffer_;
    std::vector<glm::vec3> runMin_, runMax_;
    std::vector<uint8_t> runDamped_;
    tw::JobHandle handle_;
    WaterHeightJob job_;
    bool setUp_ = false;
};

}  // namespace tide
