// The return sheet over orders the back-office simulator keeps on loopback,
// opened from a host window as the order's detail opens it, with the session
// in a real SQLite file: stepped by keys, a reason picked, posted; refused,
// cut off, retried; approved in the back office.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/return_sales_order_sheet.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "sales_order_lines.h"
#include "tools/backoffice_sim/core/faults.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_data_source/implementation/sales_document_repository_impl.h"
#include "zt_data_source/tests/order_test_fixture.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/common/widget_support.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::await;
using zt_testing::spinUntil;

class ReturnSalesOrderTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        use<zt_core::AppPreference>()->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        sql("DELETE FROM global_remark_entity WHERE remarkType = 'ORDER_CANCEL'");
        sql("INSERT INTO global_remark_entity (id, remarkType, remarkTypeVal, remark, refundSecurity, isActive) VALUES "
            "(31, 'ORDER_CANCEL', 'ORDER_CANCEL', 'Customer changed mind', 0, 1), "
            "(32, 'ORDER_CANCEL', 'ORDER_CANCEL', 'Damaged in transit', 0, 1)");
    }
    // Masala Dosa ordered 5 at 25 (1 handed over), and a Gift Box of Vada
    // (2 a box, 30 each) and Chutney (1 a box, 10) ordered twice, none
    // handed over: kept by the back office, its id as given.
    QString createOrder() {
        zt_core::CreateSalesOrderRequest order;
        order.merchant.chainID = 3;
        order.merchant.storeID = 11;
        order.deviceID = QStringLiteral("7");
        order.channelID = 1;
        zt_core::OrderItemBundle box;
        box.bundleID = 9;
        box.bundleSubID = 1;
        box.bundleName = QStringLiteral("Gift Box");
        box.bundlePrice = 70;
        box.bundleAppliedQuantity = 2;
        auto vada = rodi_testing::salesOrderLine(2, "Vada", 4, 30);
        auto chutney = rodi_testing::salesOrderLine(3, "Chutney", 2, 10);
        vada.bundle = chutney.bundle = box;
        order.productsList = {rodi_testing::salesOrderLine(1, "Masala Dosa", 5, 25), vada, chutney};
        order.amountDetail = zt_core::AmountDetail::amount(265);
        order.posDate = QStringLiteral("2026-12-20");
        order.billingUsername = QStringLiteral("Anna");
        // Each order its own minute: its number is the key a repeat is known by.
        order.createdAt = QDateTime(QDate(2026, 12, 20), QTime(9, 15))
                              .addSecs(60 * static_cast<int>(office->state().documents[QStringLiteral("salesOrder")].size()));
        order.paymentStatus = QStringLiteral("PAID");
        EXPECT_TRUE(zt_core::isResult(await(use<CreateSalesOrderUseCase>()->call(order))));
        Json& kept = office->state().documents[QStringLiteral("salesOrder")].back();
        const QString id = QString::fromStdString(kept.value("salesOrderID", std::string()));
        kept["productsList"][0]["soldIn"] = "Plate";
        kept["productsList"][1]["soldIn"] = "Pcs";
        zt_core::FulfillSalesOrderRequest fulfilment;
        fulfilment.storeID = 11;
        fulfilment.salesOrderID = id;
        fulfilment.productsList = {{1, 1}};
        EXPECT_TRUE(zt_core::isResult(await(use<FulfillSalesOrderUseCase>()->call(fulfilment))));
        return id;
    }
    zt_core::SalesOrderDetailResponse detail(const QString& orderId) {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = 3;
        request.salesOrderID = orderId;
        const auto answer = await(use<GetSalesOrderDetailUseCase>()->call(request));
        EXPECT_TRUE(zt_core::isResult(answer));
        return zt_core::isResult(answer) ? std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data
                                         : zt_core::SalesOrderDetailResponse{};
    }
    // The pool of undelivered units of the order as read now.
    ReturnSalesOrderSource poolOf(const zt_core::SalesOrderDetailResponse& read) {
        ReturnSalesOrderSource source;
        source.summary = *read.summary;
        source.lines = read.activeItems();
        return source;
    }
    QWidget* hostWindow(int width) {
        auto* host = new QWidget();
        host->setObjectName(QStringLiteral("orderDetailStandIn"));
        showScope({}, [host](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(host);
            return navigator;
        }, width, 720);
        applyProgramTheme();
        settle();
        return host;
    }
    ReturnSalesOrderSheet* openedSheet() {
        ReturnSalesOrderSheet* sheet = nullptr;
        spinUntil([&] { return (sheet = scope->findChild<ReturnSalesOrderSheet*>()) != nullptr && sheet->isVisible(); });
        settle(200);
        return sheet;
    }
    static zt_core::RouteKind kindOf(QWidget* sheet) { return zt_core::Navigator::of(sheet)->routeOf(sheet)->kind(); }
    std::vector<Json> returns() { return office->state().documents[QStringLiteral("salesOrderReturn")]; }
    size_t returnPosts() { return office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/createReturnSO")).size(); }
    static qint64 refundCounter() { return use<zt_core::AppPreference>()->getInt(QStringLiteral("lastRefundOrderID")).value_or(0); }
    static ReturnLineCard* lineCard(ReturnSalesOrderSheet* sheet, std::size_t i) {
        return qobject_cast<ReturnLineCard*>(sheet->cards()[i]);
    }
    static ReturnBundleCard* bundleCard(ReturnSalesOrderSheet* sheet, std::size_t i) {
        return qobject_cast<ReturnBundleCard*>(sheet->cards()[i]);
    }
    std::vector<Json> returnBodies() {
        std::vector<Json> out;
        for (const auto& request : office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/createReturnSO"))) {
            out.push_back(Json::parse(request.body.toStdString()));
        }
        return out;
    }
    static std::vector<QString> issuesShown(ReturnSalesOrderSheet* sheet) {
        std::vector<QString> out;
        for (QLabel* label : sheet->issueTexts()) out.push_back(label->text());
        return out;
    }
};

// A new user's return of undelivered units: opened from the host window as a
// side sheet, stepped by keys, a reason picked, posted once; the order shows
// it pending until the back office approves it.
TEST_F(ReturnSalesOrderTest, UndeliveredUnitsReturnedFromAHostWindowAndApproved) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse before = detail(order);
    ASSERT_TRUE(before.summary.has_value());
    QWidget* host = hostWindow(1280);
    int returnedCalls = 0;
    auto opening = ReturnSalesOrderSheet::open(host, {poolOf(before), [&returnedCalls] { ++returnedCalls; }});
    ReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::sideSheet);
    EXPECT_EQ(sheet->title()->text(), QStringLiteral("Return Order"));
    ASSERT_EQ(sheet->cards().size(), 2u);
    ReturnLineCard* dosa = lineCard(sheet, 0);
    ReturnBundleCard* box = bundleCard(sheet, 1);
    ASSERT_TRUE(dosa && box);
    EXPECT_EQ(dosa->title()->text(), QStringLiteral("Masala Dosa"));
    EXPECT_EQ(dosa->detailText()->text(), QStringLiteral("5 Plate × 25.00"));
    EXPECT_EQ(dosa->returnedText()->text(), QStringLiteral("Already returned 1  •  Returnable 4"));
    EXPECT_TRUE(dosa->returnedText()->isVisible());
    ASSERT_NE(dosa->stepper(), nullptr);
    EXPECT_EQ(dosa->stepper()->value()->text(), QStringLiteral("4"));
    EXPECT_FALSE(dosa->stepper()->plus()->isEnabled()) << "4 is all it has left";
    EXPECT_EQ(box->title()->text(), QStringLiteral("Gift Box"));
    ASSERT_NE(box->stepper(), nullptr);
    EXPECT_EQ(box->stepper()->value()->text(), QStringLiteral("2"));
    ASSERT_EQ(box->children().size(), 2u);
    EXPECT_EQ(box->children()[0].quantity->text(), QStringLiteral("4 Pcs"));
    EXPECT_EQ(box->children()[1].quantity->text(), QStringLiteral("2"));
    // A bundle line has no stepper of its own: the card holds one, its header's.
    EXPECT_EQ(box->findChildren<FulfilQtyStepper*>().size(), 1u);
    EXPECT_EQ(sheet->reasonRow()->findChild<QLabel*>(QStringLiteral("returnReasonText"))->text(),
              QStringLiteral("Select a reason"));
    EXPECT_TRUE(sheet->issueTexts().empty());
    EXPECT_TRUE(sheet->returnButton()->isEnabled());
    EXPECT_FALSE(sheet->emptyText()->isVisible());
    for (QLabel* label : sheet->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    expectLabelsWhole(sheet, "sheet at 1280");
    shoot("return_sheet_1280.png");

    // Tab reaches each stepper, remove button, the reason, the remarks and "Return".
    QSet<QString> reached;
    sheet->findChild<QPushButton*>(QStringLiteral("returnClose"))->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < 10; ++tab) {
        QWidget* keys = sheet->window()->focusWidget();
        ASSERT_NE(keys, nullptr);
        QTest::keyClick(keys, Qt::Key_Tab);
        if (QWidget* focused = sheet->window()->focusWidget()) reached << focused->objectName();
    }
    for (const char* name : {"returnLine0StepperMinus", "returnLine0Remove", "returnBundle1StepperMinus",
                             "returnBundle1Remove", "returnReason", "returnRemarks", "returnSubmit"}) {
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << " not reached by Tab";
    }
    // Space and Enter press the focused step buttons.
    dosa->stepper()->minus()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dosa->stepper()->minus(), Qt::Key_Space);
    QTest::keyClick(dosa->stepper()->minus(), Qt::Key_Return);
    EXPECT_EQ(sheet->holder().state().lines[0].quantity, 2);
    EXPECT_EQ(dosa->stepper()->value()->text(), QStringLiteral("2"));
    box->stepper()->minus()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box->stepper()->minus(), Qt::Key_Enter);
    EXPECT_EQ(box->children()[0].quantity->text(), QStringLiteral("2 Pcs"));
    EXPECT_EQ(box->children()[1].quantity->text(), QStringLiteral("1"));
    box->removeButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box->removeButton(), Qt::Key_Space);
    EXPECT_EQ(box->stepper()->value()->text(), QStringLiteral("0"));
    EXPECT_FALSE(box->removeButton()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return std::abs(box->opacity() - 0.55) < 0.01; }, 2000)) << "a box at 0 is dimmed";
    QTest::mouseClick(box->stepper()->plus(), Qt::LeftButton);
    EXPECT_EQ(sheet->holder().state().lines[1].quantity, 2);

    // The reason: picked with the keys in the store's remarks.
    sheet->reasonRow()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->reasonRow(), Qt::Key_Return);
    auto* picker = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(picker, nullptr);
    // The list is laid out again on each state of its reading; rows of an
    // earlier layout wait hidden for their deletion under the same names, and
    // a hidden row takes no focus.
    auto shownRow = [&](const QString& name) -> QPushButton* {
        for (auto* row : picker->findChildren<QPushButton*>(name)) {
            if (row->isVisible()) return row;
        }
        return nullptr;
    };
    QPushButton* first = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        first = shownRow(QStringLiteral("remarkRow_0"));
        return first && shownRow(QStringLiteral("remarkRow_1"));
    }, 5000));
    // Keys go to the active window, as a cashier's would; an earlier test's window may still be it.
    // The keys below go to named widgets and the checks read the window's own
    // focus, so a loaded machine that is slow to activate it fails nothing.
    picker->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(picker->window(), 10000);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Down);
    ASSERT_TRUE(picker->selected().has_value());
    EXPECT_EQ(picker->selected()->remark, QStringLiteral("Damaged in transit")) << "Down chooses the next remark";
    QWidget* nextRow = picker->window()->focusWidget();
    ASSERT_NE(nextRow, nullptr);
    EXPECT_EQ(nextRow->objectName(), QStringLiteral("remarkRow_1")) << "the keys stay on the chosen remark";
    QTest::keyClick(nextRow, Qt::Key_Up);
    EXPECT_EQ(picker->selected()->remark, QStringLiteral("Customer changed mind"));
    QTest::keyClick(picker->window()->focusWidget(), Qt::Key_Down);
    QPointer<RemarkSelectionBottomSheet> pickerAlive(picker);
    QTest::keyClick(picker->window()->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return !pickerAlive || !pickerAlive->isVisible(); }, 3000)) << "Enter takes the remark";
    settle(100);
    EXPECT_EQ(sheet->reasonRow()->findChild<QLabel*>(QStringLiteral("returnReasonText"))->text(),
              QStringLiteral("Damaged in transit"));
    ASSERT_TRUE(sheet->holder().state().reason.has_value());
    EXPECT_EQ(sheet->holder().state().reason->remark, QStringLiteral("Damaged in transit"));
    sheet->remarksField()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(sheet->remarksField(), QStringLiteral("Box <b>torn</b>"));
    EXPECT_EQ(sheet->holder().state().remarks, QStringLiteral("Box <b>torn</b>"));
    shoot("return_sheet_1280_chosen.png");

    // "Return" by Enter while the back office takes its time; a second
    // press meanwhile sends nothing.
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/createReturnSO=delay:400"));
    sheet->returnButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->returnButton(), Qt::Key_Return);
    QLabel* progress = shown<QLabel>("progressText", 2000);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->text(), QStringLiteral("Processing return..."));
    EXPECT_FALSE(sheet->returnButton()->isEnabled());
    sheet->returnButton()->click();
    // Escape while it posts, where the keys are, leaves the sheet to see its answer.
    QWidget* keys = QApplication::focusWidget();
    QTest::keyClick(keys ? keys : sheet->returnButton(), Qt::Key_Escape);
    settle(50);
    EXPECT_EQ(returnedCalls, 0);
    EXPECT_NE(scope->findChild<ReturnSalesOrderSheet*>(), nullptr) << "not closed by Escape while posting";
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000)) << "the sheet closes";
    office->clearFaults();
    EXPECT_EQ(returnPosts(), 1u) << "one post";
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Return recorded"))) << snackBars().join('|').toStdString();
    EXPECT_EQ(returnedCalls, 1);
    EXPECT_EQ(await(std::move(opening)), QVariant(true));
    EXPECT_EQ(refundCounter(), 1) << "the counter moves on after a return";

    // Kept under its order, pending, at the lines' prices as negatives.
    ASSERT_EQ(returns().size(), 1u);
    const Json kept = returns().front();
    const QString refundId = QString::fromStdString(kept.value("refundOrderID", std::string()));
    EXPECT_TRUE(refundId.startsWith(QStringLiteral("REF") + QString::number(QDate::currentDate().year()) + QStringLiteral("7-")))
        << refundId.toStdString();
    EXPECT_EQ(kept.value("returnType", std::string()), "UNFULFILLED");
    // 2 dosas and one box: 2 Vada and 1 Chutney.
    EXPECT_EQ(kept.value("quantityOrdered", 0.0), -5);
    EXPECT_EQ(kept.value("grossBill", 0.0), -(2 * 25 + 2 * 30 + 1 * 10));
    EXPECT_EQ(kept.value("payableAmount", 0.0), -120);
    EXPECT_EQ(kept.value("approvalStatus", std::string()), "PENDING");
    EXPECT_EQ(kept.value("orderStatus", std::string()), "PENDING");
    const Json posted = returnBodies().back();
    EXPECT_FALSE(posted.contains("orderID"));
    EXPECT_FALSE(posted.contains("fulfillmentID"));
    EXPECT_FALSE(posted.contains("deliveryPlanID"));
    EXPECT_FALSE(posted.dump().find("Damaged") != std::string::npos) << "the reason is not sent";
    zt_core::SalesOrderDetailResponse after = detail(order);
    EXPECT_EQ(after.returnStatus(), zt_core::SalesOrderReturnStatus::pending);
    ASSERT_EQ(after.returns.size(), 1u);
    EXPECT_EQ(after.returns[0].refundOrderID, std::optional<QString>(refundId));

    // The same units cannot go twice while the first return waits.
    ReturnSalesOrderSource again = poolOf(after);
    ReturnSalesOrderCubit second(ReturnSalesOrderCubit::Services::fromLocator(), again);
    second.setQuantity(0, 4);
    ASSERT_TRUE(second.state().canSubmit());
    await(second.submit());
    EXPECT_EQ(second.state().status, ReturnSubmitStatus::failure);
    EXPECT_EQ(second.state().message, std::optional<QString>(QStringLiteral("Line 1 has only 2 units left to return")));
    EXPECT_EQ(returns().size(), 1u);

    // An approver in the back office approves it: the units leave the order.
    office->state().documents[QStringLiteral("salesOrderReturn")][0]["approvalStatus"] = "APPROVED";
    after = detail(order);
    EXPECT_EQ(after.returns[0].isApproved(), true);
    EXPECT_EQ(after.activeItems()[0].quantityOrdered, 3) << "5 ordered, 2 returned before delivery";
    // Or rejects it: the units are the order's again.
    office->state().documents[QStringLiteral("salesOrderReturn")][0]["approvalStatus"] = "REJECTED";
    after = detail(order);
    EXPECT_TRUE(after.returns[0].isRejected());
    EXPECT_EQ(after.activeItems()[0].quantityOrdered, 5);
}

// Every kind of source at 800 points: a fulfilment, an invoice, a fully
// returned one and one with no lines; at 560 a page.
TEST_F(ReturnSalesOrderTest, EachSourceOpensWithItsOwnUnits) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse read = detail(order);
    QWidget* host = hostWindow(800);
    ASSERT_FALSE(read.fulfillments.empty());
    // The fulfilment of 1 dosa.
    std::vector<zt_core::SalesOrderItem> handed;
    for (const auto& line : read.activeItems()) {
        if (line.orderSubID != 1) continue;
        zt_core::SalesOrderItem fulfilled = line;
        fulfilled.fulfilledQuantity = 1;
        handed.push_back(fulfilled);
    }
    ReturnSource fromFulfilment;
    fromFulfilment.kind = ReturnSourceKind::fulfilment;
    fromFulfilment.returnType = zt_core::SalesOrderReturnType::fulfilled;
    fromFulfilment.fulfillmentID = read.fulfillments[0].fulfillmentID;
    auto opening = ReturnSalesOrderSheet::open(host, {ReturnSalesOrderSource::of(fromFulfilment, *read.summary, handed), {}});
    ReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::sideSheet);
    ASSERT_EQ(sheet->cards().size(), 1u);
    EXPECT_EQ(lineCard(sheet, 0)->stepper()->value()->text(), QStringLiteral("1"));
    EXPECT_FALSE(lineCard(sheet, 0)->returnedText()->isVisible()) << "nothing returned from it yet";
    expectLabelsWhole(sheet, "sheet at 800");
    shoot("return_sheet_800_fulfilment.png");
    QTest::mouseClick(sheet->returnButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000));
    EXPECT_EQ(await(std::move(opening)), QVariant(true));
    ASSERT_EQ(returns().size(), 1u);
    EXPECT_EQ(returns()[0].value("returnType", std::string()), "FULFILLED");
    EXPECT_EQ(returns()[0].value("fulfillmentID", std::string()), read.fulfillments[0].fulfillmentID.toStdString());
    office->state().documents[QStringLiteral("salesOrderReturn")][0]["approvalStatus"] = "APPROVED";

    // Nothing left on it: "Fully returned", no stepper, "Return" disabled.
    std::vector<zt_core::SalesOrderItem> none = handed;
    none[0].fulfilledQuantity = 0;
    none[0].quantityOrdered = 0;
    auto fully = ReturnSalesOrderSheet::open(host, {ReturnSalesOrderSource::of(fromFulfilment, *read.summary, none), {}});
    sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->cards().size(), 1u);
    EXPECT_TRUE(sheet->cards()[0]->fullyReturnedText()->isVisible());
    EXPECT_EQ(sheet->cards()[0]->fullyReturnedText()->text(), QStringLiteral("Fully returned"));
    EXPECT_EQ(sheet->cards()[0]->stepper(), nullptr);
    EXPECT_FALSE(sheet->returnButton()->isEnabled());
    shoot("return_sheet_800_fully_returned.png");
    zt_core::AppNavigator::pop(sheet);
    EXPECT_FALSE(await(std::move(fully)).isValid()) << "closed without a return";
    settle(200);

    // The pool with the Chutney of the box all handed over: the Vada alone
    // cannot go, and the footer says why in orange.
    ReturnSalesOrderSource split = poolOf(read);
    split.lines[2].fulfilledQuantity = 2;
    auto blocked = ReturnSalesOrderSheet::open(host, {split, {}});
    sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(issuesShown(sheet), (std::vector<QString>{QStringLiteral("Gift Box is a bundle and must be returned in full")}));
    ASSERT_FALSE(sheet->issueTexts().empty());
    EXPECT_TRUE(sheet->issueTexts()[0]->styleSheet().contains(zt_widgets::cssColor(QColor(0xFFF68E1Eu))))
        << sheet->issueTexts()[0]->styleSheet().toStdString();
    EXPECT_TRUE(sheet->issueTexts()[0]->isVisible());
    EXPECT_FALSE(sheet->returnButton()->isEnabled());
    QTest::mouseClick(sheet->returnButton(), Qt::LeftButton);
    settle(100);
    EXPECT_EQ(returnPosts(), 1u) << "a disabled Return sends nothing";
    expectLabelsWhole(sheet, "sheet with an issue at 800");
    shoot("return_sheet_800_issue.png");
    zt_core::AppNavigator::pop(sheet);
    EXPECT_FALSE(await(std::move(blocked)).isValid());
    settle(200);

    // One Chutney of the two boxes handed over: 4 Vada and 1 Chutney left,
    // one box at most. The rows show what goes back, and after the box's
    // stepper goes down and up again all that is left can still go.
    ReturnSalesOrderSource uneven = poolOf(read);
    uneven.lines[2].fulfilledQuantity = 1;
    auto unevenOpening = ReturnSalesOrderSheet::open(host, {uneven, {}});
    sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    const auto rowsShow = [&](const char* vada, const char* chutney) {
        ReturnBundleCard* card = bundleCard(sheet, 1);
        EXPECT_EQ(card->children()[0].quantity->text(), QString::fromLatin1(vada));
        EXPECT_EQ(card->children()[1].quantity->text(), QString::fromLatin1(chutney));
    };
    rowsShow("4 Pcs", "1");
    EXPECT_EQ(sheet->holder().state().lines[2].quantity, 1);
    EXPECT_TRUE(sheet->returnButton()->isEnabled());
    QTest::mouseClick(bundleCard(sheet, 1)->stepper()->minus(), Qt::LeftButton);
    settle(50);
    rowsShow("0 Pcs", "0");
    QTest::mouseClick(bundleCard(sheet, 1)->stepper()->plus(), Qt::LeftButton);
    settle(50);
    rowsShow("4 Pcs", "1");
    EXPECT_TRUE(issuesShown(sheet).empty()) << issuesShown(sheet).front().toStdString();
    EXPECT_TRUE(sheet->returnButton()->isEnabled());
    zt_core::AppNavigator::pop(sheet);
    EXPECT_FALSE(await(std::move(unevenOpening)).isValid());
    settle(200);

    // Below 600 points, no lines: a page that says so.
    scope->resize(560, 720);
    settle();
    ReturnSource fromInvoice;
    fromInvoice.kind = ReturnSourceKind::invoice;
    fromInvoice.returnType = zt_core::SalesOrderReturnType::invoiced;
    fromInvoice.orderNumber = QStringLiteral("INV-1");
    auto empty = ReturnSalesOrderSheet::open(host, {ReturnSalesOrderSource::of(fromInvoice, *read.summary, {}), {}});
    sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::page);
    EXPECT_TRUE(sheet->emptyText()->isVisible());
    EXPECT_EQ(sheet->emptyText()->text(), QStringLiteral("Nothing on this order can be returned."));
    EXPECT_FALSE(sheet->returnButton()->isEnabled());
    expectLabelsWhole(sheet, "page at 560");
    shoot("return_page_560_empty.png");
    zt_core::AppNavigator::pop(sheet);
    EXPECT_FALSE(await(std::move(empty)).isValid());
}

// A refused id moves the counter on; a post whose answer was lost is read
// back and never booked twice.
TEST_F(ReturnSalesOrderTest, ARefusedIdMovesOnAndALostAnswerIsBookedOnce) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse read = detail(order);
    QWidget* host = hostWindow(1280);
    auto limit = zt_data_source::testing::lostAnswerLimit(QStringLiteral("/createReturnSO"));
    limit->setCutting(false);
    auto api = use<zt_network::ApiService>();
    api->client().addInterceptor(limit);
    ReturnSalesOrderCubit::Services cut = ReturnSalesOrderCubit::Services::fromLocator();
    cut.returnOrder = std::make_shared<ReturnSalesOrderUseCase>(std::make_shared<zt_data_source::SalesOrderRepositoryImpl>(api));
    int returnedCalls = 0;
    auto opening = ReturnSalesOrderSheet::open(host, {poolOf(read), [&returnedCalls] { ++returnedCalls; }}, cut);
    ReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);

    // A fresh id the back office says it knows: shown, the counter moves on,
    // the selection stays, and the next press makes a new id.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/salesOrder/createReturnSO"), 200,
                                                   R"({"status":false,"message":"REFUND ORDER ID ALREADY EXIST"})"));
    QTest::mouseClick(sheet->returnButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("REFUND ORDER ID ALREADY EXIST")); }, 5000))
        << snackBars().join('|').toStdString();
    office->clearFaults();
    EXPECT_EQ(refundCounter(), 1);
    EXPECT_FALSE(sheet->holder().refundOrderId().has_value()) << "a new id next time";
    EXPECT_EQ(sheet->holder().state().totalQuantity(), 10) << "the selection stays";
    const Json refused = returnBodies().back();
    const int shownBefore = snackBars().size();
    sheet->holder().setRemarks(QStringLiteral("after the failure"));
    settle(100);
    EXPECT_EQ(snackBars().size(), shownBefore) << "a remark changed after a failure tells nothing again";
    shoot("return_sheet_refused.png");

    // Posted and kept, the answer lost: a failure, the id kept.
    limit->setCutting(true);
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/createReturnSO=commit-timeout:%1")
                         .arg(zt_data_source::testing::kLostAnswerHoldMs));
    QTest::mouseClick(sheet->returnButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sheet->holder().state().status == ReturnSubmitStatus::failure; }, 15000));
    office->clearFaults();
    limit->setCutting(false);
    ASSERT_TRUE(sheet->holder().refundOrderId().has_value());
    const QString sent = *sheet->holder().refundOrderId();
    EXPECT_NE(sent.toStdString(), refused.value("refundOrderID", std::string())) << "a new id after the refusal";
    EXPECT_TRUE(sheet->holder().readsOrderFirst());
    EXPECT_EQ(returns().size(), 1u) << "kept, its answer lost";
    EXPECT_TRUE(sheet->isVisible());
    const size_t postsAfterLoss = returnPosts();

    // The retry reads the order: the return is there under this id, so the
    // sheet ends as a success without posting again.
    QTest::mouseClick(sheet->returnButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000)) << "closed as a success";
    EXPECT_EQ(await(std::move(opening)), QVariant(true));
    EXPECT_EQ(returnPosts(), postsAfterLoss) << "not sent again";
    ASSERT_EQ(returns().size(), 1u) << "one return on the back office";
    EXPECT_EQ(QString::fromStdString(returns()[0].value("refundOrderID", std::string())), sent);
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Return processed successfully"))) << snackBars().join('|').toStdString();
    EXPECT_EQ(returnedCalls, 1);
    EXPECT_EQ(refundCounter(), 2);
}

// The answer lost and the return not kept: the same id goes again, once.
TEST_F(ReturnSalesOrderTest, ALostPostThatWasNotKeptGoesAgainUnderTheSameId) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse read = detail(order);
    ReturnSalesOrderCubit holder(ReturnSalesOrderCubit::Services::fromLocator(), poolOf(read));
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/createReturnSO=drop"));
    await(holder.submit());
    office->clearFaults();
    ASSERT_EQ(holder.state().status, ReturnSubmitStatus::failure);
    ASSERT_TRUE(holder.refundOrderId().has_value());
    const QString id = *holder.refundOrderId();
    EXPECT_TRUE(returns().empty());
    await(holder.submit());
    EXPECT_EQ(holder.state().status, ReturnSubmitStatus::success);
    ASSERT_EQ(returns().size(), 1u);
    EXPECT_EQ(QString::fromStdString(returns()[0].value("refundOrderID", std::string())), id);
    const std::vector<Json> posts = returnBodies();
    ASSERT_FALSE(posts.empty());
    for (const Json& post : posts) EXPECT_EQ(QString::fromStdString(post.value("refundOrderID", std::string())), id);
}

// Without a session nothing is sent.
TEST_F(ReturnSalesOrderTest, WithoutASessionNothingIsSent) {
    const QString order = createOrder();
    const zt_core::SalesOrderDetailResponse read = detail(order);
    ReturnSalesOrderCubit::Services services = ReturnSalesOrderCubit::Services::fromLocator();
    services.session = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return std::nullopt; };
    ReturnSalesOrderCubit holder(services, poolOf(read));
    await(holder.submit());
    EXPECT_EQ(holder.state().status, ReturnSubmitStatus::failure);
    EXPECT_EQ(holder.state().message, std::optional<QString>(QStringLiteral("Session details not found")));
    EXPECT_EQ(returnPosts(), 0u);
    EXPECT_EQ(holder.state().totalQuantity(), 10) << "the selection stays";
}

// The request's own checks stop it before it is sent, every message on a line of its own.
TEST_F(ReturnSalesOrderTest, TheRequestsOwnChecksStopItBeforeItIsSent) {
    const QString order = createOrder();
    ReturnSalesOrderSource source = poolOf(detail(order));
    source.summary.salesOrderID = QString();
    source.returnType = zt_core::SalesOrderReturnType::fulfilled;
    ReturnSalesOrderCubit holder(ReturnSalesOrderCubit::Services::fromLocator(), source);
    ASSERT_TRUE(holder.state().canSubmit());
    await(holder.submit());
    EXPECT_EQ(holder.state().status, ReturnSubmitStatus::failure);
    EXPECT_EQ(holder.state().message,
              std::optional<QString>(QStringLiteral("salesOrderID is required for FULFILLED returns.\n"
                                                    "fulfillmentID is required for FULFILLED returns.")));
    EXPECT_EQ(returnPosts(), 0u);
    EXPECT_EQ(refundCounter(), 0) << "nothing sent, the counter stays";
}

// A line whose "soldIn" is the office's measurement code reads its display
// unit's name, or no unit, on the return sheet; never "5 1 × 25.00".
TEST_F(ReturnSalesOrderTest, ALineShowsItsUnitsNameNeverTheMeasurementCode) {
    const struct {
        const char* soldIn;
        const char* displayUnitName;  // null: none kept
        const char* shown;
    } cases[] = {{"1", "Plate", "5 Plate × 25.00"}, {"1", nullptr, "5 × 25.00"}, {"Plate", "Box", "5 Plate × 25.00"}};
    const QString order = createOrder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        for (Json& kept : office->state().documents[QStringLiteral("salesOrder")]) {
            if (kept.value("salesOrderID", std::string()) != order.toStdString()) continue;
            kept["productsList"][0]["soldIn"] = c.soldIn;
            if (c.displayUnitName) kept["productsList"][0]["displayUnitName"] = c.displayUnitName;
            else kept["productsList"][0].erase("displayUnitName");
        }
        const zt_core::SalesOrderDetailResponse read = detail(order);
        ASSERT_TRUE(read.summary.has_value());
        QWidget* host = hostWindow(800);
        auto opening = ReturnSalesOrderSheet::open(host, {poolOf(read), {}});
        ReturnSalesOrderSheet* sheet = openedSheet();
        ASSERT_NE(sheet, nullptr);
        ReturnLineCard* dosa = lineCard(sheet, 0);
        ASSERT_NE(dosa, nullptr);
        EXPECT_EQ(dosa->detailText()->text(), QString::fromUtf8(c.shown));
        if (c.displayUnitName && std::string(c.soldIn) == "1") shoot("return_sheet_unit_name_800.png");
        closeRoot();
    }
}
