/*
 * Runs one height query per frame for the registered objects: the results of the last query are
 * applied in CompleteJob, then TryStartJob copies positions and wave settings and schedules the
 * next. Heights are matched to objects by index, so the order of transformsArray has to hold while
 * a job runs. hasActiveJob guards both ends, so completing twice or starting twice does nothing.
 */
#include "game/water/BuoyantTransformCollection.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/core/SingletonAsset.h"
#include "game/water/Ocean.h"

namespace tide {

// Safe during a running job because the newcomer goes to the end: earlier indices keep their
// heights, and the new object gets its first one from the next job.
void BuoyantTransformCollection::Add(tw::Transform* transform) {
    transformsList.push_back(transform);
    transformsArray = transformsList;
}

void BuoyantTransformCollection::Remove(tw::Transform* transform) {
    // A running job reads only its own copies, but its results are matched to the array.
    CompleteJob();
    // Erases one entry only, so an object added twice stays registered once; an unknown pointer
    // changes nothing.
    auto it = std::find(transformsList.begin(), transformsList.end(), transform);
    if (it != transformsList.end()) transformsList.erase(it);
    transformsArray = transformsList;
}

void BuoyantTransformCollection::onEnable() { TryStartJob(); }

void BuoyantTransformCollection::update() {
    CompleteJob();
    TryStartJob();
}

void BuoyantTransformCollection::onDisable() { CompleteJob(); }

void BuoyantTransformCollection::onDestroy() {
    // Workers write into heights_, so the job has to finish before the arrays are released.
    CompleteJob();
    releaseArrays();
    Singleton::onDestroy();
}

void BuoyantTransformCollection::releaseArrays() {
    if (positions_.isCreated()) positions_.release();
    if (heights_.isCreated()) heights_.release();
}

void BuoyantTransformCollection::TryStartJob() {
    if (hasActiveJob) return;
    if (transformsArray.empty()) return;  // nothing registered: no job this frame
    const Ocean& ocean = *SingletonAsset<Ocean>::Instance();
    buoyantTransformJob.timeSinceLevelLoad = static_cast<float>(engine().time().timeSinceLevelLoad());
    buoyantTransformJob.speed = ocean.speed;
    buoyantTransformJob.noiseScale = ocean.noiseScale;
    buoyantTransformJob.waveHeight = ocean.waveHeight;
    buoyantTransformJob.waveDampingAreasData = Ocean::waveDampingAreas;  // keeps its capacity

    // The arrays last as long as the registered set; they are remade only when it changes size.
    const size_t n = transformsArray.size();
    if (positions_.size() != n) {
        releaseArrays();
        positions_.allocate(n, this);
        heights_.allocate(n, this);
    }
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 p = transformsArray[i]->position();
        positions_[i] = {p.x, p.z};
    }
    query_.worldPositions = positions_.span();
    query_.heights = heights_.span();
    query_.timeSinceLevelLoad = buoyantTransformJob.timeSinceLevelLoad;
    query_.speed = buoyantTransformJob.speed;
    query_.noiseScale = buoyantTransformJob.noiseScale;
    query_.waveHeight = buoyantTransformJob.waveHeight;
    // Only a view of the vector copied above, which must stay unchanged until the handle
    // completes.
    query_.waveDampingAreasData = buoyantTransformJob.waveDampingAreasData;
    handle_ = query_.Schedule(16);
    hasActiveJob = true;
}

void BuoyantTransformCollection::CompleteJob() {
    if (!hasActiveJob) return;
    handle_.complete();
    hasActiveJob = false;
    // The second bound covers objects added since the job started: with 5 heights and 6 objects,
    // the sixth is left alone.
    for (size_t i = 0; i < transformsArray.size() && i < heights_.size(); ++i) {
        tw::Transform* t = transformsArray[i];
        // Reads the position afresh and replaces only y, so sideways movement since the job
        // started is kept.
        glm::vec3 p = t->position();
        p.y = heights_[i];
        t->setPosition(p);
    }
}

}  // namespace tide
