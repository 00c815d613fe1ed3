#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/models/sale/calculated_tax.h"
#include "zt_core/models/sale/cart_item.h"

namespace zt_core {

// Integers and quantities are strict (a text fails the whole reply), money
// reads tolerantly, and the comma lists may come as JSON lists.
#define ZT_SALES_ORDER_ITEM_FIELDS(F)                                             \
    F(NumberAsIntOr<0>, productID, "productID")                                   \
    F(NumberAsIntOr<0>, batchVariantID, "batchVariantID")                         \
    F(NumberAsIntOr<0>, orderSubID, "orderSubID")                                 \
    F(Text, productName, "productName")                                           \
    F(TextOrNull, soldIn, "soldIn")                                               \
    F(TextOrNull, displayUnitID, "displayUnitID")                                 \
    F(TextOrNull, displayUnitName, "displayUnitName")                             \
    F(NumberOrZero, quantityOrdered, "quantityOrdered")                           \
    F(NumberOrZero, fulfilledQuantity, "fulfilledQuantity")                       \
    F(NumberOrZero, voidQuantity, "voidQuantity")                                 \
    F(Real, totalModifierValue, "totalModifierValue")                             \
    F(Real, productActualPrice, "productActualPrice")                             \
    F(Real, productBasePrice, "productBasePrice")                                 \
    F(Real, mrp, "MRP")                                                           \
    F(Real, productValue, "productValue")                                         \
    F(Real, itemSales, "itemSales")                                               \
    F(Real, taxableValue, "taxableValue")                                         \
    F(Real, totalTaxValue, "totalTaxValue")                                       \
    F(Real, totalChargeValue, "totalChargeValue")                                 \
    F(Real, discountTotalValue, "discountTotalValue")                             \
    F(TextOrNull, taxNames, "taxNames")                                           \
    F(Text, taxIDs, "taxIDs")                                                     \
    F(Text, taxPercentages, "taxPercentages")                                     \
    F(Text, taxValues, "taxValues")                                               \
    F(ListText, additionalChargeIDs, "additionalChargeIDs")                       \
    F(ListText, discountIDs, "discountIDs")                                       \
    F(ListText, discountPrices, "discountPrices")                                 \
    F(ListText, discountNames, "discountNames")                                   \
    F(ListText, discountType, "discountType")                                     \
    F(ListText, discountValues, "discountValues")                                 \
    F(ListText, discountLevels, "discountLevels")                                 \
    F(ListText, additionalChargeNames, "additionalChargeNames")                   \
    F(ListText, additionalChargePrices, "additionalChargePrices")                 \
    F(ListText, additionalChargeValues, "additionalChargeValues")                 \
    F(NumberAsIntOr<0>, bundleID, "bundleID")                                     \
    F(NumberAsIntOr<0>, bundleSubID, "bundleSubID")                               \
    F(TextOrNull, bundleName, "bundleName")                                       \
    F(NumberAsIntOr<0>, bundleProductID, "bundleProductID")                       \
    F(Real, bundlePrice, "bundlePrice")                                           \
    F(NumberOrZero, bundleAppliedQuantity, "bundleAppliedQuantity")               \
    F(WholePartIsOne, displayBundleItemsOnInvoice, "displayBundleItemsOnInvoice") \
    F(Checked<field::NumberOrZero>, quantityCancelled, "quantityCancelled")             \
    F(Checked<field::NumberOrZero>, quantityExchanged, "quantityExchanged")

// One line of a sales document as the back office sends it: the lines of a
// sales order, of one of its fulfilments and of a quotation. A bundle comes
// as one line per component; taxes, charges and discounts as parallel comma
// lists whose position i describes one entry.
struct SalesOrderItem {
    ZT_SALES_ORDER_ITEM_FIELDS(ZT_FIELD_DECLARE)
    // The ids of the line's own "taxes" list, "1,2", for a line whose
    // "taxIDs" text is empty (a quotation read back as the till posted it).
    QString listedTaxIds;

    static SalesOrderItem fromJson(const Json& map);

    // Units not yet fulfilled, never negative.
    double unfulfilledReturnableQuantity() const;
    // Ordered units and all of them fulfilled; a line ordered 0 never is.
    bool isFullyFulfilled() const;

    // The cart line when the document is copied back into the billing cart;
    // none of the document's money is copied (the cart prices it again).
    CartItem toCartItem(std::optional<double> qty = std::nullopt) const;

    // The discounts the lines carried, one per id in order of first mention,
    // each with the names and rates of the line that named it first.
    static std::vector<DiscountPtr> reconstructAppliedDiscounts(const std::vector<SalesOrderItem>& lines);

    // --- money of the lines ---
    std::vector<AppliedAmount> appliedCharges() const;
    std::vector<AppliedAmount> appliedDiscounts() const;
    // Positions with tax id 0 or an amount of 0 are left out.
    std::vector<CalculatedTax> calculatedTaxes() const;

    // Amounts summed by exact name, in order of first appearance.
    static std::vector<AppliedAmount> aggregateCharges(const std::vector<SalesOrderItem>& lines);
    static std::vector<AppliedAmount> aggregateDiscounts(const std::vector<SalesOrderItem>& lines);
    // The lines' taxes, then the order-charge taxes, summed by tax id (or by
    // name on bill for id 0) in order of first appearance.
    static std::vector<CalculatedTax> aggregateTaxes(const std::vector<SalesOrderItem>& lines,
                                                     const std::vector<CalculatedTax>& orderChargeTaxes);

    struct BreakupTotals {
        double grossBill = 0;
        double netBill = 0;
        double orderLevelChargeNet = 0;
        double rounding = 0;
        double taxes = 0;
    };
    // The bill breakup of a whole document from its lines and header totals.
    static AmountDetail buildBreakupAmount(const std::vector<SalesOrderItem>& lines, const BreakupTotals& totals,
                                           const std::vector<CalculatedTax>& orderChargeTaxes = {});
};

// The lines of one bundle instance, or one line in no bundle.
struct SalesOrderItemGroup {
    qint64 bundleID = 0;
    qint64 bundleSubID = 0;
    std::optional<QString> bundleName;
    double bundlePrice = 0;
    double bundleQuantity = 1;
    std::vector<SalesOrderItem> lines;

    // Lines of a bundle (bundle id above 0) grouped by "<bundleID>:<bundleSubID>"
    // in order of their first line; every other line is a group of its own.
    static std::vector<SalesOrderItemGroup> group(const std::vector<SalesOrderItem>& lines);

    const SalesOrderItem& single() const { return lines.front(); }
    // The bundle's price times its quantity, or the lines' product values
    // when the bundle has no price.
    double totalValue() const;
};

}  // namespace zt_core
