/*
 * Builds the summary shown for an order as two pages, money and experience, each with its own fade
 * group that starts transparent. The root object holds OrderSummary, which keeps a reference to
 * both pages; the buttons reach them through a shared reference filled after loading. The
 * experience page comes from a second layout placed inside the first and borrows its timings from
 * the money page's tuning, so the money page must be built first. A page missing from its layout
 * leaves its field unset, while a missing main layout ends the build with null.
 */
#include "game/content/screens/OrderSummaryScreen.h"
#include "game/content/screens/ScreenRegistry.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/audio/CoinPitchPlayer.h"
#include "game/audio/GameClips.h"
#include "game/summary/OrderMoneySummary.h"
#include "game/summary/OrderSummary.h"
#include "game/summary/OrderXpSummary.h"
#include "game/progression/VisualScrollRectLevelElementUnlocker.h"
#include "game/ui/IconSprites.h"
#include "game/ui/ScreenLoader.h"
#include "game/content/screens/UnlockCardsScreen.h"
#include "game/content/screens/XpBarScreen.h"
#include "game/util/LerpNumber.h"
#include "game/core/AssetRecords.h"

namespace tide {
namespace {

tw::ui::CanvasGroup& addGroup(tw::GameObject& object, float alpha) {
    auto& group = object.addComponent<tw::ui::CanvasGroup>();
    group.alpha = alpha;
    return group;
}

/// A page that fades: its group starts transparent.
template <class View>
View* addPage(tw::ui::RectTransform* rect) {
    // A null element is passed through as null, so the caller can hand over a lookup's result
    // unchecked. The group is added before the view, so the view finds it on its own object.
    if (!rect) return nullptr;
    addGroup(rect->gameObject(), 0.0f);
    return &rect->gameObject().addComponent<View>();
}

/// A label counted up by a number animator.
tw::ui::Text* countedLabel(const tw::ui::BuiltScreen& screen, const char* path) {
    // The animator goes on the label's own object, where code holding the text can find it.
    auto* text = componentAt<tw::ui::Text>(screen, path);
    if (text) text->gameObject().addComponent<LerpNumber>();
    return text;
}

/// Golden coins thrown up out of the element's rectangle, falling and fading.
tw::ui::ParticleBurst* addCoins(const tw::ui::BuiltScreen& screen, const char* path, int count) {
    tw::ui::RectTransform* rect = screen.find(path);
    if (!rect) return nullptr;
    auto& burst = rect->gameObject().addComponent<tw::ui::ParticleBurst>();
    burst.raycastTarget = false;
    // The limits follow from the burst size: a count of 30 allows 60 coins at once and adds 60 per
    // second to the first 30. Raising the count alone keeps them in proportion.
    burst.maxParticles = count * 2;
    burst.burstCount = count;
    burst.emissionRate = float(count) * 2.0f;  // per second while the burst lasts
    burst.emitInRect = true;
    burst.spread = 120.0f;  // degrees about straight up
    burst.speed = {300.0f, 650.0f};
    burst.gravity = {0.0f, -1400.0f};
    burst.lifetime = {0.6f, 1.1f};
    burst.startColor = tw::hexColor(0xffd23f);
    burst.endColor = tw::hexColor(0xf0b429);
    // Only the end colour is transparent, so a coin fades over its lifetime of 0.6 to 1.1 seconds
    // instead of vanishing at once.
    burst.endColor.a = 0.0f;
    burst.sprite = tw::ui::Sprites::disc();
    burst.startSize = 26.0f;  // canvas units
    burst.endSize = 14.0f;
    return &burst;
}

void buildMoneyPage(tw::Engine& engine, const tw::ui::BuiltScreen& screen, OrderMoneySummary& money,
                    OrderSummary& summary) {
    // Copied from the record; the experience page later reads its delays from this copy.
    money.tuning = AssetRecords::get().record<OrderSummaryTuning>();
    money.ordersummary = &summary;
    if (tw::ui::RectTransform* next = screen.find("Summary Next Button")) money.nextButton = &next->gameObject();
    money.harbourXp = countedLabel(screen, "XpLine/Amount");
    // This label has no number animator because it holds wording; the amounts beside it are the
    // counted ones.
    money.amountDeliveredText = componentAt<tw::ui::Text>(screen, "DeliveredLine/Label");
    money.amountDeliveredMoney = countedLabel(screen, "DeliveredLine/Amount");
    money.inTimeMoney = countedLabel(screen, "InTimeLine/Amount");
    money.allDeliveredMoney = countedLabel(screen, "AllDeliveredLine/Amount");
    money.totalMoney = countedLabel(screen, "TotalLine/TotalMoney");
    money.doubleProfitAmount = componentAt<tw::ui::Text>(screen, "Double Profit Button/DoubleProfitAmount");
    if (tw::ui::RectTransform* note = screen.find("InTimeLine/Missed")) money.inTimeMissedNote = &note->gameObject();
    if (tw::ui::RectTransform* note = screen.find("AllDeliveredLine/Missed"))
        money.allDeliveredMissedNote = &note->gameObject();
    if (auto* play = componentAt<tw::ui::Image>(screen, "VideoIcon/Play")) play->sprite = icons::arrow(true);
    money.totalMoneyParticles = addCoins(screen, "TotalLine/TotalBurst", 30);
    money.doubleProfitParticles = addCoins(screen, "Double Profit Button/DoubleProfitBurst", 40);
    money.doubleProfitButton = componentAt<tw::ui::Button>(screen, "Double Profit Button");

    auto& player = money.gameObject().addComponent<CoinPitchPlayer>();
    auto& loop = money.gameObject().addComponent<tw::AudioSource>();
    // Without an audio system the source is still created and linked, just without a clip, so the
    // pitch player has a source in either case.
    if (tw::AudioSystem* audio = tw::AudioSystem::of(engine)) loop.setClip(audio->clip(clipname::coinCount));
    loop.setLoop(true);
    player.coinloop = &loop;
    money.coinPitchPlayer = &player;
}

void buildXpPage(tw::Engine& engine, tw::ui::BuiltScreen& screen, OrderXpSummary& xp,
                 const OrderSummaryTuning& tuning) {
    xp.unlocksDelaySeconds = tuning.unlocksDelaySeconds;
    xp.closeFadeSeconds = tuning.closeFadeSeconds;
    // The bar and the cards are built into empty slots of this layout. If a slot is missing, that
    // field stays unset and the rest of the page is still built.
    if (tw::ui::RectTransform* slot = screen.find("XpBarSlot"))
        xp.levelingSystemProgress = &buildXpBar(engine, *slot, LevelingSystemProgress::UpdateMode::Buffer);
    if (tw::ui::RectTransform* slot = screen.find("UnlockCardsSlot"))
        xp.elementUnlocker = &buildUnlockCards(engine, *slot, UnlockCardsClose::ByPage);
    // The close button has a group of its own, so it can stay hidden after the page itself has
    // faded in.
    if (tw::ui::RectTransform* group = screen.find("CloseButtonGroup"))
        xp.closeButtonCanvasGroup = &addGroup(group->gameObject(), 0.0f);
}

}  // namespace

OrderSummary* buildOrderSummaryScreen(tw::Engine& engine) {
    auto built = std::make_shared<tw::Ref<OrderSummary>>();
    // Looks the money page up at each press, as neither the summary nor the page exists when the
    // actions are handed over. It gives null while either is missing, and the press is then
    // ignored.
    auto money = [built] { return *built ? (*built)->moneySummary.get() : nullptr; };
    tw::ui::BuiltScreen screen = loadScreen(engine, "ui/OrderSummary", nullptr,
                                            {{"summaryNext", [money] {
                                                  if (auto* m = money()) m->DoClickNext();
                                              }},
                                             {"doubleProfit", [money] {
                                                  if (auto* m = money()) m->DoubleProfit();
                                              }}});
    tw::ui::RectTransform* rootRect = screen.find("OrderSummary");
    if (!screen.root || !rootRect) return nullptr;
    auto& summary = screen.root->gameObject().addComponent<OrderSummary>();
    *built = &summary;
    // The view and its fade group sit on the "OrderSummary" element; the summary component is on
    // the layout's root.
    summary.screenviewRoot = addPage<ScreenView>(rootRect);

    if (auto* money = addPage<OrderMoneySummary>(screen.find("MoneyPage"))) {
        buildMoneyPage(engine, screen, *money, summary);
        summary.moneySummary = money;
    }
    // Placed under the summary's own element, so the experience page fades along with it. Its
    // close button goes to the summary, not to the page.
    tw::ui::BuiltScreen xpScreen = loadScreen(engine, "ui/OrderXpSummary", rootRect,
                                              {{"closeSummary", [built] {
                                                   if (*built) (*built)->DoClickCloseOrderSummary();
                                               }}});
    if (xpScreen.root) {
        if (auto* xp = addPage<OrderXpSummary>(xpScreen.find("XpPage"))) {
            // Without a money page the default tuning supplies the delays, so the experience page
            // can still be built.
            buildXpPage(engine, xpScreen, *xp, summary.moneySummary ? summary.moneySummary->tuning : OrderSummaryTuning{});
            summary.xpSummary = xp;
        }
        xpScreen.root->gameObject().setActive(true);
    }
    // Turning the root on doesn't yet show the summary, as its group was given an alpha of 0.
    screen.root->gameObject().setActive(true);
    return &summary;
}

namespace {

// Registered at program start under its screen name. The returned summary is dropped here, so code
// that needs it has to find the component on the engine's objects.
const bool registered = registerScreen("OrderSummary", [](ScreenBuild& build, tw::GameObject*) {
    buildOrderSummaryScreen(build.engine);
});

}  // namespace
}  // namespace tide
