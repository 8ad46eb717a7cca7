#pragma once
// How hard the sea holds a hull back, learnt while it sails, as a linear drag coefficient on top
// of the body's own drag. Waves pitch and trim a hull, and the water's push on the tilted hull
// takes some of its way off or gives some (a hull trimmed by the head is pushed along); how much
// depends on the hull, its speed and the sea. The fit is a
// least-squares line of the sea's deceleration against the speed along the heading, over the
// last few seconds (exponential forgetting), so one wave does not swing it. Steps slower than
// kLearningSpeed teach nothing: a hull alongside or just let go creeps at a few cm/s while the
// swell pushes it to and fro, and a fit on those alone is the swell's noise (it once learnt a
// "push along" that cancelled the hull's drag and left full throttle without thrust). So a hull
// that stands still or creeps keeps what it learnt.
namespace tide {

class SeaResistance {
public:
    float memorySeconds = 10.0f;  // s over which old steps fade
    float maxDrag = 1.0f;        // 1/s, the most the fit reports either way
    static constexpr float kLearningSpeed = 1.0f;  // m/s along the heading below which a step is not learnt

    /// One physics step of `dt` s: the sea's force along the heading (N, positive ahead), the
    /// hull's speed along it (m/s, negative astern) and its mass (kg).
    void addStep(float forceAlongHeading, float speedAlongHeading, float mass, float dt);
    /// The sea's drag (1/s): its deceleration per m/s of speed (negative when it pushes the hull
    /// along), 0 until the hull has moved.
    float drag() const;
    void reset();

private:
    double decelerationTimesSpeed_ = 0.0;  // m²/s³, fading mean
    double speedSquared_ = 0.0;            // m²/s², fading mean
};

}  // namespace tide
