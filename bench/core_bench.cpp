// The frame loop's own figures, measured side by side in one run and printed as "name: value unit":
//   idle_objects_frame_over_empty
//       a frame with 1000 objects whose components do nothing per frame, over the same frame
//       with no objects at all (medians); what exists but does not move should cost nothing.
//   destroy_1000_over_create_1000
//       destroying 1000 objects (each with a component) in one frame, over making them (medians).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Reacts to being enabled, as a marker or a trigger would, but has no per-frame hooks.
struct Idle : tw::Component {
    int enables = 0;
    void onEnable() override { ++enables; }
};

// Seconds per frame, over a run of frames (1/60 s each, so most have a physics step).
double frameSeconds(tw::Engine& engine) {
    constexpr int kFrames = 2000;
    auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) engine.step(1.0 / 60.0);
    return seconds(Clock::now() - t0) / kFrames;
}

void makeObjects(tw::Engine& engine, std::vector<tw::GameObject*>& out, int count) {
    for (int i = 0; i < count; ++i) {
        tw::GameObject& o = engine.createObject("Object");
        o.addComponent<Idle>();
        out.push_back(&o);
    }
}

double idleObjectsFrameOverEmpty() {
    tw::Engine empty(std::make_unique<tw::ManualClock>());
    tw::Engine full(std::make_unique<tw::ManualClock>());
    std::vector<tw::GameObject*> objects;
    makeObjects(full, objects, 1000);
    full.step(1.0 / 60.0);  // every component started
    std::vector<double> emptyTimes, fullTimes;
    for (int round = 0; round < 15; ++round) {  // turn about, so both see the same machine
        emptyTimes.push_back(frameSeconds(empty));
        fullTimes.push_back(frameSeconds(full));
    }
    return median(fullTimes) / median(emptyTimes);
}

double destroyOverCreate() {
    tw::Engine engine(std::make_unique<tw::ManualClock>());
    std::vector<tw::GameObject*> objects;
    objects.reserve(1000);
    std::vector<double> create, destroy;
    for (int round = 0; round < 41; ++round) {
        objects.clear();
        auto t0 = Clock::now();
        makeObjects(engine, objects, 1000);
        auto t1 = Clock::now();
        engine.step(1.0 / 60.0);  // they start and live one frame
        auto t2 = Clock::now();
        for (tw::GameObject* o : objects) engine.destroy(*o);
        engine.step(1.0 / 60.0);  // they go at the end of this frame
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(engine.objects().size());
        create.push_back(seconds(t1 - t0));
        destroy.push_back(seconds(t3 - t2));
    }
    return median(destroy) / median(create);
}

}  // namespace

int main() {
    std::printf("idle_objects_frame_over_empty: %.2f x\n", idleObjectsFrameOverEmpty());
    std::printf("destroy_1000_over_create_1000: %.2f x\n", destroyOverCreate());
    return 0;
}
