#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/promotion_engine/discount_detail.h"
#include "zt_core/promotion_engine/discount_item.h"

// How the charge, tax and discount screens of the catalogue write what they
// read: each rule once, headless, so the pages only lay the texts out.
namespace rodi::catalog_display {

// The shortest decimal that reads back as the value, always with a
// fraction: 5 gives "5.0", 12.5 gives "12.5".
QString plainDecimal(double value);

// A charge's value line after "Value: ": "10.0%" when its type is
// "percentage" in any case, else the plain decimal ("50.0" for FIXED).
QString chargeValueText(const QString& chargeType, double value);
// The three grey lines of a charge entry: applied-on level and type in
// normal case ("ORDER" gives "Order", "ITEM_LEVEL" gives "Item_level").
QStringList chargeLines(const QString& appliedOnLevel, const QString& chargeType, double value);

// "Percentage", "Absolute", "Reprice"; "Product", "Order", "Promotional".
QString discountTypeText(zt_core::DiscountType type);
QString discountLevelText(zt_core::DiscountLevel level);
// The three grey lines of a discount entry: type, "15.0%" or "50.0", level.
QStringList discountLines(const zt_core::DiscountItem& item);

// An amount in the session's currency ("INR" without session metadata).
QString priceText(double amount, const QString& currency);
// The sheet's value: a percentage without a fraction when whole ("15%",
// "12.5%"); any other type as a price.
QString valueDisplay(const QString& discountType, double value, const QString& currency);

// The sheet's header tags: the level in normal case, "Auto applied" or
// "Manual", and "Slotted" for a slotted discount.
QStringList tagsOf(const zt_core::DiscountDetail& detail);

// One row of a sheet section: label and value.
struct Row {
    QString label;
    QString value;
    bool operator==(const Row&) const = default;
};
// "Discount type", "Value", "Maximum off" (only above 0), "Minimum amount"
// ("—" without one).
std::vector<Row> overviewRows(const zt_core::DiscountDetail& detail, const QString& currency);
// "Valid from", "Valid to", and "Timezone" only when it is given.
std::vector<Row> validityRows(const zt_core::DiscountDetail& detail);
// A validity text: "—" when empty, as it is when it reads as no date and
// time, else "05 Mar 2024, 02:30 PM".
QString validityText(const QString& text);

// "3 item(s): a, b, c"; "All Product" (the type in normal case) when there
// are no names or one of them is "ALL" in any case.
QString productsLabel(const QString& entityType, const QStringList& names);
Row appliedProductsRow(const zt_core::DiscountDetail& detail);
// Shown for a discount that applies to a target list or names targets.
bool showsTargetProducts(const zt_core::DiscountDetail& detail);
Row targetProductsRow(const zt_core::DiscountDetail& detail);
// One "Slot" row per slot ("Mon, 04:00 PM - 06:00 PM"), or the one row
// "Slots", "No slots configured"; nothing for a discount that is not slotted.
std::vector<Row> slotRows(const zt_core::DiscountDetail& detail);

}  // namespace rodi::catalog_display
