/*
 * Feeds the sea's material with a height texture and a damping texture that jobs keep current,
 * leaving the mesh's vertex positions alone. awake gathers the mesh, renderer and material, and
 * setUpSurface allocates the arrays, creates the textures and starts the first job. From then on
 * each update completes the running job, uploads what it wrote and starts the next; between a
 * schedule and its completion the shared buffers belong to the workers. A job takes a short path
 * while the surface stands still and otherwise also recomputes scaled positions and repaints
 * damping.
 */
#include "game/water/OceanMeshUpdater.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/SingletonAsset.h"
#include "game/water/Ocean.h"
#include "game/water/OceanSurfaceShader.h"
#include "game/water/WaveDampingArea.h"
#include "game/water/WaveNoise.h"

namespace tide {

namespace {

/// The damping factor of the first area over (x, z); 1 where none is.
float dampingFactor(std::span<const WaveDampingAreaData> areas, float x, float z) {
    for (const WaveDampingAreaData& area : areas) {
        float factor = 1.0f;
        if (area.IsPointAffectedByArea(x, z, factor)) return factor;  // factors never multiply
    }
    // 1 is the neutral factor: the shader multiplies the height by this value.
    return 1.0f;
}

}  // namespace

// Works on vertices [begin, end) but gets the whole height buffer, because the pixel indices
// address it absolutely. Each vertex has its own texel, so batches running side by side never
// write the same one.
void OceanMeshUpdater::WaterHeightJob::Execute(size_t begin, size_t end) const {
    const size_t n = end - begin;
    if (!scaledAreCurrent && !dampingAreas.empty()) paintDamping(begin, end);
    const std::span<const int32_t> pixels = vertexAssignedPixelIndex.subspan(begin, n);
    if (scaledAreCurrent) {
        WaveNoise::normalizedVertexHeights(scaledX.subspan(begin, n), scaledZ.subspan(begin, n), pixels,
                                           timeSinceLevelLoad, speed, heightBuffer);
        return;
    }
    // This slower path also stores the scaled positions, so that the next job can skip the matrix
    // work if nothing moves. Without the arrays `keep` stays empty.
    WaveNoise::ScaledVertices keep;
    if (!scaledX.empty()) keep = {scaledX.subspan(begin, n), scaledZ.subspan(begin, n)};
    WaveNoise::normalizedVertexHeights(vertices.subspan(begin, n), pixels, localToWorld, timeSinceLevelLoad, speed,
                                       noiseScale, heightBuffer, bestSimdKernel(), keep);
}

namespace {

constexpr size_t kAreasPerRun = 8;  // areas a run remembers meeting; more and it tests all of them

/// The areas whose disc the world box of a run (its mesh-space box under `localToWorld`) may
/// meet, in order, written to `met` (up to kAreasPerRun); their count, or kAreasPerRun + 1 when
/// more met. Generous by a rounding margin: an area left out certainly misses every vertex.
size_t areasMeeting(const glm::mat4& localToWorld, glm::vec3 lo, glm::vec3 hi, std::span<const WaveDampingAreaData> areas,
                    uint16_t (&met)[kAreasPerRun]) {
    // The box is carried over as a centre and half extents. Summing the absolute matrix axes gives
    // the half extents of the world-aligned box around the turned one: half sizes of 4 by 4 turned
    // 45° about y reach 5.66 along x and z.
    const glm::vec3 centre = glm::vec3(localToWorld * glm::vec4(0.5f * (lo + hi), 1.0f));
    const glm::vec3 half = 0.5f * (hi - lo);
    const glm::mat3 axes(localToWorld);
    const float reachX = std::abs(axes[0].x) * half.x + std::abs(axes[1].x) * half.y + std::abs(axes[2].x) * half.z;
    const float reachZ = std::abs(axes[0].z) * half.x + std::abs(axes[1].z) * half.y + std::abs(axes[2].z) * half.z;
    // The margin grows with the coordinates because float rounding does: a centre at (1000, 0)
    // with reaches of 5 and 5 gets about 1.01.
    const float margin = 1e-3f * (1.0f + std::abs(centre.x) + std::abs(centre.z) + reachX + reachZ);
    size_t count = 0;
    for (size_t a = 0; a < areas.size(); ++a) {
        const WaveDampingAreaData& area = areas[a];
        const float r = area.DampingStartDistance + margin;
        // Compares against the square around the disc, so an area near a corner may be kept though
        // it misses the box. That costs extra tests but changes no factor, since every vertex is
        // still tested exactly.
        if (std::abs(centre.x - area.WorldPosition.x) <= reachX + r && std::abs(centre.z - area.WorldPosition.z) <= reachZ + r) {
            // Eight areas fit; the ninth makes the result 9, which tells the caller to test the
            // full list. The same answer covers an index too large for the 16-bit entries.
            if (count == kAreasPerRun || a > UINT16_MAX) return kAreasPerRun + 1;
            met[count++] = static_cast<uint16_t>(a);
        }
    }
    return count;
}

}  // namespace

// Cuts the range at run boundaries and decides for each piece whether to skip it, reset it to 1 or
// paint it. With 200 vertices, the range 64 to 200 becomes 64-128, 128-192 and 192-200, and the
// short last piece still counts as a whole run.
void OceanMeshUpdater::WaterHeightJob::paintDamping(size_t begin, size_t end) const {
    const bool byRuns = !runDamped.empty();
    for (size_t from = begin; from < end;) {
        const size_t run = from / kDampingRun;
        const size_t to = std::min(end, (run + 1) * kDampingRun);
        // A whole run (the last may be short) can be told apart; a part of one is painted.
        const bool whole = byRuns && run < runDamped.size() && from == run * kDampingRun &&
                           to == std::min(vertices.size(), (run + 1) * kDampingRun);
        // Each vertex of a whole run is tested only against the areas its box meets.
        uint16_t met[kAreasPerRun];
        const size_t meeting = whole ? areasMeeting(localToWorld, runMin[run], runMax[run], dampingAreas, met)
                                     : kAreasPerRun + 1;
        // Only a whole run can get here, as a partial one has its count set to 9, so indexing
        // `runDamped` is within range.
        if (meeting == 0) {
            if (runDamped[run]) {
                for (size_t i = from; i < to; ++i) {
                    const int32_t pixel = vertexAssignedPixelIndex[i];
                    if (pixel >= 0 && static_cast<size_t>(pixel) < dampingBuffer.size()) dampingBuffer[pixel] = 1.0f;
                }
                // Cleared once the texels are back at 1, so later repaints skip this run until an
                // area meets its box again.
                runDamped[run] = 0;
            }
        } else {
            for (size_t i = from; i < to; ++i) {
                const int32_t pixel = vertexAssignedPixelIndex[i];
                if (pixel < 0 || static_cast<size_t>(pixel) >= dampingBuffer.size()) continue;
                // Only x and z matter to the areas; the vertex's height has no part in the test.
                const glm::vec4 world = localToWorld * glm::vec4(vertices[i], 1.0f);
                float factor = 1.0f;
                if (meeting > kAreasPerRun) {
                    factor = dampingFactor(dampingAreas, world.x, world.z);
                } else {
                    for (size_t k = 0; k < meeting; ++k)  // in area order: the first one over it counts
                        if (float f = 1.0f; dampingAreas[met[k]].IsPointAffectedByArea(world.x, world.z, f)) {
                            factor = f;
                            break;
                        }
                }
                // Written even when no area covers the vertex, since the 1 then overwrites damping
                // left from the surface's previous place.
                dampingBuffer[pixel] = factor;
            }
            // Set even if every factor came out as 1: the flag means the texels may hold damping,
            // and a needless mark costs one extra reset at most.
            if (whole) runDamped[run] = 1;
        }
        from = to;
    }
}

tw::JobHandle OceanMeshUpdater::WaterHeightJob::Schedule(size_t batchSize) const {
    // Rounds up to whole runs, so that two batches never share a run's flag and no run is split: 0
    // and 64 give 64, 65 gives 128.
    batchSize = std::max<size_t>(1, (batchSize + kDampingRun - 1) / kDampingRun) * kDampingRun;
    return tw::parallelForBatches(0, vertices.size(), batchSize,
                                  [job = this](size_t begin, size_t end) { job->Execute(begin, end); });
}

void OceanMeshUpdater::awake() {
    // References set in the scene win; only the empty ones are filled from this object.
    if (!meshRenderer) meshRenderer = getComponent<tw::MeshRenderer>();
    if (meshRenderer) {
        if (!mesh) mesh = meshRenderer->mesh();
        if (!material) material = meshRenderer->material();
    }
    // Returning here leaves `setUp_` false, which turns every later update into a no-op.
    if (!mesh || mesh->vertexCount() == 0 || !meshRenderer || !material) {
        tw::Log::error("OceanMeshUpdater needs a surface mesh, its renderer and a material; the sea stays flat",
                       this);
        return;
    }
    setUpSurface();
}

void OceanMeshUpdater::setUpSurface() {
    const Ocean& ocean = *SingletonAsset<Ocean>::Instance();
    const size_t count = mesh->vertexCount();
    // The jobs read this private copy, so they don't depend on the mesh's own position storage
    // while they run.
    vertices_.allocateCopy(std::span<const glm::vec3>(mesh->positions()), this);
    // The grid is taken to be square: 10201 vertices give 101 per side. Ten vertices would give 3
    // per side and 9 texels, leaving vertex 9 without a texel; the loop below logs such a vertex
    // and goes on.
    size_ = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
    const size_t texels = static_cast<size_t>(size_) * static_cast<size_t>(size_);

    heightTexture_ = std::make_shared<tw::Texture>(size_, size_, tw::TextureFormat::RFloat, false);
    // One texel per vertex, read at its centre: no filtering, no wrapping into the far edge.
    heightTexture_->filter = tw::FilterMode::Point;
    heightTexture_->wrap = tw::WrapMode::Clamp;
    heightBuffer_.allocate(texels, this);
    // One entry per vertex even when the grid is not square, so every vertex can be reported.
    vertexAssignedPixelIndex_.allocate(std::max(texels, count), this);
    scaledX_.allocate(count, this);
    scaledZ_.allocate(count, this);

    std::vector<glm::vec2> uvs(count);
    for (size_t i = 0; i < count; ++i) {
        // Row and column recombine to i itself, so vertex order is texel order. With 101 per side,
        // vertex 102 is row 1, column 1 and gets the UV 1.5 / 101 on both axes, the centre of its
        // texel.
        const size_t row = i / size_, column = i % size_;
        const size_t pixel = row * size_ + column;
        vertexAssignedPixelIndex_[i] = static_cast<int32_t>(pixel);
        if (pixel >= heightBuffer_.size()) tw::Log::error("Assigned pixel index is out of bounds!", this);
        uvs[i] = {(static_cast<float>(column) + 0.5f) / size_, (static_cast<float>(row) + 0.5f) / size_};
    }
    mesh->setUvs(std::move(uvs));
    // Tangents are derived from the UVs and normals, so both must be in place before they are
    // recalculated.
    if (mesh->normals().size() != count) mesh->recalculateNormals();
    mesh->recalculateTangents();
    // The shader lifts vertices by up to the wave height: keep them inside the view test's box.
    tw::Bounds bounds = mesh->bounds();
    bounds.max.y += ocean.waveHeight;
    mesh->setBounds(bounds);

    // Needs the vertex copy, the pixel indices and `size_` from above, and must run before the
    // property block takes `waveDampingMap_`, which it creates.
    buildDampingMap();

    tw::MaterialPropertyBlock& block = meshRenderer->propertyBlock();
    block.setTexture(OceanSurfaceShader::kWaveHeightMap, heightTexture_);
    block.setTexture(OceanSurfaceShader::kWaveDampingMap, waveDampingMap_);
    // Grid steps for the normals the shader takes from neighbouring texels (local units).
    if (count > static_cast<size_t>(size_)) {
        // Vertex 1 is the next one in the row and vertex `size_` the first of the second row; the
        // guard above makes sure that both exist.
        const glm::vec3 alongRow = mesh->positions()[1] - mesh->positions()[0];
        const glm::vec3 alongColumn = mesh->positions()[size_] - mesh->positions()[0];
        block.setColor(OceanSurfaceShader::kWaveGridStep, tw::Color(alongRow.x, alongColumn.z, 0.0f, 0.0f));
    }

    setMapOrigin(transform().localToWorldMatrix());
    // Set only once all arrays and textures exist, because update uses them without further
    // checks.
    setUp_ = true;
    scheduleJob();
    material->setFloat(OceanSurfaceShader::kWaveHeight, ocean.waveHeight);
}

// Paints the first damping picture on the calling thread, before any job exists, and prepares the
// per-run boxes and flags that let paintDamping skip work later.
void OceanMeshUpdater::buildDampingMap() {
    for (WaveDampingArea* area : engine().findObjectsOfType<WaveDampingArea>())
        dampingAreas_.push_back(area->waveDampingAreaData());
    dampingBuffer_.allocate(static_cast<size_t>(size_) * size_, this);
    std::fill(dampingBuffer_.begin(), dampingBuffer_.end(), 1.0f);  // red of white: no damping
    const glm::mat4 localToWorld = transform().localToWorldMatrix();
    if (!dampingAreas_.empty())
        for (size_t i = 0; i < vertices_.size(); ++i) {
            const int32_t pixel = vertexAssignedPixelIndex_[i];
            if (static_cast<size_t>(pixel) >= dampingBuffer_.size()) continue;
            const glm::vec4 world = localToWorld * glm::vec4(vertices_[i], 1.0f);
            dampingBuffer_[pixel] = dampingFactor(dampingAreas_, world.x, world.z);
        }
    // Each run's box in the mesh's space; every run starts out painted (it may hold damping).
    const size_t runs = (vertices_.size() + WaterHeightJob::kDampingRun - 1) / WaterHeightJob::kDampingRun;
    // The boxes start inside out, so the first vertex of a run replaces both corners. The run
    // count is rounded up: 200 vertices make 4 runs, the last holding 8.
    runMin_.assign(runs, glm::vec3(1e30f));
    runMax_.assign(runs, glm::vec3(-1e30f));
    runDamped_.assign(runs, 1);
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const size_t run = i / WaterHeightJob::kDampingRun;
        runMin_[run] = glm::min(runMin_[run], vertices_[i]);
        runMax_[run] = glm::max(runMax_[run], vertices_[i]);
    }
    waveDampingMap_ = std::make_shared<tw::Texture>(size_, size_, tw::TextureFormat::RFloat, false);
    waveDampingMap_->filter = tw::FilterMode::Point;
    waveDampingMap_->wrap = tw::WrapMode::Clamp;
    waveDampingMap_->setFloats(dampingBuffer_.span());
    waveDampingMap_->apply();
}

// The matrix's fourth column is its translation, which is the surface's origin in the world.
void OceanMeshUpdater::setMapOrigin(const glm::mat4& localToWorld) {
    if (meshRenderer)
        meshRenderer->propertyBlock().setColor(
            OceanSurfaceShader::kWaveMapOrigin, tw::Color(localToWorld[3].x, localToWorld[3].y, localToWorld[3].z, 1.0f));
}

OceanMeshUpdater::WaterHeightJob OceanMeshUpdater::buildJob() {
    const Ocean& ocean = *SingletonAsset<Ocean>::Instance();
    // Copied before scheduleJob overwrites `job_`, to compare the matrix and noise scale exactly.
    // Time and speed are left out of the comparison because the kernel gets them separately for
    // each job; the kept positions don't contain them.
    const WaterHeightJob previous = job_;
    WaterHeightJob job;
    job.vertices = vertices_.span();
    // Trimmed to the vertex count because the index array can be longer: 8 vertices round to 3 per
    // side, hence 9 entries.
    job.vertexAssignedPixelIndex = vertexAssignedPixelIndex_.span().first(vertices_.size());
    job.localToWorld = transform().localToWorldMatrix();
    job.timeSinceLevelLoad = static_cast<float>(engine().time().timeSinceLevelLoad());
    job.speed = ocean.speed;
    job.noiseScale = ocean.noiseScale;
    job.heightBuffer = heightBuffer_.span();
    job.scaledX = scaledX_.span();
    job.scaledZ = scaledZ_.span();
    // The last job kept the vertices' scaled positions; they hold while the surface stands still.
    job.scaledAreCurrent = !previous.scaledX.empty() && previous.localToWorld == job.localToWorld &&
                           previous.noiseScale == job.noiseScale;
    // These spans view the component's vectors, so the vectors must not be resized while a job is
    // in flight; they are filled at set-up only.
    job.dampingAreas = dampingAreas_;
    job.dampingBuffer = dampingBuffer_.span();
    job.runMin = runMin_;
    job.runMax = runMax_;
    job.runDamped = runDamped_;
    return job;
}

void OceanMeshUpdater::scheduleJob() {
    // The workers read `job_` through a pointer, so the previous job must be complete before this
    // assignment.
    job_ = buildJob();
    handle_ = job_.Schedule(64);
}

void OceanMeshUpdater::update() {
    if (!setUp_) return;
    // Has to come first: the uploads below read buffers the workers write, and scheduleJob
    // replaces the record they read.
    handle_.complete();
    heightTexture_->setFloats(heightBuffer_.span());
    heightTexture_->apply();
    // The same condition under which Execute paints, so the texture is uploaded only when the job
    // may have changed it. It must be tested before scheduleJob installs a new record.
    if (!job_.scaledAreCurrent && !dampingAreas_.empty()) {  // moved: repainted for the new place
        waveDampingMap_->setFloats(dampingBuffer_.span());
        waveDampingMap_->apply();
    }
    // Uses the finished job's matrix, not the current transform, so that the origin matches the
    // heights just uploaded.
    setMapOrigin(job_.localToWorld);
    scheduleJob();
}

void OceanMeshUpdater::onDestroy() {
    // The workers may still be writing to these arrays, so the job is completed before any is
    // released. The checks below cover an awake that gave up before allocating them.
    handle_.complete();
    if (heightBuffer_.isCreated()) heightBuffer_.release();
    if (vertexAssignedPixelIndex_.isCreated()) vertexAssignedPixelIndex_.release();
    if (vertices_.isCreated()) vertices_.release();
    if (scaledX_.isCreated()) scaledX_.release();
    if (scaledZ_.isCreated()) scaledZ_.release();
    if (dampingBuffer_.isCreated()) dampingBuffer_.release();
}

}  // namespace tide
