// physics_step_us_100: one 0.02 s physics step of a ship with 100 containers floating around it
// (contacts, triggers, drag, write-back and events; buoyancy is not part of it), on one core.
//
// Without buoyancy nothing floats, so gravity is off and a spring towards each body's place on
// the water stands in for it, with a slow swell that keeps the containers jostling: 8 ride on the
// deck inside the cargo trigger, the others lie in rows side by side around the ship, 5 cm
// apart, so contacts begin and end all the time. The stand-in forces cost about a microsecond.
#include <benchmark/benchmark.h>

#include "RunRecorder.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace tw;

struct Floating {
    Rigidbody* body;
    glm::vec3 anchor;
    glm::quat rotation;
    float phase;
};

struct Harbour {
    /// `gap`: metres between neighbouring containers around the ship.
    explicit Harbour(float gap) {
        physics.setGravity(glm::vec3(0.0f));
        // The ship: a hull of three boxes and a cargo trigger over its deck.
        GameObject& s = engine.createObject("ship");
        Rigidbody& ship = s.addComponent<Rigidbody>();
        ship.setMass(20000.0f);
        ship.setDrag(0.3f);
        ship.setAngularDrag(0.5f);
        floating.push_back({&ship, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), 0.0f});
        auto part = [&](const char* name, glm::vec3 at, glm::vec3 size, bool trigger) {
            GameObject& p = engine.createObject(name, &s.transform());
            p.transform().setLocalPosition(at);
            p.addComponent<BoxCollider>(size).setTrigger(trigger);
        };
        part("hull", glm::vec3(0, 0, 0), glm::vec3(8, 3, 30), false);
        part("bridge", glm::vec3(0, 3.5f, -12), glm::vec3(6, 4, 4), false);
        part("bow", glm::vec3(0, 0.5f, 17), glm::vec3(5, 2, 4), false);
        part("cargo", glm::vec3(0, 3, 2), glm::vec3(8, 3, 20), true);

        for (int i = 0; i < 100; ++i) {
            glm::vec3 at;
            if (i < 8) {
                at = glm::vec3((i % 2) * 2.45f - 1.225f, 2.8f, (i / 2) * 6.05f - 6.0f);
            } else {
                int k = i - 8, row = k / 23, column = k % 23;
                float side = row % 2 ? 1.0f : -1.0f;  // two rows on each side of the ship
                at = glm::vec3(side * (12.0f + (row / 2) * (6.0f + gap)), 0.0f, (column - 11) * (2.4f + gap));
            }
            GameObject& c = engine.createObject("container");
            c.transform().setPosition(at);
            if (i >= 8) c.transform().setRotation(glm::angleAxis(1.5708f, glm::vec3(0, 1, 0)));  // long side across
            c.addComponent<BoxCollider>(glm::vec3(2.4f, 2.6f, 6.0f));
            Rigidbody& rb = c.addComponent<Rigidbody>();
            rb.setMass(2000.0f);
            rb.setDrag(0.3f);
            rb.setAngularDrag(0.5f);
            floating.push_back({&rb, at, c.transform().rotation(), i * 0.7f});
        }
        reset();
    }

    /// Everything back to its place at rest, then the first contacts settle. The measured steps
    /// then replay the same few seconds of swell, so every run times the same work.
    void reset() {
        time = 0;
        for (const Floating& f : floating) {
            f.body->transform().setPositionAndRotation(f.anchor, f.rotation);
            f.body->setVelocity(glm::vec3(0.0f));
            f.body->setAngularVelocity(glm::vec3(0.0f));
        }
        for (int i = 0; i < 50; ++i) step();
    }

    void step() {
        time += 0.02f;
        for (const Floating& f : floating) {
            glm::vec3 p = f.body->position();
            glm::vec3 swell(std::sin(time * 0.8f + f.phase), 0.0f, std::cos(time * 0.6f + f.phase));
            f.body->addForce((f.anchor - p) * 0.5f + swell * 0.4f, ForceMode::Acceleration);
        }
        physics.physicsStep(Time::fixedDeltaTime);
    }

    Engine engine{std::make_unique<ManualClock>()};
    PhysicsSystem physics{engine};
    std::vector<Floating> floating;
    float time = 0;
};

constexpr int kStepsPerReplay = 250;  // 5 s of swell

// state.range(0): the gap between neighbouring containers in centimetres.
void BM_PhysicsStep100(benchmark::State& state) {
    Harbour harbour(static_cast<float>(state.range(0)) / 100.0f);
    int steps = 0;
    for (auto _ : state) {
        harbour.step();
        if (++steps % kStepsPerReplay == 0) {
            state.PauseTiming();
            harbour.reset();
            state.ResumeTiming();
        }
    }
}
// Loosely floating (1 m apart, bumping now and then), and packed 5 cm apart (always touching).
BENCHMARK(BM_PhysicsStep100)->Arg(100)->Arg(5)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    bench::RunRecorder runs;
    bench::runBenchmarks(argc, argv, runs);
    std::printf("physics_step_us_100: %.1f us\n", runs.time("BM_PhysicsStep100/100"));
    std::printf("physics_step_us_100_packed: %.1f us\n", runs.time("BM_PhysicsStep100/5"));
    return 0;
}
