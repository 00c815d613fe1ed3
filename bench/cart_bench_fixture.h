/*
 * Builds the fixed input of a cart recalculation from loop counters alone, so two runs price the
 * same lines against the same taxes, charges and discounts. The parts meet through ids: lines name
 * taxes, a charge, a category and a brand, and the product and buy-get discounts select by the
 * last two. CartPricing builds everything but the lines once, then reprices whichever lines it is
 * given.
 */
#pragma once

// The cart of the money benchmarks: a supermarket's lines, taxes, charges and
// fifty automatic discounts, shared by the recalculation benchmark and the
// memory benchmark's hour of selling.
#include <memory>
#include <vector>

#include "zt_core/cart_calculation/advance_cart_calculation.h"
#include "zt_core/promotion_engine/discount_resolution_layer.h"
#include "zt_testing/cart/cart_lines.h"

namespace cart_bench {

using namespace zt_core;

// Lines and charges refer to these rows by id, so renumbering one means changing the id lists in
// benchCart and the taxIDs in benchCharges too.
inline TaxMap benchTaxes() {
    TaxMap m;
    const struct {
        qint64 id;
        const char* name;
        double rate;
        bool igst;
    } rows[] = {{1, "CGST 9", 9, false}, {2, "SGST 9", 9, false}, {3, "IGST 18", 18, true},
                {4, "CGST 2.5", 2.5, false}, {5, "SGST 2.5", 2.5, false}, {6, "IGST 5", 5, true}};
    for (const auto& r : rows) m.insert(r.id, zt_testing::taxRecord(r.id, r.name, r.rate, r.igst));
    return m;
}

// A supermarket cart: 40 categories, 12 brands, half the lines priced with
// tax, every tenth line carrying a packing charge and every twentieth a
// bundle of three stored children.
inline std::vector<BasicCart> benchCart(int lines) {
    std::vector<BasicCart> out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        // The price argument runs from 10 to 999: i = 5 gives 10 + 185 = 195, and at i = 27 the
        // product 999 wraps to 9, giving 19.
        BasicCart l = zt_testing::cartLine(i + 1, 10 + (i * 37) % 990, 1 + i % 6,
                                           i % 3 ? QStringList{"1", "2", "3"} : QStringList{"4", "5", "6"}, i % 2);
        l.productId = QString::number(1000 + i % 700);
        l.mrp = l.unitPrice * 1.1;
        l.categoryId = QString::number(i % 40);
        l.brandId = QString::number(i % 12);
        // The id matches the packing charge of benchCharges. Charges fall on i = 0, 10, 20 and
        // bundles on i = 5, 25, 45, so no line has both.
        if (i % 10 == 0) l.chargeIds = {"11"};
        if (i % 20 == 5) {
            // The last child takes what the first two leave, so the rounding of the division is
            // not lost from the unit price.
            const double third = l.unitPrice / 3;
            l.bundleChildIntrinsicAmounts = {zt_testing::storedBundleChild(third), zt_testing::storedBundleChild(third),
                                             zt_testing::storedBundleChild(l.unitPrice - 2 * third)};
        }
        out.push_back(std::move(l));
    }
    return out;
}

// Includes from but not to, and wraps at the 40 categories of benchCart: idRange(39, 41) gives
// "39" and "0".
inline QStringList idRange(int from, int to) {
    QStringList ids;
    for (int i = from; i < to; ++i) ids << QString::number(i % 40);
    return ids;
}

// Fifty automatic discounts: 34 product, 10 buy-get and 6 order discounts.
inline std::vector<DiscountPtr> fiftyDiscounts() {
    std::vector<DiscountPtr> out;
    for (int k = 0; k < 34; ++k) {
        auto d = std::make_shared<ProductDiscount>();
        d->id = QString::number(100 + k);
        d->name = QStringLiteral("Product ") + d->id;
        d->applyMode = DiscountApplyMode::automatic;
        d->value = {k % 2 ? DiscountValueType::percentage : DiscountValueType::amount, 2.0 + k % 9, std::nullopt,
                    k % 5 == 0};
        d->scope.baseEntity = EntityType::category;
        // Neighbouring ranges overlap, so discounts compete for a line: category 2 is in those of
        // k = 0, 1 and 2, while categories 36 to 39 are in none.
        d->scope.baseIds = idRange(k, k + 3);
        // Discounts that share a category have neighbouring k, so their priorities differ.
        d->priority = k % 4;
        out.push_back(d);
    }
    for (int k = 0; k < 10; ++k) {
        auto d = std::make_shared<PromotionalDiscount>();
        d->id = QString::number(200 + k);
        d->name = QStringLiteral("Buy get ") + d->id;
        d->applyMode = DiscountApplyMode::automatic;
        d->value = {k % 2 ? DiscountValueType::free : DiscountValueType::percentage, 50, std::nullopt, false};
        d->scope.baseEntity = EntityType::brand;
        d->scope.baseIds = {QString::number(k)};
        d->targetEntity = EntityType::brand;
        // Base and target are neighbouring brands, so brands 1 to 9 are each the target of one
        // discount and the base of another.
        d->targetIds = {QString::number((k + 1) % 12)};
        d->minBaseQty = 2;
        d->targetQty = 1;
        out.push_back(d);
    }
    for (int k = 0; k < 6; ++k) {
        auto d = std::make_shared<OrderDiscount>();
        d->id = QString::number(300 + k);
        d->name = QStringLiteral("Order ") + d->id;
        d->applyMode = DiscountApplyMode::automatic;
        d->value = {k % 2 ? DiscountValueType::amount : DiscountValueType::percentage, 5.0 + 10 * k, std::nullopt,
                    false};
        d->allowMerge = k < 2;
        out.push_back(d);
    }
    return out;
}

inline std::vector<ApplyCharge> benchCharges() {
    ChargeData pack;
    pack.additionalChargeID = 11;
    pack.name = QStringLiteral("Packing");
    pack.chargeType = QStringLiteral("ABSOLUTE");
    pack.appliedOnLevel = QStringLiteral("PRODUCT");
    pack.value = 2;
    ChargeData service = pack;
    service.additionalChargeID = 12;
    service.name = QStringLiteral("Service");
    service.chargeType = QStringLiteral("PERCENTAGE");
    service.appliedOnLevel = QStringLiteral("ORDER");
    service.value = 5;
    service.taxIDs = QStringLiteral("1,2");
    return {ApplyCharge::fromChargeData(pack), ApplyCharge::fromChargeData(service)};
}


// One recalculation as the cart state holder runs it after a change: the
// snapshot, the automatic discounts that can apply, then the priced cart.
struct CartPricing {
    TaxMap taxes = benchTaxes();
    std::vector<ApplyCharge> charges = benchCharges();
    std::vector<DiscountPtr> active = fiftyDiscounts();
    QDateTime now{QDate(2026, 12, 15), QTime(12, 0)};
    // The clock holds its own copy of now, so it stays valid when a CartPricing is copied, and a
    // later change to now does not move it. Members are initialised in declaration order: now and
    // clock must stay above calc and layer.
    LocalClock clock = [now = now] { return now; };
    AdvanceCartCalculation calc{DiscountStrategyRegistry::standard(false), clock};
    DiscountResolutionLayer layer{clock};

    CartCalculatedAmount reprice(const std::vector<BasicCart>& lines) const {
        const CartSnapshot snapshot = calc.getSnapshot(lines, taxes, false);
        const auto automatic = DiscountResolutionLayer::filterAutoApply(layer.resolve(snapshot, active));
        return calc.calculateCart2(snapshot, taxes, charges, automatic, true);
    }
};

}  // namespace cart_bench
