#pragma once

#include <vector>

#include <QHash>
#include <QtGlobal>

#include "rodi/domain/adapters/online_order_parse.h"
#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/charge_data.h"

namespace rodi {

// The sale of an online order as its cart holds the lines.
struct OnlineCartBillAmounts {
    zt_core::AmountDetail amounts = zt_core::AmountDetail::zero();
    zt_core::LineAmounts eachCartAmount;
};

struct ProductLevelAdjustments {
    std::vector<zt_core::ProductDiscount> discounts;
    std::vector<zt_core::ChargeData> charges;
};

// An online order's own money, as the back office computed it, in the sale's
// money types, so that processing the order into a bill changes none of it.
// Pure: no I/O. A partly accepted line is scaled by accepted / ordered.
class OnlineOrderAdapter {
public:
    // The zero amount plus each line's amount.
    static zt_core::AmountDetail buildOrderAmountDetail(const std::vector<OnlineOrderItemUi>& items);
    // A cart line's key to the amount of the order line at its position, up
    // to the shorter list.
    static zt_core::LineAmounts buildEachCartAmount(const std::vector<zt_core::CartItem>& cartItems,
                                                    const std::vector<OnlineOrderItemUi>& items);
    static std::vector<zt_core::ApplyCharge> buildOrderCharges(const OnlineOrderUiModel& order);
    // What the sale of the order comes to, the one figure that the detail
    // view shows as payable and that the sale and its payments book: the
    // billed lines, the order-level `charges` (the order's own, with their
    // accounts when known; a percentage one on the lines' total) and the
    // rounding. Nothing refused: the order's gross bill and rounding. Some
    // units refused: the rounding of an order that was rounded is worked out
    // again on the smaller total, to whole units as the till rounds a sale.
    static zt_core::AmountDetail buildOrderBillAmountDetail(const OnlineOrderUiModel& order,
                                                            const std::vector<zt_core::ApplyCharge>& charges);
    // The same sale when the cart's lines are not the order's one for one (a
    // line spread over the batches picked for it): cart line i holds units of
    // order line lineOfItem[i] and carries that line's amounts in the share
    // of its quantity; the sale is buildOrderBillAmountDetail's figure for
    // those units, the order's charges and rounding with it. With every
    // billed unit in the cart it is the figure the detail shows.
    static OnlineCartBillAmounts buildCartBillAmounts(const OnlineOrderUiModel& order,
                                                      const std::vector<OnlineOrderItemUi>& lines,
                                                      const std::vector<zt_core::CartItem>& cartItems,
                                                      const std::vector<std::size_t>& lineOfItem,
                                                      const std::vector<zt_core::ApplyCharge>& charges);
    // The store's ledger account on each charge whose id the map holds.
    static std::vector<zt_core::ApplyCharge> withOrderChargeAccounts(std::vector<zt_core::ApplyCharge> charges,
                                                                     const QHash<qint64, zt_core::ChargeData>& master);
    static std::vector<zt_core::ChargeData> withChargeAccounts(std::vector<zt_core::ChargeData> charges,
                                                               const QHash<qint64, zt_core::ChargeData>& master);
    // Discounts merged by id over all lines (their product ids collected),
    // charges listed per line.
    static ProductLevelAdjustments buildProductLevelAdjustments(const std::vector<OnlineOrderItemUi>& items);

    // One line's amount; exposed for the tests of the ratio and the breakup.
    static zt_core::AmountDetail buildItemAmountDetail(const OnlineOrderItemUi& item);
    // The line's amounts scaled by `ratio` of what was ordered.
    static zt_core::AmountDetail buildItemAmountDetail(const OnlineOrderItemUi& item, double ratio);
    // What a line bills: "quantityAccepted" when 1 or more; nothing when no
    // unit was accepted and some were rejected (the store refused the line);
    // else "quantityOrdered" (no acceptance was recorded).
    static qint64 billedQuantity(const OnlineOrderItemUi& item);
    // billed / ordered, 1 when nothing is ordered.
    static double acceptedRatio(const OnlineOrderItemUi& item);
    // `total` over `n` discounts: by their values when all are amounts (a
    // missing type counts as one) and the values add up above 0, else
    // evenly; the rounding remainder goes to the last.
    static std::vector<double> splitDiscountTotal(int n, const QStringList& types, const QStringList& values,
                                                  double total);

private:
    // The billed lines' amounts with the order-level charges and the
    // rounding: the order's own when nothing was `refused`.
    static zt_core::AmountDetail orderBillAmountDetail(const OnlineOrderUiModel& order,
                                                       const zt_core::AmountDetail& lines, bool refused,
                                                       const std::vector<zt_core::ApplyCharge>& charges);
};

}  // namespace rodi
