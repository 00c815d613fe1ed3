/*
 * Pins down the small restaurant records: reading and writing order status texts, the print record
 * of a new KOT, the merge result text, remarks, item summaries, the success screen model and the
 * KOT command. Each test builds its input by hand, runs a factory or conversion and compares the
 * result as a value or as text. The tests share no fixture. The one piece of global state they
 * touch is the clock in DateTimeUtils, which the remark test replaces and then clears.
 */
#include <gtest/gtest.h>

#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/restaurant/global_remark.h"
#include "zt_core/models/restaurant/item_summary.h"
#include "zt_core/models/restaurant/kot_detail.h"
#include "zt_core/models/restaurant/merge_table_data.h"
#include "zt_core/models/restaurant/order_status.h"
#include "zt_core/models/restaurant/order_status_model.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/utils/date_time_utils.h"

using namespace zt_core;

TEST(RestaurantOrderStatus, ValuesAreReadLeniently) {
    struct Case {
        const char* text;
        OrderStatus expected;
    };
    // Reading trims blanks, ignores case and takes either the value text or the label. An unknown
    // text such as PREPARED gives orderRunning rather than an error, even though it resembles
    // Preparing.
    const std::vector<Case> cases = {
        {"ORDER_RUNNING", OrderStatus::orderRunning},
        {"Order Running", OrderStatus::orderRunning},
        {"order running", OrderStatus::orderRunning},
        {"Preparing", OrderStatus::preparing},
        {"billed ", OrderStatus::billed},
        {"  BILLED", OrderStatus::billed},
        {"PREPARED", OrderStatus::orderRunning},
        {"", OrderStatus::orderRunning},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orderStatusFromValue(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    EXPECT_EQ(orderStatusValue(OrderStatus::orderRunning), "ORDER_RUNNING");
    EXPECT_EQ(orderStatusLabel(OrderStatus::orderRunning), "Order Running");
    EXPECT_EQ(orderStatusLabel(OrderStatus::billed), "Billed");
    // A third text form, prefixed with the type name and separate from both the value text and the
    // label.
    EXPECT_EQ(orderStatusText(OrderStatus::preparing), "OrderStatus.preparing");
    // Each value reads back from its own value text and its label.
    for (OrderStatus s : {OrderStatus::orderRunning, OrderStatus::preparing, OrderStatus::billed}) {
        EXPECT_EQ(orderStatusFromValue(orderStatusValue(s)), s);
        EXPECT_EQ(orderStatusFromValue(orderStatusLabel(s)), s);
    }
}

TEST(RestaurantKot, ANewTicketPrintRecord) {
    // Local time comes before UTC, and both are plain texts, so swapping them would still compile.
    // Here they differ by the 5:30 offset of Asia/Kolkata: 10:02:03 local is 04:32:03 UTC.
    const KotDetail kot = KotDetail::firstPrint(12, "", "2026-12-15 10:02:03", "2026-12-15 04:32:03");
    const Json expected = Json::parse(R"({"kotNumber": 12, "operation": "OPRN_KOT_PRINT", "orderID": "",
        "printCount": 1, "printRemarks": "", "printTimeLocal": "2026-12-15 10:02:03",
        "printTimeUTC": "2026-12-15 04:32:03", "timezone": "Asia/Kolkata"})");
    // Compared as text so that the key order counts too.
    EXPECT_EQ(kot.toJson().dump(), expected.dump());
}

TEST(RestaurantTables, MergeResultText) {
    // The fourth member, 12, takes no part in the text.
    const MergeTableData merged{4, "5,6", "T5,T6", 12};
    EXPECT_EQ(merged.toString(), "MergeTableData(mergeParentTableID: 4, mergedTableIds: 5,6, mergedTableNames: T5,T6)");
}

TEST(RestaurantRemarks, ARemarkTypedOnTheDeviceTakesTheClockAsId) {
    // A fixed time lets the id be compared exactly: it is the clock's milliseconds since the
    // epoch.
    DateTimeUtils::setClock([] { return QDateTime::fromMSecsSinceEpoch(1765792923045); });
    const GlobalRemark remark = GlobalRemark::addedOnDevice("No onions", "ORDER_ITEM");
    // The clock is global, so the replacement is removed before a later test can see it.
    DateTimeUtils::setClock({});
    EXPECT_EQ(remark, (GlobalRemark{1765792923045, "No onions", "ORDER_ITEM"}));
}

TEST(RestaurantItemSummary, NameQuantityAndUnitAmount) {
    CartItem line;
    line.productId = 44;
    line.name = "masala TEA";
    line.qty = 3;
    line.price = 25;
    SelectedModifier honey;
    honey.product.price = 5;
    line.modifiers = std::vector<SelectedModifier>{honey};

    // The amount is for one unit with its modifiers, 25 + 5 = 30, and is not multiplied by the
    // quantity of 3. The name is put in title case.
    EXPECT_EQ(ItemSummary::fromCartItem(line), (ItemSummary{"Masala Tea", 3, 30}));

    line.batchVariant = BatchVariant{};
    EXPECT_EQ(ItemSummary::fromCartItem(line).name, "Masala Tea");  // a variant without a name adds nothing
    // The variant's name gets the same title case and follows the item name in brackets.
    line.batchVariant->name = "LARGE cup";
    EXPECT_EQ(ItemSummary::fromCartItem(line).name, "Masala Tea (Large Cup)");
}

TEST(RestaurantOrderStatusModel, SuccessScreenFromTheBookedSummary) {
    OrderSummaryDTO summary;
    summary.grossBill = 240;
    OrderPayment cash;
    cash.paymentName = "Cash";
    OrderPayment visa;
    visa.paymentName = "Card";
    visa.cardType = "VISA";
    // Same name and card type with another amount: it yields the label "Card (VISA)" again, which
    // must be listed once.
    OrderPayment secondVisa = visa;
    secondVisa.amount = 10;

    const OrderStatusModel model = OrderStatusModel::fromSummary(summary, {cash, visa, secondVisa});
    EXPECT_EQ(model.grossBill, 240.0);
    EXPECT_EQ(model.changeAmount, 0.0);  // a summary without change shows none
    EXPECT_EQ(model.paymentNames, (QStringList{"Cash", "Card (VISA)"}));

    summary.changeAmount = 60;
    EXPECT_EQ(OrderStatusModel::fromSummary(summary, {}).changeAmount, 60.0);

    // What is left on the customer's credit: the credit tenders alone.
    EXPECT_EQ(model.creditAmount, 0.0);
    OrderPayment credit;
    credit.paymentName = "Credit Sale";
    credit.paymentType = "PAYMENT_CREDIT";
    credit.amount = 150;
    cash.paymentType = "PAYMENT_CASH";
    cash.amount = 90;
    // Only the 150 on credit counts; the 90 in cash is left out, although the two together make up
    // the gross bill of 240.
    EXPECT_EQ(OrderStatusModel::fromSummary(summary, {cash, credit}).creditAmount, 150.0);
}

TEST(RestaurantKotCommand, CarriesTheStoredOrderTicketAndLines) {
    CreateKotCommand command;
    // Checked before anything is assigned, because the answer turns false once the order and
    // ticket for table 4 are in.
    EXPECT_TRUE(command.isTakeawayOrQuickService());
    command.kotNumber = 12;
    command.order = OrderDTO::fromJson(Json::parse(R"({"orderID": "7-12-1001", "tableID": 4})"));
    command.kot = KotDTO::newTicket(12, "7-12-1001", 4, QStringLiteral("Ravi"), "2026-12-15 10:02:03",
                                    "2026-12-15 04:32:03", true);
    command.orderItems.push_back(OrderItemDTO::fromJson(Json::parse(R"({"productID": 44, "qty": 2})")));
    EXPECT_FALSE(command.isTakeawayOrQuickService());
    EXPECT_EQ(command.kot.printStatus, "PENDING");
    EXPECT_EQ(command.orderItems.front().qty, 2.0);
    EXPECT_EQ(command.order.tableID, 4);
}
