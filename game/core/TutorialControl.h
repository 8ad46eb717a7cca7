#pragma once
// What the game's sequencing asks of the tutorial, which itself leads through ports and ships:
// whether it is running, and to start it from its first step.
namespace tide {

class TutorialControl {
public:
    virtual bool running() const = 0;
    virtual void StartTutorialFromBeginning() = 0;

protected:
    virtual ~TutorialControl() = default;
};

}  // namespace tide
