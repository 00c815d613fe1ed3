#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_BATCH_VARIANT_FIELDS(F)                          \
    F(NumberAsIntOr<0>, id, "id")                           \
    F(NumberAsIntOr<0>, productId, "productId")             \
    F(Text, name, "name")                                   \
    F(Real, inventory, "inventory")                         \
    F(Real, mrp, "mrp")                                     \
    F(Real, sellingPrice, "sellingPrice")                   \
    F(Real, costPrice, "costPrice")                         \
    F(OptionalText, serialNumber, "serialNumber")           \
    F(OptionalText, barcode, "barcode")                     \
    F(OptionalText, manufacturingDate, "manufacturingDate") \
    F(OptionalText, expiryDate, "expiryDate")               \
    F(OptionalText, productName, "productName")             \
    F(OptionalText, voucherCode, "voucherCode")             \
    F(OptionalText, attribute1, "attribute1")               \
    F(OptionalText, attribute2, "attribute2")               \
    F(OptionalText, attribute3, "attribute3")               \
    F(OptionalText, attribute4, "attribute4")               \
    F(OptionalText, attribute5, "attribute5")               \
    F(OptionalText, attribute6, "attribute6")               \
    F(OptionalText, attribute7, "attribute7")               \
    F(OptionalText, attribute8, "attribute8")               \
    F(OptionalText, attribute9, "attribute9")               \
    F(OptionalText, attribute10, "attribute10")             \
    F(OptionalText, attribute11, "attribute11")             \
    F(OptionalText, attribute12, "attribute12")             \
    F(OptionalText, attribute13, "attribute13")             \
    F(OptionalText, attribute14, "attribute14")             \
    F(OptionalText, attribute15, "attribute15")             \
    F(OptionalText, attribute16, "attribute16")             \
    F(OptionalText, attribute17, "attribute17")             \
    F(OptionalText, attribute18, "attribute18")             \
    F(OptionalText, attribute19, "attribute19")             \
    F(OptionalText, attribute20, "attribute20")

// One batch, serial-numbered piece or voucher of a product, as a cart line,
// an order line and a kitchen-ticket line carry it. "id" and "productId" must
// be numbers (cut to whole numbers; absent or null gives 0): a text fails the
// read. Read texts are never null; a variant made in code may hold null texts.
struct BatchVariant {
    ZT_BATCH_VARIANT_FIELDS(ZT_FIELD_DECLARE)

    static BatchVariant fromJson(const Json& map);
    // All 33 keys, absent texts as null.
    Json toJson() const;

    // The variant as stored beside an order or kitchen-ticket line: an empty
    // text, or one that is not a JSON object, gives none.
    static std::optional<BatchVariant> fromStoredText(const std::optional<QString>& text);

    // A line received into stock where only the variant's id and name are
    // known: product 0, the four amounts 0, every other text null.
    static BatchVariant stockIn(qint64 id, const QString& name);

    // The text of one field by its key, for custom attributes linked to the
    // variant: the four amounts in their shortest form with a fraction
    // ("100.0"), the other texts as held. "id", "productId", "name" and any
    // other key give none; keys are case-sensitive.
    std::optional<QString> getByKey(const QString& key) const;

    bool operator==(const BatchVariant&) const = default;
};

}  // namespace zt_core
