#pragma once
// The press state of one button (a key, a named button) fed by any number of sources. It keeps
// two kinds of edges: those of the current frame, for code that runs once per frame, and those
// not yet seen by a physics step, so that a press is seen by exactly one step however many steps
// a frame has: a frame without steps carries it to the next frame, a frame with several shows it
// to the first only.
namespace tw {

class ButtonLatch {
public:
    /// A source went down; the button goes down with the first held source.
    void press() {
        if (heldSources_++ == 0) frameDown_ = stepDown_ = true;
    }
    /// A source went up; the button goes up with the last one. Unmatched releases do nothing.
    void release() {
        if (heldSources_ == 0) return;
        if (--heldSources_ == 0) frameUp_ = stepUp_ = true;
    }
    /// Lets go of every source (a device went away) with one edge up if it was held.
    void releaseAll() {
        if (heldSources_ == 0) return;
        heldSources_ = 0;
        frameUp_ = stepUp_ = true;
    }

    void beginFrame() { frameDown_ = frameUp_ = false; }
    void endPhysicsStep() { stepDown_ = stepUp_ = false; }

    bool held() const { return heldSources_ > 0; }
    bool wentDownThisFrame() const { return frameDown_; }
    bool wentUpThisFrame() const { return frameUp_; }
    bool wentDownSinceLastStep() const { return stepDown_; }
    bool wentUpSinceLastStep() const { return stepUp_; }

private:
    int heldSources_ = 0;
    bool frameDown_ = false;
    bool frameUp_ = false;
    bool stepDown_ = false;
    bool stepUp_ = false;
};

}  // namespace tw
