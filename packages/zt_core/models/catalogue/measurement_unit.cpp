/*
 * Generates the JSON code of a measurement unit and shortens its name for display.
 */
#include "zt_core/models/catalogue/measurement_unit.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(MeasurementUnit, ZT_MEASUREMENT_UNIT_FIELDS)
ZT_DEFINE_TO_JSON(MeasurementUnit, ZT_MEASUREMENT_UNIT_FIELDS)

QString MeasurementUnit::shortText() const {
    static const struct {
        const char* name;
        const char* shortName;
    } kShort[] = {{"Kilogram", "Kg"}, {"Gram", "Gm"}, {"Litre", "L"}, {"Meter", "m"}, {"Piece", "P"}};
    for (const auto& entry : kShort) {
        // The whole name must match, case included: "Gram" gives "Gm", but "gram" does not match.
        if (displayText == QLatin1String(entry.name)) return QString::fromLatin1(entry.shortName);
    }
    // A unit outside the table, such as "Box", keeps its full name.
    return displayText;
}

}  // namespace zt_core
