#pragma once
// A headless engine with the interface system on a 1920 × 1080 window, and helpers to build
// elements and to feed pointer samples one frame at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace uitest {

using namespace tw;
using namespace tw::ui;

constexpr double kFrame = 1.0 / 60.0;

class UiTest : public testing::Test {
protected:
    std::unique_ptr<Engine> engine = twtest::makeTestEngine();
    PointerInput pointer;
    UiSystem ui{*engine, &pointer};

    Canvas& canvas(std::string name = "Canvas", int sortOrder = 0) {
        GameObject& o = engine->createObject(std::move(name));
        Canvas& c = o.addComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    /// An element with both anchors at `anchor` and its pivot in the middle.
    RectTransform& element(const std::string& name, RectTransform& parent, glm::vec2 position, glm::vec2 size,
                           glm::vec2 anchor = {0.0f, 0.0f}) {
        RectTransform& r = RectTransform::create(*engine, name, &parent);
        r.setAnchors(anchor, anchor);
        r.setAnchoredPosition(position);
        r.setSizeDelta(size);
        return r;
    }

    /// An element with an image, placed by its centre in canvas units from the bottom-left.
    Image& image(const std::string& name, RectTransform& parent, glm::vec2 centre, glm::vec2 size) {
        return element(name, parent, centre, size).gameObject().addComponent<Image>();
    }

    /// One sample, handled in the next frame. Positions are window pixels from the top-left.
    void send(PointerSample::Phase phase, glm::vec2 position, int id = kMousePointerId) {
        pointer.push({id, phase, position});
        engine->step(kFrame);
        pointer.clear();
    }
    void down(glm::vec2 p, int id = kMousePointerId) { send(PointerSample::Phase::Down, p, id); }
    void move(glm::vec2 p, int id = kMousePointerId) { send(PointerSample::Phase::Move, p, id); }
    void up(glm::vec2 p, int id = kMousePointerId) { send(PointerSample::Phase::Up, p, id); }
    void tap(glm::vec2 p, int id = kMousePointerId) {
        down(p, id);
        up(p, id);
    }
    /// Canvas units from the bottom-left (at scale 1) to window pixels from the top-left.
    static glm::vec2 screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 1080.0f - canvasPoint.y}; }
};

/// Records every pointer notification of its element as "name:kind" and can mark kinds used.
struct Probe : Component,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
    Probe(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    std::vector<std::string>& log;
    std::string name;
    bool useDown = false, useDrag = false;
    std::vector<glm::vec2> dragDeltas;
    PointerEventData last;

    void note(const char* kind, PointerEventData& e) {
        log.push_back(name + ":" + kind);
        last = e;
    }
    void onPointerDown(PointerEventData& e) override {
        note("down", e);
        if (useDown) e.use();
    }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onBeginDrag(PointerEventData& e) override { note("beginDrag", e); }
    void onDrag(PointerEventData& e) override {
        note("drag", e);
        dragDeltas.push_back(e.delta);
        if (useDrag) e.use();
    }
    void onEndDrag(PointerEventData& e) override { note("endDrag", e); }
};

}  // namespace uitest
