// The rest of the manager's stock road from the home's "Inventory", on the
// simulator's demo data (the chain's warehouse, the retail store's transfer
// rule to it): a transfer to the demo warehouse, a count that differs from
// the back office's stock on one line and the remark given for it, and a
// stock request to the warehouse. Each is checked by what the simulator
// booked and what the database holds: the local stock moved once per
// document, or (for the request) not at all. Pictures
// "retail_road_manager_3<step>_<width>.png" at 1280 and 800 px.

#include "manager_road_stock_fixture.h"

#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/forms/request_stock_form_page.h"
#include "rodi/app/ui/inventory/forms/stock_transfer_form_page.h"
#include "rodi/app/ui/inventory/stock_validation_page.h"

namespace {

constexpr qint64 kRoadWarehouse = 31;
const char* const kRoadWarehouseName = "Demo Warehouse";

}  // namespace

class ManagerRoadStockDocumentsTest : public ManagerRoadStockTest {
protected:
    // The hub tile of that title tapped; the form of that name once shown
    // (an authoriser asked on the way when the step is guarded).
    template <typename Form>
    Form* openForm(InventoryPage* hub, const QString& title, const QString& formName) {
        InventoryMenuCard* tile = nullptr;
        for (InventoryMenuCard* card : hub->tiles()) {
            if (card->title() == title) tile = card;
        }
        if (!tile) {
            ADD_FAILURE() << "no tile " << title.toStdString();
            return nullptr;
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        Form* form = nullptr;
        if (!authorisedUntil([&] { return (form = roadShownNamed<Form>(formName)) != nullptr; })) {
            ADD_FAILURE() << "no " << formName.toStdString() << ": " << roadTrace();
        }
        return form;
    }
    // The selector's sheet opened by Enter on its field, the row whose name
    // starts with `name` reached by the arrow keys and taken by Enter.
    void chooseHub(InventoryHubSelection* selection, const QString& name, const QString& shot) {
        ASSERT_TRUE(zt_testing::spinUntil([&] { return selection->field()->isVisible(); }, 15000)) << roadTrace();
        selection->field()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(selection->field(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return selection->sheetList() && selection->sheetList()->isVisible(); }))
            << roadTrace();
        QListWidget* list = selection->sheetList();
        int row = -1;
        QStringList rows;
        for (int i = 0; i < list->count(); ++i) {
            rows << list->item(i)->text();
            if (row < 0 && list->item(i)->text().startsWith(name)) row = i;
        }
        ASSERT_GE(row, 0) << name.toStdString() << " among " << rows.join(u'|').toStdString();
        shootBoth(shot);
        list->setFocus();
        if (list->currentRow() < 0) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentRow() < row) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentRow() > row) QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return selection->sheetList() == nullptr; }));
        ASSERT_TRUE(selection->selectedHub().has_value());
        EXPECT_EQ(selection->field()->text(), selection->selectedHub()->name);
    }
    // The hub sheet closed without a pick, by its close control and by
    // Escape: gone, nothing chosen, the keys back on the field.
    void closeHubSheetUnchosen(InventoryHubSelection* selection) {
        ASSERT_TRUE(zt_testing::spinUntil([&] { return selection->field()->isVisible(); }, 15000)) << roadTrace();
        for (const bool byEscape : {false, true}) {
            selection->field()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(selection->field(), Qt::Key_Return);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return selection->sheetList() && selection->sheetList()->isVisible(); }))
                << roadTrace();
            QPushButton* close = roadShownNamed<QPushButton>(QStringLiteral("inventoryHubSheetClose"));
            ASSERT_NE(close, nullptr) << "the sheet has a close control";
            QWidget* sheet = close->window() == &*scope ? close->parentWidget()->parentWidget() : nullptr;
            ASSERT_NE(sheet, nullptr);
            const QRect inSheet(close->mapTo(sheet, QPoint(0, 0)), close->size());
            EXPECT_TRUE(sheet->rect().contains(inSheet)) << "the close control inside its sheet";
            if (byEscape) {
                QTest::keyClick(selection->sheetList(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(close, Qt::LeftButton);
            }
            ASSERT_TRUE(zt_testing::spinUntil([&] { return selection->sheetList() == nullptr; })) << byEscape;
            EXPECT_FALSE(selection->selectedHub().has_value()) << byEscape;
            EXPECT_TRUE(zt_testing::spinUntil([&] { return selection->field()->hasFocus(); })) << byEscape;
        }
    }
    // The form's Next; the operation page once its products are shown.
    InventoryOperationPage* nextToProducts(InventoryFormPage* form) {
        QTest::mouseClick(form->actions()->nextButton(), Qt::LeftButton);
        InventoryOperationPage* page = nullptr;
        zt_testing::spinUntil([&] { return (page = operationPage()) && !page->productTiles().empty(); }, 20000);
        return page;
    }
    // The scanned product put on the document at `qty`, priced.
    void scanAt(InventoryOperationPage* page, const QString& qty) {
        roadWedge(page->scaffold()->searchField()->lineEdit(), QString::fromLatin1(kScannedCode));
        ASSERT_NO_FATAL_FAILURE(addOnQuantityPage(qty));
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return qtyOf(page, kScanned) == qty.toDouble() && page->holders().priced->isCurrent();
        })) << roadTrace();
    }
    // The shown label of that name, whole.
    void expectShownWhole(const char* name) {
        auto* label = roadShownNamed<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
            << name << ": " << label->text().toStdString();
        EXPECT_GE(label->height(), labelHeightNeeded(label)) << name << ": " << label->text().toStdString();
    }
    std::vector<zt_core::Json> raisedRequisitions() const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/*/stockRequisition"))) {
            bodies.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    std::size_t keptRequisitions() {
        return office->state().documents[QStringLiteral("requisition")].size();
    }
};

// The warehouse offered by the store's rule, two of the scanned product
// sent there: booked once as a transfer to it, the local stock lowered once.
TEST_F(ManagerRoadStockDocumentsTest, ATransferToTheDemoWarehouseIsBookedOnceAndLowersTheLocalStockOnce) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    const double before = localStock(kScanned);
    ASSERT_GT(before, 2);
    auto* form = openForm<StockTransferFormPage>(hub, QStringLiteral("Transfer Stocks"), QStringLiteral("stockTransferFormPage"));
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(closeHubSheetUnchosen(form->destination()));
    ASSERT_NO_FATAL_FAILURE(chooseHub(form->destination(), QString::fromLatin1(kRoadWarehouseName),
                                      QStringLiteral("manager_3h_transfer_destinations")));
    EXPECT_EQ(form->destination()->selectedHub()->id, kRoadWarehouse);
    EXPECT_EQ(form->destination()->selectedHub()->type, QStringLiteral("WAREHOUSE"));
    shootBoth(QStringLiteral("manager_3h_transfer_form"));
    InventoryOperationPage* page = nextToProducts(form);
    ASSERT_NE(page, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(scanAt(page, QStringLiteral("2")));
    shootBoth(QStringLiteral("manager_3i_transfer"));
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() == 1; }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute")); }))
        << roadTrace();
    shootBoth(QStringLiteral("manager_3j_transfer_booked"));

    const zt_core::Json body = postedDocuments().front();
    EXPECT_EQ(body["transactionType"], "STOCK_TRANSFER") << body.dump();
    EXPECT_EQ(body.value("destinationID", zt_core::Json()), zt_core::Json(kRoadWarehouse)) << body.dump();
    EXPECT_EQ(body.value("destinationType", zt_core::Json()), "WAREHOUSE") << body.dump();
    ASSERT_EQ(body["transactionProducts"].size(), 1u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localStock(kScanned) == before - 2; })) << localStock(kScanned);
    settle(200);
    EXPECT_EQ(localStock(kScanned), before - 2) << "lowered once";
    EXPECT_EQ(postedDocuments().size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

// A count of the scanned product that differs from what the back office
// holds: the review lists the one line, a remark is picked for it by the
// keyboard and saved; one document, the remark sent once, the local stock
// set to the count.
TEST_F(ManagerRoadStockDocumentsTest, ACountWithOneDiscrepancyTakesItsRemarkAndSetsTheLocalStockOnce) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    // What the till was given with the catalogue, which the back office
    // holds too while no document has moved it.
    const double held = localStock(kScanned);
    ASSERT_GT(held, 7);
    auto* form = openForm<InventoryFormPage>(hub, QStringLiteral("Stock Validation"), QStringLiteral("stockValidationFormPage"));
    ASSERT_NE(form, nullptr);
    InventoryOperationPage* page = nextToProducts(form);
    ASSERT_NE(page, nullptr) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(scanAt(page, QStringLiteral("7")));
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));

    StockValidationPage* review = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (review = roadShown<StockValidationPage>()) != nullptr; }, 20000))
        << roadTrace();
    EXPECT_EQ(booked(), 1u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return review->remarkFields().size() == 1u; })) << "one discrepant line";
    auto* expected = roadShownNamed<QLabel>(QStringLiteral("stockValidationExpected"));
    auto* added = roadShownNamed<QLabel>(QStringLiteral("stockValidationAdded"));
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), QStringLiteral("Stock added: 7"));
    EXPECT_EQ(expected->text(), QStringLiteral("Expected Stock: ") + QString::number(held, 'g', 12))
        << "the stock both sides hold, not a back office that starts every product at 0";
    expectShownWhole("stockValidationExpected");
    expectShownWhole("stockValidationAdded");
    shootBoth(QStringLiteral("manager_3k_count_review"));

    review->remarkFields()[0]->setFocus();
    QTest::keyClick(review->remarkFields()[0], Qt::Key_Return);
    QWidget* row = roadWaitNamed("remarkRow_0");
    ASSERT_NE(row, nullptr) << roadTrace();
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget* confirm = roadWaitNamed("remarkConfirm");
    ASSERT_NE(confirm, nullptr) << roadTrace();
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return !review->remarkFields().empty() && !review->remarkFields()[0]->text().isEmpty();
    })) << roadTrace();
    const QString remark = review->remarkFields()[0]->text();
    shootBoth(QStringLiteral("manager_3l_count_remark"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return review->saveButton()->hasFocus(); })) << "Save is next";
    QTest::keyClick(review->saveButton(), Qt::Key_Space);

    StockTransactionCubit& stock = *page->holders().stock;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<AddStockTransactionResult>(stock.state()); }, 15000))
        << roadTrace();
    const auto remarks = office->requests("POST", QStringLiteral("v1/merchant/*/updateValidationRemarks"));
    ASSERT_EQ(remarks.size(), 1u);
    EXPECT_NE(remarks[0].body.indexOf(remark.toUtf8()), -1) << remarks[0].body.toStdString();
    EXPECT_TRUE(office->state().stockDiscrepancies.empty()) << "the back office took the remark";
    const zt_core::Json body = postedDocuments().front();
    EXPECT_EQ(body["transactionType"], "STOCK_VALIDATION") << body.dump();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localStock(kScanned) == 7; })) << localStock(kScanned);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<StockValidationPage>() == nullptr; })) << "the review closes";
    settle(200);
    EXPECT_EQ(localStock(kScanned), 7) << "set once";
    EXPECT_EQ(booked(), 1u);
    EXPECT_EQ(postedDocuments().size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

// A request to the demo warehouse for three of the scanned product, an
// e-mail typed: raised once with the warehouse as its source and the
// address; the local stock does not move.
TEST_F(ManagerRoadStockDocumentsTest, AStockRequestToTheDemoWarehouseIsRaisedOnceAndMovesNoStock) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    const double before = localStock(kScanned);
    auto* form = openForm<RequestStockFormPage>(hub, QStringLiteral("Request Stock"), QStringLiteral("requestStockFormPage"));
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseHub(form->fulfilment(), QString::fromLatin1(kRoadWarehouseName),
                                      QStringLiteral("manager_3m_request_sources")));
    form->email()->setFocus();
    QTest::keyClicks(form->email(), QStringLiteral("stores@demo-retail.in"));
    shootBoth(QStringLiteral("manager_3m_request_form"));
    QTest::mouseClick(form->actions()->nextButton(), Qt::LeftButton);
    InventoryOperationPage* page = nullptr;
    if (!zt_testing::spinUntil([&] { return (page = operationPage()) && !page->productTiles().empty(); }, 20000)) {
        roadShot(QStringLiteral("manager_3m_request_no_products"));
        FAIL() << "no products; page " << (page != nullptr) << " " << roadTrace();
    }
    ASSERT_NO_FATAL_FAILURE(scanAt(page, QStringLiteral("3")));
    shootBoth(QStringLiteral("manager_3n_request"));
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return keptRequisitions() == 1u; }, 15000)) << roadTrace();
    settle(300);
    shootBoth(QStringLiteral("manager_3o_request_raised"));

    const auto bodies = raisedRequisitions();
    ASSERT_EQ(bodies.size(), 1u) << "raised once";
    const zt_core::Json& body = bodies.front();
    EXPECT_EQ(body.value("fulfillmentSourceID", zt_core::Json()), zt_core::Json(kRoadWarehouse)) << body.dump();
    EXPECT_EQ(body.value("fulfillmentSourceType", zt_core::Json()), "WAREHOUSE") << body.dump();
    EXPECT_EQ(body.value("email", zt_core::Json()), "stores@demo-retail.in") << body.dump();
    EXPECT_EQ(keptRequisitions(), 1u);
    EXPECT_EQ(localStock(kScanned), before) << "a request moves no stock";
    EXPECT_EQ(booked(), 0u) << "no stock document";
    backoffice_sim::testing::expectNoFindings(*office);
}
