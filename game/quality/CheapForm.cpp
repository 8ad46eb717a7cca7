#include "game/quality/CheapForm.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace tide {

void CheapForm::Use() {
    if (inUse_) return;
    inUse_ = true;
    for (auto& piece : smallPieces) {
        if (!piece) continue;
        for (tw::MeshRenderer* r : piece->getComponentsInChildren<tw::MeshRenderer>(true)) {
            if (!r->enabled()) continue;  // hidden by the game itself: left to it
            r->setEnabled(false);
            hidden_.emplace_back(r);
        }
    }
}

void CheapForm::Restore() {
    if (!inUse_) return;
    inUse_ = false;
    for (auto& r : hidden_)
        if (r) r->setEnabled(true);
    hidden_.clear();
}

}  // namespace tide
