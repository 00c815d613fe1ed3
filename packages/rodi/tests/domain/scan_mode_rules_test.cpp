/*
 * Checks the rules of scan mode without a screen: which cart lines a filter shows, the texts of
 * lines and footer, what the answer to a barcode lookup leads to, and what a tapped cart option
 * changes. Small builders make lines, amounts and products with few fields set, and
 * scanOutcomeText turns an outcome into one line of text that a table can compare. One test joins
 * the lookup cubit to the scan flow, with a gate that keeps two lookups pending at once.
 */
#include <map>

#include <gtest/gtest.h>

#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "rodi/domain/billing/scan_mode/scan_mode_scan_flow.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// The product id is derived from the name, so lines of the same name share an id. Tests that need
// separate lines therefore give them different names.
std::shared_ptr<zt_core::CartItem> scanLine(const QString& name, double qty, double price = 10,
                                            std::optional<QString> barcode = std::nullopt) {
    auto line = std::make_shared<zt_core::CartItem>();
    line->productId = static_cast<qint64>(qHash(name) % 100000);
    line->name = name;
    line->qty = qty;
    line->price = price;
    // A line has a batch variant only when a barcode is given. Without one, the filter can match
    // by name alone.
    if (barcode) {
        zt_core::BatchVariant v;
        v.barcode = barcode;
        line->batchVariant = v;
        line->batchVariantId = 7;
    }
    return line;
}

zt_core::AmountDetail scanAmounts(double subtotal, double tax, double discount, double total) {
    zt_core::AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.totalTax = tax;
    f.totalDiscount = discount;
    f.total = total;
    return zt_core::AmountDetail(f);
}

// soldIn 1 makes a piece product and another value a weighed one, with the unit's text kept in
// step. The scan rules treat the two differently when the barcode carries a weight.
zt_core::Product scanProduct(qint64 id, qint64 soldIn, double price) {
    zt_core::Product p;
    p.id = id;
    p.price = price;
    p.measurement.soldIn = soldIn;
    p.measurement.soldInValue = soldIn == 1 ? QStringLiteral("Piece") : QStringLiteral("Kilogram");
    return p;
}

QString scanOutcomeText(const ScanOutcome& o) {
    if (const auto* m = std::get_if<ScanShowMessage>(&o)) return "message " + m->message;
    if (std::holds_alternative<ScanChooseProduct>(o)) return "choose";
    if (const auto* a = std::get_if<ScanAddResolved>(&o)) {
        // The words variant and resolve are added only when the outcome carries them, so an
        // expected text without them also checks that they are absent.
        return QStringLiteral("add %1 price %2 qty %3%4%5")
            .arg(a->product.id)
            .arg(a->price)
            .arg(a->quantity)
            .arg(a->batchVariant ? " variant" : "")
            .arg(a->resolveQuantity ? " resolve" : "");
    }
    if (const auto* t = std::get_if<ScanTapProduct>(&o)) return QStringLiteral("tap %1").arg(t->product.id);
    if (std::holds_alternative<ScanOpenVariantPage>(o)) return "variant page";
    return "nothing";
}

}  // namespace

TEST(ScanModeRulesTest, ShownLinesFilterByNameOrBatchBarcodeInAnyCase) {
    const std::vector<std::shared_ptr<zt_core::CartItem>> cart{scanLine("Green Tea", 1), scanLine("Milk", 2, 10, "  AB-77 "),
                                                               scanLine("Tea Cake", 1)};
    // The results are positions in the full cart, not in the filtered list, so TEA gives 0 and 2.
    // Filter and barcode are both trimmed and compared without case: ab-7 is found inside AB-77. A
    // filter of blanks counts as none.
    const struct {
        const char* filter;
        std::vector<std::size_t> shown;
    } cases[] = {{"", {0, 1, 2}}, {"   ", {0, 1, 2}}, {"TEA", {0, 2}}, {" ab-7 ", {1}}, {"x", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(scanModeShownLineIndexes(cart, c.filter), c.shown);
    }
    EXPECT_EQ(scanModeLineBarcode(*cart[1]), "AB-77");
}

TEST(ScanModeRulesTest, LineDisplaysComeFromThePricedAmountsOfEachLine) {
    // The unit price is worked out from the priced subtotal and not from the line's price of 30:
    // two packs of 6 are 12 pieces, and 60 / 12 = 5.
    auto packs = scanLine("Water", 2, 30);
    zt_core::MeasurementUnit six;
    six.displayText = QStringLiteral("Pack");
    six.conversionFactor = 6;
    packs->unit = six;
    auto free = scanLine("Gift", 1, 0);
    auto unpriced = scanLine("New", 1);
    zt_core::LineAmounts amounts;
    // Amounts are found by the key of the line, taken here after the unit has been set, so it is
    // the key of the line as it is displayed.
    amounts.insert(zt_core::lineItemKey(*packs), scanAmounts(60, 5.4, 0, 65.4));
    amounts.insert(zt_core::lineItemKey(*free), scanAmounts(0, 0, 0, 0));
    const auto displays = buildScanModeLineDisplays({packs, free, unpriced}, amounts, "INR");
    ASSERT_EQ(displays.size(), 3u);
    EXPECT_EQ(displays[0].unitPriceText, zt_core::NumberFormatter::price(5, "INR")) << "60 / (2 x 6)";
    EXPECT_EQ(displays[0].taxText, zt_core::NumberFormatter::price(5.4, "INR"));
    EXPECT_TRUE(displays[0].discountText.isEmpty());
    EXPECT_EQ(displays[0].totalText, zt_core::NumberFormatter::price(65.4, "INR"));
    // A subtotal of 0 leaves the unit price blank and does not show a price of 0. The third line,
    // which has no entry in the amounts, still gets its display, so the list stays in step with
    // the cart.
    EXPECT_TRUE(displays[1].unitPriceText.isEmpty()) << "subtotal 0";
    EXPECT_TRUE(displays[2].totalText.isEmpty() && displays[2].taxText.isEmpty()) << "no amounts yet";
}

TEST(ScanModeRulesTest, FooterFiguresAndTexts) {
    const auto empty = ScanModeFooterFigures::from(zt_core::AmountDetail::zero(), {});
    EXPECT_EQ(empty.totalItemsText(), "0 / 0 qty");
    EXPECT_FALSE(empty.hasItems());
    EXPECT_EQ(empty.taxPercent, 0);
    // The quantities add up to 1 + 2 + 0.5 = 3.5, shown with two decimals because the sum is not
    // whole. The percentages are shares of the subtotal: 18 / 100 is 18%, and 12.345 / 100 is
    // shown as 12.3%.
    const auto three =
        ScanModeFooterFigures::from(scanAmounts(100, 18, 12.345, 105.66), {scanLine("a", 1), scanLine("b", 2), scanLine("c", 0.5)});
    EXPECT_EQ(three.totalItemsText(), "3 / 3.50 qty");
    EXPECT_EQ(scanModeStatLabel("Tax", three.taxPercent), "TAX 18%");
    EXPECT_EQ(scanModeStatLabel("Discount", three.discountPercent), "DISCOUNT 12.3%");
    // A share of 0 leaves the label without a figure.
    EXPECT_EQ(scanModeStatLabel("Tax", 0), "TAX");
    // The shares cannot be divided by a subtotal of 0, so they are 0 even though tax and discount
    // are both 5.
    const auto zeroSubtotal = ScanModeFooterFigures::from(scanAmounts(0, 5, 5, 0), {scanLine("a", 1)});
    EXPECT_EQ(zeroSubtotal.taxPercent, 0);
    EXPECT_EQ(zeroSubtotal.discountPercent, 0);
}

TEST(ScanModeRulesTest, QuantityTextsAndInitials) {
    auto kg = scanLine("Rice", 1.25);
    zt_core::MeasurementUnit unit;
    unit.displayText = QStringLiteral("Kilogram");
    kg->unit = unit;
    // The unit's text is Kilogram, but the quantity shows its short form.
    EXPECT_EQ(scanModeReadOnlyQtyText(*kg), "1.25 Kg");
    EXPECT_EQ(scanModeCountQtyText(3), "3");
    EXPECT_EQ(scanModeCountQtyText(2.5), "2.50");
    // At most the first two words count, and runs of blanks do not make empty words. A name
    // without a word gives two middle dots, so the result is never empty.
    const struct {
        const char* name;
        const char* initials;
    } cases[] = {{"", "\u00B7\u00B7"}, {"   ", "\u00B7\u00B7"}, {"apple", "A"}, {"green   tea  leaves", "GT"},
                 {"a b c d", "AB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanModeInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials));
    }
}

TEST(ScanModeRulesTest, ScanOutcomesFollowTheAnswerAndThePayload) {
    const auto piece = scanProduct(1, 1, 50);
    const auto weighed = scanProduct(2, 2, 400);
    zt_core::BatchVariant pricedVariant;
    pricedVariant.productId = 1;
    pricedVariant.sellingPrice = 45;
    // Differs from the priced variant in its price alone. With 0 the outcome falls back to the
    // product's 50 instead of selling at nothing.
    zt_core::BatchVariant freeVariant = pricedVariant;
    freeVariant.sellingPrice = 0;
    // This barcode carries a weight: its last digits, 01250, are read as 1.25. The other payload
    // has none and counts as quantity 1.
    const auto dg = zt_core::BarcodePayloadParser::parse("DG1234501250");
    const auto raw = zt_core::BarcodePayloadParser::parse("8901234567890");
    const struct {
        const char* name;
        BarcodeProductState answer;
        std::optional<zt_core::ParsedBarcodePayload> payload;
        const char* outcome;
    } cases[] = {
        {"a piece product of quantity 1 takes the tap flow", AddToCartProduct{piece}, raw, "tap 1"},
        {"no payload is quantity 1", AddToCartProduct{piece}, std::nullopt, "tap 1"},
        {"a weight barcode of a piece product", AddToCartProduct{piece}, dg,
         "message This barcode format is supported only for weight items."},
        {"a weight barcode of a weighed product", AddToCartProduct{weighed}, dg, "add 2 price 400 qty 1.25 resolve"},
        {"one batch variant at its price", AddToCartBatchVariant{piece, pricedVariant}, raw, "add 1 price 45 qty 1 variant"},
        {"one batch variant without price", AddToCartBatchVariant{piece, freeVariant}, raw, "add 1 price 50 qty 1 variant"},
        {"a weight barcode of a piece variant", AddToCartBatchVariant{piece, pricedVariant}, dg,
         "message This barcode format is supported only for weight items."},
        {"several variants", ShowBarcodeBatchVariantList{piece, {pricedVariant, freeVariant}}, raw, "variant page"},
        {"several products", ShowProductList{{piece, weighed}}, raw, "choose"},
        {"nothing found", EmptyBarcodeResult{}, raw, "message No Product Found"},
        {"a failed lookup", BarcodeResultError{"disk"}, raw, "message disk"},
        {"the first state", BarcodeProductInitial{}, raw, "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The weight decides before the price does: a piece product or variant with the weight
        // barcode ends in the message, while the weighed product is added with 1.25 and marked for
        // its quantity to be resolved.
        EXPECT_EQ(scanOutcomeText(decideScanOutcome(c.answer, c.payload, "No Product Found")), c.outcome);
    }
}

// Two quick scans answered in the other order each keep their own payload.
TEST(ScanModeRulesTest, EachScanReadsItsAnswerWithItsOwnPayload) {
    zt_testing::CoroutineGate gate;
    gate.close();
    // The keys are what the lookup is asked for. The weight barcode is looked up as DG12345,
    // without its weight digits, and at() would throw for another code.
    std::map<QString, zt_core::Product> byCode{{"DG12345", scanProduct(2, 2, 400)}, {"8901234567890", scanProduct(1, 1, 50)}};
    BarcodeProductCubit lookup([&](QString code, zt_data_source::ProductDaoSource,
                                   std::optional<zt_core::PricingSessionContext>,
                                   zt_database::BarcodeMatch) -> QCoro::Task<BarcodeSearchResult> {
        co_await gate.wait();
        co_return BarcodeProductResult{{byCode.at(code)}};
    });
    ScanModeScanFlow flow(lookup, {}, "No Product Found");
    auto weighedScan = flow.scan("DG1234501250");
    auto pieceScan = flow.scan("8901234567890");
    // Both scans have reached their lookup before either gets an answer. Without this overlap a
    // payload shared between them would go unnoticed.
    ASSERT_EQ(gate.waiting(), 2u);
    gate.releaseOne();  // the weighed scan answers first, then the piece
    gate.open();
    EXPECT_EQ(scanOutcomeText(zt_testing::await(std::move(weighedScan))), "add 2 price 400 qty 1.25 resolve");
    // Read with the first scan's weight, this piece would end in the weight message instead of the
    // tap.
    EXPECT_EQ(scanOutcomeText(zt_testing::await(std::move(pieceScan))), "tap 1") << "not the weight of the first scan";
}

TEST(ScanModeRulesTest, AnEmptyOptionListClearsWhatTheTappedOptionConcerns) {
    using Kind = ScanModeOptionEffect::Kind;
    EXPECT_EQ(scanModeOptionEffect(ScanModeCartOption::discount, ScanModeEmptyList{}).kind, Kind::discounts);
    // The kind says what is to be replaced and the empty list says with what, so choosing nothing
    // removes the discounts that were there.
    EXPECT_TRUE(scanModeOptionEffect(ScanModeCartOption::discount, ScanModeEmptyList{}).discounts.empty());
    EXPECT_EQ(scanModeOptionEffect(ScanModeCartOption::charges, ScanModeEmptyList{}).kind, Kind::charges);
    zt_payment::LoyaltyPaymentMeta asPayment;
    asPayment.type = QStringLiteral("PAYMENT");
    // The type of the loyalty answer decides: PAYMENT is turned away with a message, while
    // DISCOUNT below becomes one discount and also hands on the loyalty id and the points used.
    const auto refused = scanModeOptionEffect(ScanModeCartOption::loyalty, asPayment);
    EXPECT_EQ(refused.kind, Kind::message);
    EXPECT_EQ(refused.message, "Loyalty payment can only be made on the Payment page.");
    zt_payment::LoyaltyPaymentMeta points;
    points.type = QStringLiteral("DISCOUNT");
    points.loyaltyId = 9;
    points.pointsUsed = 40;
    points.amount = 40;
    const auto applied = scanModeOptionEffect(ScanModeCartOption::loyalty, points);
    EXPECT_EQ(applied.kind, Kind::discounts);
    EXPECT_EQ(applied.discounts.size(), 1u);
    EXPECT_EQ(applied.loyaltyId, 9);
    EXPECT_EQ(applied.loyaltyPoints, 40);
    // No answer at all differs from an empty list: it changes nothing, so existing discounts stay.
    EXPECT_EQ(scanModeOptionEffect(ScanModeCartOption::discount, std::monostate{}).kind, Kind::none);
}
