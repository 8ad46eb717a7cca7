// Framing a ship model in the part of the screen the shop's panels leave free.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/shop/PreviewFraming.h"

using namespace tide;

namespace {

std::vector<glm::vec3> boxCorners(glm::vec3 centre, glm::vec3 size) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(centre + glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f) * size);
    return corners;
}

TEST(PreviewFraming, TheWholeModelFillsTheFreePartSeenTheWayItsViewLooks) {
    struct Case {
        float aspect;
        ScreenRect free;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {16.0f / 9.0f, {{0.36f, 0.21f}, {0.73f, 0.81f}}, {-0.44f, -0.4f, 0.8f}},  // the page at 1280x720
        {16.0f / 9.0f, {{0.51f, 0.06f}, {0.97f, 0.81f}}, {-0.44f, -0.4f, 0.8f}},  // a drawer open
        {19.5f / 9.0f, {{0.33f, 0.24f}, {0.75f, 0.80f}}, {-0.44f, -0.4f, 0.8f}},  // the page at 2340x1080
        {9.0f / 19.5f, {{0.1f, 0.3f}, {0.9f, 0.7f}}, {0.0f, -0.3f, 1.0f}},       // a tall window
    };
    const std::vector<glm::vec3> ship = boxCorners({350, 6, 251}, {10, 14, 52});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free.min.x);
        const FramedView view = frameInside(ship, c.forward, 60.0f, c.aspect, c.free, 0.9f);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : ship) {
            const glm::vec2 s = screenShare(p, view, 60.0f, c.aspect);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        EXPECT_TRUE(lo.x >= c.free.min.x && lo.y >= c.free.min.y && hi.x <= c.free.max.x && hi.y <= c.free.max.y)
            << lo.x << "," << lo.y << " .. " << hi.x << "," << hi.y;
        // As near as the free part allows: its tighter side is filled.
        const glm::vec2 share = (hi - lo) / (c.free.max - c.free.min);
        EXPECT_GT(std::max(share.x, share.y), 0.85f);
        // Seen from the authored side: the model's middle lies along the view's direction.
        const glm::vec3 toShip = glm::normalize(glm::vec3(350, 6, 251) - view.eye);
        EXPECT_GT(glm::dot(toShip, glm::normalize(c.forward)), 0.98f);
    }
}

}  // namespace
