#pragma once
// The rewarded-video service's screen: while a video plays it covers the game with a dark
// full-screen panel, a moving picture, a countdown and, once the skip delay has passed, a skip
// button. It takes the pointer while it shows, so the game underneath gets none.
#include "engine/core/Component.h"

namespace tw {

class RewardedVideoService;
namespace ui {
class Text;
class Image;
}  // namespace ui

class VideoScreen : public Component {
public:
    /// Builds the screen on its own top-most canvas; it shows itself while a video plays.
    static VideoScreen& create(Engine& engine, RewardedVideoService& service);

    void update() override;

private:
    Ref<RewardedVideoService> service_;
    Ref<GameObject> panel_;
    Ref<GameObject> skipButton_;
    Ref<ui::Text> countdown_;
    Ref<ui::Image> progress_;
    Ref<GameObject> picture_;
};

}  // namespace tw
