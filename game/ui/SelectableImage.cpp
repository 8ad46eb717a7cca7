/*
 * Marks an image by overwriting its colour. No separate flag is kept: the colour is the state, and
 * isSelected reads it back by comparison.
 */
#include "game/ui/SelectableImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace tide {

void SelectableImage::awake() {
    // An image assigned beforehand skips the capture, so originalTabColor keeps its configured
    // value.
    if (!myImage) GetMyImage();
}

void SelectableImage::GetMyImage() {
    myImage = gameObject().getComponent<tw::ui::Image>();
    if (myImage) originalTabColor = myImage->color;
}

void SelectableImage::Select() {
    if (myImage) myImage->color = selectedColor;
}

void SelectableImage::DeSelect() {
    if (myImage) myImage->color = originalTabColor;
}

bool SelectableImage::isSelected() const { return myImage && myImage->color == selectedColor; }

}  // namespace tide
