// The manager's stock documents, end to end on the real pages against the
// simulator on loopback and a real database file, from the home's
// "Inventory": stock received by a scan and by a search, the local stock
// raised once per booked document; and a document posted again after its
// answer was lost (booked once, the stock raised once, one key twice in the
// recorder). Each step leaves a screenshot "retail_road_manager_3<step>.png".

#include "manager_road_stock_fixture.h"
#include "zt_core/utils/number_formatter.h"

TEST_F(ManagerRoadStockTest, StockReceivedByScanAndSearchRaisesTheLocalStockOnce) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    roadShot(QStringLiteral("manager_3a_hub"));
    const double scannedBefore = localStock(kScanned);
    const double searchedBefore = localStock(kSearched);
    ASSERT_GE(scannedBefore, 0);
    ASSERT_GE(searchedBefore, 0);

    InventoryOperationPage* page = openNewStock(hub);
    ASSERT_NE(page, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(pickSearchedAndScanned(page));
    const double scannedQty = qtyOf(page, kScanned);
    const double searchedQty = qtyOf(page, kSearched);
    roadShot(QStringLiteral("manager_3b_stock_in"));
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() == 1; }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute")); }))
        << roadTrace();
    roadShot(QStringLiteral("manager_3c_stock_in_booked"));

    const zt_core::Json body = postedDocuments().front();
    EXPECT_EQ(body["transactionType"], "STOCK_IN");
    ASSERT_EQ(body["transactionProducts"].size(), 2u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localStock(kScanned) == scannedBefore + scannedQty; }))
        << localStock(kScanned);
    EXPECT_EQ(localStock(kSearched), searchedBefore + searchedQty);
    settle(200);
    EXPECT_EQ(localStock(kScanned), scannedBefore + scannedQty) << "raised once";
    EXPECT_EQ(postedDocuments().size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

// The post booked, its answer late past the till's receive limit: the till
// says so and holds the document; Proceed again sends the same body under
// the same key, which the back office answers with the booked document.
TEST_F(ManagerRoadStockTest, AStockDocumentPostedAgainAfterACommitTimeOutIsBookedAndRaisedOnce) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    // One client for every call of the back office from here, the document's
    // post among them, that stops waiting after two seconds; the post's
    // answer comes after five.
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<RoadReceiveLimit>(2000));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    const double scannedBefore = localStock(kScanned);
    InventoryOperationPage* page = openNewStock(hub);
    ASSERT_NE(page, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(scanInto(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().priced->isCurrent(); })) << roadTrace();
    const double qty = qtyOf(page, kScanned);

    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/stockTransaction=commit-timeout:5000")));
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    StockTransactionCubit& stock = *page->holders().stock;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<StockTransactionError>(stock.state()); }, 20000))
        << roadTrace();
    EXPECT_EQ(booked(), 1u) << "the back office kept the write";
    EXPECT_TRUE(stock.cartHeld());
    const QString key = stock.documentKey();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(localStock(kScanned), scannedBefore) << "nothing moved without the answer";
    roadShot(QStringLiteral("manager_3d_stock_in_unanswered"));

    office->clearFaults();
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<AddStockTransactionResult>(stock.state()); }, 20000))
        << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localStock(kScanned) == scannedBefore + qty; })) << localStock(kScanned);
    settle(200);
    EXPECT_EQ(localStock(kScanned), scannedBefore + qty) << "raised once";
    EXPECT_EQ(booked(), 1u) << "booked once";
    const auto bodies = postedDocuments();
    ASSERT_EQ(bodies.size(), 2u);
    for (const auto& body : bodies) {
        EXPECT_EQ(QString::fromStdString(body["idempotencyKey"].get<std::string>()), key);
        EXPECT_EQ(body, bodies[0]) << "the same body";
    }
    roadShot(QStringLiteral("manager_3e_stock_in_booked_once"));
    backoffice_sim::testing::expectNoFindings(*office);
}

// Stock out from the hub's tile: the form's remark picked from the back
// office's list, a scanned product's quantity; booked once with the remark,
// the local stock lowered once.
TEST_F(ManagerRoadStockTest, StockOutWithARemarkIsBookedOnceAndLowersTheLocalStockOnce) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    const double before = localStock(kScanned);
    ASSERT_GT(before, 3);
    InventoryMenuCard* tile = hub->tiles()[3];
    EXPECT_EQ(tile->title(), QStringLiteral("Stock Out"));
    QTest::mouseClick(tile, Qt::LeftButton);
    InventoryFormPage* form = nullptr;
    ASSERT_TRUE(authorisedUntil([&] { return (form = roadShownNamed<InventoryFormPage>(QStringLiteral("stockOutFormPage"))); }))
        << roadTrace();
    form->remarkField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->remarkField(), Qt::Key_Return);
    QWidget* row = roadWaitNamed("remarkRow_0");
    if (!row) roadShot(QStringLiteral("manager_3f_no_remarks"));
    ASSERT_NE(row, nullptr) << roadTrace();
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget* confirm = roadWaitNamed("remarkConfirm");
    ASSERT_NE(confirm, nullptr) << roadTrace();
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->remark().has_value(); })) << roadTrace();
    const QString remark = form->remark()->remark;
    EXPECT_EQ(form->remarkField()->text(), remark);
    roadShot(QStringLiteral("manager_3f_stock_out_form"));
    QTest::mouseClick(form->actions()->nextButton(), Qt::LeftButton);
    InventoryOperationPage* page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (page = operationPage()) && !page->productTiles().empty(); }, 20000))
        << roadTrace();
    QLineEdit* search = page->scaffold()->searchField()->lineEdit();
    roadWedge(search, QString::fromLatin1(kScannedCode));
    ASSERT_NO_FATAL_FAILURE(addOnQuantityPage(QStringLiteral("2")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qtyOf(page, kScanned) == 2 && page->holders().priced->isCurrent(); }))
        << roadTrace();
    roadShot(QStringLiteral("manager_3g_stock_out"));
    // The line is costed at the product's cost price from the back office,
    // never a blank 0.
    const auto read = zt_testing::await(zt_core::CoreDependencyInjection::inject<GetProductsUseCase>()->productById(kScanned));
    const auto* scanned = std::get_if<zt_core::Result<zt_core::Product>>(&read);
    ASSERT_NE(scanned, nullptr);
    EXPECT_GT(scanned->data.costPrice, 0);
    auto* cost = page->findChild<QLabel*>(QStringLiteral("inventoryTileValue2"));
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->text(), zt_core::NumberFormatter::price(scanned->data.costPrice, zt_widgets::sessionCurrencyCode()));
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() == 1; }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute")); }))
        << roadTrace();
    const zt_core::Json body = postedDocuments().front();
    EXPECT_EQ(body["transactionType"], "STOCK_WASTAGE");
    EXPECT_NE(body.dump().find(remark.toStdString()), std::string::npos) << body.dump();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localStock(kScanned) == before - 2; })) << localStock(kScanned);
    settle(200);
    EXPECT_EQ(localStock(kScanned), before - 2) << "lowered once";
    EXPECT_EQ(postedDocuments().size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}
