/*
 * Builds the demo records of the simulated back office as JSON lists and objects, on request and
 * without storing them. Most are fixed; product and customer rows and credit-note amounts are
 * drawn from mix(), which hashes the seed with a row number, so the same seed and row give the
 * same values whatever page is asked for and in whatever order. The object holds just the seed and
 * the product count, and no call has to come before another. The lists refer to each other by ids
 * written in several methods, so an id changed in one place must be changed in the others too.
 */
#include "tools/backoffice_sim/core/demo_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include <QCryptographicHash>

namespace backoffice_sim {

namespace {

// product() picks from this list with the hash modulo its size, so adding, removing or moving an
// entry renames products for an unchanged seed.
constexpr std::array kWords = {"Classic", "Fresh", "Royal", "Spicy", "Golden", "Urban",
                               "Silk", "Crisp", "Masala", "Cotton", "Herbal", "Smoky"};
constexpr std::array kThings = {"Tea", "Shirt", "Paneer Roll", "Soap", "Biryani", "Notebook",
                                "Coffee", "Kurta", "Lassi", "Candle", "Dosa", "Towel"};
// customers() picks the first name from the low end of the row's hash and the last name from bits
// further up, so the two vary separately.
constexpr std::array kFirstNames = {"Asha", "Vikram", "Priya", "Rahul", "Neha", "Arjun",
                                    "Kavya", "Rohan", "Isha", "Sameer"};
constexpr std::array kLastNames = {"Sharma", "Iyer", "Patel", "Reddy", "Khan", "Das",
                                   "Nair", "Gupta"};
// Needs exactly three entries: product() indexes it with the row number modulo 3, matching the
// three rows of a sized family.
constexpr std::array kSizes = {"S", "M", "L"};

// Categories and brands by id; a product takes one of each.
constexpr std::array kCategories = {"Beverages", "Apparel", "Snacks", "Home", "Meals"};
// The position is the id less one: product() sends brand + 1 and brands() sends i + 1, so the
// order here ties a product to its brand record. kCategories follows the same rule.
constexpr std::array kBrands = {"Sellory Basics", "Chai Co", "LoomWorks", "Spice Route"};
// A sub-category carries its own id, since these ids do not follow from the position as those of
// categories and brands do.
struct DemoSubCategory {
    int id;
    const char* name;
};
// The sub-categories of the first category (Beverages).
constexpr std::array kBeverageSubCategories = {DemoSubCategory{11, "Hot drinks"}, DemoSubCategory{12, "Cold drinks"}};

// HSN 6109 (apparel) pays 5% up to 1000 and 12% above; HSN 2202 (drinks) 12%.
constexpr int kHsnPriceBound = 1000;

// Fixed notation with two decimals, so an amount never turns into exponent form: 10 becomes
// "10.00" and 1999 becomes "1999.00".
QString money(double value) { return QString::number(value, 'f', 2); }

}  // namespace

// A negative product count becomes 0, which gives an empty catalogue. The methods that page or
// count products rely on the count never being below zero.
DemoData::DemoData(quint64 seed, int productCount)
    : seed_(seed), productCount_(std::max(0, productCount)) {}

// The guard of the per-store lists: counters, accounts, tenders and devices come back as an empty
// list for an id that is neither demo store, not as an error.
bool DemoData::isStore(int storeId) const {
    return storeId == kRetailStore || storeId == kRestaurantStore;
}

// Callers keep their tables apart by the index they pass: products use the plain row number,
// customers start at 1000000 and credit notes add 2000000 to the customer id. A new kind of row
// needs a range of its own, or its values will move in step with those of another table.
quint64 DemoData::mix(quint64 index) const {
    // splitmix64: a row's values depend only on the seed and the row.
    quint64 z = seed_ * 0x9E3779B97F4A7C15ull + index + 0x632BE59BD9B4E019ull;
    // Unsigned arithmetic wraps by definition, and each step here can be undone, so two different
    // indexes under one seed never give the same 64-bit result. Changing a shift or a factor
    // changes the whole demo data set.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Folds the high bits into the low ones once more. Callers cut several values out of one
    // result with shifts and a modulo, so all parts of it have to be well mixed.
    return z ^ (z >> 31);
}

// The same record whatever the seed. Its chainID is the one that stores(), devices() and
// crmDetails() repeat, which is what links those rows to this chain.
Json DemoData::chain() const {
    // The chain record's own keys: the name travels as "companyName".
    return {{"chainID", kChainId}, {"chainGUID", "demo-chain-3"}, {"companyName", "Sellory Demo Chain"},
            {"industry", "RETAIL"}, {"industrySubType", ""}, {"shortCode", "SDC"}, {"currencyCode", "INR"},
            {"currency", "Rupee"}, {"currencyOnBill", "₹"}, {"regAddline1", "1 Demo Road"},
            {"regAddline2", ""}, {"regAddCity", "Bengaluru"}, {"regAddState", "Karnataka"},
            {"regAddCountry", "India"}, {"regAddPincode", "560001"}, {"brandName", "Sellory Demo"},
            {"brandPhone", "9800000000"}, {"brandEmail", "demo@example.com"}, {"managerName", "Demo Manager"},
            {"countryCode", "IN"}, {"timezone", "Asia/Kolkata"}};
}

// Lists the same two ids that isStore() accepts. A further store would have to be added in both
// places, or its counters, tenders and devices would stay empty.
Json DemoData::stores() const {
    Json list = Json::array();
    list.push_back({{"storeID", kRetailStore}, {"chainID", kChainId}, {"storeName", "Demo Retail"},
                    {"industryType", "retail"}, {"stateCode", "KA"}});
    list.push_back({{"storeID", kRestaurantStore}, {"chainID", kChainId},
                    {"storeName", "Demo Restaurant"}, {"industryType", "restaurant"},
                    {"industrySubType", "fineDine"}, {"stateCode", "KA"}});
    return list;
}

// Just the retail store has a loyalty scheme; other ids get an empty list, so a client can be
// tried with and without one. The list has one record, and it is the same for every seed.
Json DemoData::crmDetails(int storeId) const {
    if (storeId != kRetailStore) return Json::array();
    return Json::array({{{"loyaltyID", 7}, {"chainID", kChainId}, {"purchaseAmount", 100.0}, {"purchasePoints", 10},
                         {"redeemAmount", 0.5}, {"redeemPoints", 1}, {"pointsExpiryDays", 365},
                         {"customerNotifyDays", 7}, {"registrationPoints", 0}, {"birthdayPoints", 0},
                         {"anniversaryPoints", 0}, {"maximumPointsRedeemedPerOrder", 0},
                         {"minimumOrderValueToEarnPoints", 0.0}, {"minimumOrderValueToRedeemPoints", 0.0},
                         {"minimumAvailablePointsForRedemption", 0}, {"sendPointsEarnedSMS", 0},
                         {"sendPointsRedeemedSMS", 0}, {"sendOtpToRedeemPoints", 1}, {"sendSMSOnRegistration", 0},
                         {"registrationText", ""}, {"sendSMSOnBirthday", 0}, {"birthdayText", ""},
                         {"sendSMSOnAnniversary", 0}, {"anniversaryText", ""}, {"loyaltyMode", "DISCOUNT"},
                         {"earnPointType", "AMOUNT"}, {"isActive", 1}, {"sendExpirySMS", 0},
                         {"loyaltyRedeemType", "FLAT"}, {"loyaltyName", "Demo Points"}}});
}

// The ids are the store id times ten plus 1 to 3, sent as text: store 11 has "111", "112" and
// "113". The factor of ten leaves room for nine counters before the ids of neighbouring stores
// would meet.
Json DemoData::counters(int storeId) const {
    Json list = Json::array();
    if (!isStore(storeId)) return list;
    // Ids from staff(): 2 is the cashier and 3 the waiter. The three counters thus show one held
    // by that person, one with user 0 and one held by the administrator, id 1.
    const int user = storeId == kRetailStore ? 2 : 3;
    list.push_back({{"counterID", QString::number(storeId * 10 + 1)}, {"counterName", "Counter 1"},
                    {"storeID", storeId}, {"isActive", 1}, {"isAvailable", 1}, {"userID", user}});
    list.push_back({{"counterID", QString::number(storeId * 10 + 2)}, {"counterName", "Counter 2"},
                    {"storeID", storeId}, {"isActive", 1}, {"isAvailable", 1}, {"userID", 0}});
    list.push_back({{"counterID", QString::number(storeId * 10 + 3)}, {"counterName", "Front Desk"},
                    {"storeID", storeId}, {"isActive", 1}, {"isAvailable", 1}, {"userID", 1}});
    return list;
}

// The accounts that tenders() points to through "accountID". Both methods spell out the ids, so a
// tender added there needs its account here under the same id and the same type value.
Json DemoData::tenderAccounts(int storeId) const {
    Json list = Json::array();
    if (!isStore(storeId)) return list;
    for (const auto& [id, name, key] : {std::tuple{40, "Cash Account", "PAYMENT_CASH"},
                                        std::tuple{41, "Card Account", "PAYMENT_CARD"},
                                        std::tuple{42, "UPI Account", "PAYMENT_UPI"},
                                        std::tuple{43, "Credit Sale Account", "PAYMENT_CREDIT"}}) {
        // The type value is derived from the account id: 40 gives 1 and 43 gives 4, the types
        // tenders() uses. It works for ids that run on from 40, which is why account 13 below has
        // its type value 6 written out.
        list.push_back({{"accountID", id}, {"accountTypeValueID", id - 39}, {"accountName", name},
                        {"accountType", key}});
    }
    // Added after the first four, in the tenders' order: the vouchers' account,
    // and the credit notes' under the id the till's own Credit Note tile books to.
    list.push_back({{"accountID", 44}, {"accountTypeValueID", 5}, {"accountName", "Voucher Account"},
                    {"accountType", "PAYMENT_VOUCHER"}});
    list.push_back({{"accountID", 13}, {"accountTypeValueID", 6}, {"accountName", "Credit Note Account"},
                    {"accountType", "PAYMENT_CREDIT_NOTE"}});
    return list;
}

// Each tuple pairs a payment type with the account that tenderAccounts() lists for it, for example
// type 6 with account 13. The display name plus " Account" has to give that account's name, as
// "Credit Sale" gives "Credit Sale Account".
Json DemoData::tenders(int storeId) const {
    Json list = Json::array();
    if (!isStore(storeId)) return list;
    // None is integrated: the card goes to the store's terminal through its
    // payment-device configuration, cash and UPI are taken at the counter; a
    // credit sale leaves the bill on a chosen customer's account.
    for (const auto& [type, account, key, name] : {std::tuple{1, 40, "PAYMENT_CASH", "Cash"},
                                                   std::tuple{2, 41, "PAYMENT_CARD", "Card"},
                                                   std::tuple{3, 42, "PAYMENT_UPI", "UPI"},
                                                   std::tuple{4, 43, "PAYMENT_CREDIT", "Credit Sale"},
                                                   // A gift voucher's code pays, and a customer's credit note.
                                                   std::tuple{5, 44, "PAYMENT_VOUCHER", "Voucher"},
                                                   std::tuple{6, 13, "PAYMENT_CREDIT_NOTE", "Credit Note"}}) {
        // The name is a plain character pointer from the tuple, so it is turned into a std::string
        // before the suffix is added; two C strings cannot be joined with a plus sign.
        list.push_back({{"accountTypeValueID", type}, {"accountID", account},
                        {"accountName", std::string(name) + " Account"}, {"paymentTypeValueID", type},
                        {"key", key}, {"isRoundingEnabled", 0}, {"printName", name},
                        {"paymentsUIDisplayText", name}, {"isSystemIntegrated", 0}});
    }
    return list;
}

// Builds one printer record from the caller's values. The address goes just into the nested device
// description, while "ipAddress" and "macAddress" are sent empty, so a reader has to take the
// address from "printerDeviceMeta".
Json DemoData::devicePrinter(qint64 printerId, int deviceId, int storeId, const QString& address,
                             const QString& name, const QString& printType) {
    // This inner object is sent as a text: dump() below turns it into a string inside the outer
    // record, so the receiver parses twice. Its unused fields are written as null instead of being
    // left out.
    const Json device{{"name", name},    {"address", address}, {"productId", nullptr}, {"vendorId", nullptr},
                      {"size", nullptr}, {"type", nullptr},    {"printType", printType}};
    return {{"printerID", printerId},
            {"deviceID", deviceId},
            {"storeID", storeId},
            {"userID", 1},
            {"printSize", "80"},
            {"creationTimeLocal", "2026-01-01 09:00:00"},
            {"creationTimeUTC", "2026-01-01 03:30:00"},
            {"timezone", "Asia/Kolkata"},
            {"printerName", name},
            {"printerType", printType},
            {"connectionType", "Wifi"},
            {"printerModel", "ESC/POS"},
            {"description", ""},
            {"isAutomaticPrint", 1},
            {"numberOfPrint", 1},
            {"ipAddress", ""},
            {"macAddress", ""},
            {"isActive", 1},
            {"printerConfigID", -1},
            {"printerDeviceMeta", device.dump()}};
}

// Device ids are the store id times 100 plus the terminal's number, so store 11 has 1101 and 1102,
// with serials "SIM-11-1" and "SIM-11-2". Both stay the same from run to run.
Json DemoData::devices(int storeId) const {
    Json list = Json::array();
    if (!isStore(storeId)) return list;
    // Each store has two terminals: the restaurant's share tables, the shop's
    // second till acts on the orders of the first.
    const int terminals = 2;
    // Counts from 1, because n goes directly into the device id, the serial number and the visible
    // name.
    for (int n = 1; n <= terminals; ++n) {
        list.push_back({{"deviceID", storeId * 100 + n},
                        {"serialNumber", QStringLiteral("SIM-%1-%2").arg(storeId).arg(n)},
                        {"deviceName", QStringLiteral("Terminal %1").arg(n)},
                        {"storeID", storeId}, {"chainID", kChainId}, {"isActive", 1}});
    }
    return list;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and callers share one copy. Role ids refer to roles(), and the store list is a
// comma-separated text that employees() splits. The fourth person is inactive but still listed, so
// that a client meets such a record.
const std::vector<DemoStaff>& DemoData::staff() {
    static const std::vector<DemoStaff> people = {
        {1, QStringLiteral("Admin"), QStringLiteral("1234"), QStringLiteral("admin"), 1, 1,
         QStringLiteral("11,12")},
        {2, QStringLiteral("Anna"), QStringLiteral("2468"), QStringLiteral("cashier"), 2, 1,
         QStringLiteral("11")},
        {3, QStringLiteral("Ravi"), QStringLiteral("1357"), QStringLiteral("waiter"), 3, 1,
         QStringLiteral("12")},
        {4, QStringLiteral("Meera"), QStringLiteral("0000"), QStringLiteral("cashier"), 2, 0,
         QStringLiteral("11,12")},
    };
    return people;
}

// The same password gives the same text on each call. The last step is SHA-1, so the result is 40
// hex characters whatever the length of the password.
QString DemoData::passwordDigest(const QString& password) {
    // The back office's stored form: MD5, SHA-1, MD5, SHA-1, SHA-1, each over
    // the lower-case hex text of the step before.
    static constexpr QCryptographicHash::Algorithm kSteps[] = {
        QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Md5,
        QCryptographicHash::Sha1, QCryptographicHash::Sha1};
    // The variable changes its meaning in the loop: it starts as the password's UTF-8 bytes and
    // then holds hex text. Each toHex() is needed before the next round, because hashing the raw
    // digest instead would give a different final value.
    QByteArray step = password.toUtf8();
    for (const auto algorithm : kSteps) step = QCryptographicHash::hash(step, algorithm).toHex();
    return QString::fromLatin1(step);
}

// Sends the staff of one store, with the password as its digest and not as the text held in
// staff(). An id that no store list contains gives an empty list.
Json DemoData::employees(int storeId) const {
    Json list = Json::array();
    for (const DemoStaff& s : staff()) {
        // Compares whole entries after the split, so store 1 does not match the list "11,12" as a
        // plain text search would.
        if (!s.storeList.split(u',').contains(QString::number(storeId))) continue;
        // The phone number pads the staff id to two digits, so id 2 gives "9000000002", ten digits
        // long. Inactive staff are not filtered out; the receiver has to look at "isActive".
        list.push_back({{"ID", s.id}, {"userName", s.userName}, {"userType", s.userType},
                        {"password", passwordDigest(s.password)}, {"firstName", s.userName},
                        {"middleName", ""}, {"lastName", ""}, {"phoneCode", "91"},
                        {"phone", QStringLiteral("90000000%1").arg(s.id, 2, 10, QChar(u'0'))},
                        {"email", s.userName.toLower() + QStringLiteral("@demo.sellory.example")},
                        {"gender", ""}, {"roleID", s.roleID}, {"isActive", s.isActive},
                        {"photolocation", ""}, {"permissions", s.roleID == 1 ? "1,2,3,4" : "1"},
                        {"storeList", s.storeList}, {"wareList", ""}});
    }
    return list;
}

// The ids are those that the role field in staff() refers to; a new role used there needs a row
// here.
Json DemoData::roles() const {
    Json list = Json::array();
    for (const auto& [id, name] : {std::pair{1, "Admin"}, std::pair{2, "Cashier"}, std::pair{3, "Waiter"}}) {
        list.push_back({{"roleID", id}, {"roleName", name}, {"roleForOrg", "store"},
                        {"description", std::string(name) + " role"}, {"isActive", 1},
                        {"displayName", name}, {"views", ""}, {"actions", ""},
                        {"permissions", Json::array({{{"permissionID", 1}}})}});
    }
    return list;
}

// The batch count is the product count divided by 7 and rounded up, because product() gives a
// batch to rows 0, 7, 14 and so on. With 15 products it is 21 / 7 = 3, with none it is 6 / 7 = 0.
Json DemoData::productStats() const {
    return {{"count", productCount_}, {"chainProductCount", productCount_},
            {"batchVariantCount", (productCount_ + 6) / 7}};
}

// Maps a row, counted from 0, to its product id. Rows 0 to 2 share id 1 and rows 9 to 11 share id
// 4, while row 3 stands alone as 100004. The offset of 100000 keeps single products clear of the
// family ids until the row number nears 300000.
qint64 DemoData::productId(int index) {
    // Every third family has three size variants that share the product id.
    const int family = index / 3;
    // product() repeats this test to decide on a size name. The two must agree, or rows would
    // share a product id without a size to tell them apart.
    const bool sized = family % 3 == 0;
    return sized ? family + 1 : 100000 + index + 1;
}

// Depends on the seed and the row alone, not on the product count, so a larger catalogue keeps the
// rows of a smaller one unchanged. Category, brand, name, price and stock are each cut from a
// different shift of one hash.
Json DemoData::product(int index) const {
    // One variant row of the product download, in the back office's column
    // names; prices, stock and the id lists travel as texts.
    const quint64 h = mix(static_cast<quint64>(index));
    const bool sized = (index / 3) % 3 == 0;
    // A position from 0 to 4 in kCategories; the id sent is one higher, as in categories().
    const int category = static_cast<int>(h % kCategories.size());
    const int brand = static_cast<int>((h >> 8) % kBrands.size());
    // Whole amounts from 10 to 1999, since the remainder runs from 0 to 1989. The range crosses
    // the 1000 bound, so apparel turns up on both sides of it.
    const double price = 10.0 + static_cast<double>((h >> 32) % 1990);
    // Position 1 in kCategories, so the test depends on that list's order. It decides the HSN code
    // and the taxes: apparel at 1000 gets "1,2", in taxesAndCharges() 2.5 + 2.5 = 5 percent, and
    // at 1001 it gets "3,4", 6 + 6 = 12 percent. The other categories get "3,4" at any price.
    const bool apparel = category == 1;
    Json p = {{"variantID", index + 1},
              {"productID", productId(index)},
              {"productName", QStringLiteral("%1 %2 %3")
                                  .arg(QString::fromLatin1(kWords[(h >> 16) % kWords.size()]),
                                       QString::fromLatin1(kThings[(h >> 24) % kThings.size()]))
                                  .arg(index + 1)},
              {"categoryID", category + 1},
              {"categoryName", kCategories[category]},
              {"brandID", brand + 1},
              {"chainMRP", money(price)},
              {"brandName", kBrands[brand]},
              {"priceIncludesTaxes", 1},
              {"isInventoryManaged", 1},
              {"taxIDs", apparel && price <= kHsnPriceBound ? "1,2" : "3,4"},
              {"price", money(price)},
              {"mrp", money(price)},
              // The product download's own keys for the label price and the
              // cost, as the till reads them: an MRP on the detail and a
              // cost on every stock line (three fifths of the price).
              {"MRP", money(price)},
              {"costPrice", money(std::round(price * 60.0) / 100.0)},
              {"barcode", QStringLiteral("890%1").arg(index + 1, 10, 10, QChar(u'0'))},
              {"sku", QStringLiteral("SKU-%1").arg(index + 1)},
              {"isActive", 1},
              {"isSellableOnPOS", 1},  // what the till sells and its search shows
              // Offered on the delivery channels, apart from every fourth row.
              {"sellOnStore", index % 4 == 3 ? 0 : 1},
              {"inventory", QString::number(static_cast<int>((h >> 40) % 200))},
              {"hsnOrSACCode", apparel ? "6109" : "2202"},
              {"soldIn", "1"},  // by the piece, unless a shape below says otherwise
              {"soldInValue", "Piece"}};
    // The scanning shapes: a loose item sold by the kilogram whose scale
    // labels carry grams after its "DG" item code, and one code on two
    // products.
    if (index == 13) {
        // Replaces the barcode and unit that the record was built with, so these lines have to
        // come after it. The catalogue needs at least 14 products for this row to be sent.
        p["barcode"] = "DG10014";
        p["soldIn"] = "2";
        p["soldInValue"] = "Kilogram";
    }
    // Rows 16 and 17 lie in a family without sizes, so they have the separate product ids 100017
    // and 100018. In a sized family the shared code would lead to two variants of one product
    // instead.
    if (index == 16 || index == 17) p["barcode"] = "8909990000001";
    if (category == 0) {  // beverages sit in two sub-categories
        // Even rows are hot drinks and odd rows cold ones, so the split follows the row number and
        // not the hash.
        const int sub = index % 2;
        p["subCategoryID"] = kBeverageSubCategories[sub].id;
        p["subCategoryName"] = kBeverageSubCategories[sub].name;
    }
    // Families start at multiples of three, so the remainder is the place within the family: rows
    // 9, 10 and 11 are S, M and L. Rows outside a sized family have no "variantName" key at all.
    if (sized) p["variantName"] = kSizes[index % 3];
    // Refers to the flat packing charge, id 2, in taxesAndCharges(). Other rows leave the key out.
    if (index % 5 == 0) p["additionalChargeIDs"] = "2";
    if (index % 7 == 0) {
        // Row 0 gets batch 1 and row 14 gets batch 3, numbered like "batchVariantID" in
        // batchVariant(), which is also one more than the batch's row.
        p["batchID"] = index / 7 + 1;
        p["batchName"] = QStringLiteral("B%1").arg(index / 7 + 1).toStdString();
    }
    return p;
}

// Returns one page of the catalogue. With 20 products, offset 15 and limit 10 give the last five;
// an offset past the end or a limit of zero or less gives an empty list, which a paging client can
// take as the end.
Json DemoData::products(qint64 offset, qint64 limit) const {
    Json list = Json::array();
    // The end is worked out from the offset as passed, before the loop raises a negative start to
    // 0: offset -5 with limit 10 yields rows 0 to 4, not ten rows.
    const qint64 end = std::min<qint64>(productCount_, offset + std::max<qint64>(0, limit));
    for (qint64 i = std::max<qint64>(0, offset); i < end; ++i) {
        // The narrowing loses nothing, because i stays below the product count, which is itself an
        // int.
        list.push_back(product(static_cast<int>(i)));
    }
    return list;
}

Json DemoData::categories() const {
    Json list = Json::array();
    for (size_t i = 0; i < kCategories.size(); ++i) {
        // A category type the terminal's table requires (one character at least).
        list.push_back({{"categoryID", i + 1}, {"categoryName", kCategories[i]}, {"description", kCategories[i]},
                        {"categoryType", "PRODUCT"}, {"isActive", 1}});
    }
    return list;
}

// The parent id 1 is Beverages, the first entry of kCategories. product() gives a sub-category
// just to rows of that category, so the two have to stay in step.
Json DemoData::subCategories() const {
    Json list = Json::array();
    for (const DemoSubCategory& sub : kBeverageSubCategories) {
        list.push_back({{"subCategoryID", sub.id}, {"subCategoryName", sub.name}, {"description", sub.name},
                        {"categoryID", 1}, {"isActive", 1}});
    }
    return list;
}

// Takes a batch row counted from 0 and places it on the catalogue row seven times as far along:
// row 2 becomes batch 3 on variant 15.
Json DemoData::batchVariant(qint64 row) {
    // Keyed by "batchVariantID", as the terminal stores them.
    Json v = {{"batchVariantID", row + 1}, {"productID", row * 7 + 1}, {"variantID", row * 7 + 1},
              {"batchVariantName", "B" + std::to_string(row + 1)}, {"isActive", 1}};
    // The first two batches are moved onto the same variant and given one barcode, so scanning it
    // matches two batches that differ in selling price and stock. These two rows also carry prices
    // and stock of their own; later rows have no such keys.
    if (row < 2) {
        v["productID"] = 1;
        v["variantID"] = 1;
        v["barcode"] = kSharedBatchCode;
        v["MRP"] = "150.00";
        v["sellingPrice"] = row == 0 ? "120.00" : "135.00";
        v["inventory"] = row == 0 ? "5" : "3";
    }
    return v;
}

Json DemoData::brands() const {
    Json list = Json::array();
    for (size_t i = 0; i < kBrands.size(); ++i) {
        list.push_back({{"brandID", i + 1}, {"brandName", kBrands[i]}, {"isActive", 1}});
    }
    return list;
}

// A unit names the unit it converts to and the factor: 500 grams times 0.001 is 0.5 of unit 10,
// the kilogram. Base units point to themselves with factor 1. Ids 10 and 11 differ from the
// "soldIn" code "2" that product() uses for kilograms.
Json DemoData::measurementUnits() const {
    return Json::array({{{"unitID", 10}, {"name", "Kilogram"}, {"conversionFactor", 1}, {"toUnit", 10}, {"isActive", 1}},
                        {{"unitID", 11}, {"name", "Gram"}, {"conversionFactor", 0.001}, {"toUnit", 10},
                         {"isActive", 1}},
                        // The piece the catalogue's rows are sold in ("soldIn" 1): a stock
                        // document's quantity page offers it as the line's unit.
                        {{"unitID", 1}, {"name", "Piece"}, {"conversionFactor", 1}, {"toUnit", 1}, {"isActive", 1}}});
}

// One attribute of each type: text with length limits, a list and an expiry date. The list's
// options are a JSON array held in a text, and beside two colours it has a blank entry and a bare
// number, so a reader meets entries that are no proper names. The flags are true here, not 1 as in
// most other records.
Json DemoData::customAttributes() const {
    return Json::array({{{"attributeID", 12}, {"name", "Serial No"}, {"type", "TEXT"}, {"linkedTo", "serialNumber"},
                         {"isMandatory", true}, {"minLength", 3}, {"maxLength", 12}, {"isActive", true},
                         {"description", "As printed on the tag"}},
                        {{"attributeID", 13}, {"name", "Colour"}, {"type", "LIST"}, {"linkedTo", "attribute7"},
                         {"options", "[\"Dark Red\", \"Navy\", \" \", 3]"}, {"isActive", true}},
                        {{"attributeID", 14}, {"name", "Expiry"}, {"type", "EXPIRY_DATE"}, {"linkedTo", "expiryDate"},
                         {"isActive", true}}});
}

// The voucher is sold as product 9002, and "giftVoucherProductID", "productID" and "variantID"
// have to carry the same number.
Json DemoData::giftVouchers() const {
    // The record carries the product that sells it, as the back office sends it.
    return Json::array({{{"giftVoucherID", 4}, {"giftVoucherProductID", 9002}, {"description", "Any purchase in store"},
                         {"validityDays", 30}, {"amount", 1000}, {"maxVoucherValue", 1000}, {"valueType", "ABSOULTE"},
                         {"isActive", 1}, {"productID", 9002}, {"variantID", 9002}, {"productName", "Gift Card"},
                         {"productPrice", 1000}, {"soldIn", 1}, {"soldInValue", "Piece"}, {"enableProductGroup", 1}}});
}

// The list holds two shapes. The first two bundles have "items" with variant ids and a price sent
// as text; the last three have product ids, numeric prices and either groups to choose from or one
// flat product list.
Json DemoData::bundles() const {
    // Leaves "bundleGroupID" out when no group is passed, as for a bundle with a flat list. When
    // one is passed it has to equal the id of the group the member is put in, since nothing here
    // checks it.
    const auto member = [](int product, std::optional<int> group, int maximum) {
        Json m = {{"productID", product}, {"maximumQuantity", maximum}, {"minimumQuantity", 0}};
        if (group) m["bundleGroupID"] = *group;
        return m;
    };
    // The total quantity is the sum of the groups' quantities: one main and one drink make 2. The
    // burger meal further down follows the same rule with 1 + 2 + 1 = 4.
    Json lunch = {{"bundleID", 7}, {"bundleProductID", 9100}, {"bundleVariantID", 9100}, {"bundleName", "Lunch Combo"},
                  {"productType", "BUNDLE"}, {"bundlePrice", 100}, {"totalBundleQuantity", 2},
                  {"enableDynamicPricing", 0}, {"isActive", 1},
                  {"bundleGroups",
                   Json::array({{{"bundleGroupID", 1}, {"bundleGroupName", "MAINS"}, {"quantity", 1},
                                 {"productList", Json::array({member(9101, 1, 1), member(9102, 1, 1)})}},
                                {{"bundleGroupID", 2}, {"bundleGroupName", "DRINKS"}, {"quantity", 1},
                                 {"productList", Json::array({member(9103, 2, 1), member(9104, 2, 1)})}}})}};
    // The one bundle with dynamic pricing: its own price is 0, and a lower and an upper bound are
    // sent instead. Its members belong to no group, so their limits of 3 and 2 sit beside a total
    // of 2 for the whole pack.
    Json shirts = {{"bundleID", 8}, {"bundleProductID", 9200}, {"bundleVariantID", 9200}, {"bundleName", "Shirt Pack"},
                   {"productType", "BUNDLE"}, {"bundlePrice", 0}, {"totalBundleQuantity", 2},
                   {"enableDynamicPricing", 1}, {"minBundlePrice", 100}, {"maxBundlePrice", 5000}, {"isActive", 1},
                   {"productList", Json::array({member(9001, std::nullopt, 3), member(9101, std::nullopt, 2)})}};
    // The burger meal: a burger (the one with add-ons, or the veg one), two
    // sides and a drink.
    Json meal = {{"bundleID", 9}, {"bundleProductID", 9300}, {"bundleVariantID", 9300}, {"bundleName", "Burger Meal"},
                 {"productType", "BUNDLE"}, {"bundlePrice", 299}, {"totalBundleQuantity", 4},
                 {"enableDynamicPricing", 0}, {"isActive", 1},
                 {"bundleGroups",
                  Json::array({{{"bundleGroupID", 3}, {"bundleGroupName", "BURGER"}, {"quantity", 1},
                                {"productList", Json::array({member(9005, 3, 1), member(9101, 3, 1)})}},
                               {{"bundleGroupID", 4}, {"bundleGroupName", "SIDES"}, {"quantity", 2},
                                {"productList", Json::array({member(9301, 4, 2), member(9302, 4, 2),
                                                             member(9303, 4, 2), member(9304, 4, 2)})}},
                               {{"bundleGroupID", 5}, {"bundleGroupName", "DRINKS"}, {"quantity", 1},
                                {"productList", Json::array({member(9103, 5, 1), member(9104, 5, 1)})}}})}};
    return Json::array(
        {{{"bundleID", 1}, {"bundleName", "Breakfast Combo"}, {"price", "149.00"},
          {"items", Json::array({{{"variantID", 1}, {"quantity", 1}}, {{"variantID", 2}, {"quantity", 1}}})}},
         {{"bundleID", 2}, {"bundleName", "Festive Pack"}, {"price", "499.00"},
          {"items", Json::array({{{"variantID", 4}, {"quantity", 2}}, {{"variantID", 5}, {"quantity", 1}}})}},
         lunch, shirts, meal});
}

Json DemoData::taxesAndCharges() const {
    Json taxes = Json::array();
    // The rates come in halves, a central and a state part with the same percentage. product()
    // names them in pairs, "1,2" or "3,4", so renumbering a row here would change the tax on
    // products.
    const struct { int id; const char* name; double rate; } rates[] = {
        {1, "CGST", 2.5}, {2, "SGST", 2.5}, {3, "CGST", 6.0}, {4, "SGST", 6.0}};
    for (const auto& r : rates) {
        // The rate is printed in its shortest form, giving "CGST 2.5%" and "CGST 6%". The last
        // percent sign has no digit after it, so QString::arg leaves it as text.
        taxes.push_back({{"taxID", r.id}, {"taxName", r.name},
                         {"nameOnBill", QStringLiteral("%1 %2%").arg(QString::fromLatin1(r.name)).arg(r.rate)},
                         {"taxPercentage", r.rate}, {"type", "GST"}, {"isActive", 1},
                         {"isAssignedToStore", 1}});
    }
    // The ledger a charge is booked to; the terminal's table requires its name.
    auto charge = [](int id, const char* name, const char* level, const char* type, double value) {
        return Json{{"additionalChargeID", id}, {"accountName", "Other income"}, {"appliedOnLevel", level},
                    {"name", name}, {"nameOnBill", name}, {"chargeType", type}, {"value", value},
                    {"isActive", 1}, {"isAssignedToStore", 1}};
    };
    // One charge on the whole order as a percentage and one on a product as a flat amount. Charge
    // 2 is the one product() attaches to every fifth row.
    Json charges = Json::array({charge(1, "Service Charge", "ORDER", "PERCENTAGE", 5.0),
                                charge(2, "Packing Charge", "PRODUCT", "FLAT", 10.0)});
    return {{"taxList", taxes}, {"chargeList", charges}};
}

Json DemoData::hsnCodes() const {
    return Json::array({{{"hsnCode", "6109"}, {"description", "Apparel"}},
                        {{"hsnCode", "2202"}, {"description", "Beverages and prepared food"}}});
}

// Gives 120 codes with three price bands each, 360 rows with ids from 1 to 360. The list is far
// longer than hsnCodes(), which names just the two codes the catalogue uses.
Json DemoData::hsnTaxSlabs() const {
    std::vector<int> codes{6109, 2202, 1201, 8512};
    // Adds 116 codes from 3000 to 8405 in steps of 47. None of them equals one of the four set
    // above, so no code gets its bands twice.
    for (int i = 0; codes.size() < 120; ++i) codes.push_back(3000 + 47 * i);
    Json slabs = Json::array();
    int id = 1;
    // Both bounds belong to the band and the next one starts one higher, so whole amounts fall
    // into one band: 1000 is taxed at 5 and 1001 at 12. The first bound is the constant product()
    // tests, which keeps apparel's taxes in line with its slabs.
    const int bands[][3] = {{0, kHsnPriceBound, 5}, {kHsnPriceBound + 1, 10000, 12}, {10001, 9999999, 18}};
    const char* cess[] = {"1", "0", "12"};
    for (size_t i = 0; i < codes.size(); ++i) {
        for (const auto& band : bands) {
            Json slab{{"ID", id++}, {"HSNCode", codes[i]}, {"fromAmount", band[0]}, {"toAmount", band[1]},
                      {"taxRate", band[2]}};
            // Every fifth code has no cess key at all, which differs from the "0" that some others
            // carry. By position the first five codes get "1", "0", "12", "1" and nothing. The
            // cess is sent as text while the tax rate is a number.
            if (i % 5 != 4) slab["cessRate"] = cess[i % 3];
            slabs.push_back(std::move(slab));
        }
    }
    return slabs;
}

Json DemoData::salesOrderConfigs() const {
    // Fills in what the rows share and joins service and event into the key, for example
    // "SALES_ORDER_GENERATION". A location of "ALL" goes with the id -1.
    const auto row = [](int id, const char* service, const char* event, const char* locationType, int locationId,
                        int priority, Json config) {
        return Json{{"configID", id}, {"configKey", QString::fromLatin1(service) + QLatin1Char('_') + QString::fromLatin1(event)},
                    {"serviceCode", service}, {"eventCode", event}, {"sourceType", "ALL"}, {"sourceID", -1},
                    {"locationType", locationType}, {"locationID", locationId}, {"classificationType", "ALL"},
                    {"classificationID", -1}, {"priority", priority}, {"inheritanceStrategy", "MERGE"},
                    {"configJson", std::move(config)}, {"isActive", true}};
    };
    // The general rows have priority 1 and the rows for the retail store priority 2. The other
    // store therefore has no invoicing or validity row.
    return Json::array(
        {row(1, "SALES_ORDER", "GENERATION", "ALL", -1, 1,
             {{"PERMISSION", {{"allowed", true}, {"customerTypes", Json::array()}}},
              {"DELIVERY_PLAN_POLICY", {{"enabled", false}}}}),
         row(2, "SALES_ORDER", "INVOICING", "STORE", kRetailStore, 2,
             {{"DIRECT_INVOICE_POLICY", {{"allowInvoicingBeforePayments", true}}}}),
         row(3, "SALES_QUOTATION", "GENERATION", "ALL", -1, 1, {{"PERMISSION", {{"allowed", true}}}}),
         row(4, "SALES_QUOTATION", "VALIDITY", "STORE", kRetailStore, 2,
             {{"VALIDITY_POLICY", {{"daysToExpire", 15}}}})});
}

Json DemoData::discounts() const {
    // Makes a plain active discount with its switches off; the lines below turn on what makes each
    // one special. The local times are the UTC times plus 5:30, so the two pairs have to be
    // changed together.
    const auto master = [](int id, const char* name, const char* level, const char* type, double value) {
        return Json{{"discountID", id}, {"accountID", 0}, {"accountName", ""}, {"discountName", name},
                    {"discountType", type}, {"discountValue", value}, {"discountLevel", level},
                    {"isAutoApplied", 0}, {"isVoucherEnabled", 0}, {"isSlotted", 0}, {"isActive", 1},
                    {"repeatDiscountType", "CONTINUOUS"}, {"minimumProductsRequired", 0},
                    {"applyDiscToTargetProductList", 0}, {"removeOtherDiscounts", 0},
                    {"allowMergingWithOtherDiscounts", 0}, {"allowUsingMultipleCoupons", 0},
                    {"applyOnProductMRP", 0}, {"startDateUTC", "2020-01-01 00:00:00"},
                    {"endDateUTC", "2099-12-31 23:59:59"}, {"startDateLocal", "2020-01-01 05:30:00"},
                    {"endDateLocal", "2100-01-01 05:29:59"}, {"timezone", "Asia/Kolkata"}};
    };
    Json tea = master(1, "Tea 10% off", "PRODUCT", "PERCENTAGE", 10);
    Json buyGet = master(2, "Buy 2 Get 1", "PRODUCT", "PERCENTAGE", 100);
    // Together these fields state the offer: with at least two products bought, one from the
    // target list gets 100 percent off. The list repeats the one that discountProductMaps() gives
    // for discount 2, so a change belongs in both.
    buyGet["applyDiscToTargetProductList"] = 1;
    buyGet["targetEntityType"] = "PRODUCT";
    buyGet["targetProductList"] = "4,5,6";
    buyGet["targetProductNum"] = 1;
    buyGet["minimumProductsRequired"] = 2;
    Json orderOff = master(3, "100 off above 1000", "ORDER", "AMOUNT", 100);
    orderOff["minimumAmount"] = 1000;
    Json welcome = master(4, "WELCOME50", "ORDER", "AMOUNT", 50);
    // The code is what a customer presents for this discount; it is the one master that has a
    // code, and its name is the same word.
    welcome["isVoucherEnabled"] = 1;
    welcome["discountPromoCode"] = "WELCOME50";
    Json happy = master(5, "Happy Hour", "ORDER", "PERCENTAGE", 15);
    // Marks the discount as bound to time slots; the slots themselves come from discountSlots(),
    // which refers to it by id 5.
    happy["isSlotted"] = 1;
    return Json::array({tea, buyGet, orderOff, welcome, happy});
}

// Links the two product-level discounts, 1 and 2, to their product lists; the order-level ones
// have no row here. "discountProductNum" is the number of ids in the list, so it has to change
// when the list does.
Json DemoData::discountProductMaps() const {
    return Json::array({{{"discountProductListID", 1}, {"discountID", 1}, {"discountProductList", "1,2,3"},
                         {"discountProductNum", 3}, {"isActive", 1}, {"baseEntityType", "PRODUCT"}},
                        {{"discountProductListID", 2}, {"discountID", 2}, {"discountProductList", "4,5,6"},
                         {"discountProductNum", 3}, {"isActive", 1}, {"baseEntityType", "PRODUCT"}}});
}

// One two-hour slot for each of the seven days, all for discount 5. The local time is 5:30 ahead,
// so 10:30 to 12:30 UTC is 16:00 to 18:00 in the shop.
Json DemoData::discountSlots() const {
    Json windows = Json::array();
    for (int day = 1; day <= 7; ++day) {
        windows.push_back({{"slotID", day}, {"discountID", 5}, {"dayOfWeek", day}, {"slotStartUTC", "10:30"},
                         {"slotStartLocal", "16:00"}, {"slotEndUTC", "12:30"}, {"slotEndLocal", "18:00"},
                         {"timezone", "Asia/Kolkata"}, {"isActive", 1}});
    }
    return windows;
}

// Pages like products(): a negative start begins at row 0, a limit of zero or less gives nothing,
// and a page past the last customer is empty.
Json DemoData::customers(qint64 offset, qint64 limit) const {
    Json list = Json::array();
    const qint64 end = std::min<qint64>(customerCount(), offset + std::max<qint64>(0, limit));
    for (qint64 i = std::max<qint64>(0, offset); i < end; ++i) {
        const quint64 h = mix(1000000 + static_cast<quint64>(i));
        const QString first = QString::fromLatin1(kFirstNames[h % kFirstNames.size()]);
        const QString last = QString::fromLatin1(kLastNames[(h >> 8) % kLastNames.size()]);
        // The phone pads the customer id to eight digits, so customer 1 has "9800000001" and no
        // two share a number. The id in the email keeps addresses apart when names repeat. Both
        // point fields use the same part of the hash, 0 to 499, so they are equal except for the
        // first customer.
        list.push_back({{"customerID", i + 1}, {"firstName", first}, {"lastName", last},
                        {"phone", QStringLiteral("98%1").arg(i + 1, 8, 10, QChar(u'0'))},
                        {"email", QStringLiteral("%1.%2%3@demo.sellory.example")
                                      .arg(first.toLower(), last.toLower()).arg(i + 1)},
                        {"loyaltyPoints", static_cast<int>((h >> 16) % 500)},
                        // The first customer has a round balance to redeem from.
                        {"availablePoints", i == 0 ? 1000 : static_cast<int>((h >> 16) % 500)}});
    }
    return list;
}

Json DemoData::channels() const {
    struct Row {
        int id;
        const char* name;
        const char* type;
        int priceList;  // 0: sold at the catalogue's own prices
        const char* orderTypes;
        const char* paymentModes;
    };
    // The price-list column refers to the ids in priceLists(), and several switches below are
    // derived from it instead of from the channel id. Giving a channel another price list
    // therefore changes its behaviour as well.
    static constexpr Row rows[] = {
        // One channel of each order-type shape the billing page filters by:
        // dine-in only, none (offered to every order type), take-away only.
        {1, "Walk-in", "OFFLINE", 0, "DINE_IN", "PAYMENT_CASH,PAYMENT_CARD"},
        {2, "Online Store", "ONLINE", 1, "", "PAYMENT_CARD,PAYMENT_UPI"},
        {3, "Wholesale", "B2B", 2, "TAKE_AWAY", "PAYMENT_CASH,PAYMENT_CREDIT"},
    };
    Json list = Json::array();
    for (const Row& r : rows) {
        Json c = Json::object();
        c["channelID"] = r.id;
        c["channelGUID"] = QStringLiteral("channel-%1-%2").arg(kChainId).arg(r.id).toStdString();
        c["channelName"] = r.name;
        c["channelType"] = r.type;
        c["channelCode"] = 100 + r.id;
        c["currencyCode"] = "INR";
        c["currency"] = "Indian Rupee";
        c["currencyOnBill"] = "₹";
        c["priceListID"] = r.priceList;
        c["INRCurrencyConversionRate"] = "1";
        c["channelAddLine1"] = "12 MG Road";
        c["channelAddLine2"] = "";
        c["channelAddCity"] = "Bengaluru";
        c["channelAddState"] = "Karnataka";
        c["channelAddCountry"] = "India";
        c["channelAddPincode"] = "560001";
        c["channelPhone"] = "8000000000";
        c["countryCode"] = 91;
        c["channelEmail"] = "channels@demo.sellory.example";
        c["startDateUTC"] = "2024-04-01 00:00:00";
        c["startDateLocal"] = "2024-04-01 05:30:00";
        c["endDateUTC"] = "";
        c["endDateLocal"] = "";
        c["timezone"] = "Asia/Kolkata";
        for (const char* key : {"tinNumber", "panNumber", "cinNumber", "serviceTaxNumber"}) c[key] = "";
        c["gstNumber"] = "29ABCDE1234F1Z5";
        for (const char* key : {"dummy1", "dummy2", "dummy3", "dummy4"}) c[key] = "";
        c["isTrial"] = 0;
        c["isActive"] = 1;
        c["applyTaxesForChannelOrders"] = 1;
        // Only the channel on price list 1 applies charges. In the same way, the one without a
        // price list applies discounts, and the one on list 2 refuses unmapped products, takes
        // advance sales orders and needs approval for returns.
        c["applyChargesForChannelOrders"] = r.priceList == 1 ? 1 : 0;
        c["orderTypes"] = r.orderTypes;
        c["applyDiscountForChannelOrders"] = r.priceList == 0 ? 1 : 0;
        c["allowSellingUnmappedProducts"] = r.priceList == 2 ? 0 : 1;
        c["enableAdvanceSalesOrderCreation"] = r.priceList == 2 ? 1 : 0;
        c["enableItemisedFulfillment"] = 0;
        c["enableCustomNotification"] = 0;
        c["enableReturnOrder"] = 1;
        c["enableApprovalForReturnOrder"] = r.priceList == 2 ? 1 : 0;
        c["enableCustomerCreation"] = 1;
        c["paymentModes"] = r.paymentModes;
        // The back office sends both spellings of this switch.
        c["applyChargesforChannelOrders"] = c["applyChargesForChannelOrders"];
        list.push_back(std::move(c));
    }
    return list;
}

Json DemoData::priceLists() const {
    struct Row {
        int id;
        const char* name;
        const char* description;
        const char* rule;
        const char* marginType;
        // The negative value stands for a list without a margin: the margin is then sent as null,
        // and the details carry reduced prices with a remark.
        double margin;  // < 0: none
    };
    static constexpr Row rows[] = {
        {1, "Online", "Catalogue prices plus 10%", "MARK_UP", "PERCENTAGE", 10.0},
        {2, "Wholesale", "Fixed trade prices", "CUSTOM", "ABSOLUTE", -1.0},
    };
    // A few catalogue rows each, so the custom prices name real products.
    constexpr int kRowsPerList = 3;
    Json list = Json::array();
    // Counts on across the lists, so detail ids are unique overall: with three products, list 1
    // has details 1 to 3 and list 2 has 4 to 6.
    int detailId = 1;
    for (const Row& r : rows) {
        Json details = Json::array();
        // A catalogue smaller than three products shortens the details, and an empty one gives
        // lists with no details and an item count of 0.
        for (int i = 0; i < std::min(kRowsPerList, productCount_); ++i) {
            const Json p = product(i);
            // The product record carries its price as a text such as "250.00", so it is read back
            // into a number before any arithmetic.
            const double price = QString::fromStdString(p["price"].get<std::string>()).toDouble();
            // The trade price is 90 percent of the catalogue price rounded to two decimals: 250
            // times 90 is 22500, divided by 100 gives 225. The markup list repeats the catalogue
            // price, and its 10 percent is sent just as the list's margin.
            details.push_back({{"ID", detailId++}, {"priceListID", r.id}, {"productID", p["productID"]},
                               {"variantID", p["variantID"]}, {"productName", p["productName"]},
                               {"price", r.margin < 0 ? std::round(price * 90.0) / 100.0 : price},
                               {"priceRemarks", r.margin < 0 ? "Trade price" : ""}});
        }
        // The item count has to stand before the detail list, because a braced list is evaluated
        // from left to right and the details are moved away at its end.
        list.push_back({{"ID", r.id}, {"listName", r.name}, {"listDescription", r.description},
                        {"itemCount", details.size()}, {"priceRule", r.rule}, {"marginType", r.marginType},
                        {"marginValue", r.margin < 0 ? Json() : Json(r.margin)}, {"detailList", std::move(details)}});
    }
    return list;
}

// Just the retail store has a card device set up; any other store gets an empty list. The five id
// fields are told apart by position alone, so their order must be kept.
Json DemoData::paymentDeviceConfigs(int storeId) const {
    Json list = Json::array();
    if (storeId != kRetailStore) return list;
    // The cloud's order of ids: merchant id, store POS code, security token, IMEI.
    list.push_back({{"ID", 1}, {"storeID", storeId}, {"paymentMode", "PAYMENT_CARD"},
                    {"paymentAggregator", "PINELABS-CLOUD"}, {"aggregatorID", pineLabsMerchantId()},
                    {"aggregatorID2", pineLabsStorePosCode()}, {"aggregatorID3", pineLabsSecurityToken()},
                    {"aggregatorID4", pineLabsImei()}, {"aggregatorID5", ""}, {"aggregatorProvider", "PINELABS"},
                    {"isActive", true}});
    return list;
}

Json DemoData::creditNotes(qint64 customerId) const {
    Json list = Json::array();
    // Ids outside the customer list get no notes, and neither do three of four customers: the
    // holders are 1, 5, 9 and so on.
    if (customerId < 1 || customerId > customerCount() || (customerId - 1) % 4 != 0) return list;
    const quint64 h = mix(2000000 + static_cast<quint64>(customerId));
    // One note, or two for every other holder; the second is part redeemed.
    const int notes = (customerId - 1) % 8 == 0 ? 2 : 1;
    for (int n = 0; n < notes; ++n) {
        // Amounts run from 100 to 999. The second note reads the hash 16 bits further up, so its
        // amount is drawn separately from the first.
        const int amount = 100 + static_cast<int>((h >> (16 * n)) % 900);
        // The first note keeps its full balance and is ACTIVE. The second keeps half, rounded
        // down, so 333 leaves 166; as amounts are at least 100, that is never zero and never the
        // full amount, and the note is PARTIAL.
        const int balance = n == 0 ? amount : amount / 2;
        // The customer id times ten plus the note's number: customer 9 holds 91 and 92. The ids
        // stay unique as long as a customer has fewer than ten notes.
        const qint64 id = customerId * 10 + n + 1;
        list.push_back({{"ID", id}, {"creditTransactionID", QStringLiteral("CN-%1").arg(id).toStdString()},
                        {"transactionType", "CREDIT"}, {"creditPaymentTimeUTC", "2026-11-02 06:30:00"},
                        {"creditPaymentTimeLocal", "2026-11-02 12:00:00"}, {"amount", amount},
                        {"creditNoteBalance", balance}, {"status", balance == amount ? "ACTIVE" : "PARTIAL"},
                        {"customerID", customerId}, {"creditNoteType", "REFUND"}, {"creditNoteID", id}});
    }
    return list;
}

Json DemoData::tableLayout(int storeId) const {
    // The layout reply's flat lists: floors, rooms by floor, tables by room.
    Json floors = Json::array();
    Json rooms = Json::array();
    Json tables = Json::array();
    // Other stores get the same four keys with empty lists, so a reader finds the reply's shape
    // unchanged.
    if (storeId == kRestaurantStore) {
        int tableId = 1;
        const char* floorNames[] = {"Ground Floor", "First Floor"};
        for (int f = 0; f < 2; ++f) {
            floors.push_back({{"floorID", f + 1}, {"storeID", storeId}, {"floorName", floorNames[f]},
                              {"isPrimaryFloor", f == 0 ? 1 : 0}, {"isActive", 1}});
            for (int r = 0; r < 2; ++r) {
                // Numbers the rooms 1 to 4 across both floors, two to a floor, so a room id is
                // unique in the store and not just on its floor.
                const int roomId = f * 2 + r + 1;
                rooms.push_back({{"roomID", roomId}, {"storeID", storeId}, {"floorID", f + 1},
                                 {"roomName", r == 0 ? "Main Hall" : "Terrace"}, {"floorName", floorNames[f]},
                                 {"isActive", 1}});
                // The table number is raised in the loop head but set outside all loops, so it
                // runs on from room to room: two floors with two rooms of four tables give T1 to
                // T16. The seat limit alternates between 2 and 4 within a room.
                for (int t = 0; t < 4; ++t, ++tableId) {
                    tables.push_back({{"tableID", tableId}, {"tableName", QStringLiteral("T%1").arg(tableId)},
                                      {"currentTableStatus", "AVAILABLE"}, {"roomID", roomId}, {"floorID", f + 1},
                                      {"storeID", storeId}, {"seatCountMin", 1}, {"seatCountMax", t % 2 == 0 ? 2 : 4}});
                }
            }
        }
    }
    return {{"floors", floors}, {"rooms", rooms}, {"tables", tables}, {"tableTypes", Json::array()}};
}

}  // namespace backoffice_sim
