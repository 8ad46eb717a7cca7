/*
 * Joins the position lists of many query records into one index range, runs it as a single job,
 * and maps each run of indices back to its records. Two lists alternate, so new queries can be
 * collected while workers still read the previous batch.
 */
#include "game/water/WaterHeightQueries.h"

#include <algorithm>

#include "engine/jobs/JobSystem.h"

namespace tide {

void WaterHeightQueries::Add(const GetWaterHeightAtPositionsJob* job) { collecting_.push_back(job); }

void WaterHeightQueries::Remove(const GetWaterHeightAtPositionsJob* job) {
    std::erase(collecting_, job);
}

void WaterHeightQueries::Complete() { handle_.complete(); }

void WaterHeightQueries::ScheduleBatch() {
    // Workers read `running_` and `starts_`, so the old batch must finish before either changes.
    Complete();
    running_.swap(collecting_);
    collecting_.clear();
    starts_.clear();
    size_t total = 0;
    for (const GetWaterHeightAtPositionsJob* job : running_) {
        starts_.push_back(total);
        total += job->worldPositions.size();
    }
    starts_.push_back(total);
    if (total > 0)
        handle_ = tw::parallelForBatches(0, total, 16, [this](size_t begin, size_t end) { execute(begin, end); });
}

void WaterHeightQueries::execute(size_t begin, size_t end) const {
    // The run may cover the end of one body's positions and the start of the next one's.
    size_t k = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), begin) - starts_.begin()) - 1;
    // With starts 0, 10, 10, 30 the run 0..16 executes record 0 over 0..10, skips the empty record
    // 1, and executes record 2 over 0..6.
    for (size_t at = begin; at < end; ++k) {
        const size_t last = std::min(end, starts_[k + 1]);
        if (last > at) running_[k]->Execute(at - starts_[k], last - starts_[k]);
        at = last;
    }
}

void WaterHeightQueries::onDestroy() {
    Complete();
    collecting_.clear();
    running_.clear();
    Singleton::onDestroy();
}

}  // namespace tide
