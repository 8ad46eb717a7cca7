/*
 * Shows notifications one at a time in a panel at the top of the screen and queues the rest. An
 * entry goes from enqueue into waiting_, and showNext moves it to the panel when nothing else is
 * showing. A tap, the end of the display time or removal of the shown id all lead to hide, which
 * brings up the next entry. showingId_ holds the state: -1 means idle, zero and up means that id
 * is on screen.
 */
#include "engine/services/NotificationToast.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace tw {
namespace {

ui::Text& label(Engine& engine, const char* name, ui::RectTransform& parent, float top, float height, float size) {
    ui::RectTransform& r = ui::RectTransform::create(engine, name, &parent);
    r.setAnchors({0, 1}, {1, 1});
    r.setPivot({0.5f, 1});
    r.setAnchoredPosition({0, -top});
    r.setSizeDelta({-80, height});  // 40 units of margin each side
    auto& t = r.gameObject().addComponent<ui::Text>();
    t.style.fontSize = size;
    t.style.wrap = true;
    t.style.alignment = ui::TextAnchor::MiddleLeft;
    return t;
}

}  // namespace

NotificationToast& NotificationToast::create(Engine& engine) {
    GameObject& holder = engine.createObject("Notification toast");
    engine.dontDestroyOnLoad(holder);
    auto& canvas = holder.addComponent<ui::Canvas>();
    canvas.sortOrder = 900;  // over the game, under a playing video
    auto& toast = holder.addComponent<NotificationToast>();

    ui::RectTransform& root = ui::RectTransform::of(holder);
    ui::RectTransform& panel = ui::RectTransform::create(engine, "NotificationToastPanel", &root);
    panel.setAnchors({0.5f, 1}, {0.5f, 1});
    panel.setPivot({0.5f, 1});
    panel.setAnchoredPosition({0, -140});  // under the money and diamonds along the top
    panel.setSizeDelta({940, 210});
    auto& image = panel.gameObject().addComponent<ui::Image>();
    image.sprite = ui::Sprites::roundedRect();
    image.color = hexColor(0x10222e, 0.94f);
    auto& button = panel.gameObject().addComponent<ui::Button>();
    button.onClick.addListener(Handler<>::keyed(&toast, 0, [&toast] { toast.hide(); }));
    toast.title_ = &label(engine, "Title", panel, 24, 60, 44);
    toast.title_->color = hexColor(0xf0b429);
    toast.body_ = &label(engine, "Body", panel, 90, 100, 36);
    toast.panel_ = &panel.gameObject();
    // Only the panel is switched off; the toast component sits on the holder above it and keeps
    // the queue.
    panel.gameObject().setActive(false);
    return toast;
}

void NotificationToast::enqueue(int id, std::string title, std::string body) {
    // If this id is on screen, removing it brings up the next waiting entry, and the new text
    // joins the back of the queue: with 5 showing and 7 waiting, enqueue(5) shows 7 and then 5.
    remove(id);  // a newer one of the same id replaces it
    waiting_.push_back({id, std::move(title), std::move(body)});
    if (!showing()) showNext();
}

void NotificationToast::remove(int id) {
    std::erase_if(waiting_, [id](const Entry& e) { return e.id == id; });
    if (showingId_ == id) hide();
}

bool NotificationToast::showing() const { return showingId_ >= 0; }

void NotificationToast::showNext() {
    if (waiting_.empty() || !panel_) return;
    // Moved out before pop_front, which destroys the element at the front.
    Entry next = std::move(waiting_.front());
    waiting_.pop_front();
    showingId_ = next.id;
    // Unscaled time, so slowing or pausing the game's time scale does not keep the toast up
    // longer.
    shownAt_ = engine().time().unscaledTime;
    if (title_) title_->setText(next.title);
    if (body_) body_->setText(next.body);
    panel_->setActive(true);
}

void NotificationToast::hide() {
    // Cleared before showNext, which sets a new id only if something waits; with an empty queue
    // the toast stays idle and the panel off.
    showingId_ = -1;
    if (panel_) panel_->setActive(false);
    showNext();
}

void NotificationToast::update() {
    if (showing() && engine().time().unscaledTime - shownAt_ >= kShowSeconds) hide();
}

}  // namespace tw
