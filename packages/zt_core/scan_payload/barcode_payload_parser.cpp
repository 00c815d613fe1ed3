/*
 * Interprets text from barcode scanners and weighing scales. A barcode is tried against each rule
 * in turn and the first that fits splits it into code and weight; without a fit, the trimmed text
 * is the code, with quantity 1. Scale text is only checked for a number and passed on unchanged.
 */
#include "zt_core/scan_payload/barcode_payload_parser.h"

#include <QRegularExpression>

namespace zt_core {

QList<SpecialBarcodeRule> BarcodePayloadParser::rules() {
    return {SpecialBarcodeRule{QStringLiteral("DG"), 5, SpecialBarcodeQuantityPosition::end,
                               SpecialBarcodeQuantityType::grams, SpecialBarcodeValueType::raw}};
}

namespace {
std::optional<ParsedBarcodePayload> tryParseWithRule(const QString& text, const SpecialBarcodeRule& rule) {
    const qsizetype prefixLength = rule.prefix.size();
    // The prefix matches in either case, but the resulting code keeps the letters as scanned.
    if (!text.toUpper().startsWith(rule.prefix.toUpper())) return std::nullopt;
    const QString rest = text.mid(prefixLength);
    // At least one character must remain for the item besides the quantity digits.
    if (rest.size() <= rule.quantityDigits) return std::nullopt;
    const bool atEnd = rule.quantityPosition == SpecialBarcodeQuantityPosition::end;
    const QString quantityPart = atEnd ? rest.right(rule.quantityDigits) : rest.left(rule.quantityDigits);
    const QString itemPart = atEnd ? rest.left(rest.size() - rule.quantityDigits) : rest.mid(rule.quantityDigits);
    bool ok = false;
    const qint64 grams = quantityPart.toLongLong(&ok, 10);
    if (!ok || grams <= 0 || itemPart.isEmpty()) return std::nullopt;
    // "DG123401250" splits into item "1234" and quantity "01250", giving code "DG1234", 1250 grams
    // and 1.25 kilograms. The prefix stays part of the code.
    return ParsedBarcodePayload{text.left(prefixLength) + itemPart, grams, static_cast<double>(grams) / 1000.0, rule};
}
}  // namespace

ParsedBarcodePayload BarcodePayloadParser::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return ParsedBarcodePayload::raw(QString());
    for (const SpecialBarcodeRule& rule : rules()) {
        if (auto payload = tryParseWithRule(trimmed, rule)) return *payload;
    }
    return ParsedBarcodePayload::raw(trimmed);
}

WeightReading WeightPayloadParser::parse(const QString& text, const QDateTime& now) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("USB_RAW:"))) return WeightReading::invalid(text, now);
    // The pattern is not anchored, so a number anywhere in the line is enough: "W: 1.25 kg" is a
    // valid reading.
    static const QRegularExpression pattern(QStringLiteral("([+-]?\\d+(?:\\.\\d+)?)\\s*([a-zA-Z]+)?"));
    if (!pattern.match(trimmed).hasMatch()) return WeightReading::invalid(text, now);
    return WeightReading{text, now, true};
}

}  // namespace zt_core
