#include "game/water/BuoyantTransform.h"

#include "game/water/BuoyantTransformCollection.h"

namespace tide {

void BuoyantTransform::onEnable() {
    if (BuoyantTransformCollection* collection = BuoyantTransformCollection::instance())
        collection->Add(&transform());
}

void BuoyantTransform::onDisable() {
    // At quit the collection may already be gone; asking for it then would make a new one.
    if (applicationIsQuitting || BuoyantTransformCollection::applicationIsQuitting()) return;
    if (BuoyantTransformCollection* collection = BuoyantTransformCollection::instance())
        collection->Remove(&transform());
}

}  // namespace tide
