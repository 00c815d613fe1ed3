/*
 * Works out amounts, merged payments and reference texts from an order's stored detail, without
 * keeping state or changing its input. Line and bundle figures are computed straight from the
 * stored prices and quantities. For payments, mergePayments gives the summed entries, and
 * referencePayment leads from such an entry back to a single payment, whose details referenceLines
 * turns into text.
 */
#include "rodi/domain/orders/order_detail_figures.h"

#include <QStringList>

#include "zt_core/utils/number_formatter.h"

namespace rodi {

double OrderDetailFigures::listAmount(double amount) {
    const double rounded = zt_core::NumberFormatter::roundDouble(amount);
    // Negative zero compares equal to 0, so this test also replaces it with plain 0.0.
    return rounded == 0 ? 0.0 : rounded;
}

double OrderDetailFigures::unitPriceWithModifiers(const zt_core::OrderDetailItem& line) {
    // Avoids a division by zero. Otherwise the result times the quantity equals lineTotal: price
    // 100, modifiers 30 and quantity 2 give 115 each, 230 in all.
    if (line.quantityOrdered == 0) return line.productActualPrice;
    return line.productActualPrice + line.totalModifierValue / line.quantityOrdered;
}

double OrderDetailFigures::lineTotal(const zt_core::OrderDetailItem& line) {
    return line.productActualPrice * line.quantityOrdered + line.totalModifierValue;
}

double OrderDetailFigures::bundleQuantity(const zt_core::GroupedOrderDetailItem& group) {
    return group.bundleQuantity ? static_cast<double>(*group.bundleQuantity) : 1.0;
}

OrderDetailFigures::BundleAmounts OrderDetailFigures::bundleAmounts(const zt_core::GroupedOrderDetailItem& group) {
    const double quantity = bundleQuantity(group);
    // A bundle price of 60 with quantity 2 gives 60 and 120, and the lines' own prices are not
    // looked at.
    if (group.bundlePrice && *group.bundlePrice != 0) return {*group.bundlePrice, *group.bundlePrice * quantity};
    double total = 0;
    for (const zt_core::OrderDetailItem& line : group.items) {
        const double price = line.productBasePrice > 0 ? line.productBasePrice : line.productActualPrice;
        total += price * line.quantityOrdered;
    }
    // One bundle is a share of the same total the row shows: summing base
    // prices per bundle but actual prices per whole line gave 2 x 60 beside
    // a total of 100.
    return {quantity != 0 ? total / quantity : total, total};
}

// Paid and refunded amounts of one type are not set off against each other: cash 50, card 20, cash
// 30, cash -10 gives cash 80, card 20 and a refunded cash -10.
std::vector<OrderDetailFigures::MergedPayment> OrderDetailFigures::mergePayments(
    const std::vector<zt_core::OrderPaymentDetail>& payments) {
    std::vector<MergedPayment> paid, refunded;
    auto add = [](std::vector<MergedPayment>& sums, const zt_core::OrderPaymentDetail& p, bool isRefund) {
        for (MergedPayment& sum : sums) {
            if (sum.paymentType == p.paymentType) {
                sum.amount += p.amount;
                return;
            }
        }
        sums.push_back({p.paymentType, p.amount, isRefund});
    };
    for (const zt_core::OrderPaymentDetail& p : payments) {
        // A payment of 0 counts as paid; referencePayment splits by the same sign rule, and the
        // two must stay alike for an entry to find its payment.
        if (p.amount >= 0) {
            add(paid, p, false);
        } else {
            add(refunded, p, true);
        }
    }
    std::vector<MergedPayment> out;
    for (const MergedPayment& m : paid) {
        if (m.amount != 0) out.push_back(m);
    }
    for (const MergedPayment& m : refunded) {
        if (m.amount != 0) out.push_back(m);
    }
    return out;
}

// The pointer leads into the given list, so it holds only while that list lives unchanged. The
// position is the entry's place among the merged ones, which need not be the place of its own
// payment.
const zt_core::OrderPaymentDetail* OrderDetailFigures::referencePayment(
    const std::vector<zt_core::OrderPaymentDetail>& payments, const MergedPayment& entry, std::size_t position) {
    for (const zt_core::OrderPaymentDetail& p : payments) {
        if (p.paymentType == entry.paymentType && (entry.refunded ? p.amount < 0 : p.amount >= 0)) return &p;
    }
    return position < payments.size() ? &payments[position] : nullptr;
}

// Amounts are not summed here: the first payment of a pair is kept whole and later ones are
// dropped. Two payments of one type with different card types give two chips.
std::vector<zt_core::OrderPaymentDetail> OrderDetailFigures::chipPayments(
    const std::vector<zt_core::OrderPaymentDetail>& payments) {
    std::vector<zt_core::OrderPaymentDetail> out;
    for (const zt_core::OrderPaymentDetail& p : payments) {
        bool seen = false;
        for (const zt_core::OrderPaymentDetail& o : out) seen = seen || (o.paymentType == p.paymentType && o.cardType == p.cardType);
        if (!seen) out.push_back(p);
    }
    return out;
}

QStringList OrderDetailFigures::referenceLines(const zt_core::OrderPaymentDetail& payment) {
    // With both flags off, digits are labelled as a card number even for a manual entry, and no
    // bank line appears.
    return referenceLines(payment, ReferenceFlavour{});
}

QStringList OrderDetailFigures::referenceLines(const zt_core::OrderPaymentDetail& payment,
                                               const ReferenceFlavour& flavour) {
    const QString manual = payment.manualEntry.trimmed().toLower();
    const bool manualEntry = manual == QLatin1String("true") || manual == QLatin1String("1");
    QStringList lines;
    if (!payment.lastFourDigits.isEmpty()) {
        lines << (flavour.tavoro && manualEntry ? QStringLiteral("POS Device Used: ") : QStringLiteral("Card Number: ")) +
                     payment.lastFourDigits;
    }
    if (!payment.cardType.isEmpty()) {
        const QString type =
            payment.cardType == QLatin1String("Card Type") ? QStringLiteral("Not provided") : payment.cardType;
        // Only a PAYMENT_CARD gets the label; for other payment types the text stands alone.
        lines << (payment.paymentType == QLatin1String("PAYMENT_CARD") ? QStringLiteral("Card Type: ") + type : type);
    }
    if (!payment.referenceID.isEmpty()) lines << QStringLiteral("Transaction ID: ") + payment.referenceID;
    // A stored "0" counts as no reference, just like an empty text.
    if (!payment.bankRRN.isEmpty() && payment.bankRRN != QLatin1String("0")) {
        lines << QStringLiteral("Reference ID: ") + payment.bankRRN;
    }
    // For a manual bank transfer the same digits appear twice, first as the device used and here
    // as the bank.
    if (flavour.tavoro && flavour.bankTransferName && manualEntry && !payment.lastFourDigits.isEmpty())
        lines << QStringLiteral("Selected Bank: ") + payment.lastFourDigits;
    return lines;
}

QString OrderDetailFigures::quantityText(double quantity) { return zt_core::NumberFormatter::formatNumber(quantity); }

}  // namespace rodi
