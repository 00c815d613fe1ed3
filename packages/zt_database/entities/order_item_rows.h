/*
 * Declares the row of an order line and the change set that writes it, both tied to
 * OrderItemEntityTable. The field list feeds the row struct, while OrderItemMapper fills the
 * change set by column name, so a new stored field needs an entry in the list and a set call in
 * the mapper. A field missed in the mapper still compiles and is simply absent from the write.
 */
#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

// Names decide the column spelling one capital at a time: manufacturerID goes with
// manufacturer_i_d, but brandId with brand_id, so changing ID to Id is not cosmetic. Every line
// but the last needs its closing backslash, and a // comment inside the list would swallow the
// entries after it, since lines are joined before comments are removed. A type with a comma
// outside parentheses would split into extra macro arguments.
#define ZT_ORDER_ITEM_FIELDS(X)                          \
    X(qint64, orderItemID)                               \
    X(QString, orderID)                                  \
    X(qint64, kotID)                                     \
    X(std::optional<qint64>, kotSubId)                   \
    X(std::optional<QString>, bundleKotSubIds)           \
    X(qint64, productId)                                 \
    X(QString, productName)                              \
    X(double, qty)                                       \
    X(double, price)                                     \
    X(std::optional<double>, actualPrice)                \
    X(double, mrp)                                       \
    X(qint64, soldIn)                                    \
    X(QString, soldInValue)                              \
    X(std::optional<QString>, taxIds)                    \
    X(std::optional<QString>, chargeIds)                 \
    X(std::optional<qint64>, batchVariantId)             \
    X(std::optional<QString>, unit)                      \
    X(std::optional<QString>, baseUnit)                  \
    X(bool, priceIncludesTaxes)                          \
    X(bool, allowVariablePricing)                        \
    X(std::optional<qint64>, categoryId)                 \
    X(std::optional<QString>, bundleItems)               \
    X(std::optional<QString>, batchVariant)              \
    X(std::optional<qint64>, bundleId)                   \
    X(std::optional<qint64>, bundleSubId)                \
    X(std::optional<QString>, bundleName)                \
    X(std::optional<double>, bundlePrice)                \
    X(std::optional<double>, bundleQuantity)             \
    X(std::optional<bool>, displayBundleItemsOnInvoice)  \
    X(std::optional<bool>, isBundleChild)                \
    X(std::optional<QString>, modifiers)                 \
    X(std::optional<qint64>, subCategoryId)              \
    X(std::optional<QString>, incomeHead)                \
    X(std::optional<qint64>, manufacturerID)             \
    X(std::optional<qint64>, brandId)                    \
    X(QString, itemStatus)                               \
    X(std::optional<QString>, remarks)                   \
    X(std::optional<QString>, createdBy)                 \
    X(std::optional<QString>, creationDateLocal)         \
    X(std::optional<QString>, creationDateUTC)           \
    X(std::optional<QString>, updatedAt)

// One line of a running order.
struct OrderItems {
    ZT_ROW_CLASS_BODY(OrderItems, OrderItemEntityTable, ZT_ORDER_ITEM_FIELDS)
};
using OrderItemEntityCompanion = Companion<OrderItemEntityTable>;

}  // namespace zt_database
