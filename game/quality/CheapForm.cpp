#include "game/quality/CheapForm.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace tide {

void CheapForm::hide(tw::GameObject& piece) {
    for (tw::MeshRenderer* r : piece.getComponentsInChildren<tw::MeshRenderer>(true)) {
        if (!r->enabled()) continue;  // hidden by the game itself (or already by this form): left alone
        r->setEnabled(false);
        hidden_.emplace_back(r);
    }
}

void CheapForm::Use() {
    if (inUse_) return;
    inUse_ = true;
    framesToRefresh_ = 1;  // the coming and going pieces at once
    for (auto& piece : smallPieces)
        if (piece) hide(*piece);
    update();
}

void CheapForm::update() {
    if (!inUse_ || !morePieces || --framesToRefresh_ > 0) return;
    framesToRefresh_ = refreshFrames;
    std::erase_if(hidden_, [](const tw::Ref<tw::MeshRenderer>& r) { return !r; });  // crates gone since
    std::vector<tw::GameObject*> pieces;
    morePieces(pieces);
    for (tw::GameObject* piece : pieces)
        if (piece) hide(*piece);
}

void CheapForm::Restore() {
    if (!inUse_) return;
    inUse_ = false;
    for (auto& r : hidden_)
        if (r) r->setEnabled(true);
    hidden_.clear();
}

}  // namespace tide
