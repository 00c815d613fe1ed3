#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/models/sale/calculated_tax.h"
#include "zt_core/order_payload/order_item_bundle.h"
#include "zt_core/order_payload/order_item_modifier.h"
#include "zt_core/order_payload/reporting_data.h"

namespace zt_core {

// What a merge for printing may replace in a line.
struct NewOrderItemChanges {
    std::optional<std::vector<AppliedAmount>> additionalCharges;
    std::optional<std::vector<AppliedAmount>> discounts;
    std::optional<std::vector<OrderItemModifier>> modifiersList;
    std::optional<std::vector<CalculatedTax>> taxes;
    std::optional<double> discountValues;
    std::optional<double> itemSales;
    std::optional<double> productValue;
    std::optional<double> quantity;
    std::optional<double> taxableValue;
};

// One order line as the back office receives it. Orders, sales orders,
// quotations, proforma invoices, purchase orders and stock invoices all write
// their lines in this form.
struct NewOrderItem {
    qint64 productID = 0;  // negative for a custom item
    double quantity = 0;  // in the product's base unit
    std::optional<QString> soldInValue;
    double productActualPrice = 0;
    double orderSubID = 0;  // the line number within the order
    double itemSales = 0;  // before discounts, charges and tax
    double productValue = 0;  // payable
    QString productName;
    std::optional<qint64> batchVariantID;
    qint64 isNoCharge = 0;
    std::optional<qint64> kotNumber;
    bool priceIncludesTaxes = false;
    double discountValues = 0;
    double taxableValue = 0;
    std::vector<CalculatedTax> taxes;
    std::optional<std::vector<OrderItemModifier>> modifiersList;
    std::optional<OrderItemBundle> bundle;  // on each child line of a bundle
    double productBasePrice = 0;
    std::optional<ReportingData> reportingData;
    std::optional<std::vector<AppliedAmount>> discounts;
    std::optional<std::vector<AppliedAmount>> additionalCharges;
    QString taxIdsJson;  // for the local order tables only
    QString chargeIdsJson;  // for the local order tables only
    std::optional<QString> remarks;

    // 27 fixed keys, then the reporting data's keys, the modifiers, the
    // bundle block, the discounts and the charges when present.
    // "orderTimeLocal" is the time of writing.
    Json toJson() const;

    NewOrderItem copyWith(const NewOrderItemChanges& changes) const;

    bool operator==(const NewOrderItem&) const = default;
};

}  // namespace zt_core
