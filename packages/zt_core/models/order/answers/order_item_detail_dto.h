#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/modifier_order_item_dto.h"
#include "zt_core/models/sale/bundle_detail_dto.h"

namespace zt_core {

// One line of an order as the back office's order detail answer returns it.
// Taxes, charges and discounts come as comma-separated lists in text. The
// writer names a few keys differently from the reader ("batchVariantId") and
// leaves the display and catalogue fields out, as the order detail screens
// expect when they hand a line on.
struct OrderItemDetailDto {
    qint64 productID = -1;
    QString productName;
    QString orderID;
    QString orderSubID;
    QString batchVariantName;
    std::optional<qint64> bundleID;
    std::optional<qint64> bundleSubID;
    QString bundleName;
    double bundlePrice = 0;
    qint64 bundleQuantity = -1;
    qint64 displayBundleItemsOnInvoice = -1;
    double productActualPrice = 0;
    double productBasePrice = 0;
    double productValue = 0;
    double mrp = 0;
    double quantityOrdered = 0;
    double displayQuantityOrdered = 0;
    QString taxIDs;
    QString taxNames;
    QString taxPercentages;
    QString taxValues;
    double totalTaxValue = 0;
    double taxableValue = 0;
    double totalModifierValue = 0;
    QString additionalChargeIDs;
    QString additionalChargePrices;
    QString additionalChargeValues;
    QString additionalChargeNames;
    QString discountIDs;
    QString discountValues;
    double discountTotalValue = 0;
    QString discountNames;
    QString discountType;
    QString discountPrices;
    double voidQuantity = 0;
    qint64 isVoid = -1;
    QString voidTimeLocal;
    QString voidTimeUTC;
    double voidAmount = 0;
    QString voidUser;
    QString voidRemarks;
    qint64 displayUnitID = -1;
    QString displayUnitName;
    qint64 measurementUnitID = -1;
    QString soldIn;
    QString hsnOrSacCode;
    qint64 batchVariantId = -1;
    qint64 bundleAppliedQuantity = -1;
    double itemSales = 0;
    qint64 isPriceInclusive = -1;
    QString incomeHead;
    qint64 categoryID = -1;
    qint64 subCategoryID = -1;
    qint64 brandID = -1;
    qint64 manufacturerID = -1;
    std::optional<QString> bundleDetails;  // the bundle details as JSON text
    std::optional<std::vector<ModifierOrderItemDto>> modifierArrayList;

    // Throws JsonReadError when "modifierArrayList" is neither a list nor null
    // or holds something other than objects.
    static OrderItemDetailDto fromJson(const Json& map);
    Json toJson() const;

    // The bundle details decoded; entries that are not objects, and text that
    // is blank or not JSON, give nothing.
    std::vector<BundleDetailDto> parsedBundleDetails() const;
    // The entry for this line's product, else the first; none when there are none.
    std::optional<BundleDetailDto> bundleDetail() const;
    // The bundle detail's applied quantity when at least 1, else the line's
    // own when above 0, else 0.
    qint64 effectiveBundleAppliedQuantity() const;
    // The bundle detail's bundle quantity when at least 1, else the line's
    // own when above 0, else none.
    std::optional<qint64> effectiveBundleQuantity() const;
};

}  // namespace zt_core
