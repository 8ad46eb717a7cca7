// Particle bursts: stopping ends the emitting while the particles already out live their
// lives; stopping with clear removes them at once; both reach child effects.
#include "UiTestSupport.h"
#include "engine/ui/ParticleBurst.h"

namespace uitest {
namespace {

class Particles : public UiTest {
protected:
    void SetUp() override {
        Canvas& c = canvas();
        RectTransform& r = element("coins", c.rectTransform(), {960, 540}, {10, 10});
        burst = &r.gameObject().addComponent<ParticleBurst>();
        burst->burstCount = 10;
        burst->emissionRate = 20.0f;
        burst->lifetime = {0.98f, 0.98f};  // off the frame boundaries
        burst->maxParticles = 100;
        burst->setSeed(7);
        RectTransform& sparkR = element("sparks", r, {0, 0}, {10, 10});
        spark = &sparkR.gameObject().addComponent<ParticleBurst>();
        spark->burstCount = 5;
        spark->lifetime = {0.4f, 0.4f};
    }
    void run(double seconds) {
        for (int i = 0, n = int(seconds / 0.05 + 0.5); i < n; ++i) engine->step(0.05);
    }
    ParticleBurst* burst = nullptr;
    ParticleBurst* spark = nullptr;
};

TEST_F(Particles, StoppedEffectsLetTheirParticlesFinish) {
    burst->play();
    EXPECT_EQ(burst->particleCount(), 10);
    EXPECT_EQ(spark->particleCount(), 5);  // children play too
    run(0.5);
    EXPECT_EQ(burst->particleCount(), 20);  // the burst and 0.5 s at 20 per second
    EXPECT_EQ(spark->particleCount(), 0);

    burst->stop();
    EXPECT_FALSE(burst->isEmitting());
    EXPECT_TRUE(burst->isAlive());
    int last = burst->particleCount();
    for (int i = 0; i < 10; ++i) {  // 0.5 s: no new ones; the burst's first ten die in the last step
        engine->step(0.05);
        EXPECT_LE(burst->particleCount(), last);
        last = burst->particleCount();
    }
    EXPECT_EQ(burst->particleCount(), 10);
    run(0.6);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isAlive());
}

TEST_F(Particles, StoppingWithClearRemovesThemAtOnce) {
    burst->play();
    burst->stop(true, true);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_EQ(spark->particleCount(), 0);
    burst->play(false);  // without children
    EXPECT_EQ(spark->particleCount(), 0);
    EXPECT_EQ(burst->particleCount(), 10);
}

}  // namespace
}  // namespace uitest
