#pragma once

#include <map>

#include <QString>

#include "zt_core/json/json.h"

namespace backoffice_sim {

using zt_core::Json;

// One member of staff of the data set. The clear password stays in the
// simulator: the back office only ever sends its digest.
struct DemoStaff {
    int id;
    QString userName;
    QString password;
    QString userType;
    int roleID;
    int isActive;
    QString storeList;  // comma-separated store ids
};

// The deterministic demo back office: chain 3 with retail store 11 and
// restaurant store 12. The same seed gives the same data; the catalogue is
// computed per row, so 100,000 products cost no memory.
class DemoData {
public:
    static constexpr int kChainId = 3;
    static constexpr int kRetailStore = 11;
    static constexpr int kRestaurantStore = 12;
    static constexpr int kSecondRetailDevice = 1102;

    explicit DemoData(quint64 seed = 1, int productCount = 2000);

    int productCount() const { return productCount_; }
    quint64 seed() const { return seed_; }
    bool isStore(int storeId) const;

    // The client credentials the token request accepts.
    QString clientId() const { return QStringLiteral("sellory-demo-client"); }
    QString clientSecret() const { return QStringLiteral("sellory-demo-secret"); }
    // The sibling product's demo merchant, and the Pine Labs terminal's ids.
    QString tavoroUserName() const { return QStringLiteral("demo.merchant"); }
    QString tavoroPassword() const { return QStringLiteral("tavoro-demo-password"); }
    QString tavoroUserId() const { return QStringLiteral("7001"); }
    QString pineLabsMerchantId() const { return QStringLiteral("29610"); }
    QString pineLabsSecurityToken() const { return QStringLiteral("pinelabs-demo-security-token"); }
    QString pineLabsStorePosCode() const { return QStringLiteral("1221258"); }
    QString pineLabsImei() const { return QStringLiteral("SIM-EDC-IMEI-0001"); }

    Json chain() const;
    Json stores() const;
    // The store's points programme (the store reply's "crmDetails"): the
    // retail store redeems 1 point for 0.5 as a discount, after a one-time
    // password; the other store has none.
    Json crmDetails(int storeId) const;
    // The store's counters: one of its cashier or waiter, one of the
    // administrator and one free (user 0) that any user of the store may take.
    Json counters(int storeId) const;
    Json devices(int storeId) const;
    // The store's tenders ("payments") and the ledgers they post to
    // ("accountsInformation"): cash, card, UPI, credit sale, voucher and
    // credit note, each with its key.
    Json tenders(int storeId) const;
    Json tenderAccounts(int storeId) const;
    // A printer the back office keeps for a device: a network printer at
    // `address` ("host:port") of that print type ("Receipt", "Kitchen" or
    // "Both"), as the terminal's printer page would have saved it.
    static Json devicePrinter(qint64 printerId, int deviceId, int storeId, const QString& address,
                              const QString& name = QStringLiteral("Counter"),
                              const QString& printType = QStringLiteral("Both"));
    Json employees(int storeId) const;
    Json roles() const;

    Json productStats() const;
    Json product(int index) const;
    // The "productID" of row `index`, without building the product.
    static qint64 productId(int index);
    // Row `row` of the batch variant download. The first two are batches of
    // product 1 sharing one code, "8909990000101", at their own prices.
    static Json batchVariant(qint64 row);
    static constexpr const char* kSharedBatchCode = "8909990000101";
    // Rows [offset, offset + limit) of the catalogue; past the end, none.
    Json products(qint64 offset, qint64 limit) const;
    Json categories() const;
    Json subCategories() const;
    Json brands() const;
    Json modifiers() const;
    Json bundles() const;
    // The add flows' masters: gram and kilogram units, the custom attributes
    // of batch-tracked products (9001), a gift voucher of product 9002, the
    // two modifier groups of the pizza (9004) and of the burger (9005: one
    // patty of three, up to five of sixteen extras) with their links, and
    // beside the two combos of the catalogue a two-group lunch combo (9100),
    // a dynamically priced shirt pack (9200) and a three-group burger meal
    // (9300: a burger, two sides, a drink). The products they name are the
    // add-flow catalogue's (9001-9007, 8101-8105, 8111-8129, 9101-9104,
    // 9301-9304).
    Json measurementUnits() const;
    // The add flows' own products and their batch variants (served after the
    // generated rows when `SimState::addFlowCatalogue` is on): the shirt 9001
    // with three batches (51-53), the gift card 9002 with its card (61), rice
    // 9003 by the kilogram, the pizza 9004, the lunch box 9006 (400 and 12 %
    // tax) and the untaxed cloth bag 9007 (2.50), a bill of 450.50 together
    // (barcodes "779006", "779007"), the pizza's add-ons 8101-8105, the
    // combos' members 9101-9104 (barcodes "779101"...), then the burger 9005,
    // its add-ons 8111-8129 and the meal's sides 9301-9304. Their ids lie outside
    // the generated ranges for catalogues of up to 350 products (batch
    // variants past that share ids 51-61).
    static Json addFlowProducts();
    // The video guide playlists: id to the data API's "items" (null: a reply
    // without "items"). Thumbnail addresses that start with "/" are served
    // by this simulator ("/files/<name>").
    static std::map<QString, Json> videoPlaylists();
    static Json addFlowBatchVariants();
    // Served after the demo discounts with the add flows' products: one
    // automatic discount (21, 10 % off the lemonade 9104) and its product list.
    static Json addFlowDiscounts();
    static Json addFlowDiscountProductMaps();
    // The demo stores' stock places (served with the demo store settings):
    // the chain's warehouse as "getWarehouses" lists it, and the two vendors
    // the retail store buys from as "getSourceVendorsListApp" lists them.
    static constexpr int kDemoWarehouse = 31;
    static Json demoWarehouse();
    static Json demoVendors();
    Json customAttributes() const;
    Json giftVouchers() const;
    Json modifierGroups() const;
    Json modifierGroupMap() const;
    Json modifierProductMap() const;
    Json taxesAndCharges() const;
    Json hsnCodes() const;
    // 120 codes (6109 and 2202 first, as the catalogue names them), three
    // amount bands each; every fifth code has no cess rate.
    Json hsnTaxSlabs() const;
    // The sales-order configuration rows: chain-wide and for the retail
    // store, with the values the shipped defaults give except a quotation
    // validity of 15 days for the store.
    Json salesOrderConfigs() const;
    // The discount download: the masters (manual ones: the cashier picks them,
    // none applies by itself), their product maps and time slots. "WELCOME50"
    // (4) is the voucher of the coupon of the same code.
    Json discounts() const;
    Json discountProductMaps() const;
    Json discountSlots() const;

    // The chain's sales channels; all but the walk-in counter sell from a
    // price list.
    Json channels() const;
    // The chain's price lists, each with its custom prices of catalogue rows
    // (as many as the catalogue has, up to a few per list).
    Json priceLists() const;
    // The payment-device configurations of the store: the retail store's
    // card terminal on the Pine Labs cloud, with the ids its routes accept.
    Json paymentDeviceConfigs(int storeId) const;

    int customerCount() const { return customerCount_; }
    // The size of the customer set, 500 unless a test asks for more pages.
    void setCustomerCount(int count) { customerCount_ = count > 0 ? count : 0; }
    Json customers(qint64 offset, qint64 limit) const;
    // The credit notes of the customer with this id: every fourth demo
    // customer (1, 5, 9, ...) holds some, the others none.
    Json creditNotes(qint64 customerId) const;

    Json tableLayout(int storeId) const;

    static const std::vector<DemoStaff>& staff();
    // The back office's stored form of a staff password.
    static QString passwordDigest(const QString& password);

private:
    quint64 mix(quint64 index) const;

    quint64 seed_;
    int productCount_;
    int customerCount_ = 500;
};

}  // namespace backoffice_sim
