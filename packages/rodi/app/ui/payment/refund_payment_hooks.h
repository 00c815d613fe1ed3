#pragma once

namespace rodi {

// Plugs the payment screen (refund mode) and the success screen into the
// refund page of the order screens, which cannot reach the sale's pages.
void installRefundPageHooks();

}  // namespace rodi
