#pragma once

// An online order turned into a paid sale, as pure rules: which lines are
// billed and how many of each, the modifiers and batch lines of the cart,
// the sale's customer, the payment lines, and the partial-acceptance and
// rejection dialogs' results.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/json/json.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/cart_batch_variant.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/selected_modifier.h"

namespace rodi {

// What the cashier reads when the order moved on since its buttons were drawn.
inline constexpr const char* kOnlineOrderChangedElsewhere =
    "This order was already billed or changed on another terminal.";
inline constexpr const char* kOnlineOrderWithoutPayments = "This order has no payments and can't be billed.";
// The back office's refusal of a second sale of one online order.
inline constexpr const char* kOnlineOrderAlreadyBilled = "Online order already billed";
// A sale of the order kept on this till waits for the outbox: it is billed.
inline constexpr const char* kOnlineOrderSaleWaiting =
    "This order's sale is saved on this till and waits to be sent: it can't be billed again.";
// A partial acceptance of nothing is a rejection, which has its own button.
inline constexpr const char* kOnlineOrderAcceptNothing = "Accept at least one item, or reject the order";
// "Create Invoice" of an order of which no unit was accepted.
inline constexpr const char* kOnlineOrderNothingToBill = "No item of this order was accepted: there is nothing to bill.";

// The lines that go into the bill, in order: a line refused whole bills nothing.
std::vector<OnlineOrderItemUi> onlineBilledLines(const OnlineOrderUiModel& order);
// The line's modifiers as the cart's chosen modifiers.
std::vector<zt_core::SelectedModifier> onlineLineSelectedModifiers(const OnlineOrderItemUi& line);
// One cart line for one batch the picker gave for the line, without modifiers.
zt_core::CartItem onlineBatchCartItem(const OnlineOrderItemUi& line, const zt_core::CartBatchVariant& chosen);
// Products with more than one batch go through the picker; a line with its
// own batch or a combo never does.
bool onlineLineNeedsBatchPicker(const OnlineOrderItemUi& line, const std::optional<zt_core::Product>& product);
// The customer's id as a number; none when it is empty or not a number (the
// sale goes without a customer then).
std::optional<qint64> onlineOrderCustomerId(const OnlineOrderUiModel& order);
std::optional<zt_core::SelectedCustomer> onlineOrderSaleCustomer(const OnlineOrderUiModel& order);
// One payment line per payment, matched by "paymentType" to the first mode
// of that key (its account and display name). They pay `total`: taken in
// order up to it, the last paying what is left (a single payment pays it
// whole); a payment left with nothing is not booked.
std::vector<zt_core::OrderPayment> onlineOrderPaymentLines(const OnlineOrderUiModel& order, double total,
                                                           const std::vector<zt_core::PaymentWithAccount>& modes);
// The order's status is still the one the buttons were drawn for (trimmed, any case).
bool onlineOrderStatusUnchanged(const QString& drawnFor, const QString& now);
// A sale of the order was booked: it is invoiced, or dispatched or delivered
// after its sale.
bool onlineOrderBilled(const OnlineOrderUiModel& order);
// What the cashier reads of a final refusal of a second sale: that the order
// is billed, with the back office's own words when they say it otherwise.
QString onlineOrderBilledRefusal(const QString& backOfficeMessage);

// The partial-acceptance dialog's rows, one per line: the accepted quantity
// and the chosen reason.
struct PartialAcceptRow {
    OnlineOrderItemUi line;
    double ordered = 0;
    double accepted = 0;
    std::optional<QString> reason;
};
std::vector<PartialAcceptRow> partialAcceptRows(const std::vector<OnlineOrderItemUi>& lines);
// No row accepts a unit: the save is refused (kOnlineOrderAcceptNothing).
bool partialAcceptsNothing(const std::vector<PartialAcceptRow>& rows);
// The row of the first accepted line whose known stock is below 0; none when the save may go on.
std::optional<std::size_t> partialAcceptStockRefusal(const std::vector<PartialAcceptRow>& rows,
                                                     const std::map<qint64, double>& stock);
// The lines as saved: accepted and rejected as whole numbers; a short line's
// reason is the row's, else the default (first) reason, else empty.
std::vector<OnlineOrderItemUi> partialAcceptUpdatedLines(const std::vector<PartialAcceptRow>& rows,
                                                         const std::optional<QString>& defaultReason);
// The rejection dialog's entries: every line rejected whole with the row's
// reason, or the default reason when the row's is empty.
zt_core::Json rejectItemTrackerEntries(const std::vector<OnlineOrderItemUi>& lines,
                                       const std::vector<QString>& rowReasons, const QString& defaultReason);

}  // namespace rodi
