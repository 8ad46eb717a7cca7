#pragma once
// A bar meter of one stat of a ship: as many bars as the stat has levels in the shop (the best
// ship's top level), the levels reached filled, the levels still to buy dim, and the levels only
// a better ship reaches a faint track, so that ships compare on one scale. It repaints when the
// shop upgrades a ship.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/BoatStatType.h"

namespace tw::ui {
class Image;
}

namespace tide {

class Shop;

class StatMeter : public tw::Component {
public:
    tw::Ref<Shop> shop;
    BoatStatType type = BoatStatType::topspeed;
    /// Every image under the meter, its own included, in hierarchy order; gathered on first use.
    std::vector<tw::Ref<tw::ui::Image>> arr_mychildrenBars;
    tw::Color occupiedcolor{0.53f, 1.0f, 0.15f, 1.0f};
    tw::Color emptyColor{1.0f, 1.0f, 1.0f, 0.35f};
    /// Beyond this ship's range: a track, not a hole in the meter.
    tw::Color outOfReachColor{1.0f, 1.0f, 1.0f, 0.1f};

    void start() override;
    void onDestroy() override;
    void f_UpdateMeter(std::string_view boatId);

private:
    void onUpgrade(const std::string& boatId, const std::string& stat, int newLevel, int money);
    bool listening_ = false;
};

}  // namespace tide
