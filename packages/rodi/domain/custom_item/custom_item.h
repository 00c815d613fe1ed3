#pragma once

// An item sold without a catalogue entry, and the product it becomes in the
// cart (with a negative id from the cart).

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/product.h"

namespace rodi {

struct CustomItem {
    QString name;
    double price = 0;
    double quantity = 1;
    std::optional<QString> sku;
    QString unit = QStringLiteral("Piece");
    qint64 soldIn = 1;
    QString soldInValue = QStringLiteral("Piece");
    std::optional<QList<qint64>> taxIds;
    bool priceIncludesTaxes = false;
    // The cashier's MRP; 0 when the field is empty.
    double mrp = 0;

    zt_core::Json toJson() const;
};

struct CustomItemProductMapper {
    static zt_core::Product toProduct(const CustomItem& item, qint64 id);
};

// The form's values and rules, apart from its widgets.
struct CustomItemFormRules {
    // The trimmed name is not empty and the price reads above 0.
    static bool isValid(const QString& name, const QString& priceText);
    // A decimal text as the form reads it, 0 when it is no number ("12." is 12).
    static double readAmount(const QString& text);
    // The store's units, or the four built-in ones when there are none.
    static std::vector<zt_core::MeasurementUnit> offeredUnits(std::vector<zt_core::MeasurementUnit> loaded);
    // "piece" in any case, else the first; none for no units.
    static std::optional<zt_core::MeasurementUnit> defaultUnit(const std::vector<zt_core::MeasurementUnit>& units);
    static CustomItem build(const QString& name, const QString& priceText, const QString& mrpText,
                            const std::optional<zt_core::MeasurementUnit>& unit, const QList<qint64>& taxIds,
                            bool priceIncludesTaxes);
};

}  // namespace rodi
