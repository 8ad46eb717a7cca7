/*
 * Fills one level card, skipping a widget that is not set. A null sprite replaces the old picture,
 * so renumbering also empties the card.
 */
#include "game/progression/VisualUnlockElementImage.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tide {

void VisualUnlockElementImage::SetInfo(std::shared_ptr<tw::Texture> sprite, int correspondingLevel) {
    if (tw::ui::Image* image = myImage.get()) image->sprite = std::move(sprite);
    if (tw::ui::Text* text = levelText.get()) text->setText(std::to_string(correspondingLevel));
}

}  // namespace tide
