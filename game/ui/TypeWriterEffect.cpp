#include "game/ui/TypeWriterEffect.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Text.h"

namespace tide {
namespace {

/// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so nothing stalls).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// The text's length in 16-bit units: letters beyond the basic plane count twice.
size_t utf16Length(std::string_view s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size(); i += sequenceLength(static_cast<unsigned char>(s[i])))
        units += sequenceLength(static_cast<unsigned char>(s[i])) == 4 ? 2 : 1;
    return units;
}

}  // namespace

void TypeWriterEffect::awake() {
    if (!myText) myText = getComponent<tw::ui::Text>();
}

void TypeWriterEffect::DoTypeWriterEffect() { DoTypeWriterEffect(text, durationSeconds); }

void TypeWriterEffect::DoTypeWriterEffect(std::string _targettext, float _durationSeconds) {
    stopSequence(typing_);
    typing_ = startSequence(typeOut(std::move(_targettext), _durationSeconds));
}

tw::Sequence TypeWriterEffect::typeOut(std::string target, float duration) {
    std::string shown;
    shown.reserve(target.size());
    if (tw::ui::Text* label = myText.get()) label->setText(shown);
    // The duration is shared per 16-bit unit; a letter made of two units (a surrogate pair) is
    // shown whole and waits for both, so the label never holds half a letter.
    const size_t units = utf16Length(target);
    const double perUnit = units ? duration / static_cast<double>(units) : 0.0;
    for (size_t i = 0; i < target.size();) {
        const size_t n = std::min(sequenceLength(static_cast<unsigned char>(target[i])), target.size() - i);
        shown.append(target, i, n);
        i += n;
        if (tw::ui::Text* label = myText.get()) label->setText(shown);
        onUpdate.raise(shown);
        co_await tw::waitSeconds(perUnit * (n == 4 ? 2 : 1));
    }
    onComplete.raise();
}

}  // namespace tide
