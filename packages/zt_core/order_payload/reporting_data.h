/*
 * Holds the reporting facts of an order line as plain values, which toJson turns into a flat
 * object for NewOrderItem::toJson to merge into the line. Key names must therefore be chosen with
 * the line's own keys in mind, as a shared one takes the value from here.
 */
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/order_payload/reporting_attribute.h"

namespace zt_core {

// The catalogue and user facts the back office reports an order line under.
// Optional fields are written as null when absent.
struct ReportingData {
    // The ids in this record start at -1, which is written out as it is when none was set.
    qint64 categoryID = -1;
    QString categoryName;
    qint64 subCategoryID = -1;
    QString subCategoryName;
    qint64 brandID = -1;
    QString brandName;
    QString incomeHead;
    qint64 incomeHeadID = -1;
    QString incomeHeadName;
    QString soldIn;
    QString soldInValue;
    double costPrice = 0;
    std::optional<QString> barcode;
    std::optional<QString> sku;
    QString billingUsername;
    QString userName;
    std::optional<QString> hsnOrSacCode;
    QString productType;
    std::optional<QString> displayUnitID;
    std::optional<QString> displayUnitName;
    double displayQuantityOrdered = 0;
    bool enableLowStockAlertProduct = false;
    double mrp = 0;
    std::optional<QString> timezone;
    // Absent is written as 0, and an absent batchVariantName as an empty text.
    std::optional<qint64> batchVariantID;
    std::optional<QString> batchVariantName;
    qint64 manufacturerID = -1;
    QString manufacturerName;
    std::optional<std::vector<ReportingAttribute>> attributes;
    std::optional<bool> isOpenItem;
    std::optional<QString> inventoryBehaviourOnSales;

    Json toJson() const;
    bool operator==(const ReportingData&) const = default;
};

}  // namespace zt_core
