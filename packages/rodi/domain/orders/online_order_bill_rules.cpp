/*
 * Turns an online order into the pieces of a sale and works out the results of the
 * partial-acceptance and rejection dialogs. The functions keep no state and look nothing up:
 * payment modes, products and stock are passed in, and missing data shows in the result as an
 * empty optional, a default or a skipped check. For a partial acceptance, partialAcceptRows makes
 * the rows, the two checks run on the edited rows, and partialAcceptUpdatedLines turns them back
 * into order lines. Billing then takes the lines whose billed quantity is above zero.
 */
#include "rodi/domain/orders/online_order_bill_rules.h"

#include <algorithm>
#include <cmath>

#include "rodi/domain/adapters/online_order_adapter.h"
#include "rodi/domain/adapters/online_order_parse.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"

namespace rodi {

std::vector<OnlineOrderItemUi> onlineBilledLines(const OnlineOrderUiModel& order) {
    std::vector<OnlineOrderItemUi> lines;
    for (const OnlineOrderItemUi& line : order.items) {
        if (OnlineOrderAdapter::billedQuantity(line) > 0) lines.push_back(line);
    }
    return lines;
}

std::vector<zt_core::SelectedModifier> onlineLineSelectedModifiers(const OnlineOrderItemUi& line) {
    std::vector<zt_core::SelectedModifier> out;
    for (const OnlineOrderItemModifier& m : line.modifiers) {
        zt_core::SelectedModifier s;
        s.group.groupId = m.modifierGroupId;
        s.group.groupName = m.modifierGroupName;
        s.group.minSelectable = -1;
        s.group.maxSelectable = -1;
        s.modifier.id = m.modifierId;
        s.modifier.name = m.modifierName;
        s.modifier.isVeg = false;
        s.modifier.type = QString();
        // The product inside the chosen modifier is filled from the online modifier alone. Its
        // price is the unit value, while cost price and MRP both take the actual price.
        zt_core::Product& p = s.product;
        p.id = -1;
        p.categoryId = -1;
        p.subCategoryId = -1;
        p.name = m.modifierName;
        p.price = m.unitValue;
        p.costPrice = m.actualPrice;
        p.mrp = m.actualPrice;
        p.priceIncludesTaxes = false;
        p.isProductGroupEnabled = false;
        p.measurement.soldIn = -1;
        p.measurement.soldInValue = QString();
        p.productType = QStringLiteral("modifier");
        p.enableLowStockAlert = false;
        p.inventory = -1;
        p.hasModifier = false;
        p.sellOnStore = 1;
        p.isDynamicPricing = false;
        p.allowVariablePricing = false;
        s.batchVariantId = -1;
        out.push_back(std::move(s));
    }
    return out;
}

zt_core::CartItem onlineBatchCartItem(const OnlineOrderItemUi& line, const zt_core::CartBatchVariant& chosen) {
    // The conversion comes first because the fields below replace what it set. Quantity and batch
    // come from the picker's choice, so a line spread over two batches becomes two cart lines,
    // each with its own quantity.
    zt_core::CartItem item = OnlineOrderItemUiExt::toCartItem(line, {}, true);
    item.qty = chosen.qty;
    item.batchVariantId = chosen.batchVariant.id;
    item.batchVariant = chosen.batchVariant;
    item.modifiers = std::nullopt;
    item.allowVariablePricing = false;
    return item;
}

bool onlineLineNeedsBatchPicker(const OnlineOrderItemUi& line, const std::optional<zt_core::Product>& product) {
    // A product that is not known, or whose group flag is unset, goes without the picker.
    if (!product || !product->isProductGroupEnabled.value_or(false)) return false;
    if (line.productType.toUpper() == QLatin1String("COMBO")) return false;
    // A batch id of 0 or below means the line has no batch of its own.
    return line.batchVariantId <= 0;
}

std::optional<qint64> onlineOrderCustomerId(const OnlineOrderUiModel& order) {
    const QString text = order.customer.customerId.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool number = false;
    // The whole text must be a number that fits 64 bits: " 42 " gives 42, while "42a" or a number
    // too large gives no customer.
    const qint64 id = text.toLongLong(&number);
    if (!number) return std::nullopt;
    return id;
}

std::optional<zt_core::SelectedCustomer> onlineOrderSaleCustomer(const OnlineOrderUiModel& order) {
    const std::optional<qint64> id = onlineOrderCustomerId(order);
    if (!id) return std::nullopt;
    zt_core::SelectedCustomer customer;
    customer.id = *id;
    customer.firstName = order.customer.customerName;
    customer.phone = order.customer.phone;
    customer.gstNumber = order.customer.gstNumber;
    customer.address = order.customer.addresses;
    return customer;
}

// With a total of 100 and payments of 60, 50 and 30, the first books 60, the second is cut to the
// remaining 40, and the third has nothing left and is dropped. With payments of 60 and 30, the
// last books 40, so the lines still add up to the total.
std::vector<zt_core::OrderPayment> onlineOrderPaymentLines(const OnlineOrderUiModel& order, double total,
                                                           const std::vector<zt_core::PaymentWithAccount>& modes) {
    std::vector<zt_core::OrderPayment> lines;
    // The payments pay the sale's total: taken in order up to it, the last
    // one paying what is left. The sale of a partly refused order is smaller
    // than what was paid for the order; the refused share is not booked as
    // taken, and a payment left with nothing is not booked at all.
    double left = total;
    // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge index.
    const std::size_t last = order.payments.empty() ? 0 : order.payments.size() - 1;
    for (std::size_t index = 0; index < order.payments.size(); ++index) {
        const OrderPaymentInfo& paid = order.payments[index];
        // An earlier payment is held between 0 and what is left, so a negative amount books
        // nothing and an excess is cut. The last payment ignores its own amount and takes the
        // remainder.
        const double amount = index == last ? left : std::clamp(roundMoney2(paid.amount), 0.0, left);
        // Rounding after each subtraction keeps floating-point residue from building up in the
        // remainder.
        left = roundMoney2(left - amount);
        // The exception keeps one line for a sale with a total of 0: no earlier payment was
        // booked, so the last one is booked with amount 0.
        if (!(amount > 0) && !(index == last && lines.empty())) continue;
        // The first mode with the payment's key wins. Without a match the payment is still booked,
        // with empty names and account id -1, and keeps its payment type.
        const zt_core::PaymentWithAccount* match = nullptr;
        for (const zt_core::PaymentWithAccount& mode : modes) {
            if (mode.payment.key == paid.paymentType) {
                match = &mode;
                break;
            }
        }
        zt_core::OrderPayment line;
        line.accountName = match ? match->account.name : QString();
        line.accountType = match ? match->account.type : QString();
        line.accountId = match ? match->account.id : -1;
        line.paymentName = match ? match->payment.name : QString();
        line.amount = amount;
        line.referenceId = paid.transactionId;
        line.uniqueReferenceID = paid.transactionId;
        line.transactionID = paid.transactionId;
        line.manualEntry = false;
        // An absent id reads -1: no credit note.
        if (paid.creditNoteId > 0) line.creditNoteID = paid.creditNoteId;
        line.lastFourDigits = paid.lastFourDigits;
        line.paymentType = paid.paymentType;
        line.paymentSubID = paid.paymentSubId;
        line.cardHolderName = paid.cardHolderName;
        line.expDate = paid.expDate;
        line.partyName = paid.partyName;
        line.pinVerified = false;
        line.signatureRequired = false;
        lines.push_back(std::move(line));
    }
    return lines;
}

bool onlineOrderStatusUnchanged(const QString& drawnFor, const QString& now) {
    return drawnFor.trimmed().compare(now.trimmed(), Qt::CaseInsensitive) == 0;
}

bool onlineOrderBilled(const OnlineOrderUiModel& order) {
    return order.isInvoiced() || order.isDispatched() || order.isDelivered();
}

QString onlineOrderBilledRefusal(const QString& backOfficeMessage) {
    const QString known = QString::fromLatin1(kOnlineOrderAlreadyBilled);
    const QString said = backOfficeMessage.trimmed();
    // The known text is not repeated when the message is empty or says exactly the same. A message
    // of "Duplicate sale" gives "Online order already billed: Duplicate sale".
    if (said.isEmpty() || said == known) return known;
    return known + QStringLiteral(": ") + said;
}

std::vector<PartialAcceptRow> partialAcceptRows(const std::vector<OnlineOrderItemUi>& lines) {
    std::vector<PartialAcceptRow> rows;
    for (const OnlineOrderItemUi& line : lines) {
        const double ordered = static_cast<double>(line.quantityOrdered);
        // Each row starts fully accepted with no reason, so saving untouched rows rejects nothing.
        rows.push_back({line, ordered, ordered, std::nullopt});
    }
    return rows;
}

bool partialAcceptsNothing(const std::vector<PartialAcceptRow>& rows) {
    // An empty list also counts as accepting nothing.
    return std::none_of(rows.begin(), rows.end(), [](const PartialAcceptRow& row) { return row.accepted > 0; });
}

std::optional<std::size_t> partialAcceptStockRefusal(const std::vector<PartialAcceptRow>& rows,
                                                     const std::map<qint64, double>& stock) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row that accepts nothing takes no stock, so its product is not checked.
        if (!(rows[i].accepted > 0)) continue;
        const auto known = stock.find(rows[i].line.productId);
        // A product missing from the map does not stop the save, and neither does a stock of
        // exactly 0. The index returned is that of the row, so the caller can point to it.
        if (known != stock.end() && known->second < 0) return i;
    }
    return std::nullopt;
}

std::vector<OnlineOrderItemUi> partialAcceptUpdatedLines(const std::vector<PartialAcceptRow>& rows,
                                                         const std::optional<QString>& defaultReason) {
    std::vector<OnlineOrderItemUi> lines;
    for (const PartialAcceptRow& row : rows) {
        OnlineOrderItemUi line = row.line;
        // With 5 ordered and 2 accepted, the line is saved as 2 accepted and 3 rejected.
        line.quantityAccepted = static_cast<qint64>(std::llround(row.accepted));
        line.quantityRejected = static_cast<qint64>(std::llround(row.ordered - row.accepted));
        if (row.accepted < row.ordered) {
            // A reason set on the row is kept even when it is empty text; the default is used only
            // when none was set.
            line.rejectionReason = row.reason ? *row.reason : defaultReason.value_or(QString());
        } else {
            // A fully accepted line loses any rejection reason it carried before.
            line.rejectionReason = std::nullopt;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

zt_core::Json rejectItemTrackerEntries(const std::vector<OnlineOrderItemUi>& lines,
                                       const std::vector<QString>& rowReasons, const QString& defaultReason) {
    zt_core::Json entries = zt_core::Json::array();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const OnlineOrderItemUi& line = lines[i];
        // Reasons are matched to lines by position, so rowReasons must be in the order of lines. A
        // list that is too short falls back to the default for the lines beyond its end.
        const QString reason = i < rowReasons.size() && !rowReasons[i].isEmpty() ? rowReasons[i] : defaultReason;
        // A merged line is rejected line by line, each under its own sub id.
        std::vector<OnlineOrderLinePart> parts = line.parts;
        // With fewer than two parts the line counts as unmerged and its own sub id and ordered
        // quantity are used. Parts 7 with 2 units and 8 with 1 unit give two entries, rejecting 2
        // and 1.
        if (parts.size() < 2) parts = {{line.piSubId, line.quantityOrdered}};
        for (const OnlineOrderLinePart& part : parts) {
            const double ordered = static_cast<double>(part.quantityOrdered);
            // The product id and SKU come from the merged line and repeat in each part's entry;
            // only the sub id and quantities differ. The SKU is written as text, the quantities as
            // floating-point numbers.
            entries.push_back({{"PISubID", part.piSubId},
                               {"productID", line.productId},
                               {"sku", QString::number(line.sku).toStdString()},
                               {"quantityOrdered", ordered},
                               {"quantityAccepted", 0.0},
                               {"quantityRejected", ordered},
                               {"rejectReason", reason.toStdString()}});
        }
    }
    return entries;
}

}  // namespace rodi
