/*
 * Turns scale readings and typed amounts into field texts, and a weighed result into the unit,
 * quantity and price of a line. A reading passes through ScaleReadingFollower, which converts it
 * to base units, divides by the selected unit's factor and formats it for the quantity field. The
 * follower's zero count is the only state kept between calls; the other functions depend on their
 * arguments alone. Conversion factors mean base units per selected unit throughout.
 */
#include "rodi/domain/billing/add_flow/weighing_rules.h"

#include <cmath>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace rodi::add_flow {

namespace {
bool isWhole(double value) { return std::floor(value) == value; }

QString wholeText(double value) { return QString::number(static_cast<qint64>(value)); }
}  // namespace

QString formatAmount(double amount) {
    // Written as a negation so that NaN also gives the empty text.
    if (!(amount > 0)) return {};
    if (isWhole(amount)) return wholeText(amount);
    return QString::fromStdString(zt_core::toStringAsFixed(amount, 2));
}

QString formatQtyFromTotal(double qty) {
    if (!(qty > 0)) return {};
    if (isWhole(qty)) return wholeText(qty);
    return QString::fromStdString(zt_core::toStringAsFixed(qty, 3));
}

QString formatQtyFromScale(double qty) {
    if (isWhole(qty)) return wholeText(qty);
    // Three decimals guarantee a point, so the loop below stops there and cannot eat zeros of the
    // whole part: 100.0004 goes from "100.000" to "100." and then "100".
    QString text = QString::fromStdString(zt_core::toStringAsFixed(qty, 3));
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

bool isScaleUnit(const QString& soldInValue) {
    const QString unit = soldInValue.toLower();
    for (const char* word : {"kg", "kilogram", "gram", "g", "gm"}) {
        if (unit == QLatin1String(word)) return true;
    }
    return false;
}

bool allowDecimalForQty(const std::optional<zt_core::MeasurementUnit>& unit) {
    if (!unit) return false;
    const QString name = unit->displayText.toLower();
    for (const char* word : {"kg", "kilogram", "gram", "g", "ltr", "litre", "ml", "millilitre", "milimetre"}) {
        if (name.contains(QLatin1String(word))) return true;
    }
    return false;
}

double selectedConversionFactor(const std::optional<zt_core::MeasurementUnit>& unit) {
    return unit && unit->conversionFactor > 0 ? unit->conversionFactor : 1.0;
}

ScaleFieldUpdate ScaleReadingFollower::onReading(const QString& text, double factor, bool baseIsGram) {
    const QStringList pieces = text.trimmed().split(QLatin1Char(' '));
    const QString weight = pieces.value(0);
    if (weight == QLatin1String("99")) return {ScaleFieldUpdate::Kind::clear, {}};
    if (weight == QLatin1String("000.000")) {
        ++zeroReadings_;
        // The first three zero readings in a row leave the field alone; the fourth and later ones
        // clear it.
        if (zeroReadings_ > 3) return {ScaleFieldUpdate::Kind::clear, {}};
        return {};
    }
    // Too short to be a weight: the field stays as it is and the zero count is not reset.
    if (weight.size() <= 2) return {};
    zeroReadings_ = 0;
    const std::optional<double> number = zt_core::parseFiniteRealText(weight.toStdString());
    if (!number) return {};
    // The transport writes light weights as whole grams and from a kilogram
    // up as kilograms; reading both as base units would fill 500 for half a
    // kilogram.
    double inBase = *number;
    const QString word = pieces.size() > 1 ? pieces.last().toLower() : QString();
    if (word == QLatin1String("g") && !baseIsGram) inBase = *number / 1000.0;
    if (word == QLatin1String("kg") && baseIsGram) inBase = *number * 1000.0;
    // With a base unit of grams and a factor of 1000, "1.250 kg" becomes 1250 base units and the
    // field shows "1.25".
    return {ScaleFieldUpdate::Kind::set, formatQtyFromScale(inBase / (factor > 0 ? factor : 1.0))};
}

double WeighResult::updatedPrice() const {
    if (unit.baseUnitId == 1) return unitPrice;
    // At 100 per kilogram, 500 g with a factor of 0.001 gives 50.
    return unitPrice * unit.conversionFactor * qty;
}

std::optional<QString> weighMaximumRefusal(std::optional<double> maxSelectableQty, double alreadySelectedQty,
                                           double qty, double factor, const zt_core::MeasurementUnit& baseUnit) {
    if (!maxSelectableQty) return std::nullopt;
    // Reaching the maximum exactly is allowed. With a maximum of 2, 1.5 already selected and a
    // factor of 0.5, a quantity of 1 passes while 2 makes 2.5 and is refused.
    if (alreadySelectedQty + factor * qty <= *maxSelectableQty) return std::nullopt;
    return QStringLiteral("Maximum quantity %1 %2 allowed")
        .arg(zt_core::NumberFormatter::compactNumber(*maxSelectableQty), baseUnit.shortText());
}

WeighedLine weighedLineOf(const WeighResult& result) {
    const double inBase = result.qty * result.unit.conversionFactor;
    if (inBase >= 1) return {result.baseUnit, inBase};
    return {result.unit, result.qty};
}

// Using updatedPrice() here would count the quantity twice: 1.5 kg at 100 would be priced 150 and
// then multiplied by 1.5 again.
double weighedLinePrice(const WeighResult& result) { return result.unitPrice; }

}  // namespace rodi::add_flow
