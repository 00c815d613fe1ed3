#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/order_payload/new_order_item.h"
#include "zt_core/order_payload/order_item_bundle.h"
#include "zt_core/order_payload/order_item_modifier.h"
#include "zt_core/order_payload/reporting_attribute.h"
#include "zt_core/order_payload/reporting_data.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"

namespace zt_core {

Json OrderItemModifier::toJson() const {
    Json j = Json::object();
    j["modifierID"] = modifierID;
    j["modifierGroupID"] = modifierGroupID;
    j["modifierName"] = modifierName;
    j["modifierGroupName"] = modifierGroupName;
    j["modifierType"] = modifierType;
    j["isVeg"] = isVeg;
    j["modifierActualPrice"] = modifierActualPrice;
    j["modifierPrice"] = modifierPrice;
    j["modifierQuantity"] = modifierQuantity;
    return j;
}

Json OrderItemBundle::toJson() const {
    Json j = Json::object();
    j["bundleID"] = bundleID;
    j["bundleName"] = bundleName;
    j["bundleAppliedQuantity"] = bundleAppliedQuantity;
    j["bundleSubID"] = bundleSubID;
    j["bundlePrice"] = bundlePrice;
    j["displayBundleItemsOnInvoice"] = displayBundleItemsOnInvoice;
    j["isDynamicPricing"] = isDynamicPricing;
    j["isDynamicDiscount"] = isDynamicDiscount;
    j["bundleProductID"] = bundleProductID;
    j["maximumQuantity"] = maximumQuantity;
    j["minimumQuantity"] = minimumQuantity;
    return j;
}

Json ReportingAttribute::toJson() const {
    Json j = Json::object();
    j["attributeID"] = attributeID;
    j["name"] = name;
    j["linkedTo"] = linkedTo;
    j["attibuteValue"] = attibuteValue;
    return j;
}

QString ReportingAttribute::toString() const {
    return QStringLiteral("(attributeID: %1, name: %2, linkedTo: %3, attibuteValue: %4)")
        .arg(QString::number(attributeID), name, linkedTo, attibuteValue.value_or(QStringLiteral("null")));
}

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
    j["batchVariantID"] = batchVariantID.value_or(0);
    j["batchVariantName"] = batchVariantName.value_or(QString());
    j["manufacturerID"] = manufacturerID;
    j["manufacturerName"] = manufacturerName;
    if (attributes) {
        Json list = Json::array();
        for (const ReportingAttribute& a : *attributes) list.push_back(a.toJson());
        j["attributes"] = list;
    } else {
        j["attributes"] = nullptr;
    }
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
    Json taxList = Json::array();
    for (const CalculatedTax& t : taxes) taxList.push_back(t.toJson());
    j["taxes"] = taxList;
    j["productBasePrice"] = productBasePrice;
    j["isPriceInclusive"] = 1;
    j["taxIDs"] = "";
    j["kotNumber"] = kotNumber;
    j["orderTimeLocal"] = DateTimeUtils::getCurrentDate();
    j["voidRemarks"] = "";
    j["remarks"] = remarks.value_or(QString());
    j["Status"] = "ORST_DELIVERED";
    j["isNoCharge"] = isNoCharge;
    j["displayProductActualPrice"] = productActualPrice;
    j["purchaseOrderSubID"] = 1;
    j["displaySoldIn"] = soldInValue;
    if (reportingData) {
        const Json reported = reportingData->toJson();
        for (auto it = reported.begin(); it != reported.end(); ++it) j[it.key()] = it.value();
    }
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
