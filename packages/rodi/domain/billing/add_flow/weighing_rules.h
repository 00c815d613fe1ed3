#pragma once

// The weighing page's rules without its widgets: its number formats, the
// reading of a scale line, the zero-reading count, the unit checks and the
// result, and how the sale's add flow turns a weighed result into a line.

#include <optional>

#include <QString>

#include "zt_core/models/catalogue/measurement_unit.h"

namespace rodi::add_flow {

// Empty at 0 or below; no decimals when whole; else exactly 2 decimals.
QString formatAmount(double amount);
// Empty at 0 or below; no decimals when whole; else exactly 3 decimals.
QString formatQtyFromTotal(double qty);
// No decimals when whole; else 3 decimals, trailing zeros and point removed.
QString formatQtyFromScale(double qty);

// "kg", "kilogram", "gram", "g" or "gm", in any case.
bool isScaleUnit(const QString& soldInValue);
// A unit whose name holds one of the weight, volume or length words (a name
// that merely contains "g" counts); none selected allows no decimals.
bool allowDecimalForQty(const std::optional<zt_core::MeasurementUnit>& unit);
// The selected unit's factor when above 0, else 1.
double selectedConversionFactor(const std::optional<zt_core::MeasurementUnit>& unit);

// What one reading does to the quantity field.
struct ScaleFieldUpdate {
    enum class Kind { keep, clear, set } kind = Kind::keep;
    QString text;  // for set
};

// Follows the readings of one open weighing page: the count of zero readings
// in a row lives here.
class ScaleReadingFollower {
public:
    // `text` is the reading's raw line; `factor` the selected unit's. A "g"
    // after the number is grams and a "kg" kilograms, turned into the
    // product's base unit (`baseIsGram`: the base unit counts grams) before
    // the division by the factor; no word keeps the number as base units.
    ScaleFieldUpdate onReading(const QString& text, double factor, bool baseIsGram = false);
    int zeroReadings() const { return zeroReadings_; }

private:
    int zeroReadings_ = 0;
};

// The page's result.
struct WeighResult {
    zt_core::MeasurementUnit unit;
    zt_core::MeasurementUnit baseUnit;
    double unitPrice = 0;  // per base unit
    double qty = 0;        // in `unit`

    // The price of the weighed quantity (the unit price when the unit's base
    // is the piece). Not a line's price: the cart multiplies that by the
    // quantity (`weighedLinePrice`).
    double updatedPrice() const;
};

// "Maximum quantity 2 Kg allowed" when the already chosen plus this quantity
// in base units exceeds the maximum; none otherwise.
std::optional<QString> weighMaximumRefusal(std::optional<double> maxSelectableQty, double alreadySelectedQty,
                                           double qty, double factor, const zt_core::MeasurementUnit& baseUnit);

// The line of a weighed result: at least one base unit goes into the base
// unit (1200 g is 1.2 kg), less stays in the unit entered (800 g).
struct WeighedLine {
    zt_core::MeasurementUnit unit;
    double qty = 0;
};
WeighedLine weighedLineOf(const WeighResult& result);

// The price of a weighed sale line when the store keeps typed prices: the
// per-base-unit price, which the cart multiplies by the quantity.
double weighedLinePrice(const WeighResult& result);

}  // namespace rodi::add_flow
