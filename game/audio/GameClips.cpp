#include "game/audio/GameClips.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/audio/Synth.h"

namespace tide {
namespace {

using namespace tw::synth;
using tw::AudioClip;

struct Made {
    std::vector<float> samples;
    bool loop;
};

// One-shots start and end on silence, so they never click however they are cut off.
Made finishOneShot(Canvas& canvas, float peak, double fadeOut = 0.012) {
    canvas.fadeEdges(0.001, fadeOut);
    canvas.normalise(peak);
    return {canvas.take(), false};
}

Made finishLoop(Canvas& canvas, float peak) {
    canvas.normalise(peak);
    return {canvas.take(), true};
}

// Two bright notes a fourth apart, B5 then E6, the second ringing out.
Made coin(int rate) {
    Canvas c(0.55, rate, false);
    static constexpr Partial firstNote[] = {{1.0, 1.0f, 0.05}, {2.0, 0.35f, 0.03}, {3.0, 0.18f, 0.02}};
    static constexpr Partial secondNote[] = {
        {1.0, 1.0f, 0.16}, {2.0, 0.35f, 0.08}, {3.0, 0.18f, 0.05}, {4.02, 0.08f, 0.03}};
    c.strike(0.0, 987.77, firstNote, 0.7f);
    c.strike(0.075, 1318.51, secondNote, 1.0f);
    return finishOneShot(c, 0.8f);
}

// The drawer's run of clicks, its sliding rattle and the knock of its stop, and over them the
// bell: the inharmonic partials of a small bell, doubled a few hertz apart so it shimmers.
Made cashRegister(int rate) {
    Canvas c(1.1, rate, false);
    Noise noise(0xC0FFEE01u);
    double t = 0.0;
    for (int i = 0; i < 7; ++i) {
        c.noiseBurst(t, 0.9f, 0.004, noise.uniform(2500.0f, 4200.0f), 3.0, noise);
        t += noise.uniform(0.018f, 0.04f);
    }
    c.noiseBurst(0.05, 0.5f, 0.12, 900.0, 0.7, noise, 0.06);
    static constexpr Partial knock[] = {{1.0, 1.0f, 0.04}, {2.3, 0.4f, 0.02}};
    c.strike(0.24, 140.0, knock, 0.8f, 0.001);
    c.noiseBurst(0.24, 0.6f, 0.015, 600.0, 1.0, noise);
    static constexpr Partial bell[] = {
        {1.0, 1.0f, 0.45}, {2.32, 0.55f, 0.3}, {4.25, 0.3f, 0.18}, {6.63, 0.18f, 0.1}, {0.5, 0.15f, 0.5}};
    c.strike(0.14, 2093.0, bell, 0.8f, 0.001);
    c.strike(0.14, 2099.0, bell, 0.4f, 0.001);
    return finishOneShot(c, 0.85f);
}

// A clock escapement, tick and a lower tock half a second apart; loops while time runs out.
Made timeTicking(int rate) {
    Canvas c(1.0, rate, true);
    Noise noise(0x71C70Cu);
    static constexpr Partial tick[] = {{1.0, 1.0f, 0.006}, {1.5, 0.5f, 0.004}};
    c.noiseBurst(0.02, 0.8f, 0.003, 4000.0, 2.5, noise);
    c.strike(0.02, 2800.0, tick, 0.5f, 0.0005);
    c.noiseBurst(0.52, 0.7f, 0.004, 2300.0, 2.5, noise);
    c.strike(0.52, 1900.0, tick, 0.5f, 0.0005);
    return finishLoop(c, 0.7f);
}

// A whoosh: noise through a band that sweeps from 250 Hz to 4 kHz, swelling and dying away,
// with a rising turbine whine underneath.
Made nitro(int rate) {
    Canvas c(1.0, rate, false);
    Noise noise(0x417A0u);
    StateVariableFilter band(rate);
    Oscillator whine(rate);
    float* s = c.samples().data();
    const size_t n = c.size();
    const double sweepSeconds = 0.8;
    const double sweepStep = std::pow(16.0, 1.0 / (sweepSeconds * rate));  // ×16 over the sweep
    const float release = static_cast<float>(std::exp(-1.0 / (0.12 * rate)));
    double sweep = 1.0;
    float tail = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 32 == 0) band.set(250.0 * sweep, 1.6);
        if (t < sweepSeconds) sweep *= sweepStep;
        float env = 1.0f;
        if (t < 0.15) {
            env = static_cast<float>(t / 0.15);
        } else if (t > 0.55) {
            tail *= release;
            env = tail;
        }
        s[i] = env * (band.process(noise.next()).band + 0.18f * whine.sine(180.0 * std::sqrt(sweep)));
    }
    return finishOneShot(c, 0.85f);
}

// A switch: a short knock at `hz` and a tick of noise. The press sits lower than the release.
Made click(int rate, double length, double hz, uint32_t seed) {
    Canvas c(length, rate, false);
    Noise noise(seed);
    static constexpr Partial body[] = {{1.0, 1.0f, 0.008}, {2.1, 0.3f, 0.004}};
    c.strike(0.0005, hz, body, 1.0f, 0.0005);
    c.noiseBurst(0.0, 0.5f, 0.0015, hz * 3.0, 1.5, noise);
    return finishOneShot(c, 0.75f);
}

// A rising major arpeggio, C5 E5 G5 C6, in a soft mallet tone that rings on as a chord.
Made delivery(int rate) {
    Canvas c(1.0, rate, false);
    static constexpr Partial mallet[] = {{1.0, 1.0f, 0.4}, {2.0, 0.2f, 0.18}, {3.0, 0.08f, 0.1}, {4.0, 0.04f, 0.06}};
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    for (int i = 0; i < 4; ++i) c.strike(0.09 * i, notes[i], mallet, i == 3 ? 1.0f : 0.8f, 0.004);
    return finishOneShot(c, 0.8f);
}

// A ship's horn: a deep reed tone on E2 rich in harmonics (loudest around 550 Hz, where the
// bell of the horn resonates), two voices a hair apart so it beats, bending up into pitch at
// the start, with a slow vibrato and a little breath.
Made horn(int rate) {
    Canvas c(2.2, rate, false);
    const double f0 = 82.41;  // Hz
    // One period of the waveform on the sine table's grid, so every harmonic is an exact lookup.
    const float* table = sineTable();
    std::vector<float> waveTable(kSineTableSize + 1, 0.0f);
    float* wave = waveTable.data();
    for (int h = 1; f0 * h < 3000.0; ++h) {
        const double hz = f0 * h;
        const double resonance = 1.0 + 1.5 * std::exp(-std::pow((hz - 550.0) / 250.0, 2.0));
        const float amp = static_cast<float>(resonance / std::pow(h, 0.7));
        for (int j = 0; j < kSineTableSize; ++j) wave[j] += amp * table[(h * j) % kSineTableSize];
    }
    wave[kSineTableSize] = wave[0];

    Noise noise(0x4042u);
    LowPass breath(500.0, rate);
    LowPass warmth(3000.0, rate);
    Oscillator vibrato(rate);
    float* s = c.samples().data();
    const size_t n = c.size();
    const double step = 1.0 / rate;
    const double bendFactor = std::exp(-1.0 / (0.06 * rate));
    const float releaseFactor = static_cast<float>(std::exp(-1.0 / (0.12 * rate)));
    double bend = 0.04;  // fraction below pitch at the start
    const double cyclesPerHz = 4294967296.0 / rate;
    uint32_t phaseA = 0, phaseB = 0;
    float release = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * step;
        const double hz = f0 * (1.0 - bend) * (1.0 + 0.003 * vibrato.sine(5.0));
        bend *= bendFactor;
        float env = 1.0f;
        if (t < 0.12) {
            const float a = static_cast<float>(t / 0.12);
            env = a * a;
        } else if (t > 1.75) {
            release *= releaseFactor;
            env = release;
        }
        const float tone = tableSine(wave, phaseA) + 0.6f * tableSine(wave, phaseB);
        phaseA += static_cast<uint32_t>(static_cast<int64_t>(hz * cyclesPerHz));
        phaseB += static_cast<uint32_t>(static_cast<int64_t>(hz * 1.004 * cyclesPerHz));
        s[i] = env * warmth.process(tone + 4.0f * breath.process(noise.next()));
    }
    return finishOneShot(c, 0.9f, 0.03);
}

// A steel container landing: a low thump that sinks in pitch, the crunch of the impact, the
// short ring of the box's walls, then a smaller settle.
Made drop(int rate) {
    Canvas c(0.7, rate, false);
    Noise noise(0xD70Fu);
    c.glideTone(0.0, 0.6, 120.0, 45.0, 0.05, 1.0f, 0.12, 0.001);
    c.noiseBurst(0.0, 1.2f, 0.03, 350.0, 0.8, noise);
    static constexpr Partial walls[] = {{1.0, 0.3f, 0.22}, {1.76, 0.25f, 0.18}, {2.9, 0.2f, 0.12}, {4.1, 0.12f, 0.08}};
    c.strike(0.002, 180.0, walls, 1.0f, 0.001);
    c.glideTone(0.13, 0.3, 90.0, 50.0, 0.04, 0.3f, 0.06, 0.001);
    c.noiseBurst(0.13, 0.3f, 0.02, 300.0, 0.8, noise);
    return finishOneShot(c, 0.9f);
}

// A latch snapping shut: a bright click, the heavy clunk of the bolt, a small click as it seats.
Made timeLock(int rate) {
    Canvas c(0.35, rate, false);
    Noise noise(0x710C4u);
    c.noiseBurst(0.0, 0.7f, 0.004, 1800.0, 3.0, noise);
    static constexpr Partial bolt[] = {{1.0, 1.0f, 0.05}, {1.7, 0.5f, 0.035}, {2.6, 0.3f, 0.02}};
    c.strike(0.05, 160.0, bolt, 1.0f, 0.001);
    c.noiseBurst(0.05, 0.9f, 0.015, 900.0, 1.2, noise);
    c.noiseBurst(0.15, 0.35f, 0.003, 2600.0, 3.0, noise);
    return finishOneShot(c, 0.85f);
}

// A beep that rises an octave: the countdown runs again.
Made timeStart(int rate) {
    Canvas c(0.4, rate, false);
    c.glideTone(0.0, 0.4, 660.0, 1320.0, 0.08, 1.0f, 0.0, 0.01);
    c.glideTone(0.0, 0.4, 1320.0, 2640.0, 0.08, 0.25f, 0.0, 0.01);
    return finishOneShot(c, 0.75f, 0.06);
}

// A slow marine diesel: 24 firings a second, each a damped knock a little unlike the last, over
// a rumble of low-passed noise that swells with the firing rhythm and the 12 Hz throb of the
// crank. The loop holds whole cycles of everything, so it runs on without a seam.
Made engine(int rate) {
    const double seconds = 2.0;
    Canvas c(seconds, rate, true);
    Noise noise(0xD1E5E1u);
    const double firingHz = 24.0;
    static constexpr Partial knock[] = {{1.0, 1.0f, 0.012}, {1.9, 0.45f, 0.008}, {3.1, 0.2f, 0.005}};
    for (int k = 0; k < static_cast<int>(seconds * firingHz); ++k)
        c.strike(k / firingHz + noise.uniform(0.0f, 0.003f), noise.uniform(70.0f, 95.0f), knock,
                 noise.uniform(0.7f, 1.0f), 0.001);

    float* s = c.samples().data();
    const size_t n = c.size();
    std::vector<float> rumbleSamples(n);
    float* rumble = rumbleSamples.data();
    for (size_t i = 0; i < n; ++i) rumble[i] = noise.next();
    LowPass first(160.0, rate), second(160.0, rate);
    filterPeriodic(std::span<float>(rumbleSamples), [&](float x) { return second.process(first.process(x)); });
    Oscillator firing(rate), throb(rate);
    for (size_t i = 0; i < n; ++i)
        s[i] += 10.0f * rumble[i] * (0.6f + 0.4f * firing.sine(firingHz)) + 0.25f * throb.sine(12.0);
    return finishLoop(c, 0.6f);
}

// An electric winch: mains hum with its harmonics, the whine of the gearing wavering a little,
// and the hiss of the brushes. Whole cycles of everything fit in the loop.
Made craneMotor(int rate) {
    Canvas c(1.0, rate, true);
    Noise noise(0xC4A1Eu);
    float* s = c.samples().data();
    const size_t n = c.size();
    std::vector<float> brushSamples(n);
    float* brush = brushSamples.data();
    for (size_t i = 0; i < n; ++i) brush[i] = noise.next();
    StateVariableFilter band(rate);
    band.set(3000.0, 0.8);
    filterPeriodic(std::span<float>(brushSamples), [&](float x) { return band.process(x).band; });
    Oscillator hum1(rate), hum2(rate), hum3(rate), whine(rate), whine2(rate), wobble(rate), brushSwell(rate);
    for (size_t i = 0; i < n; ++i) {
        const double whineHz = 1240.0 + 12.0 * wobble.sine(2.0);
        s[i] = 0.5f * hum1.sine(100.0) + 0.3f * hum2.sine(200.0) + 0.15f * hum3.sine(300.0) +
               0.35f * whine.sine(whineHz) + 0.12f * whine2.sine(2.0 * whineHz) +
               0.3f * brush[i] * (0.7f + 0.3f * brushSwell.sine(8.0));
    }
    return finishLoop(c, 0.5f);
}

// Coins counted out in a quick run: 16 metallic ticks a second, alternately higher and lower.
Made coinCount(int rate) {
    Canvas c(0.5, rate, true);
    static constexpr Partial clink[] = {{1.0, 1.0f, 0.012}, {1.52, 0.6f, 0.009}, {2.7, 0.3f, 0.005}};
    for (int k = 0; k < 8; ++k) c.strike(0.003 + k / 16.0, k % 2 ? 2350.0 : 2650.0, clink, 1.0f, 0.0005);
    return finishLoop(c, 0.6f);
}

Made make(std::string_view name, int rate, bool& known) {
    known = true;
    if (name == clipname::coin) return coin(rate);
    if (name == clipname::cashRegister) return cashRegister(rate);
    if (name == clipname::timeTicking) return timeTicking(rate);
    if (name == clipname::nitro) return nitro(rate);
    if (name == clipname::buttonDown) return click(rate, 0.05, 650.0, 0xB0770Du);
    if (name == clipname::buttonUp) return click(rate, 0.04, 1300.0, 0xB077u);
    if (name == clipname::delivery) return delivery(rate);
    if (name == clipname::horn) return horn(rate);
    if (name == clipname::drop) return drop(rate);
    if (name == clipname::timeLock) return timeLock(rate);
    if (name == clipname::timeStart) return timeStart(rate);
    if (name == clipname::engine) return engine(rate);
    if (name == clipname::craneMotor) return craneMotor(rate);
    if (name == clipname::coinCount) return coinCount(rate);
    known = false;
    return {};
}

}  // namespace

std::shared_ptr<const AudioClip> synthesiseGameClip(std::string_view name, int sampleRate) {
    assert(sampleRate > 0);
    bool known = false;
    Made made = make(name, sampleRate, known);
    if (!known) return nullptr;
    return AudioClip::fromFloat(std::string(name), made.samples, sampleRate, made.loop);
}

std::vector<std::shared_ptr<const AudioClip>> synthesiseGameClips(int sampleRate) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    out.reserve(kGameClipNames.size());
    for (std::string_view name : kGameClipNames) out.push_back(synthesiseGameClip(name, sampleRate));
    return out;
}

}  // namespace tide
