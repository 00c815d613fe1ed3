#include "zt_testing/cart/sample_sale.h"

namespace zt_testing {

zt_core::CreateOrder sampleSale(const QString& orderId, int lines, int payments, const QString& paymentStatus) {
    zt_core::CreateOrder order;
    order.orderID = orderId;
    order.invoiceNumber = QStringLiteral("INV-0042");
    order.posDate = QStringLiteral("2026-12-16");
    order.orderCreationTimeLocal = QStringLiteral("2026-12-16 10:15:00");
    order.billSettledTimeLocal = order.orderCreationTimeLocal;
    order.timezone = QStringLiteral("Asia/Kolkata");
    order.billingUsername = QStringLiteral("asha");
    order.serverID = QStringLiteral("17");
    order.serverName = QStringLiteral("Asha");
    order.tableID = 4;
    order.tableName = QStringLiteral("T4");
    order.orderType = QStringLiteral("DINE_IN");
    order.paymentStatus = paymentStatus;
    order.deviceID = QStringLiteral("12");
    order.currency = QStringLiteral("INR");

    double total = 0;
    for (int i = 0; i < lines; ++i) {
        zt_core::NewOrderItem line;
        line.productID = 1203;
        line.productName = QStringLiteral("Masala Dosa");
        line.quantity = 1;
        line.productActualPrice = 100;
        line.productBasePrice = 100;
        line.itemSales = 100;
        line.taxableValue = 100;
        line.productValue = 105;
        line.orderSubID = i + 1;
        line.kotNumber = 1;
        line.soldInValue = QStringLiteral("Piece");
        line.taxIdsJson = QStringLiteral("[\"3\"]");
        line.chargeIdsJson = QStringLiteral("[]");
        if (i % 2 == 1) {
            zt_core::OrderItemModifier cheese;
            cheese.modifierID = 5;
            cheese.modifierName = QStringLiteral("Cheese");
            cheese.modifierActualPrice = 10;
            cheese.modifierPrice = 10;
            cheese.modifierQuantity = 1;
            line.modifiersList = std::vector{cheese};
        }
        zt_core::ReportingData data;
        data.categoryID = 8;
        data.brandID = 9;
        data.manufacturerID = 10;
        data.subCategoryID = 11;
        data.incomeHead = QStringLiteral("Food");
        data.soldIn = QStringLiteral("2");
        data.mrp = 120;
        data.displayUnitName = QStringLiteral("Piece");
        line.reportingData = data;
        total += line.productValue;
        order.productsList.push_back(std::move(line));
    }

    zt_core::AmountDetail::Fields f;
    f.subtotal = 100.0 * lines;
    f.totalTax = 5.0 * lines;
    f.total = total;
    order.amountDetail = zt_core::AmountDetail(std::move(f));

    for (int i = 0; i < payments; ++i) {
        zt_core::OrderPayment p;
        p.accountId = 2;
        p.accountName = QStringLiteral("Card");
        p.accountType = QStringLiteral("CARD");
        p.paymentType = QStringLiteral("CARD");
        p.paymentName = QStringLiteral("Card");
        p.amount = payments > 0 ? total / payments : 0;
        p.transactionID = QStringLiteral("TXN-%1").arg(i + 1);
        p.lastFourDigits = QStringLiteral("4242");
        p.paymentSubID = i + 1;
        if (i == 0) p.posDate = QStringLiteral("2026-12-15");  // the others take the order's
        order.paymentList.push_back(std::move(p));
    }
    return order;
}

}  // namespace zt_testing
