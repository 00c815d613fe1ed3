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
            {"isActive", 1},   {"isSellableOnPOS", 1}, {"sellOnStore", 1}};
}

// One add-on as the back office keeps it: the modifier, the product it is
// sold as, its group and the price on the product it is offered with.
struct DemoAddOn {
    int id;
    int product;
    const char* name;
    double price;
    bool veg;
    int group;
    int offeredOn;
};

// The pizza's crust and toppings, then the burger's patty (one of three) and
// its extras: sixteen, veg and non-veg, more than a customer display shows
// at once.
constexpr DemoAddOn kDemoAddOns[] = {
    {1, 8101, "Extra Cheese", 30.0, true, 2, 9004},      {2, 8102, "Olives", 20.0, true, 2, 9004},
    {3, 8103, "Jalapeno", 25.0, true, 2, 9004},          {4, 8104, "Thin Crust", 0.0, true, 1, 9004},
    {5, 8105, "Cheese Burst", 60.0, true, 1, 9004},      {11, 8111, "Veg Patty", 0.0, true, 3, 9005},
    {12, 8112, "Chicken Patty", 40.0, false, 3, 9005},   {13, 8113, "Paneer Patty", 30.0, true, 3, 9005},
    {14, 8114, "Cheese Slice", 20.0, true, 4, 9005},     {15, 8115, "Jalapenos", 15.0, true, 4, 9005},
    {16, 8116, "Caramelised Onion", 15.0, true, 4, 9005}, {17, 8117, "Lettuce", 0.0, true, 4, 9005},
    {18, 8118, "Tomato", 10.0, true, 4, 9005},           {19, 8119, "Pickles", 10.0, true, 4, 9005},
    {20, 8120, "Fried Egg", 25.0, false, 4, 9005},       {21, 8121, "Bacon Strip", 45.0, false, 4, 9005},
    {22, 8122, "Grilled Mushroom", 30.0, true, 4, 9005}, {23, 8123, "Avocado", 40.0, true, 4, 9005},
    {24, 8124, "Chipotle Mayo", 15.0, true, 4, 9005},    {25, 8125, "Peri Peri Sauce", 15.0, true, 4, 9005},
    {26, 8126, "Chicken Ham", 35.0, false, 4, 9005},     {27, 8127, "Smoked Chicken", 50.0, false, 4, 9005},
    {28, 8128, "Hash Brown", 35.0, true, 4, 9005},       {29, 8129, "Sriracha", 15.0, true, 4, 9005},
};

// An add-on's product row, its price as a text like the others.
Json addOnPiece(const DemoAddOn& addOn) {
    const std::string id = std::to_string(addOn.product);
    return addFlowPiece(id.c_str(), addOn.name, QByteArray::number(addOn.price).constData());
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
    Json box = addFlowPiece("9006", "Brass Lunch Box", "400");
    box.update({{"inventory", "25"}, {"taxIDs", "3,4"}, {"priceIncludesTaxes", 0}, {"barcode", "779006"}});
    list.push_back(box);
    Json bag = addFlowPiece("9007", "Cloth Bag", "2.50");
    bag.update({{"inventory", "100"}, {"priceIncludesTaxes", 0}, {"barcode", "779007"}});
    list.push_back(bag);
    for (const DemoAddOn& addOn : kDemoAddOns) {
        if (addOn.offeredOn == 9004) list.push_back(addOnPiece(addOn));
    }
    for (const auto& [id, name, price] : {std::tuple{"9101", "Veg Burger", "60"}, std::tuple{"9102", "Paneer Wrap", "40"},
                                          std::tuple{"9103", "Cola", "30"}, std::tuple{"9104", "Lemonade", "35"}}) {
        Json member = addFlowPiece(id, name, price);
        member.update({{"inventory", "40"}, {"barcode", std::string("77") + id}});
        list.push_back(member);
    }
    // The burger with its patty and extras, the add-ons (8111-8129) and the
    // meal's sides (9301-9304).
    Json burger = addFlowPiece("9005", "Classic Burger", "180");
    burger["inventory"] = "30";
    list.push_back(burger);
    for (const DemoAddOn& addOn : kDemoAddOns) {
        if (addOn.offeredOn == 9005) list.push_back(addOnPiece(addOn));
    }
    for (const auto& [id, name, price] : {std::tuple{"9301", "Fries", "50"}, std::tuple{"9302", "Onion Rings", "60"},
                                          std::tuple{"9303", "Coleslaw", "40"}, std::tuple{"9304", "Potato Wedges", "55"}}) {
        Json side = addFlowPiece(id, name, price);
        side["inventory"] = "40";
        list.push_back(side);
    }
    // A brand whose name a spreadsheet would read as a formula: an exported
    // report must keep it as text.
    Json diffuser = addFlowPiece("9105", "@Home Diffuser", "450");
    diffuser.update({{"inventory", "15"}, {"barcode", "779105"}});
    list.push_back(diffuser);
    return list;
}

Json DemoData::modifiers() const {
    // Each modifier is sold as a product of its own, so it carries that product.
    Json list = Json::array();
    for (const DemoAddOn& r : kDemoAddOns) {
        list.push_back({{"modifierID", r.id}, {"modifierName", r.name}, {"modifierDefaultPrice", r.price},
                        {"modifierProductID", r.product}, {"productID", r.product}, {"variantID", r.product},
                        {"productName", r.name}, {"productPrice", r.price}, {"isVeg", r.veg ? 1 : 0},
                        {"isActive", 1}});
    }
    return list;
}

Json DemoData::modifierGroups() const {
    const auto group = [](int id, const char* name, int min, int max) {
        return Json{{"modifierGroupID", id}, {"modifierGroupName", name}, {"minSelectable", min},
                    {"maxSelectable", max}, {"isActive", 1}};
    };
    return Json::array({group(1, "Crust", 1, 1), group(2, "Toppings", 0, 3), group(3, "Patty", 1, 1),
                        group(4, "Extras", 0, 5)});
}

Json DemoData::modifierGroupMap() const {
    Json list = Json::array();
    for (const DemoAddOn& r : kDemoAddOns) {
        list.push_back({{"modifierGroupID", r.group}, {"modifierID", r.id}, {"isActive", 1}});
    }
    return list;
}

Json DemoData::modifierProductMap() const {
    Json list = Json::array();
    for (const DemoAddOn& r : kDemoAddOns) {
        list.push_back({{"modifierID", r.id}, {"productID", r.offeredOn}, {"variantID", r.offeredOn},
                        {"modifierPrice", r.price}, {"isActive", 1}});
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
