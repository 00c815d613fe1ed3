/*
 * Writes an order line and the records nested in it as JSON. NewOrderItem::toJson fills one flat
 * object in stages: the line's own fields, then the keys of the reporting data and of the bundle
 * copied in at the same level, then the modifier, discount and charge lists. A later write
 * replaces an earlier one of the same key, so the order of the stages decides the result. The
 * plain records take their toJson from the field lists beside their types, so a key is added there
 * and not here.
 */
#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/order_payload/new_order_item.h"
#include "zt_core/order_payload/order_item_bundle.h"
#include "zt_core/order_payload/order_item_modifier.h"
#include "zt_core/order_payload/reporting_attribute.h"
#include "zt_core/order_payload/reporting_data.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(OrderItemModifier, ZT_ORDER_ITEM_MODIFIER_FIELDS)

ZT_DEFINE_TO_JSON(OrderItemBundle, ZT_ORDER_ITEM_BUNDLE_FIELDS)

ZT_DEFINE_TO_JSON(ReportingAttribute, ZT_REPORTING_ATTRIBUTE_FIELDS)

QString ReportingAttribute::toString() const {
    // The four texts go in through one arg() call, which replaces the markers in a single pass: a
    // name that itself contains "%3" is printed as it stands.
    return QStringLiteral("(attributeID: %1, name: %2, linkedTo: %3, attibuteValue: %4)")
        .arg(QString::number(attributeID), name, linkedTo, attibuteValue.value_or(QStringLiteral("null")));
}

// Written out by hand, since some keys differ from their members (hsnOrSacCode goes out as
// HSNOrSACCode, mrp as MRP) and the batch pair has defaults of its own.
Json ReportingData::toJson() const {
    Json j = Json::object();
    j["categoryID"] = categoryID;
    j["categoryName"] = categoryName;
    j["subCategoryID"] = subCategoryID;
    j["subCategoryName"] = subCategoryName;
    j["brandID"] = brandID;
    j["brandName"] = brandName;
    j["incomeHead"] = incomeHead;
    j["incomeHeadID"] = incomeHeadID;
    j["incomeHeadName"] = incomeHeadName;
    j["soldIn"] = soldIn;
    j["soldInValue"] = soldInValue;
    j["costPrice"] = costPrice;
    j["barcode"] = barcode;
    j["sku"] = sku;
    j["billingUsername"] = billingUsername;
    j["userName"] = userName;
    j["HSNOrSACCode"] = hsnOrSacCode;
    j["productType"] = productType;
    j["displayUnitID"] = displayUnitID;
    j["displayUnitName"] = displayUnitName;
    j["displayQuantityOrdered"] = displayQuantityOrdered;
    j["enableLowStockAlertProduct"] = enableLowStockAlertProduct;
    j["MRP"] = mrp;
    j["timezone"] = timezone;
    // An absent batch variant goes out as 0 with an empty name, not as null like the barcode or
    // the sku.
    j["batchVariantID"] = batchVariantID.value_or(0);
    j["batchVariantName"] = batchVariantName.value_or(QString());
    j["manufacturerID"] = manufacturerID;
    j["manufacturerName"] = manufacturerName;
    j["attributes"] = field::optionalListToJson(attributes);
    j["isOpenItem"] = isOpenItem;
    j["inventoryBehaviourOnSales"] = inventoryBehaviourOnSales;
    return j;
}

Json NewOrderItem::toJson() const {
    Json j = Json::object();
    j["productID"] = productID;
    j["variantID"] = productID;
    j["quantityOrdered"] = quantity;
    j["quantity"] = quantity;
    j["soldInValue"] = soldInValue;
    j["productActualPrice"] = productActualPrice;
    j["orderSubID"] = orderSubID;
    j["itemSales"] = itemSales;
    j["productValue"] = productValue;
    j["productName"] = productName;
    j["batchVariantID"] = batchVariantID.value_or(0);
    j["priceIncludesTaxes"] = priceIncludesTaxes;
    j["discountValues"] = discountValues;
    j["taxableValue"] = taxableValue;
    j["taxes"] = field::listToJson(taxes);
    j["productBasePrice"] = productBasePrice;
    j["isPriceInclusive"] = 1;
    j["taxIDs"] = "";
    j["kotNumber"] = kotNumber;
    // Asked for at the moment of writing and not held in the line, so two calls on the same line
    // can differ here.
    j["orderTimeLocal"] = DateTimeUtils::getCurrentDate();
    j["voidRemarks"] = "";
    j["remarks"] = remarks.value_or(QString());
    j["Status"] = "ORST_DELIVERED";
    j["isNoCharge"] = isNoCharge;
    j["displayProductActualPrice"] = productActualPrice;
    j["purchaseOrderSubID"] = 1;
    j["displaySoldIn"] = soldInValue;
    // The reporting keys join the line's own level and replace what is there: soldInValue and
    // batchVariantID, written above, end with the reporting data's values. A line with variant 7
    // whose reporting data has none goes out with 0.
    if (reportingData) {
        const Json reported = reportingData->toJson();
        for (auto it = reported.begin(); it != reported.end(); ++it) j[it.key()] = it.value();
    }
    // An absent list writes neither key, while an empty one writes [] and a total made from 0. The
    // prices already cover the line quantity, so they are added without multiplying: units of 10
    // and 5.5 on a quantity of 2 carry 20 and 11, giving 31.
    if (modifiersList) {
        Json list = Json::array();
        double total = 0.0;
        for (const OrderItemModifier& m : *modifiersList) {
            list.push_back(m.toJson());
            total += m.modifierPrice;
        }
        j["modifiersList"] = list;
        j["totalModifierValue"] = NumberFormatter::roundDouble(total);
    }
    if (bundle) {
        const Json block = bundle->toJson();
        for (auto it = block.begin(); it != block.end(); ++it) j[it.key()] = it.value();
    }
    if (discounts) {
        j["discounts"] = AppliedAmountList::metaList(*discounts);
        j["appliedDiscount"] = AppliedAmountList::metaList(*discounts);
        // The total is the line's own discountValues and is not added up from the list, so whoever
        // sets one must set the other to match.
        j["discountTotalValue"] = discountValues;
    }
    if (additionalCharges) {
        const double sum = NumberFormatter::roundDouble(AppliedAmountList::sum(*additionalCharges));
        j["additionalCharges"] = AppliedAmountList::metaList(*additionalCharges);
        j["additionalChargeValue"] = sum;
        j["totalChargeValue"] = sum;
    }
    return j;
}

// An unset change keeps the line's present value. Nothing is recomputed here: a caller that
// changes the quantity must also pass the amounts, taxes and modifier prices that go with it.
NewOrderItem NewOrderItem::copyWith(const NewOrderItemChanges& c) const {
    NewOrderItem next = *this;
    if (c.additionalCharges) next.additionalCharges = c.additionalCharges;
    if (c.discounts) next.discounts = c.discounts;
    if (c.modifiersList) next.modifiersList = c.modifiersList;
    if (c.taxes) next.taxes = *c.taxes;
    if (c.discountValues) next.discountValues = *c.discountValues;
    if (c.itemSales) next.itemSales = *c.itemSales;
    if (c.productValue) next.productValue = *c.productValue;
    if (c.quantity) next.quantity = *c.quantity;
    if (c.taxableValue) next.taxableValue = *c.taxableValue;
    return next;
}

}  // namespace zt_core
