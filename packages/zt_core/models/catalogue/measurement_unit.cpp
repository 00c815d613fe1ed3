#include "zt_core/models/catalogue/measurement_unit.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

MeasurementUnit MeasurementUnit::fromJson(const Json& json) {
    MeasurementUnit unit;
    unit.displayText = MapParse::parseString(json, "displayText");
    unit.unitId = MapParse::parseInt(json, "unitId");
    unit.conversionFactor = MapParse::parseDouble(json, "conversionFactor");
    unit.baseUnitId = MapParse::parseInt(json, "baseUnitId");
    return unit;
}

Json MeasurementUnit::toJson() const {
    Json j = Json::object();
    j["displayText"] = displayText;
    j["unitId"] = unitId;
    j["conversionFactor"] = conversionFactor;
    j["baseUnitId"] = baseUnitId;
    return j;
}

QString MeasurementUnit::shortText() const {
    static const struct {
        const char* name;
        const char* shortName;
    } kShort[] = {{"Kilogram", "Kg"}, {"Gram", "Gm"}, {"Litre", "L"}, {"Meter", "m"}, {"Piece", "P"}};
    for (const auto& entry : kShort) {
        if (displayText == QLatin1String(entry.name)) return QString::fromLatin1(entry.shortName);
    }
    return displayText;
}

}  // namespace zt_core
