#pragma once
// The shop's upgrade drawer: a priced row and a meter per stat of the previewed ship.
#include <vector>

#include "engine/core/Component.h"

namespace tide {

class Drawer;
class Shop;
class StatMeter;

class UpgradeMenu : public tw::Component {
public:
    tw::Ref<Shop> shop;
    tw::Ref<Drawer> drawer;
    std::vector<tw::Ref<StatMeter>> statmeters;

    void start() override;
    /// Repaints the meters for the previewed ship and slides the drawer in.
    void Open();
    void Close();
};

}  // namespace tide
