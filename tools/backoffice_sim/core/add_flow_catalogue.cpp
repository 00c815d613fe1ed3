// The products and batch variants the add flows' masters (units, attributes,
// voucher, modifiers, combos) refer to, in the back office's column names:
// prices, stock and ids travel as texts, as in the generated catalogue.

#include "tools/backoffice_sim/core/demo_data.h"

#include <string>
#include <tuple>

namespace backoffice_sim {

namespace {

Json addFlowPiece(const char* id, const char* name, const char* price) {
    return {{"productID", id}, {"variantID", QString::fromLatin1(id).toInt()}, {"productName", name},
            {"price", price},  {"mrp", price}, {"soldIn", "1"}, {"soldInValue", "Piece"},
            {"isActive", 1},   {"isSellableOnPOS", 1}};
}

}  // namespace

Json DemoData::addFlowProducts() {
    Json list = Json::array();
    Json shirt = addFlowPiece("9001", "Silk Shirt", "500");
    shirt.update({{"mrp", "600"}, {"enableProductGroup", 1}, {"enableLowStockAlertProduct", 1}, {"inventory", "10"},
                  {"stockAttributeIDs", "serialNumber,attribute7,expiryDate"}, {"taxIDs", "1,2"},
                  {"priceIncludesTaxes", 1}});
    list.push_back(shirt);
    Json card = addFlowPiece("9002", "Gift Card", "1000");
    card.update({{"enableProductGroup", 1}, {"inventory", "5"}});
    list.push_back(card);
    Json rice = addFlowPiece("9003", "Basmati Rice", "400");
    rice.update({{"soldIn", "10"}, {"soldInValue", "Kilogram"}, {"inventory", "50"}, {"allowVariablePricing", 1}});
    list.push_back(rice);
    Json pizza = addFlowPiece("9004", "Farm Pizza", "250");
    pizza["inventory"] = "20";
    list.push_back(pizza);
    // A bill with paise: the box at 400 and 12 % tax on top (448.00, each
    // half of the tax exact) with the untaxed bag at 2.50 make 450.50.
    Json box = addFlowPiece("9005", "Brass Lunch Box", "400");
    box.update({{"inventory", "25"}, {"taxIDs", "3,4"}, {"priceIncludesTaxes", 0}, {"barcode", "779005"}});
    list.push_back(box);
    Json bag = addFlowPiece("9006", "Cloth Bag", "2.50");
    bag.update({{"inventory", "100"}, {"priceIncludesTaxes", 0}, {"barcode", "779006"}});
    list.push_back(bag);
    for (const auto& [id, name, price] : {std::tuple{"8101", "Extra Cheese", "30"}, std::tuple{"8102", "Olives", "20"},
                                          std::tuple{"8103", "Jalapeno", "25"}, std::tuple{"8104", "Thin Crust", "0"},
                                          std::tuple{"8105", "Cheese Burst", "60"}}) {
        list.push_back(addFlowPiece(id, name, price));
    }
    for (const auto& [id, name, price] : {std::tuple{"9101", "Veg Burger", "60"}, std::tuple{"9102", "Paneer Wrap", "40"},
                                          std::tuple{"9103", "Cola", "30"}, std::tuple{"9104", "Lemonade", "35"}}) {
        Json member = addFlowPiece(id, name, price);
        member.update({{"inventory", "40"}, {"barcode", std::string("77") + id}});
        list.push_back(member);
    }
    return list;
}

Json DemoData::addFlowBatchVariants() {
    const auto batch = [](int id, const char* name, int product, const char* productName, const char* inventory,
                          const char* mrp, const char* selling) {
        return Json{{"batchVariantID", id}, {"batchVariantName", name}, {"productID", product},
                    {"variantID", product}, {"productName", productName}, {"inventory", inventory},
                    {"MRP", mrp}, {"sellingPrice", selling}, {"isActive", 1}};
    };
    Json darkRed = batch(51, "Shirt M / Dark Red", 9001, "Silk Shirt", "3", "600", "520");
    darkRed.update({{"serialNumber", "SS-M-01"}, {"expiryDate", "1970-01-01"}, {"attribute7", "Dark Red"}});
    Json navy = batch(52, "Shirt L / Navy", 9001, "Silk Shirt", "7", "600", "0");
    navy.update({{"barcode", "SSL02"}, {"expiryDate", "2027-06-30"}, {"attribute7", "Navy"}});
    Json card = batch(61, "Card 1000", 9002, "Gift Card", "5", "1000", "1000");
    card["voucherCode"] = "GV-1000";
    return Json::array({darkRed, navy, batch(53, "Shirt S / Sold out", 9001, "Silk Shirt", "0", "600", "500"), card});
}

Json DemoData::addFlowDiscounts() {
    // The one discount the till applies by itself: 10 % off the lemonade,
    // whenever it is in the cart, beside whatever the cashier adds.
    return Json::array({{{"discountID", 21}, {"accountID", 0}, {"accountName", ""},
                         {"discountName", "Lemonade 10% auto"}, {"discountType", "PERCENTAGE"},
                         {"discountValue", 10}, {"discountLevel", "PRODUCT"}, {"isAutoApplied", 1},
                         {"isVoucherEnabled", 0}, {"isSlotted", 0}, {"isActive", 1},
                         {"repeatDiscountType", "CONTINUOUS"}, {"minimumProductsRequired", 0},
                         {"applyDiscToTargetProductList", 0}, {"removeOtherDiscounts", 0},
                         {"allowMergingWithOtherDiscounts", 1}, {"allowUsingMultipleCoupons", 0},
                         {"applyOnProductMRP", 0}, {"startDateUTC", "2020-01-01 00:00:00"},
                         {"endDateUTC", "2099-12-31 23:59:59"}, {"startDateLocal", "2020-01-01 05:30:00"},
                         {"endDateLocal", "2100-01-01 05:29:59"}, {"timezone", "Asia/Kolkata"}}});
}

Json DemoData::addFlowDiscountProductMaps() {
    return Json::array({{{"discountProductListID", 21}, {"discountID", 21}, {"discountProductList", "9104"},
                         {"discountProductNum", 1}, {"isActive", 1}, {"baseEntityType", "PRODUCT"}}});
}

}  // namespace backoffice_sim
