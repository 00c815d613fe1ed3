#pragma once

// The figures the order screens show beside an order's texts, apart from
// the widgets that draw them.

#include <vector>

#include <QString>

#include "zt_core/models/order/stored/order_detail.h"

namespace rodi {

struct OrderDetailFigures {
    // An amount through its 2-decimal text: 12.3456 is 12.35; what comes out
    // as zero (-0.001 too) is 0, never -0.
    static double listAmount(double amount);
    // The line's price with its share of the modifiers: actual price +
    // modifier total / quantity (the actual price alone for no quantity).
    static double unitPriceWithModifiers(const zt_core::OrderDetailItem& line);
    // The line's total: its quantity in the unit sold times its actual price,
    // plus its modifiers (0.5 kg at 1,525.00 a kilogram is 762.50).
    static double lineTotal(const zt_core::OrderDetailItem& line);
    // The bundle quantity of a group, 1 when it has none.
    static double bundleQuantity(const zt_core::GroupedOrderDetailItem& group);
    // One bundle and the group's total: with a bundle price (not 0) the price
    // and price x quantity; otherwise the lines' total (base price above 0,
    // else the actual price, x quantity) and that total / bundle quantity.
    struct BundleAmounts {
        double oneBundle = 0;
        double total = 0;
    };
    static BundleAmounts bundleAmounts(const zt_core::GroupedOrderDetailItem& group);

    // The payments summed per type, the paid sums (0 and up) in order of first
    // appearance, then the refunded ones (below 0); sums of 0 left out.
    struct MergedPayment {
        QString paymentType;
        double amount = 0;
        bool refunded = false;
    };
    static std::vector<MergedPayment> mergePayments(const std::vector<zt_core::OrderPaymentDetail>& payments);
    // The first payment of the entry's type and sign; the payment at the same
    // position when none matches (none past the end).
    static const zt_core::OrderPaymentDetail* referencePayment(const std::vector<zt_core::OrderPaymentDetail>& payments,
                                                               const MergedPayment& entry, std::size_t position);
    // One chip per distinct (type, card type), in order of first appearance.
    static std::vector<zt_core::OrderPaymentDetail> chipPayments(const std::vector<zt_core::OrderPaymentDetail>& payments);
    // What the reference block of the sibling flavour adds: a manual entry's
    // digits are the POS device used, and a manual bank transfer's the bank.
    struct ReferenceFlavour {
        bool tavoro = false;
        // The payment type's display name is the catalogue's "bank_transfer".
        bool bankTransferName = false;
    };
    // The lines of the reference block, each only when it has a value.
    static QStringList referenceLines(const zt_core::OrderPaymentDetail& payment);
    static QStringList referenceLines(const zt_core::OrderPaymentDetail& payment, const ReferenceFlavour& flavour);
    // "1.5", "2": without decimals when whole.
    static QString quantityText(double quantity);
};

}  // namespace rodi
