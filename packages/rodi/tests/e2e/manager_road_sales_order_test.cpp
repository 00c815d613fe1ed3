// A sales order from its making to its refund, end to end on the real pages
// against the simulator on loopback and a real database file, after the
// real sign-in: made on the billing screen over two planned deliveries and
// paid in part, found under "Transactions" → "Sales Orders", its first plan
// fulfilled, its invoice generated and printed once, its credit settled; a
// return of one unit raised, approved in the back office, processed with
// its refund paid in cash. Each step leaves a screenshot
// "retail_road_manager_1<step>.png".

#include <gtest/gtest.h>

#include "manager_road_documents_fixture.h"
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/process_return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_fulfillments_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_return_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"
#include "rodi/app/ui/sales_documents/transactions/transaction_page.h"
#include "tools/backoffice_sim/core/demo_sales_orders.h"
#include "tools/backoffice_sim/tests/no_findings.h"

using namespace rodi;
using zt_core::Json;

namespace {

// The demo's first customer: the order is left on its account in part.
const QString kCustomerPhone = QStringLiteral("9800000001");

}  // namespace

class ManagerRoadSalesOrderTest : public ManagerRoadDocumentsTest {
protected:
    // The sales order made on the billing page: two units of the grid's
    // first product and one of its second, the first delivery taking the
    // two, the second the one; `cash` paid in cash, the rest on credit.
    // The back office's id of the order.
    QString makeSalesOrder(double cash) {
        BillingPage* page = openDocumentBilling(QStringLiteral("Create Sales Order"));
        EXPECT_NE(page, nullptr) << roadTrace();
        if (!page) return {};
        const std::vector<qint64> products = oneTapProducts(page, 2);
        EXPECT_EQ(products.size(), 2u);
        if (products.size() < 2) return {};
        first_ = products[0];
        second_ = products[1];
        tapProduct(page, first_, 2);
        tapProduct(page, second_);
        chooseCustomerByPhone(page, kCustomerPhone);
        if (HasFatalFailure()) return {};
        total_ = page->pageState().holders().calculateCart().state().amountDetail.total();
        roadShot(QStringLiteral("manager_1a_cart"));
        roadClick("chargeButton");
        if (HasFatalFailure()) return {};

        // The store plans its deliveries: the plan page, filled by keys.
        DeliveryPlanPage* plan = roadWaitFor<DeliveryPlanPage>(20000);
        EXPECT_NE(plan, nullptr) << roadTrace();
        if (!plan) {
            roadShot(QStringLiteral("manager_1b_no_plan"));
            return {};
        }
        settle(200);
        const QString one = QStringLiteral("i:1.0");
        const QString two = QStringLiteral("i:2.0");
        pressByKeys(plan, QStringLiteral("dateChip_0"));
        planDates_.push_back(pickDateByKeys(1));
        pressByKeys(plan, QStringLiteral("fillAll_0_") + one);
        pressByKeys(plan, QStringLiteral("addDeliveryButton"));
        pressByKeys(plan, QStringLiteral("dateChip_1"));
        planDates_.push_back(pickDateByKeys(3));
        pressByKeys(plan, QStringLiteral("fillAll_1_") + two);
        if (HasFatalFailure()) return {};
        roadShot(QStringLiteral("manager_1b_plan"));
        pressByKeys(plan, QStringLiteral("deliveryPlanSave"));
        if (HasFatalFailure()) return {};

        PaymentPage* payment = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            payment = roadShown<PaymentPage>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded();
        }, 15000)) << roadTrace();
        if (!payment) return {};
        roadShot(QStringLiteral("manager_1c_payment"));
        splitPayment(payment);
        if (HasFatalFailure()) return {};
        payWith(payment, "Cash", QString::number(cash, 'f', 0));
        if (HasFatalFailure()) return {};
        payWith(payment, "Credit Sale");
        if (HasFatalFailure()) return {};
        EXPECT_EQ(payment->remainingMinor(), 0) << roadTrace();
        roadShot(QStringLiteral("manager_1c_tenders"));
        roadClick("confirmPaymentButton");
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !kept("salesOrder").empty(); }, 20000)) << roadTrace();
        if (kept("salesOrder").empty()) return {};
        roadShot(QStringLiteral("manager_1d_created"));
        return QString::fromStdString(kept("salesOrder").back().value("salesOrderID", std::string()));
    }

    // From the page in view, the drawer's "Transactions" → "Sales Orders";
    // the order's row tapped; its detail beside the list once read.
    SalesOrderDetailView* openFromTransactions(const char* drawerButton, const QString& orderId) {
        roadDrawerEntry(drawerButton, "Transactions", QStringLiteral("Sales Orders"));
        if (HasFatalFailure()) return nullptr;
        SalesOrdersPage* list = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            list = roadShown<SalesOrdersPage>();
            return list && list->list() && list->list()->revealRow(orderId) != nullptr;
        }, 20000)) << roadTrace();
        if (!list || !list->list()) return nullptr;
        SalesOrderTile* row = list->list()->revealRow(orderId);
        if (!row) return nullptr;
        QTest::mouseClick(row, Qt::LeftButton);
        return loadedDetail(list, orderId);
    }
    // The detail of that order beside the list once read with its actions.
    SalesOrderDetailView* loadedDetail(SalesOrdersPage* list, const QString& orderId) {
        SalesOrderDetailView* view = nullptr;
        zt_testing::spinUntil([&] {
            view = list->detailView();
            const auto* read = view ? view->detail().response() : nullptr;
            return read && read->summary && read->summary->salesOrderID == orderId && view->button("salesOrderInvoice");
        }, 20000);
        settle(200);
        return view;
    }
    // The order as the detail read it last.
    static const zt_core::SalesOrderDetailResponse& shownOrder(SalesOrderDetailView* view) { return *view->detail().response(); }
    // The detail's whole scrolled body, its labels checked whole.
    static QWidget* detailBody(SalesOrderDetailView* view) {
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("salesOrderDetailScroll"));
        return scroll ? scroll->widget() : view;
    }
    // Waits until the detail, read again, satisfies `done`.
    bool detailUntil(SalesOrdersPage* list, const std::function<bool(const zt_core::SalesOrderDetailResponse&)>& done) {
        return zt_testing::spinUntil([&] {
            SalesOrderDetailView* view = list->detailView();
            const auto* read = view ? view->detail().response() : nullptr;
            return read && read->summary && done(*read) && view->button("salesOrderInvoice");
        }, 20000);
    }
    // The printed documents that name the order.
    int slipsOf(const QString& orderId) const {
        int count = 0;
        for (const QStringList& lines : roadPrinted()) {
            if (lines.contains(QStringLiteral("SO No.:") + orderId)) ++count;
        }
        return count;
    }
    QPushButton* confirmDialogButton() const {
        QPushButton* found = nullptr;
        zt_testing::spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) found = b;
            }
            return found != nullptr;
        });
        return found;
    }

    qint64 first_ = 0;
    qint64 second_ = 0;
    double total_ = 0;
    std::vector<QDate> planDates_;
};

TEST_F(ManagerRoadSalesOrderTest, ASalesOrderPlannedPaidInPartFulfilledInvoicedSettledAndAUnitRefunded) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    const QString orderId = makeSalesOrder(100);
    ASSERT_FALSE(orderId.isEmpty()) << roadTrace();
    const auto created = posted("v1/merchant/*/salesOrder/createSalesOrder");
    ASSERT_EQ(created.size(), 1u) << "sent once";
    const Json& order = created[0];
    EXPECT_EQ(order.value("paymentStatus", std::string()), "PARTIALLY_PAID") << order.dump();
    ASSERT_EQ(order["deliveryPlanDetails"].size(), 2u) << order.dump();
    EXPECT_EQ(order["deliveryPlanDetails"][0].value("deliveryDueDate", std::string()),
              planDates_.at(0).toString(Qt::ISODate).toStdString());
    EXPECT_DOUBLE_EQ(order["deliveryPlanDetails"][0].value("plannedQuantity", 0.0), 2.0);
    EXPECT_DOUBLE_EQ(order["deliveryPlanDetails"][1].value("plannedQuantity", 0.0), 1.0);
    ASSERT_EQ(order["paymentList"].size(), 2u) << order.dump();
    EXPECT_EQ(order["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CASH");
    EXPECT_DOUBLE_EQ(order["paymentList"][0].value("amount", 0.0), 100.0);
    EXPECT_EQ(order["paymentList"][1].value("paymentType", std::string()), "PAYMENT_CREDIT");
    // The order's own slip has printed before the invoice is asked for.
    ASSERT_TRUE(zt_testing::spinWithin([] { return PrintHelper::jobsInFlight() == 0; }, 15000));
    const int printedAfterOrder = slipsOf(orderId);
    EXPECT_EQ(printedAfterOrder, 1) << "the order's slip\n" << roadPrintedText().toStdString();

    // 2. Found under "Transactions" → "Sales Orders", beside the list.
    SalesOrderDetailView* view = openFromTransactions("billingDrawerButton", orderId);
    ASSERT_NE(view, nullptr) << roadTrace();
    auto* list = roadShown<SalesOrdersPage>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shownOrder(view).deliveryPlans.size(), 2u);
    shotWhole(QStringLiteral("manager_1e_detail_1280"), detailBody(view));

    // 3. The first plan fulfilled from its card.
    view = list->detailView();
    QPushButton* fulfilPlan = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (fulfilPlan = shownIn<QPushButton>(list->detailView(), QStringLiteral("fulfilPlan_0"))) != nullptr;
    })) << roadTrace();
    EXPECT_EQ(fulfilPlan->text(), QStringLiteral("Fulfil Delivery"));
    auto* scroll = list->detailView()->findChild<QScrollArea*>(QStringLiteral("salesOrderDetailScroll"));
    if (scroll) scroll->ensureWidgetVisible(fulfilPlan);
    QTest::mouseClick(fulfilPlan, Qt::LeftButton);
    FulfillSalesOrderSheet* fulfil = roadWaitFor<FulfillSalesOrderSheet>();
    if (!fulfil) roadShot(QStringLiteral("manager_1f_no_fulfil"));
    ASSERT_NE(fulfil, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return fulfil->fulfilButton()->isEnabled(); })) << roadTrace();
    roadShot(QStringLiteral("manager_1f_fulfil"));
    QTest::mouseClick(fulfil->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(detailUntil(list, [](const auto& read) { return read.totalFulfilledQuantity() == 2; })) << roadTrace();
    ASSERT_EQ(kept("fulfillment").size(), 1u) << "fulfilled once";
    EXPECT_EQ(posted("v1/merchant/*/salesOrder/fulfillSalesOrder").size(), 1u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<FulfillSalesOrderSheet>() == nullptr; })) << roadTrace();

    // 4. The fulfilment's invoice from "View Fulfilments": confirmed, and
    // printed once.
    QPushButton* viewFulfilments = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (viewFulfilments = shownIn<QPushButton>(list->detailView(), QStringLiteral("salesOrderViewFulfilments"))) != nullptr;
    })) << roadTrace();
    QTest::mouseClick(viewFulfilments, Qt::LeftButton);
    SalesOrderFulfillmentsView* fulfilments = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        fulfilments = roadShown<SalesOrderFulfillmentsView>();
        return fulfilments && fulfilments->tiles().size() == 1;
    }, 15000)) << roadTrace();
    fulfilments->tiles()[0]->setFocus();
    QTest::keyClick(fulfilments->tiles()[0], Qt::Key_Return);
    SalesOrderFulfillmentDetailView* handedOver = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        handedOver = fulfilments->detailView();
        return handedOver && std::holds_alternative<SalesOrderFulfillmentDetailSuccess>(handedOver->detail().state()) &&
               handedOver->invoiceButton() && handedOver->invoiceButton()->isEnabled();
    }, 15000)) << roadTrace();
    settle(200);
    shotWhole(QStringLiteral("manager_1g_fulfilment_1280"), fulfilments);
    handedOver->invoiceButton()->setFocus();
    QTest::keyClick(handedOver->invoiceButton(), Qt::Key_Space);
    QPushButton* confirm = confirmDialogButton();
    ASSERT_NE(confirm, nullptr) << roadTrace();
    confirm->setFocus();
    QTest::keyClick(confirm, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        SalesOrderFulfillmentDetailView* now = fulfilments->detailView();
        return now && now->invoiceButton() && now->invoiceButton()->text() == QStringLiteral("Invoiced");
    }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return slipsOf(orderId) > printedAfterOrder; }, 20000))
        << "the invoice prints";
    ASSERT_TRUE(zt_testing::spinWithin([] { return PrintHelper::jobsInFlight() == 0; }, 15000));
    EXPECT_EQ(slipsOf(orderId), printedAfterOrder + 1) << "printed once\n" << roadPrintedText().toStdString();
    const auto invoices = posted("v1/merchant/*/salesOrder/invoiceSalesOrder");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].value("salesOrderID", std::string()), orderId.toStdString());
    EXPECT_EQ(invoices[0].value("fulfillmentID", std::string()),
              kept("fulfillment").front().value("fulfillmentID", std::string()));
    EXPECT_TRUE(roadPrintedText().contains(orderId)) << roadPrintedText().toStdString();
    roadShot(QStringLiteral("manager_1g_invoiced"));
    roadClick("appBarBack");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<SalesOrderFulfillmentsView>() == nullptr; })) << roadTrace();
    list = roadShown<SalesOrdersPage>();
    ASSERT_NE(list, nullptr) << roadTrace();
    ASSERT_TRUE(detailUntil(list, [](const auto& read) { return read.totalFulfilledQuantity() == 2; })) << roadTrace();

    // 5. The credit settled in cash.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->detailView()->button("salesOrderSettle") != nullptr; })) << roadTrace();
    QPushButton* settleButton = list->detailView()->button("salesOrderSettle");
    settleButton->setFocus();
    QTest::keyClick(settleButton, Qt::Key_Return);
    auto* amount = roadWaitFor<SettleAmountDialog>();
    ASSERT_NE(amount, nullptr) << roadTrace();
    settle(100);
    QTest::keyClick(amount->numpad(), Qt::Key_Return);
    PaymentPage* settlement = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        settlement = roadShown<PaymentPage>();
        return settlement && settlement->paymentView() && settlement->paymentView()->isLoaded();
    }, 15000)) << roadTrace();
    roadShot(QStringLiteral("manager_1h_settlement_payment"));
    ASSERT_NO_FATAL_FAILURE(payWith(settlement, "Cash"));
    if (!zt_testing::spinUntil([&] { return !posted("v1/merchant/*/salesOrder/salesOrderCreditSettlement").empty(); }, 20000)) {
        roadShot(QStringLiteral("manager_1h_not_settled"));
        FAIL() << roadTrace();
    }
    const auto settled = posted("v1/merchant/*/salesOrder/salesOrderCreditSettlement");
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0].value("salesOrderIDArray", Json::array()), Json::array({orderId.toStdString()}));
    ASSERT_TRUE(detailUntil(list, [](const auto& read) { return read.outstandingCreditAmount() <= 0.005; })) << roadTrace();
    roadShot(QStringLiteral("manager_1h_settled"));

    // 6. A return of one unit of the fulfilment.
    QPushButton* giveBack = list->detailView()->button("salesOrderReturn");
    ASSERT_NE(giveBack, nullptr);
    giveBack->setFocus();
    QTest::keyClick(giveBack, Qt::Key_Return);
    ReturnSourceCard* handedOverCard = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (ReturnSourceCard* card : scope->findChildren<ReturnSourceCard*>()) {
            if (card->isVisible() && card->source().fulfillmentID.has_value()) handedOverCard = card;
        }
        return handedOverCard != nullptr;
    })) << roadTrace();
    settle(200);
    roadShot(QStringLiteral("manager_1i_return_sources"));
    handedOverCard->setFocus();
    QTest::keyClick(handedOverCard, Qt::Key_Return);
    ReturnSalesOrderSheet* giving = roadWaitFor<ReturnSalesOrderSheet>();
    ASSERT_NE(giving, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !giving->cards().empty() && giving->cards()[0]->stepper(); })) << roadTrace();
    FulfilQtyStepper* units = giving->cards()[0]->stepper();
    ASSERT_EQ(units->value()->text(), QStringLiteral("2")) << "the fulfilment's two units offered";
    QTest::mouseClick(units->minus(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return giving->cards()[0]->stepper()->value()->text() == QStringLiteral("1"); }));
    QTest::keyClicks(giving->remarksField(), QStringLiteral("One box torn"));
    roadShot(QStringLiteral("manager_1i_return"));
    ASSERT_TRUE(giving->returnButton()->isEnabled()) << roadTrace();
    QTest::mouseClick(giving->returnButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return kept("salesOrderReturn").size() == 1; }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ReturnSalesOrderSheet>() == nullptr; })) << roadTrace();
    const Json raised = kept("salesOrderReturn").front();
    const QString refundId = QString::fromStdString(raised.value("refundOrderID", std::string()));
    ASSERT_FALSE(refundId.isEmpty()) << raised.dump();
    EXPECT_EQ(raised.value("approvalStatus", std::string()), "PENDING");
    EXPECT_EQ(posted("v1/merchant/*/salesOrder/createReturnSO").size(), 1u) << "raised once";
    ASSERT_TRUE(detailUntil(list, [](const auto& read) { return read.hasActiveReturn(); })) << roadTrace();
    EXPECT_EQ(list->detailView()->button("salesOrderReturn")->text(), QStringLiteral("Return Pending"));

    // 7. Approved in the back office as its approver does; the order read
    // again by a tap on its row.
    ASSERT_TRUE(backoffice_sim::approveReturn(office->state(), refundId));
    const std::size_t readsBefore = posted("v1/merchant/*/salesOrder/getSalesOrderDetail").size();
    // The list may still be reloading after the return (no rows yet on a
    // busy machine): the row is tapped once it is shown again.
    SalesOrderTile* row = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->list() && (row = list->list()->revealRow(orderId)) != nullptr; },
                                      20000))
        << roadTrace();
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        SalesOrderDetailView* now = list->detailView();
        QPushButton* b = now ? now->button("salesOrderReturn") : nullptr;
        return b && b->text() == QStringLiteral("Process Return");
    }, 20000)) << roadTrace() << "\n" << (roadShot(QStringLiteral("manager_1j_not_approved")), "") << readsBefore << " reads, now "
               << posted("v1/merchant/*/salesOrder/getSalesOrderDetail").size() << "\n"
               << kept("salesOrderReturn").front().dump();
    settle(200);

    // 8. Processed, its refund paid back in cash.
    giveBack = list->detailView()->button("salesOrderReturn");
    giveBack->setFocus();
    QTest::keyClick(giveBack, Qt::Key_Space);
    ProcessReturnSalesOrderSheet* processing = roadWaitFor<ProcessReturnSalesOrderSheet>();
    ASSERT_NE(processing, nullptr) << roadTrace();
    EXPECT_EQ(processing->refundOrderIdText()->text(), refundId);
    settle(200);
    roadShot(QStringLiteral("manager_1j_process_return"));
    processing->submitButton()->setFocus();
    QTest::keyClick(processing->submitButton(), Qt::Key_Space);
    PaymentPage* refund = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        refund = roadShown<PaymentPage>();
        return refund && refund->paymentView() && refund->paymentView()->isLoaded();
    }, 15000)) << roadTrace();
    roadShot(QStringLiteral("manager_1j_refund_payment"));
    ASSERT_NO_FATAL_FAILURE(payWith(refund, "Cash"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return kept("salesOrderReturnProcessing").size() == 1; }, 20000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ProcessReturnSalesOrderSheet>() == nullptr; }, 15000)) << roadTrace();
    const auto processed = posted("v1/merchant/*/salesOrder/processReturnSO");
    ASSERT_EQ(processed.size(), 1u) << "processed once";
    EXPECT_EQ(processed[0].value("refundOrderID", std::string()), refundId.toStdString());
    ASSERT_EQ(processed[0]["paymentList"].size(), 1u) << processed[0].dump();
    EXPECT_EQ(processed[0]["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CASH");
    // One unit of the line's price, tax included, paid back.
    EXPECT_NEAR(processed[0]["paymentList"][0].value("amount", 0.0), 46.0, 0.01) << processed[0].dump();
    const auto task = zt_testing::await(
        zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>()->getByIdempotencyKey(refundId));
    ASSERT_TRUE(task.has_value()) << "the paid refund is kept in the outbox under its return";
    EXPECT_TRUE(task->isSynced);

    // 9. The detail and its returns' timeline show each step.
    ASSERT_TRUE(detailUntil(list, [](const auto& read) {
        return !read.returns.empty() && read.processPendingReturns().empty() && !read.hasActiveReturn();
    })) << roadTrace();
    settle(300);
    auto* timeline = list->detailView()->findChild<SalesOrderReturnsTimeline*>();
    ASSERT_NE(timeline, nullptr) << roadTrace();
    ASSERT_EQ(timeline->rows().size(), 1u);
    QStringList steps;
    for (QLabel* label : timeline->findChildren<QLabel*>()) steps << label->text();
    EXPECT_TRUE(steps.join(u'|').contains(refundId)) << steps.join(u'|').toStdString();
    const auto& final = shownOrder(list->detailView());
    EXPECT_DOUBLE_EQ(final.totalFulfilledQuantity(), 2.0);
    EXPECT_EQ(final.deliveryPlans.size(), 2u);
    if (auto* body = list->detailView()->findChild<QScrollArea*>(QStringLiteral("salesOrderDetailScroll"))) {
        body->ensureWidgetVisible(timeline);
    }
    shotWhole(QStringLiteral("manager_1k_detail_final_1280"), detailBody(list->detailView()));

    // 10. At 800 px the transactions are a menu: its "Sales Orders" card, the
    // order's row, its own page.
    scope->resize(800, 800);
    QPushButton* card = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (card = roadShownNamed<QPushButton>(QStringLiteral("transactionMenuEntry_salesOrders"))) != nullptr;
    })) << roadTrace();
    QTest::mouseClick(card, Qt::LeftButton);
    SalesOrdersPage* narrow = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        narrow = roadShown<SalesOrdersPage>();
        return narrow && narrow->list() && narrow->list()->revealRow(orderId) != nullptr;
    }, 20000)) << roadTrace();
    QTest::mouseClick(narrow->list()->revealRow(orderId), Qt::LeftButton);
    SalesOrderDetailPage* own = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        own = roadShown<SalesOrderDetailPage>();
        const auto* read = own && own->view() ? own->view()->detail().response() : nullptr;
        return read && read->summary && !read->returns.empty() && own->view()->button("salesOrderInvoice");
    }, 20000)) << roadTrace();
    shotWhole(QStringLiteral("manager_1k_detail_final_800"), detailBody(own->view()));
    backoffice_sim::testing::expectNoFindings(*office);
}
