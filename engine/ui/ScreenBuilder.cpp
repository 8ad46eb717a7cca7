/*
 * Turns a parsed layout into live objects, depth first: buildScreen makes an inactive root,
 * buildChildren walks a list of specs, and buildElement makes one object, adds its components and
 * goes back to buildChildren for what lies under it. The BuiltScreen passed down by reference
 * collects the results: element paths, buttons with their actions, and templates set aside
 * unbuilt. Later, instantiate sends a stored template through buildElement with the same
 * BuiltScreen, so find sees the copies too.
 */
#include "engine/ui/ScreenBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace tw::ui {
namespace {

// Has to know each sprite name that readImage in ScreenLayout.cpp accepts; an empty or unknown
// name gives a null texture.
std::shared_ptr<Texture> sprite(const std::string& name) {
    if (name == "disc") return Sprites::disc();
    if (name == "ring") return Sprites::ring();
    if (name == "roundedRect") return Sprites::roundedRect();
    return nullptr;
}

void addImage(GameObject& object, const ImageSpec& spec) {
    auto& image = object.addComponent<Image>();
    image.color = spec.color;
    image.sprite = sprite(spec.sprite);
    image.raycastTarget = spec.raycast;
    // Without a fill the image keeps its default type and fillAmount is not passed on. Below, a
    // fill word other than "vertical" and "radial" counts as horizontal.
    if (spec.fill.empty()) return;
    image.type = Image::Type::Filled;
    image.fillMethod = spec.fill == "vertical" ? Image::FillMethod::Vertical
                       : spec.fill == "radial" ? Image::FillMethod::Radial360
                                               : Image::FillMethod::Horizontal;
    image.fillAmount = spec.fillAmount;
}

/// A text over its element's whole rectangle; on an element that already draws an image, on a
/// child "Label" (one graphic per object).
RectTransform* addText(Engine& engine, RectTransform& rect, const TextSpec& spec, bool ownObject) {
    GameObject* object = &rect.gameObject();
    RectTransform* label = nullptr;
    if (!ownObject) {
        label = &RectTransform::create(engine, "Label", &rect);
        label->stretchToParent();
        object = &label->gameObject();
    }
    auto& text = object->addComponent<Text>();
    text.style.fontSize = spec.size;
    text.style.alignment = spec.align;
    text.style.wrap = spec.wrap;
    text.color = spec.color;
    text.setText(spec.string);
    // Null when the text went on the element's own object, so that buildElement registers a
    // "/Label" path only for a real child.
    return label;
}

void addLayoutGroup(GameObject& object, const LayoutGroupSpec& spec) {
    auto& group = object.addComponent<HorizontalLayoutGroup>();
    group.spacing = spec.spacing;
    // Left, right, top, bottom: the order in which the layout reader asks for them.
    group.padding = {spec.padding[0], spec.padding[1], spec.padding[2], spec.padding[3]};
    group.childAlignment = spec.align;
    group.controlChildWidth = spec.controlWidth;
    group.controlChildHeight = spec.controlHeight;
    group.forceExpandWidth = spec.expandWidth;
    group.forceExpandHeight = spec.expandHeight;
}

// Declared ahead because buildElement and buildChildren call each other.
RectTransform& buildElement(Engine& engine, const ElementSpec& spec, RectTransform& parent,
                            const std::string& parentPath, BuiltScreen& screen);

/// Builds the children at `path`; templates are kept for the controller instead.
void buildChildren(Engine& engine, const std::vector<ElementSpec>& children, RectTransform& parent,
                   const std::string& path, BuiltScreen& screen) {
    for (const ElementSpec& child : children) {
        if (child.isTemplate) {
            // The two lists run in parallel: instantiate uses one index for both, so they must
            // grow together. An empty parent path stands for the root.
            screen.templates.push_back(child);
            screen.templateParents.push_back(path);
            continue;
        }
        buildElement(engine, child, parent, path, screen);
    }
}

RectTransform& buildElement(Engine& engine, const ElementSpec& spec, RectTransform& parent,
                            const std::string& parentPath, BuiltScreen& screen) {
    RectTransform& rect = RectTransform::create(engine, spec.name, &parent);
    rect.setAnchors(spec.anchorMin, spec.anchorMax);
    rect.setPivot(spec.pivot);
    rect.setAnchoredPosition(spec.position);
    rect.setSizeDelta(spec.size);
    GameObject& object = rect.gameObject();
    if (spec.image) addImage(object, *spec.image);
    if (auto* image = object.getComponent<Image>(); image && spec.touch == Touch::Surface) image->touchSurface = true;
    RectTransform* label = spec.text ? addText(engine, rect, *spec.text, !spec.image) : nullptr;
    if (spec.buttonAction) screen.buttons.push_back({&object.addComponent<Button>(), *spec.buttonAction});
    if (spec.horizontalLayout) addLayoutGroup(object, *spec.horizontalLayout);
    const std::string path = parentPath.empty() ? spec.name : parentPath + "/" + spec.name;
    // Registered before the children are built, which keeps parents ahead of their children in the
    // list that find searches from the front.
    screen.elements.push_back({path, &rect, spec.touch});
    if (label) screen.elements.push_back({path + "/Label", label, Touch::None});
    buildChildren(engine, spec.children, rect, path, screen);
    if (!spec.active) object.setActive(false);
    return rect;
}

}  // namespace

RectTransform* BuiltScreen::find(std::string_view path) const {
    // A path matches the whole path of an element or its end after a '/'.
    for (const Element& e : elements) {
        if (!e.rect || !e.path.ends_with(path)) continue;
        // The character before the match must be a '/': "Handle" matches "Boat/Handle" (8 - 6 - 1
        // = 1, the slash) but not "Boat/PanHandle". Equal sizes are tested first, since the index
        // would wrap below zero for them.
        if (e.path.size() == path.size() || e.path[e.path.size() - path.size() - 1] == '/') return e.rect.get();
    }
    Log::warning("Screen '" + std::string(root ? root->gameObject().name() : "?") + "' has no element '" +
                 std::string(path) + "'");
    return nullptr;
}

RectTransform* BuiltScreen::instantiate(Engine& engine, std::string_view name, const std::string& copyName) {
    for (size_t i = 0; i < templates.size(); ++i) {
        if (templates[i].name != name) continue;
        // The root has no entry among the elements, so find cannot be asked for it.
        RectTransform* parent = templateParents[i].empty() ? root.get() : find(templateParents[i]);
        if (!parent) return nullptr;
        // Built from a copy, because a template nested in this one is appended to `templates`
        // during the build, which may move the stored specs.
        ElementSpec copy = templates[i];
        copy.name = copyName;
        copy.isTemplate = false;
        return &buildElement(engine, copy, *parent, templateParents[i], *this);
    }
    Log::warning("Screen '" + std::string(root ? root->gameObject().name() : "?") + "' has no template '" +
                 std::string(name) + "'");
    return nullptr;
}

BuiltScreen buildScreen(Engine& engine, const ScreenLayout& layout, RectTransform* parent) {
    BuiltScreen screen;
    const std::string name = layout.name.empty() ? "Screen" : layout.name;
    RectTransform* root = nullptr;
    if (layout.canvas) {
        GameObject& object = engine.createObject(name, parent ? &parent->transform() : nullptr);
        // Switched off before the canvas is added, so the canvas does not wake ahead of the
        // controller's wiring.
        object.setActive(false);
        auto& canvas = object.addComponent<Canvas>();
        canvas.sortOrder = layout.canvas->sortOrder;
        canvas.matchWidthOrHeight = layout.canvas->match;
        canvas.narrowMatchWidthOrHeight = layout.canvas->narrowMatch;
        root = &RectTransform::of(object);
    } else {
        root = &RectTransform::create(engine, name, parent);
        root->gameObject().setActive(false);
        root->stretchToParent();
    }
    screen.root = root;
    // The path starts empty, so the root's own name is in no element path: a top element is
    // "BoatJoystick", not "Screen/BoatJoystick".
    buildChildren(engine, layout.elements, *root, "", screen);
    return screen;
}

}  // namespace tw::ui
