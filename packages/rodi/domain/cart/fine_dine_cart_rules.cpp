/*
 * Works out, from the values passed in, what the restaurant cart does with lines already sent on
 * kitchen tickets: search, sync, voids, delivery marks, re-prints, settlement context and display
 * texts. For a void, checkVoidQty judges the typed quantity, amountAfterVoid prices what
 * remainingAfterVoid leaves, and pendingVoidTicketOf turns the result of voidTicketLines into a
 * ticket for VoidTicketQueue. That queue is the one type here that keeps state between calls. Void
 * matching and delivery marks share kotSubIdOf, so a line without a position is treated alike in
 * both. Where the kind of sale matters, it is found by dynamic_cast on the billing parameter.
 */
#include "rodi/domain/cart/fine_dine_cart_rules.h"

#include <QStringList>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/restaurant/kot_detail.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/text_extensions.h"

namespace rodi::cart {

namespace {

// A line's identity for the sync test: its variant when it has one, else its product.
qint64 fineDineIdentityOf(const zt_core::CartItem& line) {
    // A stored variant id of 0 counts as no variant: variant 0 with product 42 gives 42, variant 7
    // with product 42 gives 7.
    return line.batchVariantId && *line.batchVariantId != 0 ? *line.batchVariantId : line.productId;
}

// All four parts must agree. The line's missing ticket number is read as 0 and its missing
// position as 1 before comparing, because the entry holds plain numbers there. The variant is
// compared as it stands, without a default.
bool fineDineEntryBelongsTo(const zt_core::VoidKotItemDTO& entry, const zt_core::CartItem& line) {
    return entry.productId == line.productId && entry.kotID == line.kotId.value_or(0) &&
           entry.kotSubId == kotSubIdOf(line) && entry.batchVariantId == line.batchVariantId;
}

// Order matters: the same ids in another sequence count as different. The size test comes first so
// that b[i] stays in range.
template <typename T>
bool fineDineSameIds(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].id != b[i].id) return false;
    }
    return true;
}

bool fineDineSameDiscountIds(const std::vector<zt_core::DiscountPtr>& a, const std::vector<zt_core::DiscountPtr>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A null discount pointer is read as an empty id, so two nulls at the same position are
        // equal and neither is dereferenced.
        const QString left = a[i] ? a[i]->id : QString();
        const QString right = b[i] ? b[i]->id : QString();
        if (left != right) return false;
    }
    return true;
}

}  // namespace

bool isSlaveTerminal(const std::optional<QString>& deviceType) {
    return deviceType.value_or(QString()) == QLatin1String(kSlaveTerminalDeviceType);
}

QString fineDineLineSearchText(const zt_core::CartItem& line) {
    QString text = line.name;
    if (line.batchVariant && !line.batchVariant->name.isEmpty()) {
        text += QStringLiteral(" (") + zt_core::toNormalCase(line.batchVariant->name) + QLatin1Char(')');
    }
    return text;
}

// The variant is part of the searched text, so "(lar" finds "Pizza (Large)". The query is not
// trimmed, so a trailing space must also occur in the text.
bool fineDineLineMatches(const zt_core::CartItem& line, const QString& query) {
    if (query.isEmpty()) return true;
    return fineDineLineSearchText(line).toLower().contains(query.toLower());
}

bool kotCartNeedsSync(const CartState& cart, const std::vector<zt_core::CartItem>& orderItems,
                      const std::vector<zt_core::DiscountPtr>& orderDiscounts,
                      const std::vector<zt_core::ApplyCharge>& orderCharges) {
    // Only a CartItemState can hold sent lines. Any other state is treated as an empty cart and
    // handled by the last return.
    if (const auto* items = std::get_if<CartItemState>(&cart)) {
        const CartLines& kot = items->existingKotItems;
        // Equal sizes are required before the loop, which makes orderItems[i] valid for each kot
        // index. The loop condition also tests inStep, so the first difference ends the
        // comparison.
        bool inStep = kot.size() == orderItems.size();
        for (std::size_t i = 0; inStep && i < kot.size(); ++i) {
            const zt_core::CartItem& sent = orderItems[i];
            const CartLinePtr& held = kot[i];
            // An empty slot cannot be compared with a sent line, so it forces a sync instead of
            // being dereferenced.
            if (!held) {
                inStep = false;
                break;
            }
            if (const zt_core::CartItem* line = asCartItem(held)) {
                // Quantities are compared exactly, without tolerance: a held 2 against a sent 3
                // asks for a sync even when everything else agrees.
                inStep = fineDineIdentityOf(*line) == fineDineIdentityOf(sent) && line->otherCartEqualLogic(sent) &&
                         line->currentQty() == sent.qty && line->kotId == sent.kotId && line->kotSubId == sent.kotSubId;
            } else {
                // A batch line is known by its variant alone.
                inStep = held->lineKey() == fineDineIdentityOf(sent) && held->currentQty() == sent.qty;
            }
        }
        // Absent discounts or charges are replaced by empty lists, so a cart that never had any is
        // in step with an order that has none.
        if (inStep && fineDineSameDiscountIds(items->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}),
                                              orderDiscounts) &&
            fineDineSameIds(items->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{}), orderCharges)) {
            return false;
        }
        return true;
    }
    // Without item state there is nothing to compare: an order with one line needs a sync, an
    // order with none does not.
    return !orderItems.empty();
}

qint64 kotSubIdOf(const zt_core::CartItem& line) { return line.kotSubId.value_or(1); }

std::vector<zt_core::CartItem> remainingAfterVoid(const std::vector<zt_core::CartItem>& orderItems,
                                                  const std::vector<zt_core::VoidKotItemDTO>& voidItems) {
    std::vector<zt_core::CartItem> remaining;
    for (const zt_core::CartItem& line : orderItems) {
        // Reductions add up over the entries: a line of 5 with matching entries of 2 and 1 is kept
        // with 2, while a line of 3 with one entry of 3 reaches 0 and is dropped.
        double qty = line.qty;
        for (const zt_core::VoidKotItemDTO& entry : voidItems) {
            if (fineDineEntryBelongsTo(entry, line)) qty -= entry.qty;
        }
        if (qty <= 0) continue;
        // The reduced quantity goes into a copy, so the caller's order lines stay untouched if the
        // void later fails.
        zt_core::CartItem left = line;
        left.qty = qty;
        remaining.push_back(std::move(left));
    }
    return remaining;
}

// The lists are taken by value because a coroutine keeps its own copies across suspension, where
// references to a caller's temporaries could dangle. `pricing` is a reference, so the cubit must
// outlive the returned task.
QCoro::Task<zt_core::AmountDetail> amountAfterVoid(CalculateCartCubit& pricing,
                                                   std::vector<zt_core::CartItem> orderItems,
                                                   std::vector<zt_core::VoidKotItemDTO> voidItems,
                                                   std::vector<zt_core::ApplyCharge> charges,
                                                   std::vector<zt_core::DiscountPtr> discounts, bool finalRoundOff) {
    std::vector<zt_core::CartItem> remaining = remainingAfterVoid(orderItems, voidItems);
    // When everything is voided the pricing is not run at all, so no charge or discount is worked
    // out on an empty order.
    if (remaining.empty()) co_return zt_core::AmountDetail::zero();
    co_return co_await pricing.calculateAmountDetail(std::move(remaining), std::move(charges), std::move(discounts),
                                                     finalRoundOff);
}

VoidTicketLines voidTicketLines(const std::vector<zt_core::CartItem>& orderItems,
                                const std::vector<zt_core::VoidKotItemDTO>& voidItems) {
    VoidTicketLines ticket;
    // The entries drive the outer loop, which gives the ticket their order rather than the order's
    // line sequence. An entry without a matching line adds nothing.
    for (const zt_core::VoidKotItemDTO& entry : voidItems) {
        for (const zt_core::CartItem& line : orderItems) {
            if (line.productId == entry.productId && line.kotId.value_or(0) == entry.kotID && kotSubIdOf(line) == entry.kotSubId) {
                zt_core::CartItem voided = line;
                voided.qty = entry.qty;
                ticket.lines.push_back(std::move(voided));
                // Stopping at the first match keeps it to one ticket line per entry at most.
                break;
            }
        }
    }
    if (!voidItems.empty()) ticket.kotNumber = voidItems.back().kotID;
    return ticket;
}

std::optional<PendingVoidTicket> pendingVoidTicketOf(const std::vector<zt_core::CartItem>& orderItems,
                                                     const std::vector<zt_core::VoidKotItemDTO>& voidItems,
                                                     const std::optional<QString>& orderId, const QString& reason) {
    VoidTicketLines found = voidTicketLines(orderItems, voidItems);
    // Checked before anything is built, so no ticket without lines comes out of here.
    if (found.lines.empty()) return std::nullopt;
    PendingVoidTicket ticket;
    // At least one line was found, so there was at least one entry and kotNumber is set; the 0 is
    // only a formal fallback.
    ticket.kotNumber = found.kotNumber.value_or(0);
    ticket.lines = KotPrintDataHelper::mapCartItemsToOrderItemDtos(found.lines, orderId.value_or(QString()),
                                                                   ticket.kotNumber);
    ticket.reason = reason;
    return ticket;
}

// One success moves every awaiting ticket, in confirmation order, behind those already due. The
// clear is needed because moving from the elements leaves empty shells in awaiting_, which a later
// success would otherwise queue again.
void VoidTicketQueue::voidSucceeded() {
    for (PendingVoidTicket& ticket : awaiting_) due_.push_back(std::move(ticket));
    awaiting_.clear();
}

// The swap empties due_ in the same step, so a second call returns nothing and no ticket is handed
// out twice.
std::vector<PendingVoidTicket> VoidTicketQueue::takeDue() {
    std::vector<PendingVoidTicket> out;
    out.swap(due_);
    return out;
}

// For a line of 2, "2" is ok, "2.5" is aboveLine, "0" is notAboveZero and "abc" is notANumber. The
// number read is also returned with the two range failures; only unreadable text gives 0.
VoidQtyAnswer checkVoidQty(const QString& text, double lineQty) {
    const std::optional<double> value = zt_core::parseFiniteRealText(text.trimmed().toStdString());
    if (!value) return {VoidQtyCheck::notANumber, 0};
    if (*value <= 0) return {VoidQtyCheck::notAboveZero, *value};
    if (*value > lineQty) return {VoidQtyCheck::aboveLine, *value};
    return {VoidQtyCheck::ok, *value};
}

QString voidQtyMessage(VoidQtyCheck check, double lineQty) {
    switch (check) {
        case VoidQtyCheck::ok: return {};
        case VoidQtyCheck::notANumber: return QStringLiteral("Please enter a valid quantity");
        case VoidQtyCheck::notAboveZero: return QStringLiteral("Quantity must be greater than 0");
        case VoidQtyCheck::aboveLine:
            return QStringLiteral("Enter quantity less than ") + zt_core::NumberFormatter::qty(lineQty);
    }
    // Reached only for a value outside the enumerators, which then shows no message.
    return {};
}

std::vector<qint64> deliveredSubIds(const zt_core::CartItem& line) {
    std::vector<qint64> ids;
    if (line.bundleKotSubIds) {
        // "3, 4,x" gives 3 and 4: each piece is trimmed and the unreadable one is skipped.
        // Repeated numbers are kept.
        for (const QString& part : line.bundleKotSubIds->split(QLatin1Char(','))) {
            bool ok = false;
            const qint64 id = part.trimmed().toLongLong(&ok);
            if (ok) ids.push_back(id);
        }
    }
    // Covers absent text as well as text without a single readable number, so the result is never
    // empty.
    if (ids.empty()) ids.push_back(kotSubIdOf(line));
    return ids;
}

// An absent status is not prepared; " prepared " is, after trimming and upper-casing.
bool isPreparedStatus(const std::optional<QString>& itemStatus) {
    return itemStatus && itemStatus->trimmed().toUpper() == QLatin1String("PREPARED");
}

bool canMarkDelivered(const TableOrderState& order, const zt_core::CartItem& line) {
    return order.orderId && order.tableId && line.kotId && isPreparedStatus(line.itemStatus);
}

TakeawayCustomerCheck takeawayCustomerCheck(const TakeawayBillingParam& param,
                                            const std::optional<zt_core::SelectedCustomer>& customer) {
    // Tested first, so the other kinds of take-away pass whether or not a customer is given.
    if (!dynamic_cast<const HomeDeliveryBillingParam*>(&param)) return TakeawayCustomerCheck::passes;
    if (!customer) return TakeawayCustomerCheck::customerRequired;
    // The empty test must stay ahead of front(), which is undefined on an empty list. Only the
    // first address counts: a valid second one does not help.
    if (customer->address.empty() || !customer->address.front().isAddressValid()) {
        return TakeawayCustomerCheck::addressRequired;
    }
    return TakeawayCustomerCheck::passes;
}

QString takeawayOrderType(const TakeawayBillingParam& param) {
    if (dynamic_cast<const QsrBillingParam*>(&param)) return QStringLiteral("QSR");
    if (dynamic_cast<const HomeDeliveryBillingParam*>(&param)) return zt_core::orderModeValue(zt_core::OrderMode::delivery);
    // Any take-away that is neither quick service nor home delivery ends here.
    return zt_core::orderModeValue(zt_core::OrderMode::takeAway);
}

std::optional<zt_core::CreateKotCommand> reprintKotCommand(const std::vector<zt_core::CartItem>& lines,
                                                           const zt_core::KotDTO& kot, const BillingParam& param,
                                                           const TableOrderState* tableOrder,
                                                           const ReprintSession& session) {
    if (lines.empty()) return std::nullopt;
    const auto* table = dynamic_cast<const DedoDodiBillingParam*>(&param);
    const bool takeaway = dynamic_cast<const TakeawayBillingParam*>(&param) != nullptr;
    if (!table && !takeaway) return std::nullopt;
    // From here on `t` stands for the table order and is null for a take-away, even if the caller
    // passed one. Each later use must test it.
    const TableOrderState* t = table ? tableOrder : nullptr;
    // Borrowed from the table order, not owned; it stays null when any link on the way to the
    // server is missing.
    const zt_core::UserInfo* server =
        t && t->tablePaxInfo && t->tablePaxInfo->tableServer ? t->tablePaxInfo->tableServer.get() : nullptr;

    zt_core::OrderDTO order;
    order.orderID = t && t->orderId ? *t->orderId : kot.orderID;
    order.tableID = table ? table->tableId : zt_core::KotDTO::kTakeawayTable;
    order.tableName = table ? table->tableName : QString();
    // A re-print is always laid out as a dine-in ticket, also for take-away.
    order.orderType = zt_core::orderModeValue(zt_core::OrderMode::dineIn);
    order.orderStatus = QStringLiteral("ORDER_RUNNING");
    order.customerDetails = QString();
    order.creationTimeLocal = kot.creationDateLocal.value_or(QString());
    order.numReceiptPrints = 1;
    if (server) {
        order.billingUserId = server->userId;
        order.billingUserName = server->userName;
    } else {
        // Both a missing id and text that does not parse as a whole number end as -1.
        order.billingUserId =
            session.userId ? zt_core::parseIntegerText(session.userId->toStdString()).value_or(-1) : -1;
        order.billingUserName = session.userName.value_or(QString());
    }
    // Needs both the table's info and a chosen size; otherwise paxSize keeps the default of the
    // DTO.
    if (t && t->tablePaxInfo && t->tablePaxInfo->selectedPaxSize) {
        order.paxSize = zt_core::parseIntegerText(t->tablePaxInfo->selectedPaxSize->toStdString());
    }

    zt_core::CreateKotCommand command;
    command.kotNumber = order.tableID;
    command.order = order;
    command.kot = kot;
    command.orderItems = KotPrintDataHelper::mapCartItemsToOrderItemDtos(lines, kot.orderID, kot.kotNumber);
    return command;
}

std::optional<zt_core::DedoDodiRequestData> dedoDodiRequestDataFor(const BillingParam& param,
                                                                   const TableOrderState& tableOrder,
                                                                   const std::optional<zt_core::TablePaxInfo>& paxInfo,
                                                                   const zt_core::UserInfo& sessionUser) {
    const auto* table = dynamic_cast<const DedoDodiBillingParam*>(&param);
    if (!table && !dynamic_cast<const TakeawayBillingParam*>(&param)) return std::nullopt;
    // The choice is made for the whole record, not per field: if paxInfo is given without a
    // server, the server of the table order is not consulted.
    const std::optional<zt_core::TablePaxInfo>& pax = paxInfo ? paxInfo : tableOrder.tablePaxInfo;
    std::optional<zt_core::UserInfo> server;
    // Stays empty when no server is known. The session user is passed on separately and does not
    // take the server's place, unlike in reprintKotCommand.
    if (pax && pax->tableServer) server = *pax->tableServer;
    std::vector<zt_core::KotDetail> details;
    details.reserve(tableOrder.kots.size());
    // One detail per ticket, in the order's sequence and all with the same order reference.
    // Missing texts become empty strings, and an order without tickets gives an empty list.
    for (const zt_core::KotDTO& kot : tableOrder.kots) {
        details.push_back(zt_core::KotDetail::firstPrint(kot.kotNumber, tableOrder.orderRefId.value_or(QString()),
                                                         kot.creationDateLocal.value_or(QString()),
                                                         kot.creationDateUTC.value_or(QString())));
    }
    // A take-away passes no table id or name at all, where reprintKotCommand uses a placeholder
    // id.
    return zt_core::DedoDodiRequestData::build(
        table ? std::optional<qint64>(table->tableId) : std::nullopt,
        table ? std::optional<QString>(table->tableName) : std::nullopt, server, sessionUser,
        pax ? pax->selectedPaxSize : std::nullopt, std::move(details), tableOrder.orderId, tableOrder.orderRefId);
}

bool showsQuickPayRow(zt_core::TableStatus status, bool slaveTerminal, bool oneClickOrdering) {
    return status == zt_core::TableStatus::billPrinted && !slaveTerminal && oneClickOrdering;
}

// Lookups in eachCartAmount depend on this key, so the amounts must be stored under the same rule
// or the child falls back to its own.
qint64 bundleChildKey(const zt_core::CartItem& child) {
    return child.batchVariantId && *child.batchVariantId != 0 ? *child.batchVariantId : child.productId;
}

zt_core::AmountDetail bundleChildAmountDetail(const zt_core::SelectedBundle& bundle, const zt_core::CartItem& child) {
    const auto found = bundle.eachCartAmount.find(bundleChildKey(child));
    return found != bundle.eachCartAmount.end() ? found->second : child.amountDetail;
}

QString bundleChildQtyText(const zt_core::CartItem& child, double bundleQty) {
    const QString unit = child.unit ? child.unit->shortText() : QString();
    // The trim removes the space left when the child has no unit: 2 per bundle times 3 bundles
    // gives "6 Kg" with a unit and "6" without.
    return (zt_core::NumberFormatter::compactNumber(child.qty * bundleQty) + QLatin1Char(' ') + unit).trimmed();
}

// An empty soldInValue counts as not weighed, so such a line shows its bare quantity.
bool isWeighedLine(const zt_core::CartItem& line) {
    return !line.soldInValue.isEmpty() && line.soldInValue != QLatin1String("Piece");
}

// Takes the first text that is not empty: the unit's short text, then soldInValue, then "Piece". A
// unit with an empty short text therefore does not leave the label blank.
QString kotLineUnitLabel(const zt_core::CartItem& line) {
    if (line.unit) {
        const QString text = line.unit->shortText();
        if (!text.isEmpty()) return text;
    }
    if (!line.soldInValue.isEmpty()) return line.soldInValue;
    return QStringLiteral("Piece");
}

// Prefers the base unit, so the label beside a price can differ from the one beside the quantity;
// without a usable base unit the two are the same.
QString kotLinePriceUnitLabel(const zt_core::CartItem& line) {
    if (line.baseUnit) {
        const QString text = line.baseUnit->shortText();
        if (!text.isEmpty()) return text;
    }
    return kotLineUnitLabel(line);
}

QString kotLineQtyText(const zt_core::CartItem& line) {
    const QString qty = zt_core::NumberFormatter::qty(line.qty);
    return isWeighedLine(line) ? qty + QLatin1Char(' ') + kotLineUnitLabel(line) : qty;
}

// The modifier price counts once per unit: (100 + 20) x 1.5 = 180. The result is not rounded here.
double kotLineAmount(const zt_core::CartItem& line) { return (line.price + line.modifierPrice()) * line.qty; }

// With 4 segments and 1 selected, only segment 2 gets a divider: 0 borders the selected one, 1 is
// selected and 3 is last.
bool segmentHasDividerAfter(int index, int selected, int count) {
    return index < count - 1 && index != selected && index + 1 != selected;
}

}  // namespace rodi::cart
