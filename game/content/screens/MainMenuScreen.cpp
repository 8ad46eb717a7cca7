/*
 * Builds the main menu with its settings and about pages, its keyboard and gamepad focus, and the
 * buttons that open it at sea and in port. The layout's actions are handed over before the
 * components they act on exist, so they reach them through shared holders that are filled in as
 * the build goes on. Tabs, pages and focus maps use one index: 0 for settings, 1 for about. The
 * settings menu's controls must be made before the focus rows that list them.
 */
#include "game/content/screens/MainMenuScreen.h"
#include "game/content/screens/ScreenRegistry.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/Quality.h"
#include "game/core/CanvasManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/SelectableImage.h"
#include "game/ui/SelectableMenu.h"
#include "game/content/screens/SettingsMenu.h"
#include "game/ui/ScreenLoader.h"

namespace tide {
namespace {

/// The slider on the element at `path`: its track's fill and handle, the volume range.
tw::ui::Slider* volumeSlider(const tw::ui::BuiltScreen& screen, const std::string& path) {
    // Returns null when the layout lacks the element. The ends of the range are decibels taken
    // from the quality settings, so the slider's value is a level in decibels and not a 0 to 1
    // fraction.
    tw::ui::RectTransform* rect = screen.find(path);
    if (!rect) return nullptr;
    auto& slider = rect->gameObject().addComponent<tw::ui::Slider>();
    slider.fillRect = screen.find(path + "/Track/Fill");
    slider.handleRect = screen.find(path + "/Track/Handle");
    slider.setMinValue(QualitySettings::get().volumeMinDecibels);
    slider.setMaxValue(QualitySettings::get().volumeMaxDecibels);
    return &slider;
}

/// A row of option images, in the order of the values they stand for.
SelectableMenu& optionMenu(const tw::ui::BuiltScreen& screen, tw::GameObject& owner, std::initializer_list<const char*> paths) {
    // The position in `paths` becomes the index passed to SelectItem. A path that is not found is
    // skipped and the later options move down by one, so the layout needs all of them for the
    // indices to match.
    auto& menu = owner.addComponent<SelectableMenu>();
    for (const char* path : paths)
        if (tw::ui::RectTransform* rect = screen.find(path))
            menu.menubuttons.emplace_back(&rect->gameObject().addComponent<SelectableImage>());
    return menu;
}

// Looks up a control that is already on the element and adds none, so it must be called after the
// control is made. Gives null when the element or the control is missing.
tw::ui::Selectable* control(const tw::ui::BuiltScreen& screen, const char* path) {
    tw::ui::RectTransform* rect = screen.find(path);
    return rect ? rect->gameObject().getComponent<tw::ui::Selectable>() : nullptr;
}

// Searches depth first and returns the first match; a child is tested before its own descendants,
// and `root` itself is not tested.
tw::GameObject* findBelow(tw::GameObject& root, std::string_view name) {
    for (tw::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (tw::GameObject* found = findBelow(child->gameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace

// Returns null when the menu canvas or the global canvas is missing, or when the menu's layout
// fails to load. The port canvas is optional.
MainMenu* buildMainMenuScreen(tw::Engine& engine, CanvasManager& canvases) {
    if (!canvases.mainMenuCanvas || !canvases.globalCanvas) return nullptr;
    // The lambdas below copy these shared pointers, so a component stored in a holder later is
    // seen by actions bound earlier. While a holder is still empty, the checks in the lambdas turn
    // a press into nothing.
    auto menu = std::make_shared<tw::Ref<MainMenu>>();
    auto settings = std::make_shared<tw::Ref<SettingsMenu>>();
    auto pages = std::make_shared<std::array<tw::Ref<tw::GameObject>, 2>>();
    auto tabs = std::make_shared<tw::Ref<SelectableMenu>>();
    auto fps = std::make_shared<tw::Ref<SelectableMenu>>();
    auto quality = std::make_shared<tw::Ref<SelectableMenu>>();
    auto nav = std::make_shared<std::array<tw::Ref<tw::ui::KeyNavigation>, 2>>();

    // Switches page, focus map and tab highlight together. With index 1 the settings page and its
    // keys go off and the about page and its keys come on, so the two maps never both answer the
    // same key.
    auto showTab = [=](int index) {
        for (int i = 0; i < 2; ++i) {
            if ((*pages)[i]) (*pages)[i]->setActive(i == index);
            if ((*nav)[i]) (*nav)[i]->setEnabled(i == index);
        }
        if (*tabs) (*tabs)->SelectItem(index);
    };
    // `level` is both the option's place in the row and the value handed to the settings: 0 is
    // "Fps 30", 1 is "Fps 60" and 2 is "Fps Screen".
    auto chooseFps = [=](int level) {
        return [=] {
            if (*fps) (*fps)->SelectItem(level);
            if (*settings) (*settings)->SetFPSPreference(level);
        };
    };
    // Works as chooseFps does, with 0 for "Quality Low" and 1 for "Quality High".
    auto chooseQuality = [=](int level) {
        return [=] {
            if (*quality) (*quality)->SelectItem(level);
            if (*settings) (*settings)->SetWaterQuality(level);
        };
    };
    // Wraps a MainMenu method as a button action that looks the menu up at the time of the press.
    auto onMenu = [=](void (MainMenu::*f)()) {
        return [=] {
            if (*menu) ((**menu).*f)();
        };
    };

    tw::ui::BuiltScreen screen =
        loadScreen(engine, "ui/MainMenu", &tw::ui::RectTransform::of(*canvases.mainMenuCanvas),
                   {{"closeMenu", onMenu(&MainMenu::DoCloseMenu)},
                    {"tab_0", [=] { showTab(0); }},
                    {"tab_1", [=] { showTab(1); }},
                    {"fps_0", chooseFps(0)},
                    {"fps_1", chooseFps(1)},
                    {"fps_2", chooseFps(2)},
                    {"quality_0", chooseQuality(0)},
                    {"quality_1", chooseQuality(1)}});
    if (!screen.root) return nullptr;
    tw::GameObject& root = screen.root->gameObject();

    auto& mainMenu = root.addComponent<MainMenu>();
    *menu = &mainMenu;
    mainMenu.versionText = componentAt<tw::ui::Text>(screen, "MainMenu/MenuPanel/VersionText");
    // The order must match the tab_0 and tab_1 actions and the `pages` array below.
    mainMenu.tabMenu = &optionMenu(screen, root, {"MainMenu/MenuPanel/SettingsTab", "MainMenu/MenuPanel/AboutTab"});
    *tabs = mainMenu.tabMenu;

    const std::string page = "MainMenu/MenuPanel/SettingsPage/";
    tw::ui::RectTransform* settingsPage = screen.find("MainMenu/MenuPanel/SettingsPage");
    tw::ui::RectTransform* aboutPage = screen.find("MainMenu/MenuPanel/AboutPage");
    if (settingsPage) (*pages)[0] = &settingsPage->gameObject();
    if (aboutPage) (*pages)[1] = &aboutPage->gameObject();

    auto& settingsMenu = root.addComponent<SettingsMenu>();
    *settings = &settingsMenu;
    settingsMenu.fxSlider = volumeSlider(screen, page + "FxSlider");
    settingsMenu.musicSlider = volumeSlider(screen, page + "MusicSlider");
    // Listed in the order of fps_0 to fps_2, since the index alone links a button to its
    // highlight.
    settingsMenu.fpsMenu = &optionMenu(screen, root, {"MainMenu/MenuPanel/SettingsPage/Fps 30",
                                                      "MainMenu/MenuPanel/SettingsPage/Fps 60",
                                                      "MainMenu/MenuPanel/SettingsPage/Fps Screen"});
    settingsMenu.qualityMenu = &optionMenu(screen, root, {"MainMenu/MenuPanel/SettingsPage/Quality Low",
                                                          "MainMenu/MenuPanel/SettingsPage/Quality High"});
    *fps = settingsMenu.fpsMenu;
    *quality = settingsMenu.qualityMenu;

    // The keyboard and the gamepad: one focus per page, the tabs and the close button on top.
    tw::ui::RectTransform* marker = screen.find("MainMenu/MenuPanel/FocusMarker");
    // Both focus maps start with this row, so the tabs and the close button can be reached from
    // either page.
    auto top = [&] {
        return std::vector<tw::Ref<tw::ui::Selectable>>{control(screen, "MainMenu/MenuPanel/SettingsTab"),
                                                       control(screen, "MainMenu/MenuPanel/AboutTab"),
                                                       control(screen, "MainMenu/MenuPanel/CloseButton")};
    };
    auto& settingsKeys = root.addComponent<tw::ui::KeyNavigation>();
    settingsKeys.focusMarker = marker;
    // Rows run from top to bottom as the focus moves; each slider has a row to itself.
    settingsKeys.rows = {top(),
                         {settingsMenu.fxSlider.get()},
                         {settingsMenu.musicSlider.get()},
                         {control(screen, "MainMenu/MenuPanel/SettingsPage/Fps 30"),
                          control(screen, "MainMenu/MenuPanel/SettingsPage/Fps 60"),
                          control(screen, "MainMenu/MenuPanel/SettingsPage/Fps Screen")},
                         {control(screen, "MainMenu/MenuPanel/SettingsPage/Quality Low"),
                          control(screen, "MainMenu/MenuPanel/SettingsPage/Quality High")}};
    auto& aboutKeys = root.addComponent<tw::ui::KeyNavigation>();
    aboutKeys.focusMarker = marker;
    // The about page's buttons are a layout of their own, laid into the page.
    if (aboutPage) {
        // If this layout fails to load, the about page's focus map keeps no rows and the rest of
        // the menu is still built.
        tw::ui::BuiltScreen about = loadScreen(engine, "ui/MainMenuAbout", aboutPage,
                                               {{"reviewApp", onMenu(&MainMenu::ReviewApp)},
                                                {"sendFeedback", onMenu(&MainMenu::SendNativeEmailFeedback)},
                                                {"visitPrivacy", onMenu(&MainMenu::VisitPrivacyUrl)}});
        if (about.root) {
            aboutKeys.rows = {top(),
                              {control(about, "RateButton")},
                              {control(about, "FeedbackButton")},
                              {control(about, "PrivacyButton")}};
            about.root->gameObject().setActive(true);
        }
    }
    (*nav)[0] = &settingsKeys;
    (*nav)[1] = &aboutKeys;
    // The menu starts on the settings page, so only its keys are enabled, as showTab(0) would
    // leave them.
    aboutKeys.setEnabled(false);
    root.setActive(true);  // shown whenever its canvas is open

    // The button that opens it, on the in-game canvas with the sailing controls, so it hides with
    // them while a port has control (the port's pages lie over that canvas).
    tw::GameObject* sailing = findBelow(*canvases.globalCanvas, "JoystickCanvas");
    // Without a "JoystickCanvas" the button goes straight onto the global canvas, so the menu can
    // still be opened.
    tw::ui::BuiltScreen button = loadScreen(engine, "ui/MenuButton",
                                            &tw::ui::RectTransform::of(sailing ? *sailing : *canvases.globalCanvas),
                                            {{"openMenu", onMenu(&MainMenu::DoOpenMenu)}});
    if (button.root) button.root->gameObject().setActive(true);
    // In port the sailing controls are hidden: the port's pages carry a button of their own,
    // under the port's title and level, clear of every page's controls.
    if (canvases.portControlCanvas) {
        tw::ui::BuiltScreen inPort = loadScreen(engine, "ui/PortMenuButton", &tw::ui::RectTransform::of(*canvases.portControlCanvas),
                                                {{"openMenu", onMenu(&MainMenu::DoOpenMenu)}});
        if (inPort.root) inPort.root->gameObject().setActive(true);
    }
    return &mainMenu;
}

namespace {

// The menu pointer that the builder returns is not needed here; the button actions hold their own
// references.
const bool registered = registerScreen("MainMenu", [](ScreenBuild& build, tw::GameObject*) {
    buildMainMenuScreen(build.engine, build.canvases);
});

}  // namespace
}  // namespace tide
