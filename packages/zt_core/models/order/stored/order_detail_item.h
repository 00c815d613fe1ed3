#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/catalogue/modifier_order_item_dto.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/bundle_detail_dto.h"

namespace zt_core {

// One line of a stored order as the order detail, refund and reprint screens
// use it. Its taxes, discounts and charges are parallel comma-separated texts.
struct OrderDetailItem {
    qint64 productID = 0;
    QString productName;  // with " - " and the batch name when there is one
    QString orderID;
    QString orderSubID;
    std::optional<qint64> bundleId;
    std::optional<qint64> bundleSubId;
    std::optional<QString> bundleName;
    std::optional<double> bundlePrice;
    std::optional<qint64> bundleQuantity;
    bool displayBundleItemsOnInvoice = false;
    double productActualPrice = 0;
    double productBasePrice = 0;
    double basePrice = 0;  // the same value as productBasePrice
    double productValue = 0;  // the line total
    double mrp = 0;
    double itemSales = 0;
    double quantityOrdered = 0;
    double displayQuantityOrdered = 0;
    QString taxIDs;
    QString taxNames;
    QString taxPercentages;
    QString taxValues;
    double totalTaxValue = 0;
    double taxableValue = 0;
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
    bool isVoid = false;
    double voidedQuantity = 0;
    QString voidTimeLocal;
    QString voidTimeUTC;
    double voidAmount = 0;
    QString voidUser;
    QString voidRemarks;
    qint64 displayUnitID = 0;
    QString displayUnitName;
    std::optional<QString> soldInValue;
    QString hsnOrSacCode;
    qint64 batchID = 0;  // the batch variant, 0 when none
    qint64 bundleAppliedQuantity = 0;
    qint64 isPriceInclusive = 0;
    QString incomeHead;
    qint64 categoryId = 0;
    qint64 subCategoryId = 0;
    qint64 brandId = 0;
    qint64 manufacturerID = 0;
    double totalModifierValue = 0;
    std::optional<std::vector<ModifierOrderItemDto>> modifierArrayList;
    std::optional<std::vector<BundleDetailDto>> bundleDetails;

    // The bundle detail of this product, else the first; none without details.
    std::optional<BundleDetailDto> bundleDetail() const;
    std::optional<qint64> effectiveBundleQuantity() const;
    qint64 effectiveBundleAppliedQuantity() const;

    // The line's money rebuilt from its texts; the total is the stored line total.
    AmountDetail amountDetail() const;
};

}  // namespace zt_core
