#pragma once
// The shop's customise drawer: a button per skin of the previewed ship (its colour on the
// button's second image) that tries the skin on the preview model, and below them buy (in the
// skin's currency) or use the skin tried on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/BaseBoatStats.h"

namespace tw::ui {
class Button;
class Text;
}  // namespace tw::ui

namespace tide {

class Boatpreviewer;
class Drawer;
class Shop;
class ShopCustomItem;

class CustomizeMenu : public tw::Component {
public:
    tw::Ref<Shop> shop;
    tw::Ref<Drawer> drawer;
    /// One per skin slot, in order; each one's second image shows its skin.
    std::vector<tw::Ref<tw::ui::Button>> skinbuttons;
    /// The previewed ship's skins (state).
    std::vector<BoatSkin> availableSkins;
    tw::Ref<Boatpreviewer> boatpreviewer;
    tw::Ref<tw::GameObject> equipButton;
    tw::Ref<ShopCustomItem> buyButton;
    /// −1: no skin tried on.
    int currentSkinPreviewIndex = -1;
    /// Names the skin tried on and whether it is in use, owned or for sale.
    tw::Ref<tw::ui::Text> txt_status;
    /// The skin buttons' colour; the one tried on shows the shared `selected` colour.
    tw::Color slotColor{1.0f};

    void start() override;
    void Open();
    void Close();
    void PreviewSkin(int skinIndex);
    void RefreshUI();
    bool GetIsSkinBought(int index) const;
    bool GetIsSkinEquipped(int index) const;
    void EquipSkin();
    void BuySkin();

private:
    const BoatSkin* previewedSkin() const;
    void showTriedOn(const BoatSkin* skin);
};

}  // namespace tide
