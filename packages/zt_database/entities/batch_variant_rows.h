/*
 * Declares the batch row and the mapper that fills it from a download. One macro lists the fields
 * with their types, and the row struct is generated from that list together with its table class,
 * so the list is the one place here where a field is added, removed or retyped.
 */
#pragma once

#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// The row of batch_product_variant_entity: one batch, serial number, IMEI
// or voucher code of a product, with its own stock, prices and attributes.
// Written whole (no change set).

namespace zt_database {

// Each entry gives a C++ type and a field name to whatever macro is passed as X. An optional type
// can be empty, which stands for NULL; the plain types always hold a value, so a missing one has
// to be expressed as 0, false or an empty text. Both periods are texts, while the two enable
// fields are integers. Every line but the last needs its trailing backslash, and a line comment
// inside the list would swallow the entries after it. A type with a comma outside parentheses
// would be split into two arguments.
#define ZT_BATCH_VARIANT_ROW_FIELDS(X)                    \
    X(qint64, batchVariantID)                             \
    X(qint64, productID)                                  \
    X(qint64, variantID)                                  \
    X(std::optional<QString>, batchVariantName)           \
    X(std::optional<QString>, productName)                \
    X(std::optional<QString>, variantName)                \
    X(std::optional<QString>, barcode)                    \
    X(std::optional<QString>, serialNumber)               \
    X(std::optional<QString>, remarks)                    \
    X(std::optional<QString>, manufacturingDate)          \
    X(std::optional<QString>, expiryDate)                 \
    X(std::optional<QString>, imeiNumber)                 \
    X(std::optional<QString>, voucherCode)                \
    X(double, inventory)                                  \
    X(double, inventoryCost)                              \
    X(double, mrp)                                        \
    X(double, sellingPrice)                               \
    X(double, costPerUnit)                                \
    X(std::optional<QString>, stockAttributeIDs)          \
    X(std::optional<QString>, attribute1)                 \
    X(std::optional<QString>, attribute2)                 \
    X(std::optional<QString>, attribute3)                 \
    X(std::optional<QString>, attribute4)                 \
    X(std::optional<QString>, attribute5)                 \
    X(std::optional<QString>, attribute6)                 \
    X(std::optional<QString>, attribute7)                 \
    X(std::optional<QString>, attribute8)                 \
    X(std::optional<QString>, attribute9)                 \
    X(std::optional<QString>, attribute10)                \
    X(std::optional<QString>, attribute11)                \
    X(std::optional<QString>, attribute12)                \
    X(std::optional<QString>, attribute13)                \
    X(std::optional<QString>, attribute14)                \
    X(std::optional<QString>, attribute15)                \
    X(std::optional<QString>, attribute16)                \
    X(std::optional<QString>, attribute17)                \
    X(std::optional<QString>, attribute18)                \
    X(std::optional<QString>, attribute19)                \
    X(std::optional<QString>, attribute20)                \
    X(QString, prodBatchImageLocation)                    \
    X(qint64, enableReturn)                               \
    X(QString, returnPeriod)                              \
    X(std::optional<QString>, returnPeriodStartReference) \
    X(qint64, enableExchange)                             \
    X(QString, exchangePeriod)                            \
    X(std::optional<QString>, exchangeConfiguration)      \
    X(std::optional<qint64>, linkedProductID)             \
    X(QString, fullfillmentActiveDays)                    \
    X(bool, isActive)

// The body comes wholly from the field list. A field added there also needs an assignment in
// BatchVariantMapper::toEntity, or downloaded rows will carry only its default.
struct BatchProductVariants {
    ZT_ROW_CLASS_BODY(BatchProductVariants, BatchProductVariantEntityTable, ZT_BATCH_VARIANT_ROW_FIELDS)
};

// Holds no state: the one function is static and returns a new row by value, so the record passed
// in is left unchanged.
struct BatchVariantMapper {
    // The downloaded record as an active row. Texts are copied as they came,
    // but an empty manufacturing date is NULL: the column's minimum of one
    // character would otherwise refuse the record and with it its page.
    static BatchProductVariants toEntity(const zt_core::BatchVariantDTO& dto);
};

}  // namespace zt_database
