#pragma once
// Something floating at sea that the player's ship takes by sailing through it: only a collider
// whose object carries the tag "shipcollider" (the hull) takes it. Taken, it hides (its trigger
// and its model off, so it cannot be taken twice) and comes back `timeOutReappear` seconds
// later. What taking it gives is the kind's own (Nitro, Coin).
#include "engine/core/Component.h"

namespace tw {
class Collider;
class MeshRenderer;
}  // namespace tw

namespace tide {

class SeaPickup : public tw::Component {
public:
    static constexpr const char* shipTag = "shipcollider";

    float timeOutReappear = 20.0f;  // s
    tw::Ref<tw::Collider> pickupCollider;
    tw::Ref<tw::MeshRenderer> pickupRenderer;

    void onTriggerEnter(tw::Collider& other) override;
    /// Shows it again (its trigger and model on).
    void ReAppear();
    /// Out at sea to be taken, not hidden.
    bool isAvailable() const;

protected:
    /// What the ship gets.
    virtual void collect() = 0;
    virtual void reappeared() {}

private:
    void hide();
};

}  // namespace tide
