#include "zt_core/models/order/stored/sale_order_detail_mapper.h"

#include <vector>

#include "zt_core/models/order/stored/order_detail_mapper.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

OrderDetail SaleOrderDetailMapper::toDomain(const SalesOrderDetailResponse& response) {
    OrderDetail d;
    std::vector<OrderDetailItem> lines;
    lines.reserve(response.items.size());
    // Grouping works on the whole list, so the lines are all mapped before groupLines is called
    // once.
    for (const SalesOrderItem& item : response.items) lines.push_back(SalesOrderItemMapper::toDomain(item));
    d.items = OrderDetailMapper::groupLines(lines);

    OrderCustomerInfo customer;
    // The customer id becomes text only inside this branch. Without a summary it stays empty
    // instead of turning into "0", which would look like a real id.
    if (response.summary) {
        d.summary = SalesOrderSummaryMapper::toDomain(*response.summary);
        customer.customerId = QString::number(response.summary->customerID);
        customer.customerName = response.summary->customerName.value_or(QString());
        customer.phone = response.summary->customerPhone.value_or(QString());
    }
    for (const SalesOrderPayment& p : response.payments) d.payments.push_back(SalesOrderPaymentMapper::toDomain(p));
    d.customer = std::move(customer);
    return d;
}

OrderDetailItem SalesOrderItemMapper::toDomain(const SalesOrderItem& item) {
    OrderDetailItem m;
    m.productID = item.productID;
    m.productName = item.productName;
    m.orderSubID = QString::number(item.orderSubID);
    // With an id of 0 or below both bundle fields keep their defaults, so a sub id that arrives
    // without a bundle id is dropped.
    if (item.bundleID >= 1) {
        m.bundleId = item.bundleID;
        m.bundleSubId = item.bundleSubID;
    }
    m.bundleName = item.bundleName;
    m.bundlePrice = item.bundlePrice;
    // A fractional quantity is cut toward zero: 2.9 becomes 2 and 0.5 becomes 0. Only a result
    // above 0 reaches bundleQuantity, while bundleAppliedQuantity further down takes it even when
    // it is 0.
    const auto applied = static_cast<qint64>(item.bundleAppliedQuantity);
    if (applied > 0) m.bundleQuantity = applied;
    m.displayBundleItemsOnInvoice = item.displayBundleItemsOnInvoice;
    m.productActualPrice = item.productActualPrice;
    m.productBasePrice = item.productBasePrice;
    m.basePrice = item.productBasePrice;
    m.productValue = item.productValue;
    m.mrp = item.mrp;
    m.itemSales = item.itemSales;
    m.quantityOrdered = item.quantityOrdered;
    m.displayQuantityOrdered = item.quantityOrdered;
    m.taxIDs = item.taxIDs;
    m.taxNames = item.taxNames.value_or(QString());
    m.taxPercentages = item.taxPercentages;
    m.taxValues = item.taxValues;
    m.totalTaxValue = item.totalTaxValue;
    m.taxableValue = item.taxableValue;
    m.additionalChargeIDs = item.additionalChargeIDs;
    m.additionalChargePrices = item.additionalChargePrices;
    m.additionalChargeValues = item.additionalChargeValues;
    m.additionalChargeNames = item.additionalChargeNames;
    m.discountIDs = item.discountIDs;
    m.discountValues = item.discountValues;
    m.discountTotalValue = item.discountTotalValue;
    m.discountNames = item.discountNames;
    m.discountType = item.discountType;
    m.discountPrices = item.discountPrices;
    m.voidQuantity = item.voidQuantity;
    // The unit id arrives as text. A missing id and a text that is not an integer both end as 0,
    // so a reader cannot tell the two apart.
    m.displayUnitID = item.displayUnitID ? parseIntegerText(item.displayUnitID->toStdString()).value_or(0) : 0;
    m.displayUnitName = item.displayUnitName.value_or(QString());
    // The display unit name steps in only when soldIn is absent; a soldIn that is present but
    // empty is kept.
    m.soldInValue = item.soldIn ? item.soldIn : item.displayUnitName;
    m.batchID = item.batchVariantID;
    m.bundleAppliedQuantity = applied;
    // A base price of 100 with an actual price of 118 gives 1, and equal prices give 0. The check
    // for a base above 0 keeps a line without a base price, such as 0 against 118, from counting
    // as inclusive.
    m.isPriceInclusive =
        item.productBasePrice > 0 && item.productActualPrice > item.productBasePrice ? 1 : 0;
    m.categoryId = -1;
    m.subCategoryId = -1;
    m.brandId = -1;
    m.manufacturerID = -1;
    m.totalModifierValue = item.totalModifierValue;
    return m;
}

OrderSummaryItem SalesOrderSummaryMapper::toDomain(const SalesOrderSummary& s) {
    OrderSummaryItem m;
    m.id = s.id;
    m.storeID = s.storeID;
    m.orderID = s.salesOrderID;
    // Absent texts are flattened to empty ones here and below, so the summary no longer shows
    // which of them the response left out.
    m.orderCreationTimeLocal = s.salesOrderCreationTimeLocal.value_or(QString());
    m.paymentStatus = s.paymentStatus.value_or(QString());
    m.netBill = s.netBill;
    m.grossBill = s.grossBill;
    m.payableAmount = s.payableAmount;
    m.discountTotalValue = s.discountTotalValue;
    m.totalChargeValue = s.totalChargeValue;
    m.taxes = s.taxes;
    m.rounding = s.rounding;
    // Takes the same source as totalChargeValue above; a change to one of the two has to be made
    // to the other, or the totals drift apart.
    m.chargeTotal = s.totalChargeValue;
    m.customersIDs = s.customerID;
    m.externalOrderID = s.externalSalesOrderID.value_or(QString());
    m.additionalChargeIDs = s.additionalChargeIDs;
    m.additionalChargeNames = s.additionalChargeNames;
    m.additionalChargePrices = s.additionalChargePrices;
    m.additionalChargeValue = s.additionalChargeValues;
    return m;
}

OrderPaymentDetail SalesOrderPaymentMapper::toDomain(const SalesOrderPayment& p) {
    // The braces matter for plain numbers and flags: without them, a member that has no
    // initialiser of its own and is not set below would hold an indeterminate value.
    OrderPaymentDetail m{};
    m.paymentType = p.paymentType;
    m.amount = p.amount;
    // Written as a word because the field is a text, and the same for each payment whatever its
    // type.
    m.manualEntry = QStringLiteral("false");
    return m;
}

}  // namespace zt_core
