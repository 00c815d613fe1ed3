/*
 * Describes a sales-order line twice, as a field list for the JSON reader and as a struct with its
 * own defaults. The matching source file expands the list into fromJson, where each entry gives
 * the kind of read, the member to fill and the key to read it from.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The struct below is written out by hand and not declared from this list, so the two must be
// changed together. A field added only to the struct still compiles, but it is never read and
// keeps its default.
#define ZT_SALES_ORDER_ITEM_FIELDS(F)                         \
    F(Real, quantityOrdered, "quantityOrdered")               \
    F(Real, fulfilledQuantity, "fulfilledQuantity")           \
    F(Real, itemSales, "itemSales")                           \
    F(Real, discountTotalValue, "discountTotalValue")         \
    F(Real, totalChargeValue, "totalChargeValue")             \
    F(Text, taxIDs, "taxIDs")                                 \
    F(Text, taxNames, "taxNames")                             \
    F(Text, taxPercentages, "taxPercentages")                 \
    F(Text, taxValues, "taxValues")                           \
    F(Text, discountIDs, "discountIDs")                       \
    F(Text, discountNames, "discountNames")                   \
    F(Text, discountPrices, "discountPrices")                 \
    F(Text, discountType, "discountType")                     \
    F(Text, discountValues, "discountValues")                 \
    F(Text, additionalChargeIDs, "additionalChargeIDs")       \
    F(Text, additionalChargeNames, "additionalChargeNames")   \
    F(Text, additionalChargePrices, "additionalChargePrices") \
    F(Text, additionalChargeValues, "additionalChargeValues") \
    F(Int, bundleID, "bundleID")                              \
    F(Int, bundleSubID, "bundleSubID")

// The part of a sales-order line that returns are priced from: quantities,
// amounts and the comma-separated texts of its taxes, discounts and charges.
// The sales-document records will grow it; returns need no more.
struct SalesOrderItem {
    // The initialisers are needed: a double without one would be indeterminate in a line built by
    // hand.
    double quantityOrdered = 0;
    double fulfilledQuantity = 0;
    double itemSales = 0;
    double discountTotalValue = 0;
    double totalChargeValue = 0;
    QString taxIDs;
    QString taxNames;
    QString taxPercentages;
    QString taxValues;
    QString discountIDs;
    QString discountNames;
    QString discountPrices;
    QString discountType;
    QString discountValues;
    QString additionalChargeIDs;
    QString additionalChargeNames;
    QString additionalChargePrices;
    QString additionalChargeValues;
    // Starts at -1 and not at 0 like the amounts, so a default line carries no id that could pass
    // for a real one.
    qint64 bundleID = -1;
    qint64 bundleSubID = -1;

    static SalesOrderItem fromJson(const Json& map);
};

}  // namespace zt_core
