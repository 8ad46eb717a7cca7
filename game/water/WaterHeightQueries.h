#pragma once
// Runs the water-height queries of all floating bodies of a frame as one parallel job. Each
// body hands in its query record during update; once every update has run, this manager
// schedules a single job over all their positions (batches of 16), and the bodies read their
// heights in the next frame after waiting for it. One job instead of one per body: scheduling
// and waiting for a job costs the main thread microseconds, more than a body's own queries take.
#include <cstddef>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "game/core/Singleton.h"
#include "game/water/GetWaterHeightAtPositionsJob.h"

namespace tide {

class WaterHeightQueries : public Singleton<WaterHeightQueries> {
public:
    /// Queues `job` for this frame's batch. The record and the arrays it views must stay
    /// unchanged until Complete() has returned.
    void Add(const GetWaterHeightAtPositionsJob* job);
    /// Takes `job` out of the batch being collected (its owner stops before the frame ends).
    void Remove(const GetWaterHeightAtPositionsJob* job);
    /// Waits for the batch in flight.
    void Complete();
    bool IsCompleted() const { return handle_.isCompleted(); }
    /// Schedules the collected queries (called by the frame loop after every update).
    void ScheduleBatch();

    void lateUpdate() override { ScheduleBatch(); }
    void onDisable() override { Complete(); }
    void onDestroy() override;

private:
    void execute(size_t begin, size_t end) const;

    std::vector<const GetWaterHeightAtPositionsJob*> collecting_;
    std::vector<const GetWaterHeightAtPositionsJob*> running_;
    std::vector<size_t> starts_;  // running_[k]'s first position in the batch; one more at the end
    tw::JobHandle handle_;
};

}  // namespace tide
