/*
 * Fills a level card's picture, number, title and cover, skipping whichever of these UI objects
 * the card lacks.
 */
#include "game/progression/VisualUnlockElementImage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tide {

// A null sprite replaces the old picture too, so renumbering a card this way empties it; the title
// and cover stay.
void VisualUnlockElementImage::SetInfo(std::shared_ptr<tw::Texture> sprite, int correspondingLevel) {
    if (tw::ui::Image* image = myImage.get()) image->sprite = std::move(sprite);
    if (tw::ui::Text* text = levelText.get()) text->setText(std::to_string(correspondingLevel));
}

void VisualUnlockElementImage::SetTitle(const std::string& title) {
    if (tw::ui::Text* text = titleText.get()) text->setText(title);
}

void VisualUnlockElementImage::SetLocked(bool locked) {
    if (tw::GameObject* cover = lockedCover.get()) cover->setActive(locked);
}

}  // namespace tide
