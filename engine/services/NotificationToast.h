#pragma once
// Shows fallen-due notifications over the game, one at a time, at the top of the screen: the
// title and the body for a few seconds each; a tap takes it away sooner.
#include <deque>
#include <string>

#include "engine/core/Component.h"

namespace tw {

namespace ui {
class Text;
}

class NotificationToast : public Component {
public:
    static constexpr double kShowSeconds = 6.0;  // real time

    /// Builds the toast on its own canvas over the game's (under the video screen).
    static NotificationToast& create(Engine& engine);

    void enqueue(int id, std::string title, std::string body);
    /// Takes the toast of this id away, shown or waiting.
    void remove(int id);
    bool showing() const;
    int showingId() const { return showingId_; }

    void update() override;

private:
    struct Entry {
        int id;
        std::string title, body;
    };
    void showNext();
    void hide();

    std::deque<Entry> waiting_;
    int showingId_ = -1;
    double shownAt_ = 0.0;
    Ref<GameObject> panel_;
    Ref<ui::Text> title_;
    Ref<ui::Text> body_;
};

}  // namespace tw
