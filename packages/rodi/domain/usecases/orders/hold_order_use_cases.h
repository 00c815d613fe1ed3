#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/models/sale_ports.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class OrderRepository;
}

namespace rodi {

// The held orders of this terminal, in the local held-order table.

class HoldOrderUseCase {
public:
    explicit HoldOrderUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    // The stored row's id.
    QCoro::Task<zt_core::Resource<qint64>> call(zt_core::HoldOrder order);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

class GetHoldOrdersUseCase {
public:
    explicit GetHoldOrdersUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    // Newest order time first.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::HoldOrder>>> call();
    // Not wrapped: a database failure reaches the caller.
    QCoro::Task<int> count();

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

class DeleteHoldOrderUseCase {
public:
    explicit DeleteHoldOrderUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    // The rows deleted.
    QCoro::Task<zt_core::Resource<int>> call(QString orderId);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// The decisions of holding a sale, apart from its screen.
struct HoldOrderRules {
    // The coupon discounts, in list order (not one per code: the prompt
    // counts discounts).
    static std::vector<zt_core::DiscountPtr> couponDiscounts(const std::vector<zt_core::DiscountPtr>& discounts);
    // The discounts without a coupon (absent or blank code), in order.
    static std::vector<zt_core::DiscountPtr> withoutCoupons(const std::vector<zt_core::DiscountPtr>& discounts);
    // "You have <count> coupon(s) applied to this order."
    static QString couponPrompt(std::size_t count);
    // None without a mode or in the plain sale mode.
    static std::optional<OrderTransactionType> transactionTypeFor(std::optional<BillingMode> mode);
};

}  // namespace rodi
