#pragma once
// Whatever has the player's control: the active ship's controller at sea, the port while docked.
// Exactly one has control at a time; the game manager hands it over.
namespace tide {

class IControllable {
public:
    virtual ~IControllable() = default;
    virtual void f_OnStartControl() = 0;
    virtual void f_OnEndControl() = 0;
};

}  // namespace tide
