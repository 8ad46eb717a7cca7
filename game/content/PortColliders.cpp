#include "game/content/PortColliders.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/port/PortModel.h"
#include "game/core/SceneryLayer.h"

namespace tide {

tw::GameObject& addPortColliders(tw::GameObject& port, const PortModel& model) {
    tw::GameObject& root = port.engine().createObject("Colliders", &port.transform());
    root.setLayer(kSceneryLayer);
    for (const PortPart& part : model.parts) {
        if (!part.solid) continue;
        // A wedge is held by the box around it; solid parts are boxes and roofs.
        tw::GameObject& body = port.engine().createObject("Collider", &root.transform());
        body.setLayer(kSceneryLayer);
        body.transform().setLocalPosition(part.position);
        body.transform().setLocalEulerAngles(part.eulerDegrees);
        body.addComponent<tw::BoxCollider>(part.size);
    }
    return root;
}

}  // namespace tide
