#pragma once
// The handle of a scheduled job. The thread that scheduled a job waits on its handle before it
// reads the job's output or reuses the job's arrays. A default handle stands for a job that is
// already done (as do the handles of jobs small enough to run at once on the calling thread).
#include <cstdint>

namespace tw {

class JobHandle {
public:
    JobHandle() = default;

    /// Waits until the job has run, helping with its batches meanwhile. Harmless on a handle
    /// that is empty or was completed before (through this copy or another).
    void complete();
    /// True once every batch has run; the job still has to be completed to free its slot.
    bool isCompleted() const;
    /// True when the handle refers to a job that has not been completed yet.
    bool pending() const;

private:
    friend class JobSystem;
    JobHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: no job
};

}  // namespace tw
