/*
 * Passes held-order calls to the shared OrderRepository. Storing, listing and deleting go through
 * resourceOf, so the caller gets a Resource, while the count goes through heldCall and comes back
 * as a bare int. The static rules touch no repository: they split a discount list into coupons and
 * the rest, word the prompt and map the billing mode.
 */
#include "rodi/domain/usecases/orders/hold_order_use_cases.h"

#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/order_repository.h"

namespace rodi {

using zt_data_source::OrderRepository;

QCoro::Task<zt_core::Resource<qint64>> HoldOrderUseCase::call(zt_core::HoldOrder order) {
    return resourceOf<qint64>(orders_, [order = std::move(order)](OrderRepository& r) { return r.holdOrder(order); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::HoldOrder>>> GetHoldOrdersUseCase::call() {
    return resourceOf<std::vector<zt_core::HoldOrder>>(orders_, [](OrderRepository& r) { return r.getHoldOrders(); });
}

QCoro::Task<int> GetHoldOrdersUseCase::count() {
    return heldCall(orders_, [](OrderRepository& r) { return r.holdOrderCount(); });
}

QCoro::Task<zt_core::Resource<int>> DeleteHoldOrderUseCase::call(QString orderId) {
    return resourceOf<int>(orders_,
                           [orderId = std::move(orderId)](OrderRepository& r) { return r.deleteHoldOrder(orderId); });
}

std::vector<zt_core::DiscountPtr> HoldOrderRules::couponDiscounts(const std::vector<zt_core::DiscountPtr>& discounts) {
    return CouponUtils::filterCoupons(discounts);
}

std::vector<zt_core::DiscountPtr> HoldOrderRules::withoutCoupons(const std::vector<zt_core::DiscountPtr>& discounts) {
    std::vector<zt_core::DiscountPtr> out;
    for (const zt_core::DiscountPtr& d : discounts) {
        // Null entries are dropped too. An absent code and one of spaces alone both trim to empty
        // and stay; " SAVE " trims to "SAVE" and is left out.
        if (d && d->couponCode.value_or(QString()).trimmed().isEmpty()) out.push_back(d);
    }
    return out;
}

QString HoldOrderRules::couponPrompt(std::size_t count) {
    return QStringLiteral("You have %1 coupon(s) applied to this order.").arg(count);
}

std::optional<OrderTransactionType> HoldOrderRules::transactionTypeFor(std::optional<BillingMode> mode) {
    // An empty mode must leave here, since dereferencing an empty optional is undefined.
    if (!mode) return std::nullopt;
    return orderTransactionTypeOf(*mode);
}

}  // namespace rodi
