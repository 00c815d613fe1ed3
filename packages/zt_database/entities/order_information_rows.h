/*
 * Describes two wide tables as row structs, each built by ZT_ROW_CLASS_BODY from a table type and
 * one list macro of type and name pairs. The list is the one place where a row's fields are
 * written down, so a field is added or retyped there and not in the struct. The two lists are kept
 * apart although they share most names, and a change to one does not reach the other. Only the
 * second table gets a change-set type here, whose insert form gives the caller a starting point to
 * extend before the write.
 */
#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the two order-information tables of the older synchronisation.
// Nothing writes order_information_entity; updated_order_information_entity
// keeps an order's receipt print count (OrderDao), its latest row (highest
// id) being the order's current one.

namespace zt_database {

// Sales figures such as netSale, totalTaxes and amountDue are optional text here, so code that
// adds them up has to convert them and deal with a missing value first. The optional flags have
// three states: an std::optional<bool> holding false still counts as true in a plain if, because
// that tests presence and not the value.
#define ZT_ORDER_INFORMATION_FIELDS(X)            \
    X(qint64, id)                                 \
    X(QString, orderID)                           \
    X(bool, isSync)                               \
    X(bool, isCashOrder)                          \
    X(bool, isPineLabSync)                        \
    X(std::optional<QString>, isError)            \
    X(std::optional<QString>, errorMessage)       \
    X(std::optional<QString>, orderTime)          \
    X(QString, orderType)                         \
    X(std::optional<QString>, posDate)            \
    X(std::optional<QString>, batchID)            \
    X(std::optional<QString>, piNumber)           \
    X(std::optional<QString>, netSale)            \
    X(std::optional<QString>, discountValue)      \
    X(std::optional<QString>, grossSale)          \
    X(std::optional<QString>, totalTaxes)         \
    X(std::optional<QString>, totalCharges)       \
    X(std::optional<QString>, rounding)           \
    X(std::optional<QString>, amountDue)          \
    X(std::optional<QString>, paymentStatus)      \
    X(std::optional<QString>, userName)           \
    X(std::optional<qint64>, queueNumber)         \
    X(std::optional<QString>, billingUsername)    \
    X(std::optional<QString>, status)             \
    X(std::optional<QString>, totalItems)         \
    X(std::optional<bool>, isCustomer)            \
    X(std::optional<QString>, customerInfo)       \
    X(std::optional<bool>, isNocharge)            \
    X(std::optional<qint64>, tripID)              \
    X(std::optional<QString>, tripLegIDHash)      \
    X(std::optional<bool>, isOnlineOrder)         \
    X(std::optional<QString>, ztOrderStatus)      \
    X(std::optional<QString>, orderSource)        \
    X(QString, orderInformation)                  \
    X(bool, isNoInvoiceSale)                      \
    X(std::optional<QString>, totalItemQty)       \
    X(std::optional<QString>, externalOrderId)

struct OrderInformation {
    ZT_ROW_CLASS_BODY(OrderInformation, OrderInformationEntityTable, ZT_ORDER_INFORMATION_FIELDS)
};

// Differs from the list above in more than order: isCashOrder and isPineLabSync are not here,
// numReceiptPrints and isKotReprint are added, and piNumber is spelled pINumber. Copying a row
// from one type to the other therefore has to go field by field and by name.
#define ZT_UPDATED_ORDER_INFORMATION_FIELDS(X)    \
    X(qint64, id)                                 \
    X(QString, orderID)                           \
    X(bool, isSync)                               \
    X(std::optional<QString>, errorMessage)       \
    X(std::optional<QString>, orderTime)          \
    X(QString, orderType)                         \
    X(std::optional<QString>, posDate)            \
    X(std::optional<QString>, batchID)            \
    X(std::optional<QString>, pINumber)           \
    X(std::optional<QString>, netSale)            \
    X(std::optional<QString>, grossSale)          \
    X(std::optional<QString>, totalTaxes)         \
    X(std::optional<QString>, rounding)           \
    X(qint64, numReceiptPrints)                   \
    X(bool, isKotReprint)                         \
    X(std::optional<QString>, totalCharges)       \
    X(std::optional<QString>, amountDue)          \
    X(std::optional<QString>, paymentStatus)      \
    X(std::optional<QString>, status)             \
    X(std::optional<QString>, totalItems)         \
    X(std::optional<bool>, isCustomer)            \
    X(std::optional<QString>, customerInfo)       \
    X(std::optional<bool>, isNocharge)            \
    X(std::optional<QString>, userName)           \
    X(std::optional<qint64>, queueNumber)         \
    X(std::optional<QString>, billingUsername)    \
    X(std::optional<QString>, isError)            \
    X(std::optional<QString>, discountValue)      \
    X(std::optional<qint64>, tripID)              \
    X(std::optional<QString>, tripLegIDHash)      \
    X(std::optional<bool>, isOnlineOrder)         \
    X(std::optional<QString>, ztOrderStatus)      \
    X(std::optional<QString>, orderSource)        \
    X(QString, orderInformation)                  \
    X(bool, isNoInvoiceSale)                      \
    X(std::optional<QString>, totalItemQty)       \
    X(std::optional<QString>, externalOrderId)

struct UpdatedOrderInformation {
    ZT_ROW_CLASS_BODY(UpdatedOrderInformation, UpdatedOrderInformationEntityTable, ZT_UPDATED_ORDER_INFORMATION_FIELDS)
};

// Adds a static function and no data to its base, so passing it on as a plain Companion of the
// same table loses nothing. Returning the derived type by value lets the caller go on setting
// columns, for instance the print count, on the result.
struct UpdatedOrderInformationEntityCompanion : Companion<UpdatedOrderInformationEntityTable> {
    // The insert form: the two required values; every other column absent
    // (its default or NULL) unless the caller sets it.
    static UpdatedOrderInformationEntityCompanion insert(const QString& orderID, const QString& orderInformation) {
        UpdatedOrderInformationEntityCompanion c;
        // Column names are plain strings that the compiler does not check against the field list.
        // They put an underscore before each capital, so orderID is order_i_d and not order_id.
        c.set(QStringLiteral("order_i_d"), orderID);
        c.set(QStringLiteral("order_information"), orderInformation);
        return c;
    }
};

}  // namespace zt_database
