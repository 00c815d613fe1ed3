#pragma once

// The pieces of a refund request, computed from the saved order and the
// quantities the cashier chose: the refund lines (each line as it stands
// after the refund, with the accounting entries of the refunded share), the
// lines that remain, and the running totals the selection shows.
//
// Builders that need masters (charges, taxes, discounts, accounts) read them
// through one RefundMasters per build, which asks each master once: an order
// of two hundred lines names the same few taxes and charges on every line.
// Malformed order data (an id or a sub-id that is no integer, a tax rate or a
// discount price that is no number, parallel lists shorter than their ids)
// throws RefundDataError naming the field; the caller ends its build with a
// message rather than sending a guess.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/adapters/online_order_parse.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/models/order/stored/refund_item.h"
#include "zt_core/models/sale/charge_data.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/sale/tax_data.h"
#include "zt_core/promotion_engine/discount_item.h"

namespace rodi {

// Item id -> quantity chosen, in the order the cashier chose them.
class RefundCounts {
public:
    using Entry = std::pair<qint64, double>;
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    bool contains(qint64 id) const { return find(id) != nullptr; }
    const double* find(qint64 id) const;
    // A new id goes to the end; a known id keeps its place.
    void set(qint64 id, double quantity);
    void remove(qint64 id);
    bool operator==(const RefundCounts&) const = default;

private:
    std::vector<Entry> entries_;
};

class RefundDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the masters come from; a source that fails answers nothing.
struct RefundMasterSources {
    std::function<QCoro::Task<std::optional<zt_core::ChargeData>>(qint64)> chargeById;
    std::function<QCoro::Task<std::optional<std::vector<zt_core::TaxData>>>(std::vector<qint64>)> taxesByIds;
    std::function<QCoro::Task<std::optional<zt_core::DiscountItem>>(qint64)> discountById;
    std::function<QCoro::Task<std::optional<zt_core::Account>>()> runtimeDiscountAccount;
    std::function<QCoro::Task<std::optional<zt_core::Account>>(QString)> accountByType;

    // The catalogue use cases registered in the locator.
    static RefundMasterSources fromLocator();
};

// The masters of one build, each asked once.
class RefundMasters {
public:
    explicit RefundMasters(RefundMasterSources sources) : sources_(std::move(sources)) {}
    QCoro::Task<std::optional<zt_core::ChargeData>> charge(qint64 id);
    QCoro::Task<std::optional<zt_core::TaxData>> tax(qint64 id);
    QCoro::Task<std::optional<zt_core::DiscountItem>> discount(qint64 id);
    QCoro::Task<std::optional<zt_core::Account>> runtimeDiscountAccount();
    QCoro::Task<std::optional<zt_core::Account>> accountOfType(QString type);
    // Every tax of the ids asked in one look-up.
    QCoro::Task<void> loadTaxes(std::vector<qint64> ids);

private:
    RefundMasterSources sources_;
    std::map<qint64, std::optional<zt_core::ChargeData>> charges_;
    std::map<qint64, std::optional<zt_core::TaxData>> taxes_;
    std::map<qint64, std::optional<zt_core::DiscountItem>> discounts_;
    std::optional<std::optional<zt_core::Account>> runtimeDiscount_;
    std::map<QString, std::optional<zt_core::Account>> accountsByType_;
};

struct RefundRunningTotals {
    double amount = 0;  // rounded to two places
    double tax = 0;
    double netBill = 0;
    double discount = 0;
};

// The refund lines of the counts, in the counts' order.
QCoro::Task<std::vector<zt_core::OrderRefundItem>> buildRefundItemsHelper(std::vector<zt_core::RefundItem> items,
                                                                          RefundCounts counts,
                                                                          std::shared_ptr<RefundMasters> masters);
// The order's lines as they stand after the refund, in the items' order.
QCoro::Task<std::vector<zt_core::OrderRefundItem>> buildRemainingItemsHelper(std::vector<zt_core::RefundItem> items,
                                                                             RefundCounts counts,
                                                                             std::shared_ptr<RefundMasters> masters);
RefundRunningTotals calculateRunningValuesHelper(const std::vector<zt_core::RefundItem>& items,
                                                 const RefundCounts& counts, const zt_core::OrderDetail& order);
// Every item chosen with its whole refundable quantity (within 0.0001).
bool isFullOrderVoid(const std::vector<zt_core::RefundItem>& items, const RefundCounts& counts);

// The bundles a line of a bundle stands for now: its units per bundle from
// the quantity before any refund and the bundles applied.
double effectiveBundleQuantity(const zt_core::OrderDetailItem& line);

// What each tender can still give back: the order's payment rows summed per
// type (negative rows of earlier refunds included), in the order the types
// first appear, keeping those above 0 ("PAYMENT_NO_CHARGE" too when the
// refund is of nothing). One tender carries the refund amount itself.
std::vector<zt_core::PaymentSplit> buildRefundPaymentSplits(const std::vector<zt_core::OrderPaymentDetail>& payments,
                                                            double refundAmount);

// "%" removed, trimmed, read as a number; 0 when it is none.
double refundNumberOf(const QString& text);
// Printed with two decimals and read back.
double roundTwoPlaces(double value);
// Half away from zero.
double roundWhole(double value);
double roundCents(double value);

}  // namespace rodi
