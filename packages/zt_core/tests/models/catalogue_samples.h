/*
 * Builds JSON objects shaped like back office records from tables of key names and one-letter
 * kinds. The builder walks a table in order and derives nearly all values from the key's position,
 * so a reader or writer that mixes up two fields shows a wrong number instead of passing by
 * chance. The resulting constants are shared by the tests that include this header, and two
 * helpers hand out changed copies, so one test cannot disturb the sample of another. Adding,
 * removing or moving a key shifts the value of the keys after it.
 */
#pragma once

// Sample replies for the catalogue record tests: one value of the right kind
// under every key, in the order the back office sends them.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_testing/json_keys.h"

namespace catalogue_test {

using zt_core::Json;
using Sample = Json;

// Kinds: 'i' integer, 't' text, 'r' real with a fraction, 'f' flag, 'l' list.
inline Json sample(std::initializer_list<std::pair<const char*, char>> keys) {
    // Starting from an explicit object means that an empty table still gives {} and not null. Keys
    // are added in table order, which matters because tests can compare the key order as well as
    // the values.
    Json out = Json::object();
    // Position of the current key, counted from 1 once the loop has advanced it. It is shared by
    // all kinds, so a table of 'i', 't', 'i' gives 101, "text 2", 103.
    int n = 0;
    for (const auto& [key, kind] : keys) {
        // Advanced before the switch, so each entry uses up a number whatever its kind. A letter
        // without a case below adds no key but still moves the count on.
        ++n;
        switch (kind) {
            case 'i':
                // The 100 keeps integers clear of the bare position used in texts and lists, and
                // of the values 0, 1 and -1 that a reader may fall back to. The fourth key gives
                // 104.
                out[key] = 100 + n;
                break;
            case 't':
                // The word in front makes the text unreadable as a number, so a field that is
                // wrongly parsed as numeric cannot come out with the expected value.
                out[key] = "text " + std::to_string(n);
                break;
            case 'r':
                // The sixth key gives 18.25. A quarter is exact in binary, so these values can be
                // compared for equality, and the fraction is lost visibly if a reader cuts the
                // value down to an integer.
                out[key] = 12.25 + n;
                break;
            case 'f':
                // The one kind that does not carry its position: two flags in the same sample have
                // equal values, so a swap between them would not show.
                out[key] = true;
                break;
            case 'l':
                // The list mixes an object and a plain text, so it passes unchanged only through
                // code that copies the elements without expecting one shape. As the eighteenth key
                // it is [{"id":18},"kept as it came"].
                out[key] = Json::array({Json{{"id", n}}, "kept as it came"});
                break;
        }
    }
    // The object holds one entry per distinct key. A key listed twice would keep only the later
    // value, while both entries would still count towards the positions that follow.
    return out;
}

using zt_testing::keysOf;

// Gives a copy of a sample with one key set, for example to put null or a wrong kind under a key
// and leave the rest valid. The base is taken by value, so passing one of the shared constants
// below leaves it untouched.
inline Json with(Json base, const char* key, Json value) {
    // A key that is already there has its value replaced; a new one is added. The value parameter
    // is the function's own copy, so it can be moved in.
    base[key] = std::move(value);
    return base;
}

// Gives a copy of a sample with one key left out, to test what a reader does when the key did not
// come. This differs from with() and a null value, where the key is present but empty; readers may
// treat the two cases differently.
inline Json without(Json base, const char* key) {
    // The outcome of the erase is not looked at, so the spelling of the key has to match the table
    // exactly, including its case.
    base.erase(key);
    return base;
}

// The 68 keys run from variantID at 101 to disableSalesOnStockExpiry at 168. Amounts such as
// price, MRP, costPrice and inventory are texts in this record, and their sample values are not
// readable as numbers: price is "text 30". A test that needs a real amount has to set one, for
// example with(kProductDtoKeys, "price", "99.50"). As with the other tables, the constant is
// inline so that several test sources can include the header and share one object.
inline const Sample kProductDtoKeys = sample({{"variantID", 'i'},
                                              {"productID", 'i'},
                                              {"incomeHead", 't'},
                                              {"maxItemSellableQuantity", 'i'},
                                              {"productName", 't'},
                                              {"categoryID", 'i'},
                                              {"subCategoryID", 'i'},
                                              {"categoryName", 't'},
                                              {"brandID", 'i'},
                                              {"chainMRP", 't'},
                                              {"brandName", 't'},
                                              {"subCategoryName", 't'},
                                              {"priceIncludesTaxes", 'i'},
                                              {"measurementUnitID", 't'},
                                              {"costCentre", 't'},
                                              {"isInventoryManaged", 'i'},
                                              {"shortDescription", 't'},
                                              {"longDescription", 't'},
                                              {"tags", 't'},
                                              {"taxIDs", 't'},
                                              {"additionalChargeIDs", 't'},
                                              {"printerIDs", 't'},
                                              {"variantName", 't'},
                                              {"colourID", 'i'},
                                              {"colourName", 't'},
                                              {"sizeID", 'i'},
                                              {"sizeName", 't'},
                                              {"styleID", 'i'},
                                              {"styleName", 't'},
                                              {"price", 't'},
                                              {"MRP", 't'},
                                              {"soldIn", 't'},
                                              {"soldInValue", 't'},
                                              {"barcode", 't'},
                                              {"sku", 't'},
                                              {"inventory", 't'},
                                              {"isActive", 'i'},
                                              {"HSNOrSACCode", 't'},
                                              {"batchID", 'i'},
                                              {"batchName", 't'},
                                              {"enableProductGroup", 'i'},
                                              {"lowStockAlertQuantity", 't'},
                                              {"costPrice", 't'},
                                              {"isSellableOnPOS", 'i'},
                                              {"isGoldItem", 'i'},
                                              {"incomeHeadID", 'i'},
                                              {"incomeHeadName", 't'},
                                              {"weight", 't'},
                                              {"weightUnit", 'i'},
                                              {"enableLowStockAlertProduct", 'i'},
                                              {"enableLowStockAlert", 'i'},
                                              {"imageLocation", 't'},
                                              {"allowManualStockIn", 'i'},
                                              {"stockAttributeIDs", 't'},
                                              {"sortOrder", 'i'},
                                              {"allowVariablePricing", 'i'},
                                              {"colorCode", 't'},
                                              {"defaultBatchVariantID", 'i'},
                                              {"sellOnStore", 'i'},
                                              {"onlinePrice", 't'},
                                              {"sellOnline", 'i'},
                                              {"foodTypeTitle", 't'},
                                              {"manufacturerID", 'i'},
                                              {"manufacturerName", 't'},
                                              {"inventoryBehaviourOnSales", 't'},
                                              {"departmentID", 'i'},
                                              {"departmentName", 't'},
                                              {"disableSalesOnStockExpiry", 'i'}});
// Two of the 48 keys differ only in the case of one letter: applyChargesForChannelOrders, the
// 37th, and applyChargesforChannelOrders, the last. JSON keys are case-sensitive, so both are
// kept, with the values 137 and 148. Merging them or correcting the spelling of one would change
// the record; the different values show which of the two a field was read from.
// INRCurrencyConversionRate is a text here, "text 10", although its name suggests a number.
inline const Sample kChannelKeys = sample({{"channelID", 'i'},
                                           {"channelGUID", 't'},
                                           {"channelName", 't'},
                                           {"channelType", 't'},
                                           {"channelCode", 'i'},
                                           {"currencyCode", 't'},
                                           {"currency", 't'},
                                           {"currencyOnBill", 't'},
                                           {"priceListID", 'i'},
                                           {"INRCurrencyConversionRate", 't'},
                                           {"channelAddLine1", 't'},
                                           {"channelAddLine2", 't'},
                                           {"channelAddCity", 't'},
                                           {"channelAddState", 't'},
                                           {"channelAddCountry", 't'},
                                           {"channelAddPincode", 't'},
                                           {"channelPhone", 't'},
                                           {"countryCode", 'i'},
                                           {"channelEmail", 't'},
                                           {"startDateUTC", 't'},
                                           {"startDateLocal", 't'},
                                           {"endDateUTC", 't'},
                                           {"endDateLocal", 't'},
                                           {"timezone", 't'},
                                           {"tinNumber", 't'},
                                           {"panNumber", 't'},
                                           {"cinNumber", 't'},
                                           {"serviceTaxNumber", 't'},
                                           {"gstNumber", 't'},
                                           {"dummy1", 't'},
                                           {"dummy2", 't'},
                                           {"dummy3", 't'},
                                           {"dummy4", 't'},
                                           {"isTrial", 'i'},
                                           {"isActive", 'i'},
                                           {"applyTaxesForChannelOrders", 'i'},
                                           {"applyChargesForChannelOrders", 'i'},
                                           {"orderTypes", 't'},
                                           {"applyDiscountForChannelOrders", 'i'},
                                           {"allowSellingUnmappedProducts", 'i'},
                                           {"enableAdvanceSalesOrderCreation", 'i'},
                                           {"enableItemisedFulfillment", 'i'},
                                           {"enableCustomNotification", 'i'},
                                           {"enableReturnOrder", 'i'},
                                           {"enableApprovalForReturnOrder", 'i'},
                                           {"enableCustomerCreation", 'i'},
                                           {"paymentModes", 't'},
                                           {"applyChargesforChannelOrders", 'i'}});
// The manufacturer's two fields lie far apart: manufacturerID is sixth and gives 106,
// manufacturerName is last and gives "text 18". The order is part of the sample, so they should
// not be grouped for tidiness. The switches enableLockPrice and isActive are integers, not flags,
// and come as 115 and 117, which also shows whether a reader keeps the number or reduces it to 0
// or 1.
inline const Sample kBrandKeys = sample({{"brandID", 'i'},
                                         {"metaBrandID", 'i'},
                                         {"masterBrandID", 'i'},
                                         {"brandType", 't'},
                                         {"brandTempID", 't'},
                                         {"manufacturerID", 'i'},
                                         {"brandName", 't'},
                                         {"description", 't'},
                                         {"imageLocation", 't'},
                                         {"imageSize", 'i'},
                                         {"creationTimeLocal", 't'},
                                         {"creationTimeUTC", 't'},
                                         {"timezone", 't'},
                                         {"sortOrder", 'i'},
                                         {"enableLockPrice", 'i'},
                                         {"priceChangeAuthorizedUsers", 't'},
                                         {"isActive", 'i'},
                                         {"manufacturerName", 't'}});
// Four integer IDs open the record, with categoryID at 101, departmentID at 102, metaCategoryID at
// 103 and masterCategoryID at 104, so a mix-up between these similar names is visible at once.
// categoryTempID is a text in spite of its ending, and categoryCode comes last, after isActive.
inline const Sample kCategoryKeys = sample({{"categoryID", 'i'},
                                            {"departmentID", 'i'},
                                            {"metaCategoryID", 'i'},
                                            {"masterCategoryID", 'i'},
                                            {"categoryType", 't'},
                                            {"categoryTempID", 't'},
                                            {"categoryName", 't'},
                                            {"description", 't'},
                                            {"imageLocation", 't'},
                                            {"imageSize", 'i'},
                                            {"creationTimeLocal", 't'},
                                            {"creationTimeUTC", 't'},
                                            {"timezone", 't'},
                                            {"sortOrder", 'i'},
                                            {"isActive", 'i'},
                                            {"categoryCode", 't'}});
// The samples are not linked to one another: categoryID is third here and gives 103, while the
// category sample has 101 under the same key. A test that joins the two records must first set
// matching IDs using with(). Unlike the category table, this one has no image, type or code keys.
inline const Sample kSubCategoryKeys = sample({{"subCategoryID", 'i'},
                                               {"masterSubCategoryID", 'i'},
                                               {"categoryID", 'i'},
                                               {"departmentID", 'i'},
                                               {"subCategoryTempID", 't'},
                                               {"subCategoryName", 't'},
                                               {"description", 't'},
                                               {"creationTimeLocal", 't'},
                                               {"creationTimeUTC", 't'},
                                               {"timezone", 't'},
                                               {"sortOrder", 'i'},
                                               {"isActive", 'i'}});
// A short form of the category that shares its key names but not its positions: departmentID is
// fifth here and gives 105, against 102 in the full category sample. Expected values therefore
// cannot be carried over from one sample to the other.
inline const Sample kCategoryDepartmentKeys = sample(
    {{"categoryID", 'i'}, {"categoryName", 't'}, {"description", 't'}, {"categoryType", 't'}, {"departmentID", 'i'}});
// The three values are 101, "text 2" and 103, so the product's ID and the department's ID stay
// distinct although both are integers.
inline const Sample kProductDepartmentKeys = sample({{"productID", 'i'}, {"productName", 't'}, {"departmentID", 'i'}});
// The key ID is written in capitals and is separate from departmentID and userID; the three give
// 101, 102 and 103. The users who created and last updated the row are integers, 106 and 109,
// while the times next to them are texts such as "text 4". Those are not valid times, so this
// sample suits code that carries the time texts along without parsing them.
inline const Sample kDepartmentUserConfigKeys = sample({{"ID", 'i'},
                                                        {"departmentID", 'i'},
                                                        {"userID", 'i'},
                                                        {"creationTimeLocal", 't'},
                                                        {"creationTimeUTC", 't'},
                                                        {"creationUser", 'i'},
                                                        {"lastUpdatedAtLocal", 't'},
                                                        {"lastUpdatedAtUTC", 't'},
                                                        {"updationUser", 'i'},
                                                        {"timezone", 't'},
                                                        {"isActive", 'i'}});
// Four integer switches alternate with the texts listing the customer types they apply to.
// Generation gives 104 and "text 5", invoicing 106 and "text 7", fulfillment 108 and "text 9", and
// payment 110 and "text 11". With names this long and alike, the values are the quickest way to
// see that a field was filled from its neighbour. The keys from creationTimeLocal to the end
// follow the same order as in the user configuration above.
inline const Sample kDepartmentSalesOrderConfigKeys = sample({{"ID", 'i'},
                                                              {"departmentID", 'i'},
                                                              {"storeID", 'i'},
                                                              {"enableSalesOrderGeneration", 'i'},
                                                              {"salesOrderGenerationCustomerTypes", 't'},
                                                              {"allowSalesOrderInvoicing", 'i'},
                                                              {"salesOrderInvoicingCustomerTypes", 't'},
                                                              {"allowSalesOrderFulfillment", 'i'},
                                                              {"salesOrderFulfillmentCustomerTypes", 't'},
                                                              {"allowSalesOrderPayment", 'i'},
                                                              {"salesOrderPaymentCustomerTypes", 't'},
                                                              {"creationTimeLocal", 't'},
                                                              {"creationTimeUTC", 't'},
                                                              {"creationUser", 'i'},
                                                              {"lastUpdatedAtLocal", 't'},
                                                              {"lastUpdatedAtUTC", 't'},
                                                              {"updationUser", 'i'},
                                                              {"timezone", 't'},
                                                              {"isActive", 'i'}});
// Here price is a real number, 12.25 + 6 = 18.25, whereas the product sample has a text under the
// same key. A reader shared between the two records would have to accept both kinds.
inline const Sample kCustomPriceKeys = sample({{"ID", 'i'},
                                               {"priceListID", 'i'},
                                               {"productID", 'i'},
                                               {"variantID", 'i'},
                                               {"productName", 't'},
                                               {"price", 'r'},
                                               {"priceRemarks", 't'}});
// conversionFactor is a real and gives 16.25, so a factor cut down to a whole number would show up
// as 16. The two ends of the conversion are apart in the record, toUnit at 105 and fromUnit at
// 110, and baseUnit is a text, "text 6", although the other two units are integers.
inline const Sample kMeasurementUnitDtoKeys = sample({{"unitID", 'i'},
                                                      {"name", 't'},
                                                      {"description", 't'},
                                                      {"conversionFactor", 'r'},
                                                      {"toUnit", 'i'},
                                                      {"baseUnit", 't'},
                                                      {"isActive", 'i'},
                                                      {"isUneditable", 'i'},
                                                      {"isPrincipalUnit", 'i'},
                                                      {"fromUnit", 'i'},
                                                      {"actions", 't'},
                                                      {"status", 't'}});
// Quantities are integers and costs are reals: inventory is 102 and newQuantity 106, while
// inventoryCost is 15.25 and costPrice 17.25. In the product sample both inventory and costPrice
// are texts, so the kinds must not be copied across by name.
inline const Sample kUpdateQuantityDtoKeys = sample({{"variantID", 'i'},
                                                     {"inventory", 'i'},
                                                     {"inventoryCost", 'r'},
                                                     {"batchID", 'i'},
                                                     {"costPrice", 'r'},
                                                     {"newQuantity", 'i'}});
// Three counters with nothing but the value to tell them apart: 101, 102 and 103.
inline const Sample kProductStatsKeys =
    sample({{"count", 'i'}, {"chainProductCount", 'i'}, {"batchVariantCount", 'i'}});
// The three texts in the middle, value, printName and description, are easily confused; they give
// "text 2", "text 3" and "text 4", between the integers 101 and 105.
inline const Sample kGlobalTypeValueKeys =
    sample({{"globalTypeID", 'i'}, {"value", 't'}, {"printName", 't'}, {"description", 't'}, {"isActive", 'i'}});
// The order IDs are mixed in kind: salesOrderID and refundSalesOrderID are texts, "text 3" and
// "text 4", but salesOrderSubID is an integer, 105. Product, combo group, modifier group and
// modifier each have an ID and a name, so eight of the 22 keys form pairs that must not cross;
// modifierID is 115 and modifierName "text 16". modifierPrice is the only real, at 29.25.
inline const Sample kModifierKeys = sample({{"ID", 'i'},
                                            {"storeID", 'i'},
                                            {"salesOrderID", 't'},
                                            {"refundSalesOrderID", 't'},
                                            {"salesOrderSubID", 'i'},
                                            {"productID", 'i'},
                                            {"variantID", 'i'},
                                            {"productName", 't'},
                                            {"variantName", 't'},
                                            {"comboProductID", 'i'},
                                            {"comboGroupID", 'i'},
                                            {"comboGroupName", 't'},
                                            {"modifierGroupID", 'i'},
                                            {"modifierGroupName", 't'},
                                            {"modifierID", 'i'},
                                            {"modifierName", 't'},
                                            {"modifierPrice", 'r'},
                                            {"modifierQuantity", 'i'},
                                            {"salesOrderTimeLocal", 't'},
                                            {"salesOrderTimeUTC", 't'},
                                            {"timezone", 't'},
                                            {"modifierRemarks", 't'}});
// The entries stand two to a line and are counted from left to right, then down, so
// quantityOrdered is the second key and gives 102. This is the one table with lists: taxes holds
// an object with id 18 and discounts one with id 19, which tells the two apart. Status begins with
// a capital, unlike its neighbours, and must stay so to match. The amounts are reals here, from
// productActualPrice at 15.25 to costPrice at 33.25.
inline const Sample kProductsListItemKeys = sample({{"productID", 'i'},          {"quantityOrdered", 'i'},
                                                    {"productActualPrice", 'r'}, {"orderSubID", 'i'},
                                                    {"itemSales", 'r'},          {"productValue", 'r'},
                                                    {"productName", 't'},        {"discount", 'r'},
                                                    {"hasModifiers", 'i'},       {"isInventoryManaged", 'i'},
                                                    {"isNoCharge", 'i'},         {"priceIncludesTaxes", 'i'},
                                                    {"variantID", 'i'},          {"Status", 't'},
                                                    {"productType", 't'},        {"batchID", 'i'},
                                                    {"batchVariantID", 'i'},     {"taxes", 'l'},
                                                    {"discounts", 'l'},          {"orderTimeLocal", 't'},
                                                    {"costPrice", 'r'}});

}  // namespace catalogue_test
