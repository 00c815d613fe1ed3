#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The unit a product is sold in, as the product carries it. Readers that build
// one fall back to a single piece, so that is the default here too.
struct ProductMeasurement {
    QString soldInValue = QStringLiteral("Piece");
    qint64 soldIn = 1;

    Json toJson() const;

    bool operator==(const ProductMeasurement&) const = default;
};

}  // namespace zt_core
