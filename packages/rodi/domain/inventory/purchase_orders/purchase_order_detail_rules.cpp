/*
 * Turns a stored purchase order into the values its detail view shows and into the mode that
 * reopens it for editing. Comma lists on a line are split by position and paired into discounts,
 * charges and taxes; itemAmountDetail gathers these for one line, and orderAmountDetail adds the
 * lines up, then puts the summary's figures over four of the sums. Date texts go through one of
 * two readers: a lenient one for creation times and the strict isoDate for delivery and invoice
 * dates. No state is kept between calls, and text that cannot be read falls back to a default or
 * to itself.
 */
#include "rodi/domain/inventory/purchase_orders/purchase_order_detail_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QDate>

#include "rodi/domain/inventory/purchase_orders/purchase_order_cart_item_mapper.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

namespace {

double purchaseOrderDecimal(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString pieceAt(const QStringList& list, qsizetype at) { return at < list.size() ? list.at(at) : QString(); }

// The shared parser has the first say, and the ISO forms are tried only when it gives nothing.
// Blank text stops before any parser runs.
std::optional<QDateTime> purchaseOrderMoment(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    if (auto moment = zt_core::DateTimeUtils::parseDateTime(trimmed)) return moment;
    QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!iso.isValid()) iso = QDateTime::fromString(trimmed, Qt::ISODate);
    if (iso.isValid()) return iso;
    return std::nullopt;
}

}  // namespace

QStringList PurchaseOrderDetailRules::splitCsv(const QString& text) {
    QStringList pieces;
    if (text.trimmed().isEmpty()) return pieces;
    // QString::split keeps empty parts by default, and that is what holds the positions;
    // Qt::SkipEmptyParts here would pair names with the wrong values.
    for (const QString& piece : text.split(QLatin1Char(','))) pieces << piece.trimmed();
    return pieces;
}

std::vector<zt_core::AppliedAmount> PurchaseOrderDetailRules::parseAppliedAmounts(const QString& names,
                                                                                   const QString& values) {
    const QStringList nameList = splitCsv(names);
    const QStringList valueList = splitCsv(values);
    std::vector<zt_core::AppliedAmount> amounts;
    const qsizetype n = std::min(nameList.size(), valueList.size());
    for (qsizetype i = 0; i < n; ++i) {
        const double value = purchaseOrderDecimal(valueList.at(i));
        // Skips the position in both lists at once, so later pairs stay matched: "A,,C" with
        // "5,3,2" gives A 5 and C 2.
        if (nameList.at(i).isEmpty() || value <= 0) continue;
        zt_core::AppliedAmount amount;
        amount.name = nameList.at(i);
        amount.value = value;
        amounts.push_back(std::move(amount));
    }
    return amounts;
}

std::vector<zt_core::CalculatedTax> PurchaseOrderDetailRules::parseTaxes(const QString& ids, const QString& names,
                                                                          const QString& percentages,
                                                                          const QString& values) {
    const QStringList idList = splitCsv(ids);
    const QStringList nameList = splitCsv(names);
    const QStringList percentList = splitCsv(percentages);
    const QStringList valueList = splitCsv(values);
    const qsizetype n = std::min({idList.size(), nameList.size(), percentList.size(), valueList.size()});
    std::vector<zt_core::CalculatedTax> taxes;
    for (qsizetype i = 0; i < n; ++i) {
        const double value = purchaseOrderDecimal(valueList.at(i));
        if (nameList.at(i).isEmpty() || value <= 0) continue;
        QString percentText = percentList.at(i);
        // With the sign left in, "18%" would not parse and would read as 0. A space left behind by
        // "18 %" is trimmed in purchaseOrderDecimal.
        percentText.remove(QLatin1Char('%'));
        const double percentage = purchaseOrderDecimal(percentText);
        bool whole = false;
        const qint64 id = idList.at(i).toLongLong(&whole);
        zt_core::CalculatedTax tax;
        // The parse flag decides, not the number, so an id of 0 is kept while "" or "7.5" becomes
        // -1.
        tax.taxID = whole ? id : -1;
        tax.accountID = 0;
        tax.accountName = QString();
        tax.taxValue = value;
        tax.taxPercentage = percentage;
        tax.nameOnBill = nameList.at(i);
        tax.taxName = nameList.at(i);
        // A tax of 9 at 18 percent was charged on 9 / 18 * 100 = 50. At 0, which is also what an
        // unreadable percentage becomes, the division is skipped but the tax row stays.
        if (percentage > 0) tax.taxableAmount = value / percentage * 100.0;
        tax.isIGST = false;
        taxes.push_back(std::move(tax));
    }
    return taxes;
}

// The totals are copied from the line and not added up from the parsed lists, so a piece dropped
// while parsing shortens the breakdown without changing a total.
zt_core::AmountDetail PurchaseOrderDetailRules::itemAmountDetail(const zt_core::PurchaseOrderItem& item) {
    zt_core::AmountDetail::Fields f;
    f.taxes = parseTaxes(item.taxIDs, item.taxNames, item.taxPercentages, item.taxValues);
    f.basePrice = item.productBasePrice;
    // A line has no rounding of its own; orderAmountDetail takes the order's from the summary.
    f.rounding = 0;
    f.subtotal = item.taxableValue;
    f.total = item.productValue;
    f.totalCharge = item.totalChargeValue;
    f.totalDiscount = item.discountTotalValue;
    f.totalTax = item.totalTaxValue;
    f.discounts = parseAppliedAmounts(item.discountNames, item.discountValues);
    f.charges = parseAppliedAmounts(item.additionalChargeNames, item.additionalChargeValues);
    f.productLevelCharge = item.totalChargeValue;
    return zt_core::AmountDetail(std::move(f));
}

zt_core::AmountDetail PurchaseOrderDetailRules::orderAmountDetail(const zt_core::PurchaseOrder& order) {
    zt_core::AmountDetail sum = zt_core::AmountDetail::zero();
    // An order without lines leaves the breakdown at zero, while the summary's figures below are
    // still filled in.
    for (const zt_core::PurchaseOrderItem& item : order.items) sum = sum + itemAmountDetail(item);
    zt_core::AmountDetail::Fields f;
    f.taxes = sum.taxes();
    f.basePrice = sum.basePrice();
    f.totalCharge = sum.totalCharge();
    f.totalDiscount = sum.totalDiscount();
    f.discounts = sum.discounts();
    f.charges = sum.charges();
    f.productLevelCharge = sum.productLevelCharge();
    // The lines all carry rounding 0, so their sum could not show the order's. From here on the
    // summary wins over the summed lines, even where the two differ.
    f.rounding = order.summary.rounding;
    f.subtotal = order.summary.netBill;
    f.total = order.summary.grossBill;
    f.totalTax = order.summary.taxes;
    return zt_core::AmountDetail(std::move(f));
}

std::vector<std::pair<QString, double>> PurchaseOrderDetailRules::mergePayments(
    const std::vector<zt_core::PurchaseOrderPayment>& payments) {
    std::vector<std::pair<QString, double>> sums;
    for (const zt_core::PurchaseOrderPayment& payment : payments) {
        QString key = payment.paymentType.trimmed();
        if (key.isEmpty()) key = QStringLiteral("Payment");
        // A linear search over a vector keeps the order of first appearance, which a sorted map
        // would lose. The match is case-sensitive: " Cash" joins "Cash", but "cash" gets its own
        // entry.
        auto it = std::find_if(sums.begin(), sums.end(), [&key](const auto& entry) { return entry.first == key; });
        if (it == sums.end()) {
            sums.emplace_back(key, payment.amount);
        } else {
            it->second += payment.amount;
        }
    }
    // Runs after the summing, so a payment and its full reversal vanish together. A sum of 0.004
    // rounds to 0 cents and goes; a negative sum such as -20 stays.
    std::erase_if(sums, [](const auto& entry) { return std::llround(entry.second * 100.0) == 0; });
    return sums;
}

QString PurchaseOrderDetailRules::itemCountText(std::size_t count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" Item") : QStringLiteral(" Items"));
}

QString PurchaseOrderDetailRules::creationDateTimeText(const QString& orderCreationTimeLocal) {
    const auto moment = purchaseOrderMoment(orderCreationTimeLocal);
    return moment ? zt_core::DateTimeUtils::displayOrderDateTime(*moment) : orderCreationTimeLocal;
}

std::pair<QString, QString> PurchaseOrderDetailRules::cardDateAndTime(const QString& orderCreationTimeLocal) {
    const auto moment = purchaseOrderMoment(orderCreationTimeLocal);
    if (!moment) return {orderCreationTimeLocal, QString()};
    return {zt_core::DateTimeUtils::displayOrderDate(*moment), zt_core::DateTimeUtils::displayOrderTime(*moment)};
}

std::optional<QDateTime> PurchaseOrderDetailRules::isoDate(const QString& text) {
    const QString trimmed = text.trimmed();
    // The length test turns away date-times such as "2026-12-20T10:30:00", and the format then
    // rejects "20-12-2026" and impossible days such as "2026-02-30".
    if (trimmed.size() != 10) return std::nullopt;
    const QDate day = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return std::nullopt;
    // This is the first moment of the day in local time, which is later than 00:00 where a clock
    // change skips midnight.
    return day.startOfDay();
}

std::vector<std::pair<QString, QString>> PurchaseOrderDetailRules::metaLines(const zt_core::PurchaseOrderSummary& s,
                                                                             const QString& termsLabel) {
    QString delivery = s.expectedDeliveryDate.trimmed();
    if (const auto day = isoDate(delivery)) delivery = zt_core::DateTimeUtils::displayOrderDate(*day);
    // The pairs copy their strings, so delivery must have its final form before this list is
    // built.
    const std::vector<std::pair<QString, QString>> all{
        {QStringLiteral("Invoice: "), s.invoiceNumber},
        {QStringLiteral("Vendor Name: "), s.vendorName},
        {QStringLiteral("Store: "), s.sourceName},
        {QStringLiteral("Created By: "), s.billingUsername},
        {QStringLiteral("Expected Delivery: "), delivery},
        {QStringLiteral("Notes: "), s.orderRemarks},
        {termsLabel + QStringLiteral(": "), s.tnc},
    };
    std::vector<std::pair<QString, QString>> lines;
    for (const auto& [label, value] : all) {
        if (!value.trimmed().isEmpty()) lines.emplace_back(label, value.trimmed());
    }
    return lines;
}

CreatePurchaseOrderMode PurchaseOrderDetailRules::toCreatePurchaseOrderMode(const zt_core::PurchaseOrder& order) {
    const zt_core::PurchaseOrderSummary& s = order.summary;
    CreatePurchaseOrderMode mode;
    // Filled by position as id, name and type. The summary's source becomes the destination of the
    // form.
    mode.destination = zt_core::InventoryHub{s.sourceID, s.sourceName, s.sourceType};
    zt_core::Vendor vendor;
    vendor.vendorID = s.vendorID;
    vendor.vendorName = s.vendorName;
    mode.vendor = vendor;
    // A date in another form becomes none here, whereas metaLines still shows such a delivery date
    // as text.
    mode.invoiceDate = isoDate(s.invoiceDate);
    mode.expectedDeliveryDate = isoDate(s.expectedDeliveryDate);
    mode.shipmentMode = s.shipmentMode;
    mode.invoiceNumber = s.invoiceNumber;
    mode.emails = std::nullopt;
    mode.notes = s.orderRemarks;
    mode.termsAndConditions = s.tnc;
    mode.purchaseOrderId = s.purchaseOrderID;
    mode.isUpdate = true;
    mode.cartItems = PurchaseOrderCartItemMapper::toCartItems(order);
    return mode;
}

}  // namespace rodi
