#pragma once
// Types a text into its label letter by letter, spreading the letters evenly over a duration,
// and reports the text shown after every letter and once the typing is done. Starting a new
// typing stops the one running.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tw::ui {
class Text;
}

namespace tide {

class TypeWriterEffect : public tw::Component {
public:
    using OnUpdate = tw::Event<const std::string&>;  // the text shown so far
    using OnComplete = tw::Event<>;

    tw::Ref<tw::ui::Text> myText;
    std::string text = "Some cool text";
    float durationSeconds = 3.0f;
    OnUpdate onUpdate;
    OnComplete onComplete;

    void awake() override;

    /// Types `text` over `durationSeconds`.
    void DoTypeWriterEffect();
    void DoTypeWriterEffect(std::string _targettext, float _durationSeconds);

private:
    tw::Sequence typeOut(std::string target, float duration);

    tw::SequenceHandle typing_;
};

}  // namespace tide
