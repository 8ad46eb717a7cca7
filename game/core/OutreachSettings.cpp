/*
 * Loads the outreach settings inside a static initialiser, which runs once even under concurrent
 * first calls.
 */
#include "game/core/OutreachSettings.h"

#include "engine/resources/Resources.h"

namespace tide {

const OutreachSettings& OutreachSettings::get() {
    static const OutreachSettings settings = [] {
        OutreachSettings s;
        tw::Resources::loadRecord(assetPath, s);
        return s;
    }();
    return settings;
}

}  // namespace tide
