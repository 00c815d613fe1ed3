#pragma once

// The sale's channel on the billing page: a prefilled cart's channel is
// chosen once, at the first load; every loaded state reloads the grid with
// the channel's pricing, follows a running order's channel and re-checks the
// cart against the selected channel; the cashier's change clears a cart with
// lines only after the confirmation. A customer's price list locks the choice.

#include <QString>

#include "zt_database/entities/tax_price_rows.h"

namespace rodi {

class BillingPageState;

class BillingChannelSelection {
public:
    explicit BillingChannelSelection(BillingPageState& page) : page_(page) {}

    // The listeners on the channel holder: the prefill and the grid, then
    // (after the cart and table listeners) the running order's channel and
    // the cart's check.
    void onChannelLoaded();
    void onChannelOfRunningOrder();
    void preselectParamChannel();

    // The drop-down's choice (the made-up default entry too).
    void changeChannel(zt_database::Channel channel);
    // Whether the choice is locked by the customer's price list.
    bool isLocked() const;

    // The drop-down's first entry: id -1, which prices without a channel.
    static zt_database::Channel defaultChannel();
    static QString lockedMessage() {
        return QStringLiteral("Channel is linked with customer and cannot be changed manually");
    }

private:
    BillingPageState& page_;
};

}  // namespace rodi
