#pragma once
// The delivery summary on a canvas of its own over the game (layouts "ui/OrderSummary", the
// dimmed root with the money page, and "ui/OrderXpSummary", the experience page under the same
// root; timings and words "ui/OrderSummaryTiming"): the receipt's labels with their number
// animators, the coin loop and the bursts, the double-profit offer ("Double Profit Button"),
// "Summary Next Button", the experience bar, the unlock cards and "Summary Close Button".
namespace tw {
class Engine;
}

namespace tide {

class OrderSummary;

/// Builds it hidden; it listens to every port once it starts. None when its layout is missing.
OrderSummary* buildOrderSummaryScreen(tw::Engine& engine);

}  // namespace tide
