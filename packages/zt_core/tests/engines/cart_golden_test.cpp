// The priced output of a few hundred generated carts, compared as text with
// the recorded file: any change to a line amount, tax, discount, charge or
// round-off shows up as a changed line of the file. The carts mix tax-inclusive
// and exclusive prices, MRP lines, bundles of both kinds, modifier prices,
// every discount kind and value type, product and order charges, both
// round-off settings, the MRP discount flag and both promotion target orders.
//
// A second recorded set draws the same kinds of carts with the ids a synced
// catalogue really has: decimal numbers (below and beyond 2^31, and past
// what fits in 18 digits), some written with a leading zero on one side only
// (a text match, never a number match), lists long enough to be hashed, and
// a few carts of hundreds of lines.
//
// To record the files again after an intended change of results:
//   ZT_RECORD_GOLDEN=1 zt_core_engines_tests --gtest_filter='*CartGolden*'

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <QFile>

#include "zt_core/cart_calculation/advance_cart_calculation.h"
#include "zt_core/promotion_engine/discount_resolution_layer.h"
#include "zt_testing/cart/cart_lines.h"

using namespace zt_core;

namespace {

// A small generator of our own: the standard distributions are not the same
// on every library, the recorded carts must be.
class CartRandom {
public:
    explicit CartRandom(std::uint64_t seed, bool numericIds = false) : numericIds(numericIds), s_(seed) {}
    const bool numericIds;  // the ids' style of the cart being drawn
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    std::uint64_t s_;
};

QString id(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

// A numeric id of the entity `prefix` names: each entity its own range, some
// beyond 32 bits and one beyond 18 digits (kept as text by whoever numbers
// ids). `asDiscountNames` writes some of them with a leading zero, as a back
// office might in a discount's list: "0" + the line's id is another id.
QString numericId(const char* prefix, int n, bool asDiscountNames) {
    QString digits;
    switch (prefix[0]) {
    case 'P': digits = QString::number(qint64(4000000000LL) + n * 7); break;  // past 2^31
    case 'C': digits = QString::number(1 + n); break;                        // 1, 2, ...: "1" vs "01"
    case 'B': digits = QStringLiteral("12345678901234567") + QString::number(n); break;  // 18 digits
    case 'S': digits = QStringLiteral("98765432109876543") + QString::number(10 + n); break;  // 19 digits
    case 'I': digits = QString::number(2147483647LL + n); break;              // around 2^31
    case 'M': digits = QString::number(n); break;                             // 0 itself
    default: digits = QString::number(100 + n); break;
    }
    if (asDiscountNames && n % 4 == 1) digits.prepend(QLatin1Char('0'));
    return digits;
}

QString lineId(CartRandom& rnd, const char* prefix, int n) {
    return rnd.numericIds ? numericId(prefix, n, false) : id(prefix, n);
}
QString scopeId(CartRandom& rnd, const char* prefix, int n) {
    return rnd.numericIds ? numericId(prefix, n, true) : id(prefix, n);
}

TaxMap goldenTaxes() {
    const struct {
        qint64 id;
        const char* name;
        double rate;
        bool igst;
    } rows[] = {{1, "CGST 9", 9, false},     {2, "SGST 9", 9, false},     {3, "IGST 18", 18, true},
                {4, "CGST 2.5", 2.5, false}, {5, "SGST 2.5", 2.5, false}, {6, "IGST 5", 5, true},
                {7, "CESS 12", 12, false},   {8, "CGST 6", 6, false},     {9, "SGST 6", 6, false}};
    TaxMap m;
    for (const auto& r : rows) m.insert(r.id, zt_testing::taxRecord(r.id, r.name, r.rate, r.igst));
    return m;
}

QStringList taxSet(CartRandom& rnd) {
    static const char* const sets[] = {"", "1,2", "1,2,3", "3", "4,5", "4,5,6", "8,9,7", "1,2,42", "7"};
    const QString s = QString::fromLatin1(rnd.pick(sets));
    return s.isEmpty() ? QStringList{} : s.split(QLatin1Char(','));
}

double money(CartRandom& rnd) {
    // Prices that sit on or near rounding ties come up often enough to matter.
    static const double awkward[] = {2.675, 1.005, 0.125, 0.375, 10.005, 99.995, 0.015, 1234.565, 33.333, 0.01};
    if (rnd.chance(15)) return rnd.pick(awkward);
    return static_cast<double>(1 + rnd.below(250000)) / 100;
}

double quantity(CartRandom& rnd) {
    static const double qty[] = {1, 1, 1, 2, 3, 5, 12, 0.5, 1.25, 2.5, 0.333, 0.75, 7, 0};
    return rnd.pick(qty);
}

void scopeIds(CartRandom& rnd, BasicCart& l) {
    l.categoryId = lineId(rnd, "C", rnd.below(8));
    if (rnd.chance(85)) l.brandId = lineId(rnd, "B", rnd.below(6));
    if (rnd.chance(50)) l.variantId = lineId(rnd, "V", rnd.below(5));
    if (rnd.chance(60)) l.subCategoryId = lineId(rnd, "S", rnd.below(4));
    if (rnd.chance(40)) l.incomeHead = lineId(rnd, "I", rnd.below(3));
    if (rnd.chance(40)) l.manufacturerId = lineId(rnd, "M", rnd.below(3));
}

BasicCart plainLine(CartRandom& rnd, qint64 key) {
    BasicCart l;
    l.lineKey = key;
    l.productId = lineId(rnd, "P", rnd.below(30));
    l.name = QStringLiteral("Item ") + QString::number(key);
    l.quantity = quantity(rnd);
    l.consumableQuantity = l.quantity;
    l.unitPrice = money(rnd);
    // Modifiers add their prices to the line's own.
    const int modifiers = rnd.chance(20) ? 1 + rnd.below(3) : 0;
    for (int m = 0; m < modifiers; ++m) l.unitPrice += static_cast<double>(5 + rnd.below(200)) / 10;
    const int mrpKind = rnd.below(4);
    l.mrp = mrpKind == 0 ? 0 : mrpKind == 1 ? l.unitPrice : l.unitPrice * (1 + rnd.below(40) / 100.0);
    l.priceIncludesTaxes = rnd.chance(50);
    scopeIds(rnd, l);
    l.taxIds = taxSet(rnd);
    if (rnd.chance(25)) l.chargeIds << QStringLiteral("11");
    if (rnd.chance(20)) l.chargeIds << QStringLiteral("12");
    if (rnd.chance(10)) l.chargeIds << QStringLiteral("13");
    if (rnd.chance(5)) l.chargeIds << QStringLiteral("14");
    return l;
}

AmountDetail storedChildAmount(CartRandom& rnd, double subtotal) {
    AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.basePrice = subtotal;
    const bool fivePercent = rnd.chance(40);
    for (qint64 t : fivePercent ? std::vector<qint64>{4, 5} : std::vector<qint64>{1, 2}) {
        CalculatedTax tax;
        tax.taxID = t;
        tax.accountID = 100 + t;
        tax.taxPercentage = fivePercent ? 2.5 : 9;
        tax.taxValue = subtotal * tax.taxPercentage / 100;
        f.taxes.push_back(tax);
    }
    f.totalTax = subtotal * (fivePercent ? 0.05 : 0.18);
    f.total = subtotal + f.totalTax;
    return AmountDetail(std::move(f));
}

BasicCart bundleLine(CartRandom& rnd, qint64 key, qint64& nextKey) {
    BasicCart l = plainLine(rnd, key);
    const int children = 2 + rnd.below(3);
    if (rnd.chance(50)) {
        // Price and tax from the children.
        for (int c = 0; c < children; ++c) {
            BasicCart child = plainLine(rnd, nextKey++);
            child.chargeIds.clear();
            l.childItems.push_back(std::move(child));
        }
    } else {
        // Stored amounts of each child for one bundle.
        double left = l.unitPrice;
        for (int c = 0; c < children; ++c) {
            const double share = c + 1 == children ? left : std::floor(left / (children - c) * 100) / 100;
            left -= share;
            l.bundleChildIntrinsicAmounts.push_back(storedChildAmount(rnd, share));
        }
    }
    return l;
}

const EntityType kEntities[] = {EntityType::product,     EntityType::category,   EntityType::brand,
                                EntityType::subCategory, EntityType::incomeHead, EntityType::manufacturer,
                                EntityType::productGroup};

QStringList idsFor(CartRandom& rnd, EntityType entity) {
    if (rnd.chance(12)) return {QStringLiteral("ALL")};
    QStringList ids;
    // Numeric carts' lists run past the length that is scanned instead of hashed.
    const int count = rnd.numericIds ? 1 + rnd.below(12) : 1 + rnd.below(3);
    for (int i = 0; i < count; ++i) {
        switch (entity) {
        case EntityType::product: ids << scopeId(rnd, "P", rnd.below(30)); break;
        case EntityType::category: ids << scopeId(rnd, "C", rnd.below(8)); break;
        case EntityType::brand: ids << scopeId(rnd, "B", rnd.below(6)); break;
        case EntityType::subCategory: ids << scopeId(rnd, "S", rnd.below(4)); break;
        case EntityType::incomeHead: ids << scopeId(rnd, "I", rnd.below(3)); break;
        case EntityType::manufacturer: ids << scopeId(rnd, "M", rnd.below(3)); break;
        default: ids << scopeId(rnd, "V", rnd.below(5)); break;
        }
    }
    return ids;
}

void commonFields(CartRandom& rnd, BaseDiscount& d, int n) {
    d.id = QString::number(500 + n);
    d.name = QStringLiteral("Offer ") + d.id;
    d.applyMode = rnd.chance(70) ? DiscountApplyMode::automatic : DiscountApplyMode::manual;
    d.priority = rnd.below(5);
    d.removeOtherDiscount = rnd.chance(10);
    d.accountId = QString::number(700 + n);
    d.accountName = QStringLiteral("Discounts");
    if (rnd.chance(5)) d.couponCode = QStringLiteral("SAVE") + d.id;
    if (rnd.chance(10)) d.scope.minCartValue = static_cast<double>(rnd.below(3000));
    if (rnd.chance(10)) d.scope.maxRepeat = 1 + rnd.below(3);
    if (rnd.chance(6)) {
        // A weekly window: Tuesday noon is inside it or not.
        d.slotInfo = std::vector<DiscountSlotInfo>{
            {2, QStringLiteral("10:00"), rnd.chance(50) ? QStringLiteral("14:00") : QStringLiteral("11:00")}};
    }
}

DiscountValue valueOf(CartRandom& rnd, bool withFree) {
    static const DiscountValueType withFreeTypes[] = {DiscountValueType::percentage, DiscountValueType::amount,
                                                      DiscountValueType::rePrice, DiscountValueType::free};
    DiscountValue v;
    v.type = withFree ? rnd.pick(withFreeTypes) : rnd.pick(withFreeTypes);
    if (!withFree && v.type == DiscountValueType::free) v.type = DiscountValueType::percentage;
    switch (v.type) {
    case DiscountValueType::percentage: v.value = 1 + rnd.below(60) + (rnd.chance(30) ? 0.5 : 0); break;
    case DiscountValueType::amount: v.value = static_cast<double>(1 + rnd.below(5000)) / 10; break;
    case DiscountValueType::rePrice: v.value = static_cast<double>(1 + rnd.below(100000)) / 100; break;
    case DiscountValueType::free: v.value = 100; break;
    }
    v.applyOnMRP = rnd.chance(25);
    if (rnd.chance(20)) v.maxDiscount = static_cast<double>(10 + rnd.below(500));
    return v;
}

DiscountPtr discountOf(CartRandom& rnd, int n) {
    const int kind = rnd.below(3);
    if (kind == 0) {
        auto d = std::make_shared<ProductDiscount>();
        commonFields(rnd, *d, n);
        d->value = valueOf(rnd, true);
        d->scope.baseEntity = rnd.pick(kEntities);
        d->scope.baseIds = idsFor(rnd, d->scope.baseEntity);
        d->repeatType = rnd.chance(30) ? DiscountRepeatType::set : DiscountRepeatType::continuous;
        if (rnd.chance(10)) d->minCartQty = 1 + rnd.below(6);
        return d;
    }
    if (kind == 1) {
        auto d = std::make_shared<PromotionalDiscount>();
        commonFields(rnd, *d, n);
        d->value = valueOf(rnd, true);
        d->scope.baseEntity = rnd.pick(kEntities);
        d->scope.baseIds = idsFor(rnd, d->scope.baseEntity);
        d->targetEntity = rnd.pick(kEntities);
        d->targetIds = idsFor(rnd, d->targetEntity);
        d->minBaseQty = 1 + rnd.below(3);
        d->targetQty = 1 + rnd.below(2);
        return d;
    }
    auto d = std::make_shared<OrderDiscount>();
    commonFields(rnd, *d, n);
    d->value = valueOf(rnd, false);
    if (d->value.type == DiscountValueType::rePrice) d->value.type = DiscountValueType::amount;
    const int base = rnd.below(3);
    if (base == 1) d->scope.baseIds = {QStringLiteral("ALL")};
    if (base == 2) d->scope.baseIds = idsFor(rnd, d->scope.baseEntity = EntityType::category);
    d->allowMerge = rnd.chance(40);
    return d;
}

ChargeData goldenChargeMaster(qint64 chargeId, const char* name, const char* type, const char* level, double value,
                        const char* taxIds) {
    ChargeData c;
    c.additionalChargeID = chargeId;
    c.name = QString::fromLatin1(name);
    c.nameOnBill = c.name;
    c.chargeType = QString::fromLatin1(type);
    c.appliedOnLevel = QString::fromLatin1(level);
    c.value = value;
    c.taxIDs = QString::fromLatin1(taxIds);
    c.accountID = 90 + chargeId;
    c.accountName = c.name + QStringLiteral(" income");
    return c;
}

std::vector<ApplyCharge> goldenCharges(CartRandom& rnd) {
    const ApplyCharge all[] = {
        ApplyCharge::fromChargeData(goldenChargeMaster(11, "Packing", "ABSOLUTE", "PRODUCT", 2, "")),
        ApplyCharge::fromChargeData(goldenChargeMaster(12, "Handling", "PERCENTAGE", "PRODUCT", 10, "1,2")),
        ApplyCharge::fromChargeData(goldenChargeMaster(13, "Cover", "absolute", "product", 5.5, "4,5")),
        ApplyCharge::fromChargeData(goldenChargeMaster(21, "Service", "PERCENTAGE", "ORDER", 5, "1,2")),
        ApplyCharge::fromChargeData(goldenChargeMaster(22, "Delivery", "ABSOLUTE", "ORDER", 30, "")),
        ApplyCharge::fromChargeData(goldenChargeMaster(23, "Levy", "percentage", "order", 2.5, "99")),
    };
    std::vector<ApplyCharge> out;
    for (const ApplyCharge& c : all) {
        if (rnd.chance(45)) out.push_back(c);
    }
    if (rnd.chance(15)) {
        // A charge made by hand, without a master record behind it.
        ApplyCharge c;
        c.id = QStringLiteral("14");
        c.name = QStringLiteral("Tip");
        c.value = 3.25;
        c.type = AdjustmentType::absolute;
        c.scope = rnd.chance(50) ? AdjustmentScope::product : AdjustmentScope::order;
        out.push_back(c);
    }
    return out;
}

struct GoldenCart {
    std::vector<BasicCart> lines;
    std::vector<ApplyCharge> charges;
    std::vector<DiscountPtr> discounts;
    bool roundOff = true;
    bool onMrp = false;
    bool cheapestFirst = false;
    bool igst = false;
};

GoldenCart goldenCart(int n, bool numericIds = false) {
    CartRandom rnd((numericIds ? 0x1D5EED00ULL : 0x5EED0000ULL) + static_cast<std::uint64_t>(n), numericIds);
    GoldenCart cart;
    cart.roundOff = n % 2 == 0;
    cart.onMrp = n % 3 == 0;
    cart.cheapestFirst = n % 5 < 2;
    cart.igst = rnd.chance(20);
    int lineCount = n % 25 == 0 ? (n == 0 ? 0 : 40) : 1 + rnd.below(12);
    if (numericIds && n % 80 == 7) lineCount = 120;
    qint64 nextKey = 1000;
    for (int i = 0; i < lineCount; ++i) {
        const qint64 key = 1 + i;
        cart.lines.push_back(rnd.chance(12) ? bundleLine(rnd, key, nextKey) : plainLine(rnd, key));
    }
    cart.charges = goldenCharges(rnd);
    const int discounts = numericIds && lineCount >= 40 ? 20 + rnd.below(31) : rnd.below(9);
    for (int k = 0; k < discounts; ++k) cart.discounts.push_back(discountOf(rnd, k));
    return cart;
}

// Every value of an amount, the working ones included.
Json amountJson(const AmountDetail& a) {
    Json j = a.toJson();
    j["orderLevelCharge"] = a.orderLevelCharge();
    j["productLevelCharge"] = a.productLevelCharge();
    j["grossBillDecimal"] = a.grossBillDecimal();
    return j;
}

Json pricedJson(int n, const GoldenCart& cart, const CartCalculatedAmount& r, const std::vector<DiscountPtr>& resolved) {
    Json j = Json::object();
    j["cart"] = n;
    // The discounts the cart's lines can take at all, in the order they are tried.
    Json resolvable = Json::array();
    for (const DiscountPtr& d : resolved) resolvable.push_back(d->id);
    j["resolved"] = std::move(resolvable);
    j["amount"] = amountJson(r.amountDetail);
    Json lines = Json::array();
    for (const BasicCart& l : cart.lines) {
        Json line = Json::object();
        line["key"] = l.lineKey;
        line["amount"] = amountJson(r.lineAmounts.value(l.lineKey));
        if (r.bundleChildAmounts.contains(l.lineKey)) {
            Json children = Json::array();
            for (const AmountDetail& c : r.bundleChildAmounts.value(l.lineKey)) children.push_back(amountJson(c));
            line["children"] = std::move(children);
        }
        lines.push_back(std::move(line));
    }
    j["lines"] = std::move(lines);
    Json applied = Json::array();
    for (const DiscountPtr& d : r.appliedDiscounts) applied.push_back(d->id);
    j["appliedDiscounts"] = std::move(applied);
    return j;
}

constexpr int kGoldenCarts = 320;

QString goldenPath(bool numericIds) {
    return numericIds ? QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/engines/golden/priced_carts_numeric_ids.jsonl")
                      : QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/engines/golden/priced_carts.jsonl");
}

// One cart per line, in cart order; each cart priced with its own settings.
std::string priceAll(bool numericIds) {
    const TaxMap taxes = goldenTaxes();
    const QDateTime tuesdayNoon(QDate(2026, 12, 15), QTime(12, 0));
    const LocalClock clock = [tuesdayNoon] { return tuesdayNoon; };
    std::string out;
    for (int n = 0; n < kGoldenCarts; ++n) {
        const GoldenCart cart = goldenCart(n, numericIds);
        CartPricingSettings settings;
        settings.applyDiscountOnMrp = cart.onMrp;
        settings.promotionTargetCheapestFirst = cart.cheapestFirst;
        const AdvanceCartCalculation calc(settings, clock);
        const CartSnapshot snapshot = calc.getSnapshot(cart.lines, taxes, cart.igst);
        const CartCalculatedAmount r = calc.calculateCart2(snapshot, taxes, cart.charges, cart.discounts, cart.roundOff);
        const std::vector<DiscountPtr> resolved = DiscountResolutionLayer(clock).resolve(snapshot, cart.discounts);
        out += pricedJson(n, cart, r, resolved).dump();
        out += '\n';
    }
    return out;
}

}  // namespace

class CartGoldenTest : public ::testing::TestWithParam<bool> {};

TEST_P(CartGoldenTest, GeneratedCartsPriceAsRecorded) {
    const bool numericIds = GetParam();
    const std::string actual = priceAll(numericIds);
    QFile file(goldenPath(numericIds));
    if (qEnvironmentVariableIsSet("ZT_RECORD_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.data(), static_cast<qint64>(actual.size()));
        GTEST_SKIP() << "recorded " << kGoldenCarts << " carts into " << goldenPath(numericIds).toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << goldenPath(numericIds).toStdString();
    const std::string expected = file.readAll().toStdString();

    // The first differing cart, whole, so a failure says which amount moved.
    std::istringstream want(expected);
    std::istringstream got(actual);
    std::string a;
    std::string b;
    int line = 0;
    while (std::getline(want, a)) {
        ASSERT_TRUE(std::getline(got, b)) << "cart " << line << " missing";
        ASSERT_EQ(a, b) << "cart " << line;
        ++line;
    }
    EXPECT_FALSE(std::getline(got, b)) << "more carts than recorded";
    EXPECT_EQ(line, kGoldenCarts);
    EXPECT_EQ(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(IdStyles, CartGoldenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("NumericIds") : std::string("TextIds");
                         });

// The recorded carts really cover what they claim to, so the comparison
// above cannot pass on carts that miss a path.
TEST(CartGoldenCoverage, GeneratedCartsCoverEveryKind) {
    int inclusive = 0, exclusive = 0, mrp = 0, dynamicBundles = 0, storedBundles = 0, product = 0, promotional = 0,
        order = 0, orderCharges = 0, roundOff = 0, noRoundOff = 0;
    for (int n = 0; n < kGoldenCarts; ++n) {
        const GoldenCart cart = goldenCart(n);
        for (const BasicCart& l : cart.lines) {
            (l.priceIncludesTaxes ? inclusive : exclusive) += 1;
            mrp += l.mrp > l.unitPrice ? 1 : 0;
            dynamicBundles += l.childItems.empty() ? 0 : 1;
            storedBundles += l.bundleChildIntrinsicAmounts.empty() ? 0 : 1;
        }
        for (const DiscountPtr& d : cart.discounts) {
            product += d->kind == DiscountKind::product;
            promotional += d->kind == DiscountKind::promotional;
            order += d->kind == DiscountKind::order;
        }
        for (const ApplyCharge& c : cart.charges) orderCharges += c.scope == AdjustmentScope::order;
        (cart.roundOff ? roundOff : noRoundOff) += 1;
    }
    for (int count : {inclusive, exclusive, mrp, dynamicBundles, storedBundles, product, promotional, order,
                      orderCharges, roundOff, noRoundOff}) {
        EXPECT_GT(count, 20);
    }
}
