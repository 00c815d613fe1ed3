/*
 * Turns the comma-separated charge columns of an order, and its rounding, into the entries a
 * refund request carries. The two charge builders pair the columns by position, look each id up in
 * the shared RefundMasters and skip a charge for which no master is found. The rounding builder
 * needs just one account and yields both of its entries or none. An empty list is a normal answer
 * here, not a failure.
 */
#include "rodi/domain/orders/refund/order_level_builder.h"

#include <algorithm>

namespace rodi {

namespace {

// The order's charge ids: pieces that are no integer are dropped before
// the ids pair with the names.
std::vector<qint64> orderLevelChargeIds(const QString& text) {
    std::vector<qint64> ids;
    for (const QString& piece : splitCsv(text)) {
        bool ok = false;
        const qint64 id = piece.toLongLong(&ok);
        if (ok) ids.push_back(id);
    }
    return ids;
}

}  // namespace

// The order and the masters come by value because the coroutine suspends at each lookup and must
// still own what it reads afterwards.
QCoro::Task<std::vector<zt_core::AppliedCharge>> buildOrderLevelChargeDetailsHelper(
    zt_core::OrderSummaryItem order, std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::AppliedCharge> out;
    if (order.additionalChargeIDs.isEmpty()) co_return out;
    const std::vector<qint64> ids = orderLevelChargeIds(order.additionalChargeIDs);
    const QStringList names = splitCsv(order.additionalChargeNames);
    const QStringList values = splitCsv(order.additionalChargeValue);
    const QStringList prices = splitCsv(order.additionalChargePrices);
    // The shortest column sets the count, so no index runs past an end: 3 ids, names and values
    // with 2 prices give 2 charges. The prices matter only for this count; the amounts go out
    // through buildOrderLevelAccountingHelper.
    const qsizetype n = std::min({static_cast<qsizetype>(ids.size()), names.size(), values.size(), prices.size()});
    for (qsizetype i = 0; i < n; ++i) {
        auto finding = masters->charge(ids[static_cast<std::size_t>(i)]);
        const std::optional<zt_core::ChargeData> master = co_await std::move(finding);
        if (!master) continue;
        zt_core::AppliedCharge charge;
        charge.additionalChargeID = ids[static_cast<std::size_t>(i)];
        charge.additionalChargeName = names[i];
        charge.accountID = master->accountID;
        charge.accountName = master->accountName;
        charge.additionalChargePrice = 0;
        charge.additionalChargeValue = refundNumberOf(values[i]);
        charge.appliedOnLevel = master->appliedOnLevel;
        charge.chargeType = master->chargeType;
        out.push_back(std::move(charge));
    }
    co_return out;
}

QCoro::Task<std::vector<zt_core::AccountDetail>> buildOrderLevelAccountingHelper(
    zt_core::OrderSummaryItem order, std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::AccountDetail> out;
    if (order.additionalChargeIDs.isEmpty()) co_return out;
    const std::vector<qint64> ids = orderLevelChargeIds(order.additionalChargeIDs);
    const QStringList prices = splitCsv(order.additionalChargePrices);
    // Names and values play no part in the accounting, so a missing name does not cost the charge
    // its entry here.
    const qsizetype n = std::min(static_cast<qsizetype>(ids.size()), prices.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto finding = masters->charge(ids[static_cast<std::size_t>(i)]);
        const std::optional<zt_core::ChargeData> master = co_await std::move(finding);
        if (!master) continue;
        out.push_back({master->accountID, master->accountName, QStringLiteral("ACC_ADD_CHARGE"),
                       roundTwoPlaces(refundNumberOf(prices[i])), -1});
    }
    co_return out;
}

QCoro::Task<std::vector<zt_core::AccountDetail>> buildRoundingListHelper(double orderRounding, double newRounding,
                                                                         std::shared_ptr<RefundMasters> masters) {
    std::vector<zt_core::AccountDetail> out;
    auto finding = masters->accountOfType(QStringLiteral("ACC_ROUNDING_OFF"));
    const std::optional<zt_core::Account> account = co_await std::move(finding);
    if (!account) co_return out;
    // Two entries rather than one net figure: an order rounding of 0.4 and a new one of 0.25 give
    // -0.4 and 0.25.
    out.push_back({account->id, account->name, account->type, roundTwoPlaces(-orderRounding), -1});
    out.push_back({account->id, account->name, account->type, roundTwoPlaces(newRounding), -1});
    co_return out;
}

}  // namespace rodi
