/*
 * Turns a product line of the cart into stored JSON and back, and answers the questions the cart
 * asks of it. fromJson and toJson share one set of keys, so a key changed on one side must change
 * on the other, and lines already stored still carry the old one. An edit goes through copyWith,
 * which returns a new line whose computed money is zero until the next calculation. lineKey and
 * otherCartEqualLogic together decide whether two lines count as one.
 */
#include "zt_core/models/sale/cart_item.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

namespace {

// The split keeps the empty pieces between consecutive spaces and the join puts the spaces back,
// so only letter case changes: "EXTRA cheese" becomes "Extra Cheese".
QString normalCase(const QString& text) {
    QStringList words = text.toLower().split(QLatin1Char(' '));
    for (QString& word : words) {
        // An empty piece has no first character to index.
        if (!word.isEmpty()) word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

}  // namespace

CartItem CartItem::fromJson(const Json& map) {
    CartItem c;
    c.productId = MapParse::parseInt(map, "productId");
    c.name = MapParse::parseString(map, "name");
    c.image = MapParse::optionalText(map, "image");
    c.qty = MapParse::requiredNumberAsDouble(map, "qty");
    c.price = MapParse::requiredNumberAsDouble(map, "price");
    // An absent actual price stays absent: reading it as 0 would make a
    // restored held order or kitchen ticket line cheaper than it was.
    c.actualPrice = MapParse::parseDoubleOrNull(map, "actualPrice");
    c.soldIn = MapParse::parseInt(map, "soldIn");
    // A stored 0 and a value that reads as 0 both become 1, the member's own default.
    if (c.soldIn == 0) c.soldIn = 1;
    c.soldInValue = MapParse::parseString(map, "soldInValue");
    c.priceIncludesTaxes = MapParse::parseBool(map, "priceIncludesTaxes");
    c.taxIds = MapParse::optionalTextList(map, "taxIds").value_or(QStringList());
    c.chargeIds = MapParse::optionalTextList(map, "chargeIds").value_or(QStringList());
    // Assigned only when the key yields a text, so that a line without a batch variant keeps none
    // instead of gaining a 0.
    if (MapParse::optionalText(map, "batchVariantId")) c.batchVariantId = MapParse::parseInt(map, "batchVariantId", 0);
    c.unit = MapParse::optionalRecord(map, "unit", MeasurementUnit::fromJson);
    c.baseUnit = MapParse::optionalRecord(map, "baseUnit", MeasurementUnit::fromJson);
    c.modifiers = MapParse::objectsInList(map, "modifiers", SelectedModifier::fromJson);
    c.bundleMeta = MapParse::recordWhenObject(map, "bundleMeta", CartBundleMeta::fromJson);
    c.bundle = MapParse::recordWhenObject(map, "bundle", SelectedBundle::fromJson);
    c.allowVariablePricing = MapParse::parseTrueOnly(map, "allowVariablePricing");
    c.batchVariant = MapParse::recordWhenObject(map, "batchVariant", BatchVariant::fromJson);
    c.purchaseOrderSubId = MapParse::parseInt(map, "purchaseOrderSubID");
    // Assigning a plain text fills the optional, so after reading piNumber holds a value, possibly
    // empty, even where the saved line had none. The same goes for salesOrderId, fulfillmentId,
    // incomeHead, hsnCode and remarks.
    c.piNumber = MapParse::parseString(map, "piNumber");
    c.orderSubId = MapParse::optionalNumberAsDouble(map, "orderSubId");
    c.salesOrderId = MapParse::parseString(map, "salesOrderId");
    c.fulfillmentId = MapParse::parseString(map, "fulfillmentId");
    c.mrp = MapParse::parseDouble(map, "mrp");
    c.categoryId = MapParse::optionalNumberAsInt(map, "categoryId");
    c.brandId = MapParse::optionalNumberAsInt(map, "brandId");
    c.kotId = MapParse::optionalNumberAsInt(map, "kotId");
    c.kotSubId = MapParse::optionalNumberAsInt(map, "kotSubId");
    c.subCategoryId = MapParse::optionalNumberAsInt(map, "subCategoryId");
    c.incomeHead = MapParse::parseString(map, "incomeHead");
    c.manufacturerID = MapParse::optionalNumberAsInt(map, "manufacturerID");
    c.itemStatus = MapParse::optionalText(map, "itemStatus");
    c.hsnCode = MapParse::parseString(map, "hsnCode");
    c.remarks = MapParse::parseString(map, "remarks");
    c.amountDetail = MapParse::requiredRecord(map, "amountDetail", AmountDetail::fromJson);
    return c;
}

// Members without a key here return as their defaults on reading. A line saved with isInvalid true
// comes back false and its warningMessage is gone, so otherCartEqualLogic no longer matches it
// with the original.
Json CartItem::toJson() const {
    Json j = Json::object();
    j["productId"] = productId;
    j["name"] = name;
    j["image"] = image;
    j["qty"] = qty;
    j["price"] = price;
    j["actualPrice"] = actualPrice;
    j["soldIn"] = soldIn;
    j["soldInValue"] = soldInValue;
    j["priceIncludesTaxes"] = priceIncludesTaxes;
    j["taxIds"] = taxIds;
    j["chargeIds"] = chargeIds;
    j["batchVariantId"] = batchVariantId;
    j["unit"] = field::optionalRecordToJson(unit);
    j["baseUnit"] = field::optionalRecordToJson(baseUnit);
    j["modifiers"] = field::optionalListToJson(modifiers);
    j["bundleMeta"] = field::optionalRecordToJson(bundleMeta);
    j["bundle"] = field::optionalRecordToJson(bundle);
    j["allowVariablePricing"] = allowVariablePricing;
    j["batchVariant"] = field::optionalRecordToJson(batchVariant);
    // The key ends in "ID" although the member ends in "Id"; fromJson looks up this exact
    // spelling.
    j["purchaseOrderSubID"] = purchaseOrderSubId;
    j["piNumber"] = piNumber;
    j["orderSubId"] = orderSubId;
    j["salesOrderId"] = salesOrderId;
    j["fulfillmentId"] = fulfillmentId;
    j["mrp"] = mrp;
    j["categoryId"] = categoryId;
    j["brandId"] = brandId;
    j["kotId"] = kotId;
    j["kotSubId"] = kotSubId;
    j["subCategoryId"] = subCategoryId;
    j["incomeHead"] = incomeHead;
    j["manufacturerID"] = manufacturerID;
    // Written even when the amounts are zero, as after copyWith, because fromJson fails without
    // this object.
    j["amountDetail"] = amountDetail.toJson();
    j["itemStatus"] = itemStatus;
    j["hsnCode"] = hsnCode;
    j["remarks"] = remarks;
    return j;
}

CartItem CartItem::copyWith(const CartItemChanges& changes) const {
    CartItem copy = *this;
    // Tests whether a value was given, not whether it is nonzero: an actual price of 0 is applied.
    // The same holds below for a price or quantity of 0, isInvalid set to false and an empty
    // remark.
    if (changes.actualPrice) copy.actualPrice = changes.actualPrice;
    if (changes.bundle) copy.bundle = changes.bundle;
    if (changes.bundleMeta) copy.bundleMeta = changes.bundleMeta;
    if (changes.isInvalid) copy.isInvalid = *changes.isInvalid;
    if (changes.price) copy.price = *changes.price;
    if (changes.qty) copy.qty = *changes.qty;
    if (changes.remarks) copy.remarks = changes.remarks;
    if (changes.unit) copy.unit = changes.unit;
    // Clearing wins when the changes also carry a new warning message.
    if (changes.clearWarningMessage) {
        copy.warningMessage.reset();
    } else if (changes.warningMessage) {
        copy.warningMessage = changes.warningMessage;
    }
    // The old amounts belong to the old price and quantity. They are dropped even when no change
    // was given.
    copy.amountDetail = AmountDetail::zero();
    return copy;
}

double CartItem::modifierPrice() const {
    if (!modifiers) return 0;
    double sum = 0;
    // Counts each selected modifier's price once, for one unit of the line: modifiers at 20 and 15
    // give 35, so perItemPrice of a line priced 100 is 135.
    for (const SelectedModifier& m : *modifiers) sum += m.product.price;
    return sum;
}

qint64 CartItem::lineKey() const {
    // A batch variant id of 0 means no variant, just like none. With product 7, variant 42 gives
    // key 42, while variant 0 or none gives 7.
    return batchVariantId && *batchVariantId != 0 ? *batchVariantId : productId;
}

QString CartItem::modifierSummary() const {
    if (!modifiers || modifiers->empty()) return {};
    QString summary = normalCase(modifiers->front().product.name);
    // The first modifier is already named, so three modifiers read "+2 more" and a single one gets
    // no suffix.
    if (modifiers->size() > 1) summary += QStringLiteral(" +%1 more").arg(modifiers->size() - 1);
    return summary;
}

bool CartItem::otherCartEqualLogic(const CartItem& other) const {
    // A line read back from storage has an empty modifier list where a new
    // line has none; both mean "no modifiers", so they must not split lines.
    const bool sameModifiers = (!modifiers || modifiers->empty()) && (!other.modifiers || other.modifiers->empty())
                                   ? true
                                   : modifiers == other.modifiers;
    // Modifier lists compare element by element, so the same modifiers in another order make a
    // different line. Prices must be exactly equal, with no tolerance. The keys are not compared
    // here; isSameLine does that first.
    return sameModifiers && bundle == other.bundle && warningMessage == other.warningMessage &&
           isInvalid == other.isInvalid && price == other.price;
}

}  // namespace zt_core
