#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One batch of a batch-tracked variant, as a cart line carries it. The
// inventory subsystem owns the batch master; this is the form a line keeps.
struct BatchVariant {
    qint64 id = -1;
    qint64 productId = -1;
    QString name;
    double inventory = 0;
    double mrp = 0;
    double sellingPrice = 0;
    double costPrice = 0;
    std::optional<QString> serialNumber;
    std::optional<QString> barcode;
    std::optional<QString> manufacturingDate;
    std::optional<QString> expiryDate;
    std::optional<QString> productName;
    std::optional<QString> voucherCode;
    std::array<std::optional<QString>, 20> attributes;  // "attribute1" .. "attribute20"

    static BatchVariant fromJson(const Json& map);
    Json toJson() const;

    // The batch's value for a custom attribute key, as text; none for a key
    // the batch does not have.
    std::optional<QString> getByKey(const QString& key) const;

    bool operator==(const BatchVariant&) const = default;
};

}  // namespace zt_core
