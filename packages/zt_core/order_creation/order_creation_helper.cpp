/*
 * Turns cart lines and their computed amounts into order lines for a sale, or into stock lines for
 * a stock document. A sale build checks the cart against the amount and product maps, finds the
 * highest sub-ids in use, then walks the lines in order: a plain line gives one order line, a
 * bundle gives one for each child. One order sub-id counter runs through both, handed into the
 * bundle step and back out. What lasts between builds is the sub-ids written into the caller's
 * cart. Stock lines ignore those and count from 1.
 */
#include "zt_core/order_creation/order_creation_helper.h"

#include <algorithm>

#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/order_creation/order_creation_error.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// Both maps are keyed by decimal text, so product 1042 is looked up as "1042". Lookups go through
// here to keep the key form the same.
QString productKey(qint64 productId) { return QString::number(productId); }

QString describe(const CartItem& line) {
    // Both values go into one arg call, which fills the places in a single pass, so a product name
    // that itself contains "%2" is left alone.
    return QStringLiteral("\"%1\" (product %2)").arg(line.name, QString::number(line.productId));
}

// The pointer refers into the caller's map and holds only while that map lives and keeps the
// entry; null means the product is not there.
const ProductCompleteDetail* findProduct(const ProductDetailMap& map, qint64 productId) {
    const auto it = map.find(productKey(productId));
    return it == map.end() ? nullptr : &it->second;
}

// Null means no entry for the product, which is not the same as an entry with an empty list:
// buildReportingData leaves the attributes unset for the first.
const std::vector<CustomAttributeDto>* findAttributes(const ProductAttributeMap& map, qint64 productId) {
    const auto it = map.find(productKey(productId));
    return it == map.end() ? nullptr : &it->second;
}

// Counts child lines over all groups, not their quantities: groups of two and one children give 3,
// whatever each child's qty. The flat list of child amounts must have this length.
std::size_t childCount(const SelectedBundle& bundle) {
    std::size_t n = 0;
    for (const SelectedBundleGroup& g : bundle.groups) n += g.cartItem.size();
    return n;
}

QString bundleAmountError(qint64 bundleId) {
    return QStringLiteral("Bundle child amount map missing or invalid for bundle ") + QString::number(bundleId);
}

}  // namespace

// Highest order sub-id in the cart, or 0 when none is set, so the first new line gets 1. For a
// bundle only the children count, since its own line is not sent and gets no order sub-id. A plain
// line with 2 and children with 3 and none give 3, and the unnumbered child can then get 4.
double OrderCreationHelper::maxOrderSubId(const std::vector<CartItem>& cartItems) {
    double max = 0;
    for (const CartItem& line : cartItems) {
        if (line.bundle) {
            for (const SelectedBundleGroup& g : line.bundle->groups) {
                for (const CartItem& child : g.cartItem) max = std::max(max, child.orderSubId.value_or(0));
            }
        } else {
            max = std::max(max, line.orderSubId.value_or(0));
        }
    }
    return max;
}

// Bundles are numbered in a series of their own, so a bundle and an order line may carry the same
// number.
double OrderCreationHelper::maxBundleSubId(const std::vector<CartItem>& cartItems) {
    double max = 0;
    for (const CartItem& line : cartItems) {
        if (line.bundle && line.bundle->bundleSubId) max = std::max(max, *line.bundle->bundleSubId);
    }
    return max;
}

void OrderCreationHelper::requireAmounts(const std::vector<CartItem>& cartItems, const LineAmounts& lineAmounts,
                                         const BundleChildAmounts& bundleChildAmounts,
                                         const ProductDetailMap& productMap) {
    // An id below zero has no catalogue record to look for, so it passes; buildOrderItem gives
    // such a line its reporting data from the cart line alone.
    auto requireProduct = [&](const CartItem& line) {
        if (line.productId >= 0 && !findProduct(productMap, line.productId)) {
            throw OrderCreationError(("Product details not found for cart line " + describe(line) +
                                      "; the order was not built")
                                         .toStdString());
        }
    };
    for (const CartItem& line : cartItems) {
        // A bundle line needs its own amount entry too, although its order lines are priced from
        // the child amounts.
        const qint64 key = lineItemKey(line);
        if (lineAmounts.find(key) == lineAmounts.end()) {
            throw OrderCreationError(
                ("Amount detail not found for cart line " + describe(line) + "; the order was not built")
                    .toStdString());
        }
        if (!line.bundle) {
            requireProduct(line);
            continue;
        }
        const auto children = bundleChildAmounts.find(key);
        // Amounts are matched to children by position alone, so a differing count would price a
        // child with another's amount or read past the end of the list.
        if (children == bundleChildAmounts.end() || children->size() != childCount(*line.bundle)) {
            throw OrderCreationError(bundleAmountError(line.bundle->info.bundleId).toStdString());
        }
        for (const SelectedBundleGroup& g : line.bundle->groups) {
            for (const CartItem& child : g.cartItem) requireProduct(child);
        }
    }
}

std::vector<NewOrderItem> OrderCreationHelper::buildOrderItem(std::vector<CartItem>& cartItems,
                                                              const ProductAttributeMap& attributeMap,
                                                              const std::optional<UserInfo>& billingUser,
                                                              const BundleChildAmounts& bundleChildAmounts,
                                                              const LineAmounts& lineAmounts,
                                                              const ProductDetailMap& productMap,
                                                              const OrderSessionSource& session) {
    // Everything is checked before a number is written, so a failed build
    // leaves the cart as it was.
    requireAmounts(cartItems, lineAmounts, bundleChildAmounts, productMap);

    std::vector<NewOrderItem> result;
    // Both counters start from the whole cart, not from the lines walked so far; otherwise a new
    // line placed before an already numbered one could take that line's number.
    double orderSubCounter = maxOrderSubId(cartItems);
    double bundleSubCounter = maxBundleSubId(cartItems);
    for (CartItem& line : cartItems) {
        const qint64 key = lineItemKey(line);
        ReportingData reportingData;
        double subId = 0;
        // Custom items are told apart by a product id below zero and must be taken before the
        // catalogue case, which needs a product record.
        if (line.productId < 0) {
            reportingData = buildCustomItemReportingData(line, session);
            // A number already on the line is kept and does not move the counter. With 3 as the
            // highest in the cart, a new line gets 4, two new children of a following bundle get 5
            // and 6, and the next new line gets 7.
            subId = line.orderSubId ? *line.orderSubId : ++orderSubCounter;
        } else if (line.bundle) {
            // The bundle's own line is not sent; its children are.
            if (!line.bundle->bundleSubId) line.bundle->bundleSubId = ++bundleSubCounter;
            // Used below without a check for the end, because requireAmounts has already found an
            // entry under this key.
            const auto children = bundleChildAmounts.find(key);
            BundleItemsResult bundled =
                buildBundleItem(line, billingUser, attributeMap, &children.value(), productMap,
                                *line.bundle->bundleSubId, orderSubCounter, session);
            // The counter went in by value, so it has to be taken back here, or the next new line
            // would repeat the children's numbers.
            orderSubCounter = bundled.orderSubId;
            for (NewOrderItem& item : bundled.orderItems) result.push_back(std::move(item));
            continue;
        } else {
            reportingData = buildReportingData(findProduct(productMap, line.productId),
                                               findAttributes(attributeMap, line.productId), line.batchVariant,
                                               line.unit, billingUser, line.qty, session);
            subId = line.orderSubId ? *line.orderSubId : ++orderSubCounter;
        }
        // buildOrderItemFromCart works out lineItemKey again after this write, so the key must not
        // depend on the order sub-id, or the amount would no longer be found.
        line.orderSubId = subId;
        result.push_back(buildOrderItemFromCart(line, lineAmounts, reportingData, subId));
    }
    return result;
}

// Walks the groups in order and gives back the children's order lines with the advanced counter.
// The bundle sub-id comes from the caller and is the same on each child, which ties the lines
// together. Child sub-ids are written into the bundle line passed in.
BundleItemsResult OrderCreationHelper::buildBundleItem(CartItem& bundleLine, const std::optional<UserInfo>& billingUser,
                                                       const ProductAttributeMap& attributeMap,
                                                       const std::vector<AmountDetail>* childAmounts,
                                                       const ProductDetailMap& productMap, double bundleSubId,
                                                       double orderSubId, const OrderSessionSource& session) {
    // This function is public, so it checks for itself what buildOrderItem has already made sure
    // of, including a null list of amounts.
    if (!bundleLine.bundle) throw OrderCreationError((bundleLine.name + " is not bundle").toStdString());
    SelectedBundle& bundle = *bundleLine.bundle;
    if (!childAmounts || childAmounts->size() != childCount(bundle)) {
        throw OrderCreationError(bundleAmountError(bundle.info.bundleId).toStdString());
    }
    BundleItemsResult out;
    // Runs on across groups and is not reset for each: with groups of two and one children, the
    // child of the second group takes amount 2, counting from 0.
    std::size_t i = 0;
    for (SelectedBundleGroup& group : bundle.groups) {
        for (CartItem& child : group.cartItem) {
            const ReportingData reportingData = buildReportingData(
                findProduct(productMap, child.productId), findAttributes(attributeMap, child.productId),
                child.batchVariant, child.unit, billingUser, child.qty, session);
            OrderItemBundle block;
            block.bundleID = bundle.info.bundleId;
            block.bundleName = bundle.info.bundleName;
            block.bundlePrice = bundle.info.bundlePrice;
            block.bundleAppliedQuantity = bundleLine.qty;
            block.bundleSubID = bundleSubId;
            block.displayBundleItemsOnInvoice = bundle.info.displayBundleItemsOnInvoice;
            block.isDynamicPricing = bundle.info.isDynamicPrice;
            block.isDynamicDiscount = bundle.info.isDynamicTax;
            block.bundleProductID = bundleLine.productId;
            block.maximumQuantity = bundle.info.maximumPrice;
            block.minimumQuantity = bundle.info.minimumPrice;

            const double subId = child.orderSubId ? *child.orderSubId : ++orderSubId;
            child.orderSubId = subId;
            // The larger quantity goes on a copy so that the cart keeps the quantity per bundle. A
            // child of 2 in a bundle of 3 is sold as 6; written back, a second build would make it
            // 18. The copy comes after the sub-id is set, so it carries that too.
            CartItem sold = child;
            sold.qty = child.qty * bundleLine.qty;
            const std::optional<QString> remark = mergeBundleRemarks(child.remarks, bundleLine.remarks);
            out.orderItems.push_back(
                buildOrderItemFromCart(sold, {}, reportingData, subId, block, &(*childAmounts)[i], remark));
            ++i;
        }
    }
    out.orderSubId = orderSubId;
    return out;
}

// The bundle's remark leads and the child's follows in brackets: "gift" on the bundle and "no ice"
// on the child give "gift (no ice)". Both are trimmed first, so a remark of spaces counts as none.
std::optional<QString> OrderCreationHelper::mergeBundleRemarks(const std::optional<QString>& childRemark,
                                                               const std::optional<QString>& parentRemark) {
    const QString child = childRemark.value_or(QString()).trimmed();
    const QString parent = parentRemark.value_or(QString()).trimmed();
    if (!parent.isEmpty() && !child.isEmpty()) return parent + " (" + child + ")";
    if (!parent.isEmpty()) return parent;
    if (!child.isEmpty()) return child;
    return std::nullopt;
}

NewOrderItem OrderCreationHelper::buildOrderItemFromCart(const CartItem& line, const LineAmounts& lineAmounts,
                                                         const ReportingData& reportingData, double subId,
                                                         const std::optional<OrderItemBundle>& bundle,
                                                         const AmountDetail* calculatedAmount,
                                                         const std::optional<QString>& remark) {
    // An amount given by the caller wins over the map; plain lines come without one and are looked
    // up by key. With neither the line cannot be priced, and the build stops.
    const AmountDetail* amount = calculatedAmount;
    if (!amount) {
        const auto it = lineAmounts.find(lineItemKey(line));
        if (it != lineAmounts.end()) amount = &it.value();
    }
    if (!amount) throw OrderCreationError("Amount detail not found");

    NewOrderItem item;
    if (line.modifiers && !line.modifiers->empty()) {
        std::vector<OrderItemModifier> modifiers;
        for (const SelectedModifier& m : *line.modifiers) {
            OrderItemModifier om;
            om.modifierID = m.modifier.id;
            om.modifierName = m.modifier.name;
            om.modifierGroupID = m.group.groupId;
            om.modifierGroupName = m.group.groupName;
            om.modifierType = m.modifier.type;
            om.isVeg = m.modifier.isVeg;
            om.modifierActualPrice = m.product.price;
            // Modifier price and quantity follow the line's qty, not its base quantity: a modifier
            // at 10 on a line of 6 gives 60. For a bundle child that qty already includes the
            // number of bundles.
            om.modifierPrice = NumberFormatter::roundDouble(m.product.price * line.qty);
            om.modifierQuantity = line.qty;
            modifiers.push_back(om);
        }
        item.modifiersList = std::move(modifiers);
    }
    item.productID = line.productId;
    // The order line counts in base units, while the quantity as entered goes into the reporting
    // data.
    item.quantity = line.baseQuantity();
    item.soldInValue = line.soldInValue;
    item.productActualPrice = line.price;
    item.orderSubID = subId;
    item.itemSales = NumberFormatter::roundDouble(amount->subtotal());
    item.productValue = NumberFormatter::roundDouble(amount->total());
    item.productName = line.name;
    item.batchVariantID = line.batchVariantId;
    item.isNoCharge = 0;
    item.kotNumber = line.kotId;
    item.priceIncludesTaxes = line.priceIncludesTaxes;
    // Discount and base price are passed on unrounded, unlike the sales, product and taxable
    // values.
    item.discountValues = amount->totalDiscount();
    item.taxableValue = NumberFormatter::roundDouble(amount->netBill());
    item.taxes = amount->taxes();
    item.bundle = bundle;
    item.productBasePrice = amount->basePrice();
    item.reportingData = reportingData;
    item.discounts = amount->discounts();
    item.additionalCharges = amount->charges();
    // Tax and charge ids travel as JSON text inside a string field, not as lists.
    item.taxIdsJson = QString::fromStdString(Json(line.taxIds).dump());
    item.chargeIdsJson = QString::fromStdString(Json(line.chargeIds).dump());
    // A merged remark replaces the child's own. Without one the line's remark is used, which is
    // the normal path for plain lines.
    item.remarks = remark ? remark : line.remarks;
    return item;
}

ReportingData OrderCreationHelper::buildReportingData(const ProductCompleteDetail* product,
                                                      const std::vector<CustomAttributeDto>* customAttributes,
                                                      const std::optional<BatchVariant>& batchVariant,
                                                      const std::optional<MeasurementUnit>& unit,
                                                      const std::optional<UserInfo>& billingUser, double quantity,
                                                      const OrderSessionSource& session) {
    std::optional<std::vector<ReportingAttribute>> attributes;
    if (customAttributes) {
        std::vector<ReportingAttribute> list;
        for (const CustomAttributeDto& a : *customAttributes) {
            ReportingAttribute r;
            r.attributeID = a.attributeID;
            r.name = a.name;
            r.linkedTo = a.linkedTo;
            if (batchVariant) {
                // Attribute values are lower-cased. Without a batch variant, or when it has
                // nothing under linkedTo, the attribute is still listed but has no value set here.
                if (auto value = batchVariant->getByKey(a.linkedTo)) r.attibuteValue = value->toLower();
            }
            list.push_back(r);
        }
        attributes = std::move(list);
    }
    if (!product) throw OrderCreationError("Product details not found");
    // Attributes are reported only for a product with grouping switched on; a flag that is not set
    // counts as off and drops the list built above.
    if (!product->enableProductGroup.value_or(false)) attributes.reset();

    const QString userName = session.userName();
    ReportingData d;
    d.categoryID = product->categoryId;
    d.categoryName = product->categoryName;
    d.subCategoryID = product->subCategoryId;
    d.subCategoryName = product->subCategoryName;
    d.brandID = product->brandID;
    d.brandName = product->brandName;
    d.incomeHead = product->incomeHeadID;
    // The income head is stored as text and sent in both forms; text that does not parse as an
    // integer gives -1 here while incomeHead keeps it unchanged.
    d.incomeHeadID = parseIntegerText(product->incomeHeadID.toStdString()).value_or(-1);
    d.incomeHeadName = product->incomeHeadName;
    d.soldIn = product->soldIn;
    d.soldInValue = product->soldInValue;
    d.costPrice = product->costPrice;
    d.barcode = product->barcode;
    d.sku = product->sku;
    // Without a billing user the session's user stands in, so both name fields are then equal.
    d.billingUsername = billingUser ? billingUser->userName : userName;
    d.userName = userName;
    d.hsnOrSacCode = product->hsnOrSACCode;
    d.productType = product->productType;
    // The unit chosen on the line comes before the unit the product is sold in; id and name switch
    // together.
    d.displayUnitID = unit ? QString::number(unit->unitId) : product->soldIn;
    d.displayUnitName = unit ? unit->displayText : product->soldInValue;
    d.displayQuantityOrdered = quantity;
    d.enableLowStockAlertProduct = product->enableLowStockAlertProduct.value_or(false);
    d.mrp = product->mrp;
    if (const auto meta = session.meta()) d.timezone = meta->storeTimezone;
    if (batchVariant) {
        d.batchVariantID = batchVariant->id;
        d.batchVariantName = batchVariant->name;
    }
    d.manufacturerID = product->manufacturerID;
    d.manufacturerName = product->manufacturerName;
    d.attributes = std::move(attributes);
    d.inventoryBehaviourOnSales = product->inventoryBehaviourOnSales;
    return d;
}

// Reporting data for a line without a catalogue record: the ids are set to -1, unit and price
// facts come from the cart line, and the session's user is also the billing user. An open item is
// marked as such here, and no display unit is set when the line has none.
ReportingData OrderCreationHelper::buildCustomItemReportingData(const CartItem& line,
                                                                const OrderSessionSource& session) {
    const QString userName = session.userName();
    ReportingData d;
    d.categoryID = -1;
    d.subCategoryID = -1;
    d.brandID = -1;
    d.incomeHeadID = -1;
    d.batchVariantID = -1;
    d.manufacturerID = -1;
    d.batchVariantName = QString();
    d.soldIn = QString::number(line.soldIn);
    d.soldInValue = line.soldInValue;
    d.costPrice = 0;
    d.billingUsername = userName;
    d.userName = userName;
    d.productType = QStringLiteral("PRODUCT");
    if (line.unit) {
        d.displayUnitID = QString::number(line.unit->unitId);
        d.displayUnitName = line.unit->displayText;
    }
    d.displayQuantityOrdered = line.qty;
    d.enableLowStockAlertProduct = false;
    d.mrp = line.mrp;
    d.isOpenItem = true;
    return d;
}

// Gives one stock line for each cart line, in cart order. Bundles are not split into children, and
// the cart is left unchanged.
std::vector<NewStockItem> OrderCreationHelper::buildStockItem(const std::vector<CartItem>& cartItems,
                                                              const LineAmounts& lineAmounts) {
    std::vector<NewStockItem> out;
    out.reserve(cartItems.size());
    double counter = 0;
    for (const CartItem& line : cartItems) {
        const auto it = lineAmounts.find(lineItemKey(line));
        // A stock document with a line dropped would move the wrong stock.
        if (it == lineAmounts.end()) {
            throw OrderCreationError(("Amount detail not found for stock line " + describe(line) +
                                      "; the stock document was not built")
                                         .toStdString());
        }
        const AmountDetail& amount = it.value();
        NewStockItem s;
        s.productID = line.productId;
        s.quantity = line.qty;
        s.productActualPrice = line.price;
        // Counts up from 1 in each document; sub-ids already on the cart lines are not used.
        s.orderSubID = ++counter;
        // The line's price is the cost of one base unit (the engine prices
        // the line from it and its quantity in base units); the document
        // counts in the line's own unit.
        s.itemSales = line.qty > 0 ? line.price * line.baseQuantity() : line.price;
        s.productValue = amount.basePrice();
        s.productName = line.name;
        // The id comes from the line and the name from its variant record, so an id can go out
        // without a name.
        s.batchVariantID = line.batchVariantId;
        if (line.batchVariant) s.batchVariantName = line.batchVariant->name;
        s.priceIncludesTaxes = line.priceIncludesTaxes;
        s.discountValues = amount.totalDiscount();
        s.taxableValue = amount.totalTax();
        s.unitID = line.unit ? line.unit->unitId : 1;
        s.status = QStringLiteral("APPROVED");
        // Turns the total back into a cost for one of the line's own units: 2 boxes of 12 at 5 per
        // piece give 24 base units, sales of 120 and a cost of 60 per box. At a quantity of zero
        // or less both values fall back to the line's price, which also avoids dividing by zero.
        s.costPrice = line.qty > 0 ? s.itemSales / line.qty : line.price;
        s.purchaseOrderSubID = line.purchaseOrderSubId;
        out.push_back(s);
    }
    return out;
}

}  // namespace zt_core
