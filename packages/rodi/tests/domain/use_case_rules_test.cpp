/*
 * Pins down the rules the use cases decide by, without a database, network or window: permission
 * gates, quantities read from barcodes, stock limits, unit arithmetic, quantity pricing, unpaid
 * orders and the daily sync. The helpers in the unnamed namespace build units, products, cart
 * lines and weighed barcodes with small round numbers, so that the expected values can be worked
 * out by hand. Products and lines share product id 5, and units share ids 2 for the kilogram and 9
 * for the gram; the stock and barcode tests match on these ids. Tables of cases run under
 * SCOPED_TRACE, which names the failing row.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "rodi/domain/models/unpaid_orders_response.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/counter/counter_setup.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "zt_core/models/order/answers/credit_history_response.h"

using namespace rodi;

namespace {

zt_core::MeasurementUnit unit(const char* text, qint64 id, double factor, qint64 base) {
    return zt_core::MeasurementUnit{QString::fromLatin1(text), id, factor, base};
}

// A product sold in unit 2 at 400, with its low stock alert on. The alert matters: with it off, as
// a test below shows, the stock limits do not apply, and a stock of 0 would refuse nothing.
zt_core::Product kilogramProduct(double stock = 10) {
    zt_core::Product p;
    p.id = 5;
    p.price = 400;
    p.measurement.soldIn = 2;
    p.measurement.soldInValue = QStringLiteral("Kilogram");
    p.inventory = stock;
    p.enableLowStockAlert = true;
    return p;
}

// Without a unit the quantity counts in the product's sold-in unit; with a batch the line belongs
// to that batch's stock and not to the product's.
zt_core::CartItem line(qint64 productId, double qty, std::optional<zt_core::MeasurementUnit> u = std::nullopt,
                       std::optional<qint64> batch = std::nullopt) {
    zt_core::CartItem item;
    item.productId = productId;
    item.qty = qty;
    item.unit = std::move(u);
    item.batchVariantId = batch;
    return item;
}

// The weight is padded to five digits, so 250 gives a code ending in 00250. The checks on the
// parsed payload make a parser change fail here, before the resolver under test is blamed for it.
zt_core::ParsedBarcodePayload weighed(qint64 grams) {
    zt_core::ParsedBarcodePayload payload = zt_core::BarcodePayloadParser::parse(
        QStringLiteral("DG12345%1").arg(grams, 5, 10, QLatin1Char('0')));
    EXPECT_TRUE(payload.isWeighed());
    EXPECT_EQ(payload.quantity, grams);
    return payload;
}

}  // namespace

TEST(PermissionGateRules, EveryGuardedActionHasItsKeyReadingAndMessage) {
    const struct {
        const char* action;
        const char* key;
        bool inverted;
        const char* message;
    } rows[] = {
        {"Stock Out", "ENABLE_STOCK_OUT", false, "Please authenticate with an authorised employee to use Stock Out."},
        {"Change price", "ALLOW_VARIABLE_PRICING", false,
         "Please authenticate with an authorised employee to change the price of this item."},
        {"Product Wise Sales", "HIDE_PRODUCT_SALES_SUMMARY", true,
         "Please authenticate with an authorised employee to view the Product Sales report."},
        {"Hold order", "DISABLE_HOLD_ORDER", true, "Please authenticate with an authorised employee to hold this order."},
        {"Master Logout", "DISABLE_MASTER_LOGOUT", true,
         "Master Logout is restricted for this account. Please authenticate with an authorised employee to continue."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        const GuardedAction* found = guardedAction(QString::fromLatin1(row.action));
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->key, row.key);
        EXPECT_EQ(found->inverted, row.inverted);
        EXPECT_STREQ(found->message, row.message);
    }
    // The rows above are a sample; this count covers the whole table, so adding or removing a
    // guarded action has to be matched here.
    EXPECT_EQ(guardedActions().size(), 22u);
    for (const GuardedAction& row : guardedActions()) {
        SCOPED_TRACE(row.action);
        // The reading is derived from the key's name: the DISABLE_ prefix and two named exceptions
        // restrict, the rest grant. A new restricting key with another prefix needs its own
        // exception here.
        const QString key = QString::fromLatin1(row.key);
        const bool restricts = key.startsWith(QLatin1String("DISABLE_")) || key == "HIDE_PRODUCT_SALES_SUMMARY" ||
                               key == "SHOW_PREVIOUS_DAY_SALES_SUMMARY_ONLY";
        // A restricting key is read inverted; every direct key is enforced.
        EXPECT_EQ(row.inverted, restricts);
        EXPECT_EQ(row.enforceWhenMissing, !restricts);
    }
    EXPECT_STREQ(guardedAction("Master Logout")->noEmployeeMessage, "No employee is authorised to perform Master Logout.");
}

TEST(PermissionGateRules, NothingGuardedPassesOnNobodysRight) {
    using S = PermissionGateStep;
    const struct {
        bool signedIn, held, inverted, enforce;
        S step;
    } cases[] = {
        {true, true, false, true, S::pass},          // held direct key
        {true, false, false, true, S::askAnother},   // enforced direct key not held
        {true, false, false, false, S::pass},        // direct key without enforcement
        {true, true, true, false, S::askAnother},    // restricted by an inverted key
        {true, false, true, false, S::pass},         // inverted key not held
        {false, false, false, true, S::askAnother},  // nobody signed in: enforced direct key asks
        {false, false, true, false, S::askAnother},  // nobody signed in: inverted key asks
        {false, false, false, false, S::pass},
    };
    // The table walks the flags in the order the gate takes them. Held means opposite things for
    // the two kinds of key: holding a direct key passes, while holding an inverted one asks for
    // another employee.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.signedIn << c.held << c.inverted << c.enforce);
        EXPECT_EQ(permissionGateStep(c.signedIn, c.held, c.inverted, c.enforce), c.step);
    }
    // The arguments are the employees, those among them who hold the key, and whether the key is
    // inverted. With an inverted key an employee outside the second list is eligible, with a
    // direct key one inside it, so the same empty list gives opposite answers.
    zt_core::UserInfo admin;
    admin.userId = 1;
    EXPECT_FALSE(hasEligibleEmployee({admin}, {admin}, true));  // all hold the restriction
    EXPECT_TRUE(hasEligibleEmployee({admin}, {}, true));
    EXPECT_FALSE(hasEligibleEmployee({admin}, {}, false));
}

TEST(BarcodeQuantityResolver, AWeighedCodeIsGramsBelowAKilogramAndKilogramsFromOneAtTheSamePrice) {
    const zt_core::Product product = kilogramProduct();
    const zt_core::MeasurementUnit kg = unit("Kilogram", 2, 1, 2);
    // The padded plural text is deliberate input: 999 grams must resolve to this unit, id 9, and
    // not to the synthetic gram unit checked further down.
    const zt_core::MeasurementUnit grams = unit(" Grams ", 9, 0.001, 2);
    const ProductUnits units = BarcodeQuantityResolver::unitsFrom(product, std::vector{kg, grams});
    const struct {
        qint64 grams;
        double quantity;
        qint64 unitId;
    } cases[] = {{999, 999, 9}, {1000, 1, 2}, {1250, 1.25, 2}, {1500, 1.5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grams);
        const ResolvedBarcodeQuantity r = BarcodeQuantityResolver::resolveWith(weighed(c.grams), units, 400);
        EXPECT_DOUBLE_EQ(r.quantity, c.quantity);
        EXPECT_EQ(r.measurementUnit.unitId, c.unitId);
        EXPECT_EQ(r.baseUnit.unitId, 2);
        // The cart multiplies the unit price by the quantity: 1.5 kg at 400 is 600.
        EXPECT_DOUBLE_EQ(r.price, 400);
    }
    // Without a gram unit of its own the product gets the synthetic one.
    const ProductUnits kgOnly = BarcodeQuantityResolver::unitsFrom(product, std::vector{kg});
    // The synthetic unit carries a negative id, apart from the ids of the units given here, and is
    // tied to the product's base unit 2, so 250 of it still converts to 0.25 kilogram.
    const ResolvedBarcodeQuantity small = BarcodeQuantityResolver::resolveWith(weighed(250), kgOnly, 400);
    EXPECT_EQ(small.measurementUnit.displayText, "Gram");
    EXPECT_EQ(small.measurementUnit.unitId, -1000);
    EXPECT_DOUBLE_EQ(small.measurementUnit.conversionFactor, 0.001);
    EXPECT_EQ(small.measurementUnit.baseUnitId, 2);
    // Units that cannot be read: the product's own sold-in unit alone.
    const ProductUnits fallback = BarcodeQuantityResolver::unitsFrom(product, std::nullopt);
    ASSERT_EQ(fallback.all.size(), 1u);
    EXPECT_EQ(fallback.soldIn.displayText, "Kilogram");
    EXPECT_DOUBLE_EQ(fallback.soldIn.conversionFactor, 1);
}

TEST(BarcodeQuantityResolver, ARawCodeIsOneOfTheSoldInUnit) {
    zt_core::Product product = kilogramProduct();
    // The product is now sold in grams, so one raw scan means one gram and the price of 12 is kept
    // as it is.
    product.measurement.soldIn = 9;
    const ProductUnits units = BarcodeQuantityResolver::unitsFrom(product, std::vector{unit("Gram", 9, 0.001, 2)});
    const ResolvedBarcodeQuantity r =
        BarcodeQuantityResolver::resolveWith(zt_core::ParsedBarcodePayload::raw("8901"), units, 12);
    EXPECT_DOUBLE_EQ(r.quantity, 1);  // 1 × 0.001 stays below a whole base unit
    EXPECT_EQ(r.measurementUnit.unitId, 9);
    EXPECT_DOUBLE_EQ(r.price, 12);
}

TEST(InventoryLimits, TheFreeStockIsTheStockLessTheOtherLinesInTheSoldInUnit) {
    const zt_core::Product product = kilogramProduct(10);
    const zt_core::MeasurementUnit gram = unit("Gram", 9, 0.001, 2);
    std::vector<zt_core::CartItem> cart{line(5, 2), line(5, 3.5), line(5, 1, std::nullopt, 77), line(6, 4),
                                        line(5, 500, gram)};
    // The line being edited is left out: 10 − 2 − 3.5 = 4.5. The line of batch 77 and the line of
    // product 6 do not count against this stock.
    EXPECT_DOUBLE_EQ(InventoryLimits::productAvailableQty(cart, &cart[4], product), 4.5);
    // With no line left out the 500 grams count too, as 0.5: 4.5 − 0.5 = 4. The next check has 6
    // in the cart against a stock of 5, which gives 0 and not −1.
    EXPECT_DOUBLE_EQ(InventoryLimits::productAvailableQty(cart, nullptr, product), 4.0);
    EXPECT_DOUBLE_EQ(InventoryLimits::productAvailableQty({line(5, 6)}, nullptr, kilogramProduct(5)), 0);
    // The gram line grown by 1 asks for 0.501 of the sold-in unit.
    const zt_core::Product nearlyOut = kilogramProduct(0.5);
    std::vector<zt_core::CartItem> grams{line(5, 500, gram)};
    EXPECT_TRUE(InventoryLimits::productQtyAllowed(BillingMode::sale, grams, &grams[0], nearlyOut, 500, gram));
    EXPECT_FALSE(InventoryLimits::productQtyAllowed(BillingMode::sale, grams, &grams[0], nearlyOut, 501, gram));
    // Without a billing mode the limit applies just as it does for a sale.
    EXPECT_FALSE(InventoryLimits::productQtyAllowed(std::nullopt, grams, &grams[0], nearlyOut, 501, gram));
}

TEST(InventoryLimits, UnvalidatedProductsDocumentModesAndBatchZeroAreNeverLimited) {
    zt_core::Product alertsOff = kilogramProduct(0);
    alertsOff.enableLowStockAlert = false;
    zt_core::Product increases = kilogramProduct(0);
    increases.inventoryBehaviourOnSales = QStringLiteral("INCREASE");
    const std::vector<zt_core::CartItem> cart{line(5, 3)};
    // Infinity stands for no limit, so comparing a wanted quantity with it needs no special case.
    EXPECT_TRUE(std::isinf(InventoryLimits::productAvailableQty(cart, nullptr, alertsOff)));
    EXPECT_TRUE(InventoryLimits::productQtyAllowed(BillingMode::sale, cart, nullptr, alertsOff, 100, std::nullopt));
    EXPECT_TRUE(InventoryLimits::productQtyAllowed(BillingMode::sale, cart, nullptr, increases, 100, std::nullopt));
    const zt_core::Product empty = kilogramProduct(0);
    for (BillingMode mode : {BillingMode::salesOrder, BillingMode::salesQuotation, BillingMode::proformaInvoice}) {
        EXPECT_TRUE(InventoryLimits::productQtyAllowed(mode, cart, nullptr, empty, 100, std::nullopt));
    }
    EXPECT_FALSE(InventoryLimits::productQtyAllowed(BillingMode::sale, cart, nullptr, empty, 1, std::nullopt));
    // Id 0 means the line has no real batch, so 5 pass although both the variant and the product
    // have a stock of 0. With id 77 the variant's own stock counts: 4 − 3 = 1 free.
    zt_core::BatchVariant variant;
    variant.id = 0;
    variant.inventory = 0;
    EXPECT_TRUE(InventoryLimits::batchVariantQtyAllowed(BillingMode::sale, variant, cart, nullptr, empty, 5));
    variant.id = 77;
    variant.inventory = 4;
    const std::vector<zt_core::CartItem> batches{line(5, 3, std::nullopt, 77)};
    EXPECT_DOUBLE_EQ(InventoryLimits::batchVariantAvailableQty(variant, batches, nullptr), 1);
    // Leaving out the line's own 3 frees all 4, so growing it to 4 is allowed; as a new line, 2
    // would exceed the 1 that is free.
    EXPECT_TRUE(InventoryLimits::batchVariantQtyAllowed(BillingMode::sale, variant, batches, &batches[0], empty, 4));
    EXPECT_FALSE(InventoryLimits::batchVariantQtyAllowed(BillingMode::sale, variant, batches, nullptr, empty, 2));
}

TEST(MeasurementUnitValidator, QuantitiesOfTwoUnitsAddUpInTheBaseUnitFromOneWholeUnit) {
    const zt_core::MeasurementUnit kg = unit("Kilogram", 2, 1, 2);
    const zt_core::MeasurementUnit gram = unit("Gram", 9, 0.001, 2);
    // 500 g and 600 g make 1100 × 0.001 = 1.1, at least one whole base unit, so the sum comes back
    // in kilograms. 200 g and 300 g make 0.5 and stay in grams.
    const auto [bigUnit, big] = MeasurementUnitValidator::validateExist(kg, gram, gram, 500, 600);
    EXPECT_EQ(bigUnit.unitId, 2);
    EXPECT_NEAR(big, 1.1, 1e-9);
    const auto [smallUnit, small] = MeasurementUnitValidator::validateExist(kg, gram, gram, 200, 300);
    EXPECT_EQ(smallUnit.unitId, 9);
    EXPECT_NEAR(small, 500, 1e-9);
}

TEST(QuantityPricingHelper, OnlyAVariablePricedNonPieceProductWithCalculateQuantityIsQuantityDriven) {
    // The first row is the accepted combination and the next three each change one flag or the
    // unit. The last two rows show that the third flag matters when the first is set.
    EXPECT_TRUE(QuantityPricingHelper::isQuantityDrivenMode(false, true, false, "Kilogram", true));
    EXPECT_FALSE(QuantityPricingHelper::isQuantityDrivenMode(false, true, false, "Kilogram", false));
    EXPECT_FALSE(QuantityPricingHelper::isQuantityDrivenMode(false, false, false, "Kilogram", true));
    EXPECT_FALSE(QuantityPricingHelper::isQuantityDrivenMode(false, true, false, "PIECE", true));
    EXPECT_FALSE(QuantityPricingHelper::isQuantityDrivenMode(true, true, true, "Kilogram", true));
    EXPECT_TRUE(QuantityPricingHelper::isQuantityDrivenMode(true, true, false, "Kilogram", true));
}

TEST(UseCaseLayer, UnpaidOrdersWithoutDataAreAnEmptyList) {
    for (const char* reply : {R"({"status":true,"name":"Asha","customerID":4})",
                              R"({"status":true,"name":"Asha","customerID":4,"data":null})"}) {
        SCOPED_TRACE(reply);
        // The status in the reply is not carried over: the converted response has none, although
        // the JSON says true.
        const UnpaidOrdersResponse r =
            UnpaidOrdersResponse::from(zt_core::CreditHistoryResponse::fromJson(zt_core::Json::parse(reply)));
        EXPECT_TRUE(r.data.empty());
        EXPECT_EQ(r.name, "Asha");
        EXPECT_FALSE(r.status.has_value());
    }
}

TEST(MandatorySync, IsDueOncePerLocalDate) {
    const QDate day(2026, 12, 14);
    EXPECT_EQ(mandatorySyncDate(day), "2026-12-14");
    // The year is padded to four digits, so the stored texts keep one fixed form and can be
    // compared for equality.
    EXPECT_EQ(mandatorySyncDate(QDate(987, 1, 2)), "0987-01-02");
    // The stored text is the date of the last sync; empty means none yet. The leading flag
    // switches the rule as a whole, so false is not due even with nothing stored.
    EXPECT_TRUE(mandatorySyncDue(true, QString(), day));
    EXPECT_TRUE(mandatorySyncDue(true, "2026-12-13", day));
    EXPECT_FALSE(mandatorySyncDue(true, "2026-12-14", day));
    EXPECT_FALSE(mandatorySyncDue(false, QString(), day));
    // The result is kept within 0 to 100. When a second value is given it takes the place of the
    // first and loses its fraction: 42.7 becomes 42, not 43.
    EXPECT_EQ(counterSyncPercent(140, std::nullopt), 100);
    EXPECT_EQ(counterSyncPercent(-3, std::nullopt), 0);
    EXPECT_EQ(counterSyncPercent(10, 42.7), 42);
}
