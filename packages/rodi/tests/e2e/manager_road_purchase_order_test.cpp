// The manager's purchase order, end to end from the home's "Inventory" on
// the simulator's demo data: raised from the list's "Create" for one of the
// retail store's vendors with two recipients, found in the list, then
// received through "Add Stock" -> "Purchase Order" by its number with its
// lines locked; the local stock raised once. Checked by what the simulator
// kept and booked and what the database holds. Pictures
// "retail_road_manager_3p<step>_<width>.png" at 1280 and 800 px.

#include "manager_road_purchase_order_fixture.h"

TEST_F(ManagerRoadPurchaseOrderTest, AnOrderRaisedForAVendorWithTwoRecipientsIsListedAndReceivedWithItsLinesLocked) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    const double before = localStock(kScanned);
    ASSERT_GE(before, 0);

    // 1. Raised from the list's "Create".
    InventoryOperationPage* page = orderScannedProduct(hub);
    ASSERT_NE(page, nullptr) << roadTrace();
    const double ordered = qtyOf(page, kScanned);
    ASSERT_GT(ordered, 0);
    shootBoth(QStringLiteral("manager_3p_order_lines"));
    ASSERT_NO_FATAL_FAILURE(confirmOrder(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return keptOrders().size() == 1u; }, 15000)) << roadTrace();
    settle(300);
    shootBoth(QStringLiteral("manager_3p_order_saved"));
    const auto creates = office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder"));
    ASSERT_EQ(creates.size(), 1u) << "sent once";
    const zt_core::Json body = zt_core::Json::parse(creates[0].body.toStdString());
    EXPECT_EQ(body["emails"], kRecipients.join(u',').toStdString()) << "one order to both recipients";
    EXPECT_EQ(body["vendorID"], kVendorId);
    EXPECT_EQ(body["vendorName"], kVendorName);
    EXPECT_EQ(body["destinationID"], 11);
    ASSERT_EQ(body["productsList"].size(), 1u);
    EXPECT_EQ(localStock(kScanned), before) << "an order moves no stock";
    const QString number = QString::number(keptOrders().front().value("ID", qint64{0}));

    // 2. Found in the list: the home's Inventory again, its Purchase Order.
    roadClick("orderSuccessMainButton");
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    PurchaseOrdersPage* list = openList(hub);
    ASSERT_NE(list, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listedIds(list).contains(number); }, 15000))
        << number.toStdString() << " among " << listedIds(list).join(u',').toStdString();
    shootBoth(QStringLiteral("manager_3q_order_listed"));

    // 3. Received through "Add Stock" -> "Purchase Order" by its number.
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    QTest::mouseClick(hub->tiles()[1], Qt::LeftButton);
    AddStockFormTabPage* sheet = nullptr;
    ASSERT_TRUE(authorisedUntil([&] { return (sheet = roadShown<AddStockFormTabPage>()) && sheet->reasonPage()->ready(); }))
        << roadTrace();
    AddStockReasonPage* reason = sheet->reasonPage();
    QRadioButton* viaOrder = reason->radioOf(QString::fromLatin1(add_stock::kPurchaseOrder));
    ASSERT_NE(viaOrder, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return viaOrder->isVisible(); })) << roadTrace();
    viaOrder->setFocus(Qt::TabFocusReason);
    QTest::keyClick(viaOrder, Qt::Key_Space);
    if (!zt_testing::spinUntil([&] { return reason->idField() && reason->idField()->isVisible(); })) {
        roadShot(QStringLiteral("manager_3r_no_order_field"));
        FAIL() << "via " << reason->stockVia().toStdString() << " " << roadTrace();
    }
    reason->idField()->setFocus();
    QTest::keyClicks(reason->idField(), number);
    shootBoth(QStringLiteral("manager_3r_receive_by_order"));
    QTest::keyClick(reason->idField(), Qt::Key_Return);
    page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (page = operationPage()) && qtyOf(page, kScanned) == ordered && page->holders().priced->isCurrent();
    }, 20000)) << roadTrace();
    EXPECT_TRUE(page->disableUserInteraction()) << "the order's lines are locked";
    shootBoth(QStringLiteral("manager_3r_received_lines"));
    expectScreenShowsThePage(QStringLiteral("billingCatalogueBox"));
    // A tap on a product adds nothing to a locked document.
    const std::size_t lineCount = lines(page).size();
    if (!page->productTiles().empty()) QTest::mouseClick(page->productTiles().front(), Qt::LeftButton);
    settle(200);
    EXPECT_EQ(lines(page).size(), lineCount);
    EXPECT_EQ(qtyOf(page, kScanned), ordered);
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() == 1; }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute")); }))
        << roadTrace();
    shootBoth(QStringLiteral("manager_3s_received"));
    const zt_core::Json received = postedDocuments().front();
    EXPECT_EQ(received["transactionType"], "STOCK_IN");
    EXPECT_EQ(received.value("purchaseOrderID", zt_core::Json()), number.toStdString()) << received.dump();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localStock(kScanned) == before + ordered; })) << localStock(kScanned);
    settle(200);
    EXPECT_EQ(localStock(kScanned), before + ordered) << "raised once";
    EXPECT_EQ(postedDocuments().size(), 1u);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder")).size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}
