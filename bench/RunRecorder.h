#pragma once
// Google Benchmark's table on the console, with every run kept by "function/args" ("BM_Step/5",
// or just "BM_Step" without arguments), so a benchmark's main can print its figure lines after it.
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class RunRecorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string& args = run.run_name.args;
            runs_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = run;
        }
    }
    /// The run's time per iteration in its own unit, or 0 when it did not run.
    double time(const std::string& key) const {
        auto it = runs_.find(key);
        return it == runs_.end() ? 0.0 : it->second.GetAdjustedRealTime();
    }
    /// The run's counter (e.g. "items_per_second"), or 0.
    double counter(const std::string& key, const std::string& name) const {
        auto it = runs_.find(key);
        if (it == runs_.end()) return 0.0;
        auto c = it->second.counters.find(name);
        return c == it->second.counters.end() ? 0.0 : double(c->second);
    }
    const std::map<std::string, Run>& runs() const { return runs_; }

private:
    std::map<std::string, Run> runs_;
};

/// Runs the benchmarks the command line selects, reporting through `recorder`.
inline void runBenchmarks(int argc, char** argv, RunRecorder& recorder) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
}

}  // namespace bench
