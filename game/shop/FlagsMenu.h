#pragma once
// The shop's flags drawer beside the skins: a button per flag (its picture and name) that hoists
// the flag on the previewed ship's model, and below them buy (in the flag's currency) or fly the
// flag tried on. Flags are bought per ship, as skins are.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/ship/FlagCatalogue.h"

namespace tw::ui {
class Button;
class Text;
}  // namespace tw::ui

namespace tide {

class Boatpreviewer;
class Drawer;
class Shop;
class ShopCustomItem;

class FlagsMenu : public tw::Component {
public:
    tw::Ref<Shop> shop;
    tw::Ref<Drawer> drawer;
    std::shared_ptr<const FlagCatalogue> catalogue;
    /// One per flag slot, in the catalogue's order; each one's second image shows its flag.
    std::vector<tw::Ref<tw::ui::Button>> flagbuttons;
    tw::Ref<Boatpreviewer> boatpreviewer;
    tw::Ref<tw::GameObject> equipButton;
    tw::Ref<ShopCustomItem> buyButton;
    /// −1: no flag tried on.
    int currentFlagPreviewIndex = -1;
    tw::Ref<tw::ui::Text> txt_status;
    tw::Color slotColor{1.0f};

    void start() override;
    void Open();
    void Close();
    void PreviewFlag(int flagIndex);
    void RefreshUI();
    bool GetIsFlagBought(int index) const;
    bool GetIsFlagEquipped(int index) const;
    void EquipFlag();
    void BuyFlag();

private:
    const ShipFlagDesign* previewedFlag() const;
    void showTriedOn(const ShipFlagDesign* flag);
};

}  // namespace tide
