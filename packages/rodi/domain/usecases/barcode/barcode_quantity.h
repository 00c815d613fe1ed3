#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/models/barcode_models.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"

namespace rodi {

class GetMeasurementUnit;

// A product's units as a scan resolves them: every unit based on its
// sold-in unit, and the sold-in unit itself.
struct ProductUnits {
    std::vector<zt_core::MeasurementUnit> all;
    zt_core::MeasurementUnit soldIn;
};

// A scanned code's quantity in one of the product's units.
class BarcodeQuantityResolver {
public:
    explicit BarcodeQuantityResolver(std::shared_ptr<GetMeasurementUnit> units) : units_(std::move(units)) {}

    // Loads the product's units (the fallback sold-in unit alone when they
    // cannot be read), then resolves.
    QCoro::Task<ResolvedBarcodeQuantity> resolve(zt_core::ParsedBarcodePayload payload, zt_core::Product product,
                                                 double price) const;

    // A weighed code below 1000 g stays in grams (the product's gram unit,
    // else the synthetic "Gram", -1000); from 1000 g it is kilograms of the
    // sold-in unit. The price is the item's unit price and is never scaled:
    // the cart multiplies it by the quantity. A raw code is 1 of the sold-in
    // unit, or 1 × its factor when that reaches a whole base unit.
    static ResolvedBarcodeQuantity resolveWith(const zt_core::ParsedBarcodePayload& payload, const ProductUnits& units,
                                               double price);
    static ProductUnits unitsFrom(const zt_core::Product& product,
                                  const std::optional<std::vector<zt_core::MeasurementUnit>>& loaded);
    static zt_core::MeasurementUnit fallbackSoldInUnit(const zt_core::Product& product);
    static zt_core::MeasurementUnit gramUnitOf(const ProductUnits& units);

private:
    std::shared_ptr<GetMeasurementUnit> units_;
};

// The stock limits while a sale is billed. The changed line is compared by
// identity: pass the element of `cart` being changed (or null).
struct InventoryLimits {
    // Low-stock alerts on and a sale that takes from stock.
    static bool shouldValidateProduct(const zt_core::Product& product);
    // Infinity for a product that is not validated; else the stock less the
    // other product lines (in the sold-in unit), to 2 decimals, never below 0.
    static double productAvailableQty(const std::vector<zt_core::CartItem>& cart, const zt_core::CartItem* changed,
                                      const zt_core::Product& product);
    static double batchVariantAvailableQty(const zt_core::BatchVariant& variant,
                                           const std::vector<zt_core::CartItem>& cart,
                                           const zt_core::CartItem* changed);
    // The decisions behind the snack "Quantity exceeds available inventory."
    static bool productQtyAllowed(std::optional<BillingMode> mode, const std::vector<zt_core::CartItem>& cart,
                                  const zt_core::CartItem* changed, const zt_core::Product& product, double requested,
                                  const std::optional<zt_core::MeasurementUnit>& unit);
    static bool batchVariantQtyAllowed(std::optional<BillingMode> mode, const zt_core::BatchVariant& variant,
                                       const std::vector<zt_core::CartItem>& cart, const zt_core::CartItem* changed,
                                       const zt_core::Product& product, double requested);
};

// Adding a quantity in one unit to a line held in another.
struct MeasurementUnitValidator {
    static std::pair<zt_core::MeasurementUnit, double> validateExist(const zt_core::MeasurementUnit& baseUnit,
                                                                     const zt_core::MeasurementUnit& addedUnit,
                                                                     const zt_core::MeasurementUnit& existingUnit,
                                                                     double addedQuantity, double existingQuantity);
};

// Whether the weighing page derives the quantity from an entered amount.
struct QuantityPricingHelper {
    static bool isQuantityDrivenMode(bool addQuantityOnTap, bool calculateQuantity, bool lineHasDiscount,
                                     const QString& unitText, bool allowsVariablePricing);
    // Reads "addQuantityOnTap" and "calculateQuantity" from the preferences.
    static bool isQuantityDrivenModeFor(bool lineHasDiscount, const QString& unitText, bool allowsVariablePricing);
};

}  // namespace rodi
