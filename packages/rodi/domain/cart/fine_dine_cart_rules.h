#pragma once

// The rules of the restaurant cart that need no screen: which sent lines a
// search shows, when the cart's copy of the sent lines is behind the table
// order, what a void leaves and what its kitchen ticket lists, which ticket
// positions a delivered mark names, the home-delivery customer check, the
// order a re-printed ticket is printed with, and the fine-dine context of a
// saved order. The page and its print actions call these; they are plain
// functions over values so the cases are tested without widgets.

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_state.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/order/requests/dedo_dodi_request_data.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/user/user_info.h"

namespace rodi {
class BillingParam;
class TakeawayBillingParam;
}  // namespace rodi

namespace rodi::cart {

inline constexpr const char* kSlaveTerminalDeviceType = "DEV_SLAVE_TERMINAL";
// A missing device type counts as empty text, so only the named type is a slave.
bool isSlaveTerminal(const std::optional<QString>& deviceType);

// ---- searching the lines ----

// The name, then " (Variant)" in normal case when the batch has a name.
QString fineDineLineSearchText(const zt_core::CartItem& line);
// Case-blind containment; the empty query matches every line.
bool fineDineLineMatches(const zt_core::CartItem& line, const QString& query);

// ---- the cart's copy of the sent lines ----

// Whether the cart must be re-initialised with the table order's lines,
// discounts and charges: not when its sent lines, discounts and charges
// already stand as the order's (position by position), nor when both the
// cart and the order are empty.
bool kotCartNeedsSync(const CartState& cart, const std::vector<zt_core::CartItem>& orderItems,
                      const std::vector<zt_core::DiscountPtr>& orderDiscounts,
                      const std::vector<zt_core::ApplyCharge>& orderCharges);

// ---- voids ----

// A line without a position counts as position 1 on both sides.
qint64 kotSubIdOf(const zt_core::CartItem& line);

// Every order line reduced by the void quantities of the entries that belong
// to it; a line left at 0 or less is dropped, the others keep every field
// but their quantity.
std::vector<zt_core::CartItem> remainingAfterVoid(const std::vector<zt_core::CartItem>& orderItems,
                                                  const std::vector<zt_core::VoidKotItemDTO>& voidItems);

class CalculateCartCubit;
// What the order is worth once the void is applied: the remaining lines
// priced with the order's charges and discounts, zero when nothing remains.
QCoro::Task<zt_core::AmountDetail> amountAfterVoid(CalculateCartCubit& pricing,
                                                   std::vector<zt_core::CartItem> orderItems,
                                                   std::vector<zt_core::VoidKotItemDTO> voidItems,
                                                   std::vector<zt_core::ApplyCharge> charges,
                                                   std::vector<zt_core::DiscountPtr> discounts, bool finalRoundOff);

struct VoidTicketLines {
    std::vector<zt_core::CartItem> lines;  // in selection order, each with its void quantity
    std::optional<qint64> kotNumber;       // the last entry's ticket, found or not
};
// What the kitchen is told of a void: per entry, the order line of that
// product on that ticket and position, copied with the voided quantity.
VoidTicketLines voidTicketLines(const std::vector<zt_core::CartItem>& orderItems,
                                const std::vector<zt_core::VoidKotItemDTO>& voidItems);

// The void ticket that waits for its void to succeed.
struct PendingVoidTicket {
    std::vector<zt_core::OrderItemDTO> lines;
    qint64 kotNumber = 0;
    QString reason;
};
// None when no entry found its line (the waiting ticket then stays as it was).
std::optional<PendingVoidTicket> pendingVoidTicketOf(const std::vector<zt_core::CartItem>& orderItems,
                                                     const std::vector<zt_core::VoidKotItemDTO>& voidItems,
                                                     const std::optional<QString>& orderId, const QString& reason);

// Void tickets confirmed on this page. A ticket awaits the outcome of its own
// void: a success makes it due (printed once the page is on top, at once or
// later), a failure drops it, since nothing was voided and a retry confirms a
// ticket of its own. A later confirmation never replaces a due ticket.
class VoidTicketQueue {
public:
    // The ticket of the void just confirmed; it awaits that void's outcome.
    void confirm(PendingVoidTicket ticket) { awaiting_.push_back(std::move(ticket)); }
    void voidSucceeded();
    void voidFailed() { awaiting_.clear(); }
    bool hasDue() const { return !due_.empty(); }
    std::size_t awaitingCount() const { return awaiting_.size(); }
    // Hands over every due ticket, oldest first, and forgets them.
    std::vector<PendingVoidTicket> takeDue();

private:
    std::vector<PendingVoidTicket> awaiting_;
    std::vector<PendingVoidTicket> due_;
};

enum class VoidQtyCheck { ok, notANumber, notAboveZero, aboveLine };
struct VoidQtyAnswer {
    VoidQtyCheck check = VoidQtyCheck::ok;
    double qty = 0;  // the quantity read when ok
};
// The void quantity dialog's "Done": the trimmed text read as a number, above
// 0 and at most the line's quantity.
VoidQtyAnswer checkVoidQty(const QString& text, double lineQty);
// "Please enter a valid quantity", "Quantity must be greater than 0",
// "Enter quantity less than <qty>"; empty when ok.
QString voidQtyMessage(VoidQtyCheck check, double lineQty);

// ---- kitchen status ----

// The ticket positions a delivered mark names: the bundle's positions text
// split at commas (pieces that are not whole numbers dropped), else the
// line's own position, 1 when it has none.
std::vector<qint64> deliveredSubIds(const zt_core::CartItem& line);
// The status trimmed and upper-cased is "PREPARED".
bool isPreparedStatus(const std::optional<QString>& itemStatus);
// "Mark as Delivered" is offered for a prepared line on a ticket of an order
// with an order id and a table id.
bool canMarkDelivered(const TableOrderState& order, const zt_core::CartItem& line);

// ---- print actions ----

enum class TakeawayCustomerCheck { passes, customerRequired, addressRequired };
// Take-away and quick service pass; a home delivery needs a customer whose
// first address is valid.
TakeawayCustomerCheck takeawayCustomerCheck(const TakeawayBillingParam& param,
                                            const std::optional<zt_core::SelectedCustomer>& customer);
// "TAKE_AWAY", "QSR" or the delivery mode's text, by the kind of take-away.
QString takeawayOrderType(const TakeawayBillingParam& param);

// The values a re-printed ticket carries; the table order is given for a
// table sale only.
struct ReprintSession {
    std::optional<QString> userId;  // read as a whole number; else -1
    std::optional<QString> userName;
};
// The order a sent ticket is re-printed with: the table order's order id
// (else the ticket's), the table's id and name (-1 and "" for take-away),
// always "DINE_IN" and "ORDER_RUNNING", no amounts, the ticket's local time,
// one receipt print, the table server (else the session's user) as billing
// user. Stores nothing. None when there are no lines or the sale is neither
// a table nor a take-away.
std::optional<zt_core::CreateKotCommand> reprintKotCommand(const std::vector<zt_core::CartItem>& lines,
                                                           const zt_core::KotDTO& kot, const BillingParam& param,
                                                           const TableOrderState* tableOrder,
                                                           const ReprintSession& session);

// ---- settlement ----

// The fine-dine context of a saved order, for a table sale (with its table)
// or a take-away sale (without); none for any other sale. `paxInfo` is the
// one selected on this terminal, else the table order's.
std::optional<zt_core::DedoDodiRequestData> dedoDodiRequestDataFor(const BillingParam& param,
                                                                   const TableOrderState& tableOrder,
                                                                   const std::optional<zt_core::TablePaxInfo>& paxInfo,
                                                                   const zt_core::UserInfo& sessionUser);

// The quick payment row shows for a printed bill, on a terminal that takes
// money, with one-click ordering on.
bool showsQuickPayRow(zt_core::TableStatus status, bool slaveTerminal, bool oneClickOrdering);

// ---- bundles ----

// A child's key in the bundle's amounts: its batch variant id when present
// and not 0, else its product id.
qint64 bundleChildKey(const zt_core::CartItem& child);
// The child's amounts inside the bundle, else its own.
zt_core::AmountDetail bundleChildAmountDetail(const zt_core::SelectedBundle& bundle, const zt_core::CartItem& child);
// The child's quantity for the whole line ("6 Kg", "3").
QString bundleChildQtyText(const zt_core::CartItem& child, double bundleQty);

// ---- ticket line texts ----

// Sold in anything but exactly "Piece" (so "piece" is weighed too).
bool isWeighedLine(const zt_core::CartItem& line);
QString kotLineUnitLabel(const zt_core::CartItem& line);
QString kotLinePriceUnitLabel(const zt_core::CartItem& line);
// "2", "1.25 Kg" for a weighed line.
QString kotLineQtyText(const zt_core::CartItem& line);
// (price + modifier price) x qty.
double kotLineAmount(const zt_core::CartItem& line);

// ---- segmented control ----

// A divider stands right of a segment that is not the last, not selected,
// and whose right neighbour is not selected.
bool segmentHasDividerAfter(int index, int selected, int count);

}  // namespace rodi::cart
