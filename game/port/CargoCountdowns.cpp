/*
 * Draws the countdowns of the crates aboard as screen labels while the ship is under way. Each
 * update gathers the crates to show in now_, gives world numbers back to crates that dropped out
 * since the last frame, then hides the world number of each crate shown and fills one label for
 * it. Labels are made on demand, reused by position in the list and switched off when not needed.
 * Swapping now_ with overlaid_ at the end is what lets the next frame know whose numbers are
 * hidden.
 */
#include "game/port/CargoCountdowns.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/camera/OffOnScreenIndicator.h"
#include "game/camera/ScreenMarkerLayout.h"
#include "game/port/GameManager.h"
#include "game/port/Container.h"
#include "game/ship/Ship.h"

namespace tide {
namespace {

const tw::Color kPlate = tw::hexColor(0x10222e, 0.85f);
const tw::Color kRunningOut = tw::hexColor(0xd62b1f, 0.9f);

}  // namespace

CargoCountdowns::Label& CargoCountdowns::labelAt(size_t index) {
    // Builds labels until `index` exists, so the pool grows to the largest number shown at once.
    // The reference returned points into labels_ and holds only until the next call that adds a
    // label.
    while (labels_.size() <= index) {
        using tw::ui::RectTransform;
        RectTransform& root = RectTransform::create(engine(), "Countdown " + std::to_string(labels_.size()),
                                                    &RectTransform::of(gameObject()));
        root.setAnchors({0, 1}, {0, 1});
        root.setSizeDelta({kDigitWidth * 3, kLabelHeight});
        auto& plate = root.gameObject().addComponent<tw::ui::Image>();
        plate.sprite = tw::ui::Sprites::roundedRect();
        plate.color = kPlate;
        plate.raycastTarget = false;
        RectTransform& label = RectTransform::create(engine(), "Label", &root);
        label.stretchToParent();
        auto& text = label.gameObject().addComponent<tw::ui::Text>();
        text.style.fontSize = kTextSize;
        text.style.alignment = tw::ui::TextAnchor::MiddleCenter;
        text.color = tw::Color(1.0f);
        auto& follow = root.gameObject().addComponent<OffOnScreenIndicator>();
        if (layout) {
            ScreenMarkerLayout::Style style;
            style.rank = ScreenMarkerLayout::Rank::Countdown;
            style.atEdgeOutOfView = false;
            layout->add(follow, style);
        }
        root.gameObject().setActive(false);
        // Starts with no container and -1 as the number shown, so the first use sets both target
        // and text.
        labels_.push_back({&root.gameObject(), &plate, &text, nullptr, -1});
    }
    return labels_[index];
}

// Only the renderer is switched, not the number's object: update reads that object's active state
// to find the top crate of a stack, and would lose the crate if hiding cleared it.
void CargoCountdowns::showWorldNumber(Container& container, bool shown) {
    if (tw::WorldText* number = container.txt_timeLeft.get())
        if (auto* renderer = number->getComponent<tw::MeshRenderer>()) renderer->setEnabled(shown);
}

void CargoCountdowns::update() {
    GameManager* manager = GameManager::instance();
    Ship* ship = manager ? manager->GetActiveShip() : nullptr;
    const bool sailing = ship && !ship->IsDocked();
    std::vector<tw::Ref<Container>>& now = now_;
    now.clear();
    if (sailing)
        for (auto& ref : ship->loadedContainers) {
            Container* c = ref.get();
            // One number per stack: the crate whose world number is up is the top one.
            if (c && c->txt_timeLeft && c->txt_timeLeft->gameObject().activeInHierarchy()) now.emplace_back(c);
        }
    // A crate may drop out because the ship docked, it left the ship or another crate now covers
    // it. With no ship sailing, now is empty and all the hidden numbers come back.
    for (auto& old : overlaid_)
        if (old && std::find(now.begin(), now.end(), old) == now.end()) showWorldNumber(*old, true);
    size_t used = 0;
    for (auto& ref : now) {
        Container& c = *ref;
        showWorldNumber(c, false);
        Label& label = labelAt(used++);
        // A label belongs to a place in the list, not to a crate, so when the list shifts it takes
        // a new target. Resetting shown to -1 forces the text to be written again.
        if (label.container != ref) {
            label.container = ref;
            label.shown = -1;
            if (auto* follow = label.object->getComponent<OffOnScreenIndicator>()) follow->currentTarget = &c.txt_timeLeft->gameObject();
        }
        if (label.shown != c.i_timeleft) {
            label.shown = c.i_timeleft;
            const std::string digits = std::to_string(c.i_timeleft);
            label.text->setText(digits);
            // At least two digits' room plus one for the ends: "7" and "42" both give 30 * 3 = 90
            // units, "125" gives 30 * 4 = 120.
            const float width = kDigitWidth * float(std::max<size_t>(digits.size(), 2) + 1);
            tw::ui::RectTransform::of(*label.object).setSizeDelta({width, kLabelHeight});
        }
        label.plate->color = c.runningOutOfTimeFeedbackIsActive ? kRunningOut : kPlate;
        if (!label.object->activeSelf()) label.object->setActive(true);
    }
    for (size_t i = used; i < labels_.size(); ++i)
        if (labels_[i].object && labels_[i].object->activeSelf()) {
            labels_[i].object->setActive(false);
            // Letting go of the crate keeps a hidden label from matching it later; the next use
            // sets the target afresh.
            labels_[i].container = nullptr;
        }
    std::swap(overlaid_, now_);  // both keep their room
}

tw::ui::Text* CargoCountdowns::labelOf(const Container& container) const {
    for (const Label& label : labels_)
        if (label.container.get() == &container && label.object && label.object->activeInHierarchy()) return label.text.get();
    return nullptr;
}

}  // namespace tide
