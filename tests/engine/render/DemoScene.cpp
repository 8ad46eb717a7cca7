/*
 * Builds a fixed harbour scene out of coloured primitives. ModelBuilder merges the parts of an
 * object into one mesh, and place puts that mesh into the engine as an object with a renderer; the
 * objects share one material and take their colours from the parts. A camera and a sun follow, and
 * if a render system is given, its ambient light and fog are set last, since the fog takes the
 * camera's background colour. After that, the lamp's Turner is the one thing here that changes
 * from frame to frame.
 */
#include "DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSystem.h"

namespace tw {
namespace {

/// Turns its object about the world up axis.
class Turner : public Component {
public:
    float degreesPerSecond = 45.0f;
    void update() override {
        // Scaling by the frame time keeps the speed the same at different frame rates: at 45
        // degrees per second a frame of 0.02 s turns the object by 0.9.
        transform().rotate({0.0f, degreesPerSecond * float(engine().time().deltaTime), 0.0f}, true);
    }
};

// Returns the new object so that the caller can add more components, as the lamp does with its
// Turner.
GameObject& place(Engine& engine, const char* name, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material,
                  glm::vec3 position, float yawDegrees = 0.0f) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    o.addComponent<MeshRenderer>(std::move(mesh), material);
    return o;
}

}  // namespace

void buildDemoScene(Engine& engine, RenderSystem* render) {
    const Color sea = hexColor(0x2f6f9f), quay = hexColor(0x9a9288), hull = hexColor(0x283848);
    const Color deck = hexColor(0xb04a3a), white = hexColor(0xf0f0ea), crane = hexColor(0xe8b830);
    const Color containers[] = {hexColor(0xc0392b), hexColor(0x2e86c1), hexColor(0x27ae60), hexColor(0xf39c12)};
    auto material = Material::lit();

    place(engine, "Sea", ModelBuilder().grid({400, 400}, {40, 40}, sea).build("Sea"), material, {0, -0.5f, 0});

    ModelBuilder quayParts;
    // The top is at 0.5 + 1 = 1.5 and the front edge at z = 14 − 6 = 8. The lighthouse and the
    // moored ship are placed to fit these.
    quayParts.box({40, 2, 12}, quay, placement({0, 0.5f, 14}));
    for (int i = 0; i < 5; ++i)
        quayParts.cylinder(0.35f, 0.8f, 8, hexColor(0x303030), placement({-16.0f + 8.0f * float(i), 1.9f, 8.6f}));
    place(engine, "Quay", quayParts.build("Quay"), material, {0, 0, 0});

    ModelBuilder ship;
    ship.box({5, 2.4f, 18}, hull, placement({0, 0.7f, 0}));
    ship.wedge({5, 2.4f, 4}, hull, placement({0, 0.7f, 11}));
    ship.box({5.2f, 0.3f, 18.2f}, deck, placement({0, 2.0f, 0}));
    ship.box({4, 3, 3}, white, placement({0, 3.6f, -7}));
    ship.box({1.2f, 0.5f, 1.2f}, hexColor(0x202020), placement({0, 5.3f, -7}));
    // Two layers of eight containers stand on the deck: its top is 2.0 + 0.15 = 2.15, and so is
    // the lowest underside, 2.75 − 0.6. The colour index moves by one per row or side and by two
    // per layer, so direct neighbours differ; row 3, stack 1, side 1 gives 6 % 4 = 2.
    for (int row = 0; row < 4; ++row)
        for (int stack = 0; stack < 2; ++stack)
            for (int side = 0; side < 2; ++side)
                ship.box({2.3f, 1.2f, 2.9f}, containers[(row + stack * 2 + side) % 4],
                         placement({-1.2f + 2.4f * float(side), 2.75f + 1.25f * float(stack), -2.0f + 3.0f * float(row)}));
    place(engine, "Ship", ship.build("Ship"), material, {-2, 0, 4.3f}, 90.0f);  // moored along the quay

    ModelBuilder craneParts;
    craneParts.box({1, 12, 1}, crane, placement({-2, 7, 0}));
    craneParts.box({1, 12, 1}, crane, placement({2, 7, 0}));
    craneParts.box({5, 1, 1.2f}, crane, placement({0, 13, 0}));
    craneParts.box({1, 1, 16}, crane, placement({0, 14, -4}));
    craneParts.box({1.6f, 1.2f, 1.6f}, hexColor(0x404040), placement({0, 12.9f, -8}));
    place(engine, "Crane", craneParts.build("Crane"), material, {1, 0, 13});

    ModelBuilder tower;
    tower.cylinder(1.6f, 1.0f, 12, quay, placement({0, 0.5f, 0}));
    // The bands are 2 high and 2 apart, so they meet without gaps, while the radius shrinks from
    // 1.1 to 0.86.
    for (int band = 0; band < 4; ++band)
        tower.cylinder(1.1f - 0.08f * float(band), 2.0f, 12, band % 2 ? deck : white,
                       placement({0, 2.0f + 2.0f * float(band), 0}));
    place(engine, "Lighthouse", tower.build("Lighthouse"), material, {16, 1.5f, 10});
    // The lamp is an object of its own because Turner rotates the whole object; as part of the
    // tower mesh it would turn the tower too.
    ModelBuilder lamp;
    lamp.cylinder(0.9f, 1.0f, 6, hexColor(0xfff0a0)).wedge({0.6f, 0.6f, 1.6f}, hexColor(0xfff0a0), placement({0, 0, 1.2f}));
    place(engine, "Lamp", lamp.build("Lamp"), material, {16, 11.0f, 10}).addComponent<Turner>();

    GameObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({-16, 15, -24});
    camera.transform().lookAt({-1, 3, 8});
    Camera& c = camera.addComponent<Camera>();
    c.fieldOfView = 50.0f;
    c.backgroundColor = hexColor(0xa8c8e0);

    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50.0f, 30.0f, 0.0f});
    sun.addComponent<Light>().intensity = 0.95f;

    if (render) {
        render->settings.ambientColor = hexColor(0x607080);
        render->settings.fog = true;
        // Fog in the sky's colour lets distant sea fade into the background instead of ending in a
        // visible edge.
        render->settings.fogColor = c.backgroundColor;
        render->settings.fogStart = 40.0f;
        render->settings.fogEnd = 220.0f;
    }
}

}  // namespace tw
