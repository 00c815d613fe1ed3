#pragma once

#include <cstddef>
#include <functional>

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MEASUREMENT_UNIT_FIELDS(F)             \
    F(Text, displayText, "displayText")           \
    F(Int, unitId, "unitId")                      \
    F(Real, conversionFactor, "conversionFactor") \
    F(Int, baseUnitId, "baseUnitId")

// The unit a cart line is sold in and the unit it converts to. Two units are
// the same unit when their ids match, whatever their names say.
struct MeasurementUnit {
    QString displayText;
    qint64 unitId = -1;
    double conversionFactor = 0;
    qint64 baseUnitId = -1;

    static MeasurementUnit fromJson(const Json& json);
    Json toJson() const;

    // The label of the grid, the cart rows and the receipts ("Kg" for "Kilogram").
    QString shortText() const;

    bool operator==(const MeasurementUnit& other) const { return unitId == other.unitId; }
};

inline size_t qHash(const MeasurementUnit& unit, size_t seed = 0) noexcept {
    return ::qHash(unit.unitId, seed);
}

}  // namespace zt_core

template <>
struct std::hash<zt_core::MeasurementUnit> {
    size_t operator()(const zt_core::MeasurementUnit& unit) const noexcept { return std::hash<qint64>{}(unit.unitId); }
};
