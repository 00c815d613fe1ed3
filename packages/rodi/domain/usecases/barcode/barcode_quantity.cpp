/*
 * Turns a scanned code into a quantity, unit and price, and decides whether a requested quantity
 * fits the stock. Resolving loads the product's units, or builds one from the product itself, and
 * then applies the weighed or the raw rule. The stock checks subtract the other cart lines from
 * the inventory and compare what is left with the request. Smaller helpers merge quantities held
 * in different units and decide when a quantity follows from an amount.
 */
#include "rodi/domain/usecases/barcode/barcode_quantity.h"

#include <cmath>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

// The factor 1 and the base id equal to the unit's own id make the sold-in unit its own base, so
// quantities in it need no conversion.
zt_core::MeasurementUnit BarcodeQuantityResolver::fallbackSoldInUnit(const zt_core::Product& product) {
    return zt_core::MeasurementUnit{product.measurement.soldInValue, product.measurement.soldIn, 1,
                                    product.measurement.soldIn};
}

ProductUnits BarcodeQuantityResolver::unitsFrom(const zt_core::Product& product,
                                                const std::optional<std::vector<zt_core::MeasurementUnit>>& loaded) {
    if (!loaded) {
        const zt_core::MeasurementUnit soldIn = fallbackSoldInUnit(product);
        return ProductUnits{{soldIn}, soldIn};
    }
    // A loaded list that is empty or lacks the sold-in unit keeps the fallback as `soldIn`, while
    // `all` stays as loaded and does not contain it.
    ProductUnits units{*loaded, fallbackSoldInUnit(product)};
    for (const auto& u : *loaded) {
        if (u.unitId == product.measurement.soldIn) {
            units.soldIn = u;
            break;
        }
    }
    return units;
}

zt_core::MeasurementUnit BarcodeQuantityResolver::gramUnitOf(const ProductUnits& units) {
    for (const auto& u : units.all) {
        const QString text = u.displayText.trimmed().toLower();
        // Grams are recognised by their text, ignoring case and outer blanks; the first match in
        // list order wins.
        if (text == QLatin1String("gram") || text == QLatin1String("grams") ||
            u.shortText().trimmed().toLower() == QLatin1String("gm")) {
            return u;
        }
    }
    // The factor 0.001 treats the sold-in unit as a thousand grams: 250 of this unit count as 0.25
    // in the stock checks.
    return zt_core::MeasurementUnit{QStringLiteral("Gram"), -1000, 0.001, units.soldIn.unitId};
}

ResolvedBarcodeQuantity BarcodeQuantityResolver::resolveWith(const zt_core::ParsedBarcodePayload& payload,
                                                             const ProductUnits& units, double price) {
    if (payload.rule) {
        // A payload with a rule carries grams: 1500 becomes 1.5 of the sold-in unit, exactly 1000
        // becomes 1.0, and 999 stays 999 in the gram unit. The sold-in unit's own factor plays no
        // part here.
        const qint64 grams = payload.quantity;
        if (grams >= 1000) return {static_cast<double>(grams) / 1000.0, units.soldIn, units.soldIn, price};
        return {static_cast<double>(grams), gramUnitOf(units), units.soldIn, price};
    }
    double quantity = static_cast<double>(payload.quantity);
    const double inBase = quantity * units.soldIn.conversionFactor;
    // With a quantity of 1, a factor of 12 gives 12, while a factor of 0.5 gives 0.5 and leaves
    // the quantity at 1. The unit reported is the sold-in unit in both cases.
    if (inBase >= 1) quantity = inBase;
    return {quantity, units.soldIn, units.soldIn, price};
}

namespace {

// A free coroutine with by-value parameters: its frame owns the payload, the product and a share
// of the unit loader, so the task does not depend on the resolver that started it.
QCoro::Task<ResolvedBarcodeQuantity> resolveLoading(std::shared_ptr<GetMeasurementUnit> units,
                                                    zt_core::ParsedBarcodePayload payload, zt_core::Product product,
                                                    double price) {
    std::optional<std::vector<zt_core::MeasurementUnit>> loaded;
    if (units) {
        auto answer = co_await units->call(product.measurement.soldIn);
        // On an error, as with a null loader, `loaded` stays unset, which makes unitsFrom use the
        // fallback unit instead of failing the scan.
        if (auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::MeasurementUnit>>>(&answer)) {
            loaded = std::move(ok->data);
        }
    }
    co_return BarcodeQuantityResolver::resolveWith(payload, BarcodeQuantityResolver::unitsFrom(product, loaded), price);
}

double roundTo2(double value) {
    // Half away from zero, as std::round does.
    return std::round(value * 100.0) / 100.0;
}

// An unknown billing mode counts as one that checks stock.
bool isValidatedMode(std::optional<BillingMode> mode) { return !mode || validatesInventory(*mode); }

}  // namespace

QCoro::Task<ResolvedBarcodeQuantity> BarcodeQuantityResolver::resolve(zt_core::ParsedBarcodePayload payload,
                                                                      zt_core::Product product, double price) const {
    return resolveLoading(units_, std::move(payload), std::move(product), price);
}


// An unset alert flag turns the check off, whereas an unset inventory behaviour counts as a sale
// that takes from stock.
bool InventoryLimits::shouldValidateProduct(const zt_core::Product& product) {
    return product.enableLowStockAlert.value_or(false) &&
           product.inventoryBehaviourOnSales.value_or(QString()) != QLatin1String("INCREASE");
}

double InventoryLimits::productAvailableQty(const std::vector<zt_core::CartItem>& cart, const zt_core::CartItem* changed,
                                            const zt_core::Product& product) {
    if (!shouldValidateProduct(product)) return std::numeric_limits<double>::infinity();
    double used = 0;
    for (const zt_core::CartItem& line : cart) {
        // The changed line is left out because its new quantity is what the caller compares with
        // the result. Batch lines are left out too; they count against their variant's stock.
        if (&line == changed || line.productId != product.id || line.batchVariantId) continue;
        // Two of a unit with factor 1 and 500 of one with factor 0.001 use 2.5; from a stock of 10
        // that leaves 7.5. A line without a unit counts with factor 1.
        used += line.qty * (line.unit ? line.unit->conversionFactor : 1.0);
    }
    // Rounding removes binary remainders, such as 0.3 - 0.1 giving slightly less than 0.2, which
    // would otherwise refuse a request for exactly 0.2.
    const double free = roundTo2(product.inventory - used);
    if (std::isnan(free)) return free;
    return free <= 0 ? 0 : free;
}

// Counts the lines of this variant alone. Quantities are summed as entered, without a unit factor,
// and the result is not rounded.
double InventoryLimits::batchVariantAvailableQty(const zt_core::BatchVariant& variant,
                                                 const std::vector<zt_core::CartItem>& cart,
                                                 const zt_core::CartItem* changed) {
    double used = 0;
    for (const zt_core::CartItem& line : cart) {
        if (&line == changed || !line.batchVariantId || *line.batchVariantId != variant.id) continue;
        used += line.qty;
    }
    const double free = variant.inventory - used;
    if (std::isnan(free)) return free;
    return free <= 0 ? 0 : free;
}

bool InventoryLimits::productQtyAllowed(std::optional<BillingMode> mode, const std::vector<zt_core::CartItem>& cart,
                                        const zt_core::CartItem* changed, const zt_core::Product& product,
                                        double requested, const std::optional<zt_core::MeasurementUnit>& unit) {
    if (!isValidatedMode(mode) || !shouldValidateProduct(product)) return true;
    // The request is brought to the scale of the free stock first: 500 with a factor of 0.001 asks
    // for 0.5.
    const double wanted = requested * (unit ? unit->conversionFactor : 1.0);
    const double free = productAvailableQty(cart, changed, product);
    // Taking exactly what is left is allowed; a stock that is not a number refuses the quantity.
    return !std::isnan(free) && !(free < wanted);
}

bool InventoryLimits::batchVariantQtyAllowed(std::optional<BillingMode> mode, const zt_core::BatchVariant& variant,
                                             const std::vector<zt_core::CartItem>& cart,
                                             const zt_core::CartItem* changed, const zt_core::Product& product,
                                             double requested) {
    // A variant id of 0 is exempt from the limit, like an unchecked mode or product.
    if (!isValidatedMode(mode) || !shouldValidateProduct(product) || variant.id == 0) return true;
    const double free = batchVariantAvailableQty(variant, cart, changed);
    return !std::isnan(free) && !(requested > free);
}

std::pair<zt_core::MeasurementUnit, double> MeasurementUnitValidator::validateExist(
    const zt_core::MeasurementUnit& baseUnit, const zt_core::MeasurementUnit& addedUnit,
    const zt_core::MeasurementUnit& existingUnit, double addedQuantity, double existingQuantity) {
    const double c = addedUnit.conversionFactor;
    // The total is expressed in the added unit, whose factor must not be zero. Existing 0.2 at
    // factor 1 plus 300 at factor 0.001 gives 500, or 0.5 in base units, so the line becomes 500
    // of the added unit. Starting from 0.8 the total is 1100, which reaches a whole base unit and
    // is returned as 1.1 of `baseUnit`.
    const double total = (existingQuantity * existingUnit.conversionFactor + addedQuantity * c) / c;
    if (total * c >= 1) return {baseUnit, total * c};
    return {addedUnit, total};
}

bool QuantityPricingHelper::isQuantityDrivenMode(bool addQuantityOnTap, bool calculateQuantity, bool lineHasDiscount,
                                                 const QString& unitText, bool allowsVariablePricing) {
    if (!allowsVariablePricing || !calculateQuantity) return false;
    if (unitText.toLower() == QLatin1String("piece")) return false;
    // A discount on the line rules the mode out only while adding on tap is switched on.
    return !(addQuantityOnTap && lineHasDiscount);
}

bool QuantityPricingHelper::isQuantityDrivenModeFor(bool lineHasDiscount, const QString& unitText,
                                                    bool allowsVariablePricing) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // Both settings are stored as integers: above 0 means on, and a missing value counts as off.
    const bool onTap = prefs->getInt(QStringLiteral("addQuantityOnTap"), 0).value_or(0) > 0;
    const bool calculate = prefs->getInt(QStringLiteral("calculateQuantity"), 0).value_or(0) > 0;
    return isQuantityDrivenMode(onTap, calculate, lineHasDiscount, unitText, allowsVariablePricing);
}

}  // namespace rodi
