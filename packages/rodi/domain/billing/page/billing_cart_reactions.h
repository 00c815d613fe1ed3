#pragma once

// The page's reactions to the cart and what follows it: every cart state is
// priced for the selected channel, coupons the calculation no longer applies
// are released and leave the cart, the count line follows, a cleared cart
// releases its coupons and forgets its customer; a customer change follows
// its price list's channel; a held order chosen to be billed is replayed
// with each line's own quantity.
// Only the newest cart state's run goes on after its calculation: a run
// overtaken while it waited stops.

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/store/channel_pricing_config.h"

namespace rodi {

class BillingPageState;

class BillingCartReactions {
public:
    explicit BillingCartReactions(BillingPageState& page) : page_(page) {}

    // The listeners: the cart (every state), the selected customer, the held
    // orders' bill request.
    void onCartChanged();
    void onCustomerChanged();
    void onHoldOrderBill();

    // "2 Items (3 Qty)": the lines sent and new, their quantity truncated.
    static QString cartQtyText(const cart::CartItemState& state);
    // The selected channel's pricing; none without a loaded channel.
    static std::optional<zt_core::ChannelPricingConfig> channelConfigOf(BillingPageState& page);
    // The coupons among the cart's discounts that the last calculation did
    // not apply.
    static std::vector<zt_core::DiscountPtr> invalidCoupons(const std::vector<zt_core::DiscountPtr>& discounts,
                                                            const std::vector<zt_core::DiscountPtr>& applied);

    // Releases the coupons on the server, one per code, one after the other;
    // a code already being released is skipped. `invalidMessage` is shown
    // first, then "Unable to revert one or more coupons. Please retry." when
    // any release failed.
    QCoro::Task<void> unblockCoupons(std::vector<zt_core::DiscountPtr> coupons,
                                     std::optional<QString> invalidMessage = std::nullopt);

    // One code released through `release`, or the registered coupon use case
    // without one; never throws: a failed call is a failed release.
    static QCoro::Task<bool> releaseCoupon(std::function<QCoro::Task<bool>(QString)> release, QString code);

    // The serial of the newest cart state's run.
    quint64 newestRun() const { return newestRun_; }

private:
    BillingPageState& page_;
    quint64 newestRun_ = 0;
};

}  // namespace rodi
