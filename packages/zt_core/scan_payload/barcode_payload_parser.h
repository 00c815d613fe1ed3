#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

enum class SpecialBarcodeQuantityPosition { start, end };
enum class SpecialBarcodeQuantityType { grams };
enum class SpecialBarcodeValueType { raw };
ZT_ENUM_NAMES(SpecialBarcodeQuantityPosition, "start", "end")
ZT_ENUM_NAMES(SpecialBarcodeQuantityType, "grams")
ZT_ENUM_NAMES(SpecialBarcodeValueType, "raw")

inline QString toText(SpecialBarcodeQuantityPosition value) {
    return enumText(value);
}
inline QString toText(SpecialBarcodeQuantityType value) {
    return enumText(value);
}
inline QString toText(SpecialBarcodeValueType value) {
    return enumText(value);
}

// A barcode that carries a quantity after (or before) the item's code.
struct SpecialBarcodeRule {
    QString prefix;
    int quantityDigits = 0;
    SpecialBarcodeQuantityPosition quantityPosition = SpecialBarcodeQuantityPosition::end;
    SpecialBarcodeQuantityType quantityType = SpecialBarcodeQuantityType::grams;
    SpecialBarcodeValueType valueType = SpecialBarcodeValueType::raw;

    bool operator==(const SpecialBarcodeRule&) const = default;
};

struct ParsedBarcodePayload {
    QString code;
    qint64 quantity = 1;         // grams for a weighed item
    double quantityValue = 1.0;  // kilograms for a weighed item
    std::optional<SpecialBarcodeRule> rule;

    static ParsedBarcodePayload raw(const QString& code) { return ParsedBarcodePayload{code, 1, 1.0, std::nullopt}; }
    bool isWeighed() const { return rule && rule->quantityType == SpecialBarcodeQuantityType::grams; }
};

struct BarcodePayloadParser {
    // The rules in force: "DG", five digits of grams at the end.
    static QList<SpecialBarcodeRule> rules();
    static ParsedBarcodePayload parse(const QString& text);
};

struct WeightReading {
    QString raw;  // as received, not trimmed
    QDateTime time;
    bool isValid = false;

    static WeightReading invalid(const QString& raw, const QDateTime& time) { return WeightReading{raw, time, false}; }
};

// A line from a weighing scale is a reading when it holds a number, with an
// optional unit word after it.
struct WeightPayloadParser {
    static WeightReading parse(const QString& text, const QDateTime& now = QDateTime::currentDateTime());
};

}  // namespace zt_core
