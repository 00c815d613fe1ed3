/*
 * Supplies sample lines, amounts, products and a session through functions that return fresh
 * values, so a test may change what it gets without affecting another. The amount maps are keyed
 * by lineItemKey of the cart passed in, so they fit only while the fields behind that key stay
 * unchanged. The ids tie the parts together: the products, charge, tax and attribute on the lines
 * reappear in the amounts and the catalogue. SavingTerminal joins these with a real preference
 * store and id generators, and since it sets the shared clock and store, only one should live at a
 * time.
 */
#pragma once

// A small priced cart for the order payload and order creation tests: a
// plain batch line with a line charge, a line with two modifiers times 3, and
// a three-child bundle times 2, with the amounts the cart calculation would
// leave (tax 5% throughout, the bundle price split by the children's prices).

#include <memory>

#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/order_creation/order_catalogue_source.h"
#include "zt_core/order_creation/order_creation_helper.h"
#include "zt_core/order_creation/order_session.h"
#include "zt_core/order_creation/create_order_payload_builder.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_testing/test_support.h"

namespace order_fixtures {

using namespace zt_core;

// Only the value varies. The rate stays at 5 and is not used to compute anything, so the caller
// passes a tax already worked out.
inline CalculatedTax gst(double value) {
    CalculatedTax t;
    t.taxID = 1;
    t.accountID = 21;
    t.accountName = QStringLiteral("GST Payable");
    t.taxValue = value;
    t.taxPercentage = 5;
    t.nameOnBill = QStringLiteral("GST");
    t.taxName = QStringLiteral("GST 5");
    return t;
}

// The total is derived from the parts: for the burger, 405 - 40.5 + 0 + 18.25 gives 382.75. With a
// tax of 0 the tax list stays empty instead of holding a zero entry.
inline AmountDetail amount(double subtotal, double discount, double charge, double tax,
                           std::vector<AppliedAmount> discounts = {}, std::vector<AppliedAmount> charges = {}) {
    AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.basePrice = subtotal;
    f.totalDiscount = discount;
    f.totalCharge = charge;
    f.totalTax = tax;
    f.total = subtotal - discount + charge + tax;
    f.grossBillDecimal = f.total;
    f.productLevelCharge = charge;
    if (tax != 0) f.taxes = {gst(tax)};
    f.discounts = std::move(discounts);
    f.charges = std::move(charges);
    return AmountDetail(std::move(f));
}

// Leaves unit, batch, modifiers and bundle unset. The tax id "1" is the one that gst reports.
inline CartItem line(qint64 productId, const char* name, double qty, double price) {
    CartItem c;
    c.productId = productId;
    c.name = QString::fromUtf8(name);
    c.qty = qty;
    c.price = price;
    c.taxIds = {QStringLiteral("1")};
    return c;
}

// The modifier and the product behind it have separate ids, such as 31 and 301 for the cheese, so
// a mix-up of the two shows in a test.
inline SelectedModifier modifier(qint64 id, const char* name, qint64 productId, double price) {
    SelectedModifier m;
    m.group.groupId = 11;
    m.group.groupName = QStringLiteral("Add-ons");
    m.modifier.id = id;
    m.modifier.name = QString::fromUtf8(name);
    m.modifier.isVeg = true;
    m.modifier.type = QStringLiteral("ADDON");
    m.product.id = productId;
    m.product.name = QString::fromUtf8(name);
    m.product.price = price;
    return m;
}

// The batch id stands both on the line and in the batch, and the two must agree. Charge id 7 is
// the one in packing.
inline CartItem teaLine() {
    CartItem tea = line(101, "Masala Tea", 2, 50);
    tea.chargeIds = {QStringLiteral("7")};
    tea.batchVariantId = 501;
    BatchVariant batch;
    batch.id = 501;
    batch.productId = 101;
    batch.name = QStringLiteral("Batch-A");
    batch.attribute1 = QStringLiteral("XL");
    tea.batchVariant = batch;
    return tea;
}

// With its modifiers the line comes to 3 times (120 + 10 + 5), the 405 used as its subtotal in
// lineAmounts.
inline CartItem burgerLine() {
    CartItem burger = line(102, "Veg Burger", 3, 120);
    burger.modifiers = std::vector<SelectedModifier>{modifier(31, "Cheese", 301, 10), modifier(32, "Jalapeno", 302, 5)};
    return burger;
}

// The children's prices, 150 + 60 + 40, add up to the bundle price of 250. Their order through the
// groups is wrap, fries, cola, and childAmounts lists its amounts in that same order.
inline CartItem comboLine() {
    CartItem combo = line(900, "Combo Meal", 2, 250);
    combo.remarks = QStringLiteral("no onion");
    SelectedBundle bundle;
    bundle.info.bundleId = 55;
    bundle.info.bundleName = QStringLiteral("Combo Meal");
    bundle.info.bundlePrice = 250;
    bundle.info.minimumPrice = 200;
    bundle.info.maximumPrice = 300;
    bundle.info.displayBundleItemsOnInvoice = true;
    CartItem wrap = line(201, "Paneer Wrap", 1, 150);
    wrap.remarks = QStringLiteral("extra hot");
    SelectedBundleGroup main{QStringLiteral("Main"), 1, {wrap, line(202, "Fries", 1, 60)}};
    SelectedBundleGroup drink{QStringLiteral("Drink"), 2, {line(203, "Cola", 1, 40)}};
    bundle.groups = {main, drink};
    combo.bundle = bundle;
    return combo;
}

// The order is fixed: the amount functions below pick the lines by position.
inline std::vector<CartItem> pricedCart() { return {teaLine(), burgerLine(), comboLine()}; }

inline AppliedAmount packing() {
    return AppliedAmount{QStringLiteral("Packing"), 10,
                         Json{{"chargeID", 7}, {"chargeName", "Packing"}, {"chargeValue", 10.0}, {"taxes", Json::array()}}};
}

// The 40.5 is a tenth of the burger line's 405.
inline AppliedAmount happyHour() {
    return AppliedAmount{QStringLiteral("Happy Hour"), 40.5,
                         Json{{"discountID", 9}, {"discountName", "Happy Hour"}, {"discountValue", 40.5}}};
}

// Expects at least three lines in the order of pricedCart. Lines after the third get no entry, so
// a test that adds some must add their amounts too.
inline LineAmounts lineAmounts(const std::vector<CartItem>& cart) {
    return {
        {lineItemKey(cart[0]), amount(100, 0, 10, 5.5, {}, {packing()})},
        {lineItemKey(cart[1]), amount(405, 40.5, 0, 18.25, {happyHour()})},
        {lineItemKey(cart[2]), amount(500, 0, 0, 25)},
    };
}

// Splits the combo's 500 by price: 150 of 250 gives 300, 60 gives 120 and 40 gives 80. The taxes
// 15, 6 and 4 add up to the combo's 25.
inline BundleChildAmounts childAmounts(const std::vector<CartItem>& cart) {
    return {{lineItemKey(cart[2]), {amount(300, 0, 0, 15), amount(120, 0, 0, 6), amount(80, 0, 0, 4)}}};
}

// The cart's priced total: 1005 - 40.5 + 10 + 48.75.
inline AmountDetail cartTotal() {
    // These sums are written out by hand, with 1005 as 100 + 405 + 500 and the tax as 5.5 + 18.25
    // + 25, so they must be changed together with lineAmounts.
    AmountDetail::Fields f;
    f.subtotal = 1005;
    f.basePrice = 1005;
    f.totalDiscount = 40.5;
    f.totalCharge = 10;
    f.totalTax = 48.75;
    f.total = 1023.25;
    f.grossBillDecimal = 1023.25;
    f.productLevelCharge = 10;
    f.taxes = {gst(48.75)};
    f.discounts = {happyHour()};
    f.charges = {packing()};
    return AmountDetail(std::move(f));
}

// Product groups are off by default, which makes the build drop attributes; the catalogue turns
// them on for the tea. Barcode and SKU contain the id, so each product's values can be told apart.
inline ProductCompleteDetail product(qint64 id, const char* category) {
    ProductCompleteDetail p;
    p.productId = QString::number(id);
    p.categoryId = 3;
    p.categoryName = QString::fromUtf8(category);
    p.subCategoryId = 30;
    p.subCategoryName = QStringLiteral("Hot");
    p.brandID = 8;
    p.brandName = QStringLiteral("House");
    p.incomeHeadID = QStringLiteral("14");
    p.incomeHeadName = QStringLiteral("Sales");
    p.soldIn = QStringLiteral("1");
    p.soldInValue = QStringLiteral("Piece");
    p.costPrice = 20;
    p.barcode = QStringLiteral("890") + QString::number(id);
    p.sku = QStringLiteral("SKU-") + QString::number(id);
    p.hsnOrSACCode = QStringLiteral("2106");
    p.productType = QStringLiteral("PRODUCT");
    p.mrp = 0;
    p.enableLowStockAlertProduct = false;
    p.enableProductGroup = false;
    p.manufacturerID = 2;
    p.manufacturerName = QStringLiteral("Own Kitchen");
    p.inventoryBehaviourOnSales = QStringLiteral("DEDUCT");
    return p;
}

// The combo's own product 900 has no entry, as only its children are sent as order lines.
inline std::shared_ptr<InMemoryOrderCatalogue> catalogue() {
    auto c = std::make_shared<InMemoryOrderCatalogue>();
    ProductCompleteDetail tea = product(101, "Beverages");
    tea.enableProductGroup = true;
    // The text "4" names the Size attribute below, which in turn points to attribute1, the field
    // where the tea's batch holds its size.
    tea.stockAttributeIDs = QStringLiteral("4");
    c->products[101] = tea;
    c->products[102] = product(102, "Burgers");
    c->products[201] = product(201, "Wraps");
    c->products[202] = product(202, "Sides");
    c->products[203] = product(203, "Beverages");
    CustomAttributeDto size;
    size.attributeID = 4;
    size.name = QStringLiteral("Size");
    size.linkedTo = QStringLiteral("attribute1");
    c->attributes = {size};
    return c;
}

inline ProductDetailMap productMap() {
    ProductDetailMap out;
    // Held in a variable so that the catalogue outlives the loop; looping over a temporary's
    // products would leave the reference dangling.
    const auto source = catalogue();
    for (const auto& [id, p] : source->products) out[QString::number(id)] = p;
    return out;
}

inline std::shared_ptr<InMemoryOrderSession> session() {
    auto s = std::make_shared<InMemoryOrderSession>();
    OrderSessionMeta meta;
    meta.chainId = 12;
    meta.currencyCode = QStringLiteral("INR");
    meta.storeId = 34;
    meta.storeTimezone = QStringLiteral("Asia/Kolkata");
    meta.deviceId = QStringLiteral("DEV-7");
    meta.user = UserInfo{5, QStringLiteral("asha")};
    s->sessionMeta = meta;
    s->storedUserName = QStringLiteral("asha");
    // The spaces around 88 are part of the stored text, so code that reads this batch id meets a
    // value that is not trimmed.
    s->storedBatchId = QStringLiteral(" 88 ");
    s->storedPosDate = QStringLiteral("2026-12-15T00:00:00.000");
    return s;
}

// A terminal that saves sales: the fixtures' session, its counters in a fresh
// preference file (device 7, last order number 41) and the clock fixed at
// 15 December 2026, 10:15:30, for as long as it lives.
class SavingTerminal {
public:
    // The store must be open before the device and counter are written, and the builder comes last
    // because it shares the preferences and session set up before it.
    explicit SavingTerminal(std::shared_ptr<InMemoryOrderCatalogue> products = catalogue()) {
        DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 15, 30)); });
        SharedPrefImpl::initSync(folder.file("prefs.json"));
        prefs->putString("device_no", "7");
        prefs->putInt("lastOrderNumber", 41);
        builder = std::make_shared<CreateOrderPayloadBuilder>(
            sessionSource, std::make_shared<IDGenerator>(prefs, [] { return QStringLiteral("12"); }),
            std::make_shared<InvoiceGenerator>(prefs),
            std::make_shared<RodiOrderCreationHelper>(std::move(products), sessionSource), QStringLiteral("3.4.1"));
    }
    // The body runs before the members are destroyed, so the store is closed while its folder
    // member still exists.
    ~SavingTerminal() {
        SharedPrefImpl::close();
        DateTimeUtils::setClock(nullptr);
    }
    // A copy's destructor would close the shared store and reset the clock while the first
    // terminal was still using them.
    SavingTerminal(const SavingTerminal&) = delete;
    SavingTerminal& operator=(const SavingTerminal&) = delete;

    zt_testing::TempFolder folder;
    std::shared_ptr<AppPreference> prefs = std::make_shared<SharedPrefImpl>();
    std::shared_ptr<InMemoryOrderSession> sessionSource = session();
    std::shared_ptr<CreateOrderPayloadBuilder> builder;
};

}  // namespace order_fixtures
