/*
 * Dresses, places, shows and hides the shop's preview ships and frames them for the camera. Ships
 * are addressed by id through find(), and saved records decide which skin and flag a model wears
 * and whether it is hidden. start() schedules the first dressing and hiding for later; after that
 * callers drive the methods directly. PreviewBoat() points the camera at a ship's stand point,
 * while FrameBoat() moves that same stand point so the model fits the free part of the screen.
 */
#include "game/shop/Boatpreviewer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraStandPoint.h"
#include "game/camera/GameCamera.h"
#include "game/port/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/BaseBoatStatsHelper.h"
#include "game/core/SavedBoatStatsHelper.h"
#include "game/ship/ShipFlag.h"

namespace tide {
namespace {

void setActive(const BoatPreview& preview, bool active) {
    if (tw::GameObject* model = preview.boatObj.get()) model->setActive(active);
}

}  // namespace

void Boatpreviewer::start() {
    for (const BoatPreview& preview : boatpreviews)
        if (preview.boatId.empty()) tw::Log::error("Boat preview id is empty", this);
    // A count that differs is only logged and the delayed calls below are still scheduled. Without
    // a GameManager the check is skipped.
    const GameManager* manager = GameManager::instance();
    if (manager && manager->allShips.size() != boatpreviews.size())
        tw::Log::error("Fatal! The length of the preview objects for ships in the shop is unequal to the amount of "
                       "known boatstats! Please assign in shopmanager gameobject.",
                       this);
    invoke("SetEquippedSkinsForBoats", [this] { SetEquippedSkinsForBoats(); }, kSkinDelay);
    invoke("SetNonOwnedBoatsInactive", [this] { SetNonOwnedBoatsInactive(); }, kHideDelay);
    invoke("SetEquippedBoatInactive", [this] { SetEquippedBoatInactive(); }, kHideDelay);
}

// Places and previews are paired by index, so unequal counts would read past the end of the
// shorter list. The places are taken by value because the sequence outlives the call that started
// it. Each model is switched on and moved one frame later, and it stays on, which undoes any
// earlier hiding.
tw::Sequence Boatpreviewer::IEPlaceBoat(std::vector<tw::Ref<tw::GameObject>> transforms) {
    if (transforms.size() != boatpreviews.size()) {
        tw::Log::warning("Amount transforms for previews given is different than boat previews array, skipping "
                         "setting boat preview locations!",
                         this);
        co_return;
    }
    co_await tw::waitSeconds(1.0f);
    for (size_t i = 0; i < boatpreviews.size(); ++i) {
        setActive(boatpreviews[i], true);
        co_await tw::endOfFrame();
        tw::GameObject* model = boatpreviews[i].boatObj.get();
        tw::GameObject* place = transforms[i].get();
        if (model && place)
            model->transform().setPositionAndRotation(place->transform().position(), place->transform().rotation());
    }
}

// With duplicate ids the first preview wins. The pointer leads into boatpreviews, so it must not
// be kept across changes to that list.
BoatPreview* Boatpreviewer::find(std::string_view boatId) {
    for (BoatPreview& preview : boatpreviews)
        if (preview.boatId == boatId) return &preview;
    return nullptr;
}

void Boatpreviewer::PreviewBoat(std::string_view boatId) {
    BoatPreview* preview = find(boatId);
    if (!preview) {
        tw::Log::warning("Could not find the requested preview boat!", this);
        return;
    }
    // The camera moves before the records are looked up, so a ship with no saved record or base
    // stats is still shown, in the look it already has. Nothing here switches the model on; a
    // hidden one stays hidden.
    if (auto* camera = GameCamera::instance()) camera->f_FocusOnCameraStandPoint(preview->previewStandpoint.get());
    const SavedBoatStats* saved = syncedBoatStatsOf(boatId);
    const BaseBoatStatsHelper* base = BaseBoatStatsHelper::instance();
    const BaseBoatStats* stats = base ? base->GetBaseBoatStatsForId(boatId) : nullptr;
    if (!saved || !stats) return;
    // The flag comes before the skin search because that loop returns on a match. If no skin
    // matches the saved id, the hull keeps its present mesh.
    PreviewFlag(boatId, saved->currentFlagId);
    for (const BoatSkin& skin : stats->skins)
        if (skin.id == saved->currentSkinId) {
            PreviewSkin(boatId, skin.skin);
            return;
        }
}

void Boatpreviewer::PreviewSkin(std::string_view boatId, const std::string& skin) {
    BoatPreview* preview = find(boatId);
    if (preview && preview->boatRenderer) preview->boatRenderer->setMesh(buildShipMesh(preview->model, skin));
}

std::vector<glm::vec3> Boatpreviewer::modelOutline(const BoatPreview& preview) const {
    std::vector<glm::vec3> points;
    tw::GameObject* model = preview.boatObj.get();
    if (!model) return points;
    for (const tw::MeshRenderer* part : model->getComponentsInChildren<tw::MeshRenderer>(true)) {
        // The cloth is left out because its bounds change with every gust, and the framing would
        // change with them. A fixed box stands in for it below.
        if (!part->mesh() || (preview.flag && part == preview.flag->cloth.get())) continue;
        const tw::Bounds b = part->worldBounds();
        // The three low bits of i pick the corner: 5 is binary 101, which gives max x, min y and
        // max z.
        for (int i = 0; i < 8; ++i)
            points.emplace_back(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    }
    // The flag swings with the wind: anywhere within its length of the staff's top.
    if (const ShipFlag* flag = preview.flag.get()) {
        // The cloth object's origin is the top of the staff. Hanging cloth can sag by its length,
        // and its foot lies a height lower still, so a flag 3 long and 1.9 high gets a box from
        // 4.9 below the top up to it, and 3 to each side.
        const glm::vec3 top = flag->transform().position();
        for (int i = 0; i < 8; ++i)
            points.push_back(top + glm::vec3(i & 1 ? flag->length : -flag->length, i & 2 ? 0.0f : -flag->length - flag->height,
                                             i & 4 ? flag->length : -flag->length));
    }
    return points;
}

void Boatpreviewer::FrameBoat(std::string_view boatId, ScreenRect free, float fieldOfViewDegrees, float aspect) {
    BoatPreview* preview = find(boatId);
    CameraStandPoint* standPoint = preview ? preview->previewStandpoint.get() : nullptr;
    if (!standPoint || !standPoint->targetCameraPosition || !standPoint->focusPoint) return;
    const std::vector<glm::vec3> outline = modelOutline(*preview);
    if (outline.empty()) return;
    tw::Transform& eye = standPoint->targetCameraPosition->transform();
    tw::Transform& focus = standPoint->focusPoint->transform();
    // The authored view gives the direction; its distance follows from the screen.
    if (!preview->viewDirection) preview->viewDirection = focus.position() - eye.position();
    const FramedView view = frameInside(outline, *preview->viewDirection, fieldOfViewDegrees, aspect, free, framing.fill);
    eye.setPosition(view.eye);
    focus.setPosition(view.focus);
}

void Boatpreviewer::PreviewFlag(std::string_view boatId, std::string_view flagId) {
    BoatPreview* preview = find(boatId);
    if (preview && preview->flag) preview->flag->Fly(flagId);
}

void Boatpreviewer::SetBoatsActive() {
    for (const BoatPreview& preview : boatpreviews) setActive(preview, true);
}

// A ship without a saved record counts as not owned. This only hides; a ship bought later has to
// be switched on elsewhere, as by SetBoatsActive().
void Boatpreviewer::SetNonOwnedBoatsInactive() {
    for (const BoatPreview& preview : boatpreviews) {
        const SavedBoatStats* saved = syncedBoatStatsOf(preview.boatId);
        if (!saved || !saved->GetIsBought()) setActive(preview, false);
    }
}

void Boatpreviewer::SetEquippedBoatInactive() {
    GameState* state = GameState::instance();
    if (!state) return;
    for (const BoatPreview& preview : boatpreviews)
        if (preview.boatId == state->data().equippedBoatId) setActive(preview, false);
}

// Models without a saved record keep the hull and flag they have. Without the base stats nothing
// is dressed, not even the flags, which do not depend on them.
void Boatpreviewer::SetEquippedSkinsForBoats() {
    const BaseBoatStatsHelper* base = BaseBoatStatsHelper::instance();
    if (!base) return;
    for (const BoatPreview& preview : boatpreviews)
        if (const SavedBoatStats* saved = syncedBoatStatsOf(preview.boatId)) {
            PreviewSkin(preview.boatId, base->GetBoatSkinForSkinId(preview.boatId, saved->currentSkinId));
            PreviewFlag(preview.boatId, saved->currentFlagId);
        }
}

}  // namespace tide
