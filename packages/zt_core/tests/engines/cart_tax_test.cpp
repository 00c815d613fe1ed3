/*
 * Checks how a line's taxes are chosen, summed into a rate and turned into tax amounts, on small
 * hand-made tax tables. A slab lookup picks taxes by HSN code, price and state. Those ids then go
 * through the tax map to a rate, the taxable base is collected per tax, and rounding happens when
 * the breakup lines are built. One test runs that whole chain, and the others pin single steps
 * with values on slab bounds or rounding edges. The shared fixture's list order matters, since
 * several expectations depend on which tax or slab comes first.
 */
#include <gtest/gtest.h>

#include "zt_core/cart_calculation/base_calculation.h"
#include "zt_core/cart_calculation/tax_calculation.h"
#include "zt_core/cart_calculation/tax_resolution_service.h"
#include "zt_testing/cart/cart_lines.h"

using namespace zt_core;

namespace {

// Account id, account name and bill name are derived from the arguments, so a test can tell which
// tax a breakup line came from: id 4 at 12 gives account 504 and "IGST 12%".
TaxData tax(qint64 id, const char* name, double value, bool igst) {
    TaxData t;
    t.id = id;
    t.name = QString::fromLatin1(name);
    t.value = value;
    t.isIst = igst;
    t.accountID = 500 + id;
    t.accountName = QStringLiteral("Acc ") + t.name;
    t.nameOnBill = t.name + QStringLiteral(" ") + QString::number(value) + QStringLiteral("%");
    return t;
}

// A store with GST slabs of 6 % and 9 % halves and the integrated rates.
struct Store {
    // Order and gaps are deliberate. Three taxes share 6 %, so a 12 % slab must stop after ids 1
    // and 2 and leave out 3. Only one intra-state tax has 9 %, so an 18 % slab yields id 5 alone.
    std::vector<TaxData> all{tax(1, "CGST", 6, false), tax(2, "SGST", 6, false), tax(3, "UTGST", 6, false),
                             tax(4, "IGST", 12, true),  tax(5, "CGST", 9, false), tax(6, "IGST", 18, true)};
    // Id 9 appears nowhere in the other list, so seeing it in a result proves the fallback to the
    // line's own taxes.
    std::vector<TaxData> own{tax(9, "OWN", 5, false)};
    std::vector<HsnCodeTaxSlabMappingDTO> slabs;

    // Prices between 1000 and 1001 belong to no slab of code 1234, which the 1000.01 case uses.
    // Tests also index this list: position 1 must stay the 18 % slab.
    Store() {
        addSlab(1234, 0, 1000, 12);
        addSlab(1234, 1001, 5000, 18);
        addSlab(4321, 0, 1000, 5);
    }
    void addSlab(qint64 code, qint64 from, qint64 to, qint64 rate) {
        slabs.push_back(zt_testing::hsnSlab(code, from, to, rate));
    }
    TaxMap map() const {
        TaxMap m;
        for (const TaxData& t : all) m.insert(t.id, t);
        for (const TaxData& t : own) m.insert(t.id, t);
        return m;
    }
};

// Keeps the order of the taxes, so comparing ids checks the sequence as well as the selection.
std::vector<qint64> ids(const std::vector<TaxData>& taxes) {
    std::vector<qint64> out;
    for (const TaxData& t : taxes) out.push_back(t.id);
    return out;
}

}  // namespace

TEST(CartTaxResolution, SlabRuleTable) {
    const Store store;
    struct Case {
        const char* what;
        bool igst;
        std::optional<QString> hsn;
        bool mandate;
        double price;
        std::vector<qint64> expected;
    };
    const std::vector<Case> cases{
        {"upper bound included, padded code, intra-state: first two halves", false, " 1234 ", true, 1000, {1, 2}},
        {"just past the bound: the line's own taxes", false, " 1234 ", true, 1000.01, {9}},
        {"inter-state: the integrated tax at the slab rate", true, "1234", true, 1000, {4}},
        {"next slab, intra-state: the only 9 % half", false, "1234", true, 2000, {5}},
        {"next slab, inter-state", true, "1234", true, 2000, {6}},
        {"lower bound included", false, "1234", true, 0, {1, 2}},
        {"5 % slab without a matching tax: own taxes", false, "4321", true, 10, {9}},
        {"HSN taxes not mandated", false, "1234", false, 10, {9}},
        {"no code", false, std::nullopt, true, 10, {9}},
        {"blank code", false, "   ", true, 10, {9}},
        {"code that is not a number", false, "12AB", true, 10, {9}},
        {"no slab for the code", false, "9999", true, 10, {9}},
    };
    for (const Case& c : cases) {
        const auto got =
            TaxResolutionService::resolveTaxes(c.igst, c.hsn, c.mandate, store.own, store.all, store.slabs, c.price);
        EXPECT_EQ(ids(got), c.expected) << c.what;
    }
}

TEST(CartTaxResolution, FirstMatchingSlabInListOrderWins) {
    Store store;
    // After this the copy is widened to start at 0, so a price of 500 fits both it and the 12 %
    // slab from 0 to 1000. Getting id 5, the 9 % half, shows that list position decides.
    store.slabs.insert(store.slabs.begin(), store.slabs[1]);  // the 18 % slab, first
    store.slabs[0].fromAmount = 0;
    const auto got = TaxResolutionService::resolveTaxes(false, "1234", true, store.own, store.all, store.slabs, 500);
    EXPECT_EQ(ids(got), (std::vector<qint64>{5}));
}

// What the slab rule picks is what the breakup splits: intra-state two halves
// of the base each, inter-state one line at the full slab rate.
TEST(CartTaxResolution, IntraStateSplitsIntoTwoHalvesInterStateAtTheSlabRate) {
    const Store store;
    const TaxMap map = store.map();
    for (const bool igst : {false, true}) {
        const auto taxes = TaxResolutionService::resolveTaxes(igst, "1234", true, store.own, store.all, store.slabs, 999.99);
        QStringList taxIds;
        for (const TaxData& t : taxes) taxIds << QString::number(t.id);
        const ResolvedTaxes resolved = BaseCalculation::calculateTaxRate(taxIds, map, igst);
        // The rate is 12 both ways: 6 + 6 from ids 1 and 2, or 12 from id 4 alone.
        EXPECT_EQ(resolved.rate, 12);

        TaxBucketMap buckets;
        BaseCalculation::accumulateTaxableBase(buckets, resolved.taxes, 999.99);
        const auto lines = BaseCalculation::buildTaxBreakupFromBuckets(buckets);
        if (!igst) {
            ASSERT_EQ(lines.size(), 2u);
            for (const CalculatedTax& t : lines) {
                EXPECT_EQ(t.taxPercentage, 6);
                EXPECT_EQ(t.taxValue, 60.0);  // 59.9994
                // Each half is charged on the whole 999.99; the split is in the rate, not in the
                // base.
                EXPECT_EQ(t.taxableAmount, 999.99);
                EXPECT_EQ(t.isIGST, false);
            }
            EXPECT_EQ(lines[0].taxName, "CGST");
            EXPECT_EQ(lines[1].taxName, "SGST");
            EXPECT_EQ(BaseCalculation::sumTax(lines), 120.0);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].taxID, 4);
            EXPECT_EQ(lines[0].taxPercentage, 12);
            EXPECT_EQ(lines[0].taxValue, 120.0);  // 119.9988
            EXPECT_EQ(lines[0].isIGST, true);
            EXPECT_EQ(lines[0].accountID, 504);
            EXPECT_EQ(lines[0].accountName, "Acc IGST");
            EXPECT_EQ(lines[0].nameOnBill, "IGST 12%");
        }
    }
}

TEST(CartTaxRate, FiltersByStateAndSkipsUnknownIds) {
    const TaxMap map = Store().map();
    // Ids 1 and 2 are intra-state and 4 is integrated; 77 is not in the map, "x" is not a number
    // and the last is blank. The unusable ones are dropped without affecting the rate.
    const QStringList lineTaxes{"1", "2", "4", "77", "x", ""};

    const ResolvedTaxes intra = BaseCalculation::calculateTaxRate(lineTaxes, map);
    EXPECT_EQ(ids(intra.taxes), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(intra.rate, 12);

    const ResolvedTaxes inter = BaseCalculation::calculateTaxRate(lineTaxes, map, true);
    EXPECT_EQ(ids(inter.taxes), (std::vector<qint64>{4}));
    EXPECT_EQ(inter.rate, 12);

    // Inter-state with only intra-state taxes on the line: nothing applies.
    const ResolvedTaxes none = BaseCalculation::calculateTaxRate({"1", "2"}, map, true);
    EXPECT_TRUE(none.taxes.empty());
    EXPECT_EQ(none.rate, 0);
}

TEST(CartTaxBuckets, EveryTaxCollectsTheFullBaseAndRoundsPerLine) {
    const Store store;
    TaxBucketMap buckets;
    // The base goes in unrounded. Tax 2 is in both calls and reaches 10.005 + 5 = 15.005, while
    // taxes 1 and 5 each see one call.
    BaseCalculation::accumulateTaxableBase(buckets, {store.all[0], store.all[1]}, 10.005);
    BaseCalculation::accumulateTaxableBase(buckets, {store.all[1], store.all[4]}, 5);
    ASSERT_EQ(buckets.size(), 3u);
    EXPECT_DOUBLE_EQ(buckets.find(1)->taxableAmount, 10.005);
    EXPECT_DOUBLE_EQ(buckets.find(2)->taxableAmount, 15.005);
    EXPECT_EQ(buckets.find(5)->taxableAmount, 5);
    // A tax that was never charged has no bucket, rather than one holding zero.
    EXPECT_EQ(buckets.find(3), nullptr);

    const auto lines = BaseCalculation::buildTaxBreakupFromBuckets(buckets);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].taxID, 1);
    EXPECT_EQ(lines[0].taxValue, 0.6);   // 0.6003
    EXPECT_EQ(lines[1].taxValue, 0.9);   // 0.9003
    EXPECT_EQ(lines[2].taxValue, 0.45);  // 0.45
}

TEST(CartTaxBreakup, MergeAddsByIdRoundingAndKeepsTheFirstLine) {
    CalculatedTax a;
    a.taxID = 1;
    a.taxValue = 1.005;
    a.taxableAmount = 10;
    a.taxName = "first";
    CalculatedTax b = a;
    b.taxableAmount = 20;
    b.taxName = "second";
    CalculatedTax other;
    other.taxID = 2;
    other.taxValue = 0.5;

    const auto merged = BaseCalculation::mergeTaxBreakups({a, other, b});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].taxID, 1);
    // 1.005 + 1.005 is added first and rounded afterwards; rounding each part to 1.01 would give
    // 2.02.
    EXPECT_EQ(merged[0].taxValue, 2.01);
    // Only the tax values add up. The base stays the first line's 10, not 10 + 20.
    EXPECT_EQ(merged[0].taxableAmount, 10);
    EXPECT_EQ(merged[0].taxName, "first");
    EXPECT_EQ(merged[1].taxID, 2);

    CalculatedTax third = other;
    third.taxValue = 0.333;
    // The sum is rounded once: 0.666 becomes 0.67, where rounding each 0.333 first would give
    // 0.66.
    EXPECT_EQ(BaseCalculation::sumTax({third, third}), 0.67);
    EXPECT_EQ(BaseCalculation::sumTax({}), 0);
}

TEST(CartTaxMode, OnlyTheInclusivePriceIsReducedAndNotRounded) {
    const InclusiveTaxCalculation inclusive(118, 18);
    EXPECT_DOUBLE_EQ(inclusive.netPrice(), 100);
    // 100 / 1.18 is about 84.7458, so a net price rounded to 84.75 would fail here.
    EXPECT_DOUBLE_EQ(InclusiveTaxCalculation(100, 18).netPrice(), 100 / 1.18);
    // The same divisor applies to an amount other than the unit price: 236 / 1.18 = 200.
    EXPECT_DOUBLE_EQ(inclusive.netOf(236), 200);
    const ExclusiveTaxCalculation exclusive(118, 18);
    EXPECT_EQ(exclusive.netPrice(), 118);
    EXPECT_EQ(exclusive.netOf(236), 236);
}
