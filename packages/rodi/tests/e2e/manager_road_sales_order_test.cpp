// A sales order from its making to its refund, end to end on the real pages
// against the simulator on loopback and a real database file, after the
// real sign-in: made on the billing screen over two planned deliveries and
// paid in part, found under "Transactions" → "Sales Orders", its first plan
// fulfilled, its invoice generated and printed once, its credit settled; a
// return of one unit raised, approved in the back office, processed with
// its refund paid in cash. Each step leaves a screenshot
// "retail_road_manager_1<step>.png".

#include <gtest/gtest.h>

#include <QDirIterator>

#include "../ui/killed_till_run.h"
#include "manager_road_documents_fixture.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/process_return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_fulfillments_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_return_elements.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/domain/sales_documents/sales_order/process_return_posting.h"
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

// Shared steps for the sales order roads: make the order, open its detail, take it to an approved
// return, reach the refund's payment page. The helpers drive the pages through the base fixture,
// and a test signs in before it calls them. What the pages show is checked against two views of
// the simulator: kept() gives the records it holds, posted() the request bodies it was sent. A
// helper that returns a value reports failure as an empty id, a null page or false, so its caller
// must look at the result before going on.
class ManagerRoadSalesOrderTest : public ManagerRoadDocumentsTest {
protected:
    // The sales order made on the billing page: two units of the grid's
    // first product and one of its second, the first delivery taking the
    // two, the second the one; `cash` paid in cash, the rest on credit.
    // The back office's id of the order.
    QString makeSalesOrder(double cash) {
        // An ASSERT_ macro returns without a value and cannot stand in a function that returns a
        // QString. So a failure is recorded with EXPECT_ and the early return of an empty id is
        // written out after it; the two belong together, as EXPECT_ alone would run on into a null
        // page.
        BillingPage* page = openDocumentBilling(QStringLiteral("Create Sales Order"));
        EXPECT_NE(page, nullptr) << roadTrace();
        if (!page) return {};
        const std::vector<qint64> products = oneTapProducts(page, 2);
        EXPECT_EQ(products.size(), 2u);
        // A short list has been reported just above; leaving here keeps products[1] from reading
        // past the end.
        if (products.size() < 2) return {};
        first_ = products[0];
        second_ = products[1];
        tapProduct(page, first_, 2);
        tapProduct(page, second_);
        chooseCustomerByPhone(page, kCustomerPhone);
        // A fatal failure inside a void helper ends that helper but not its caller.
        // HasFatalFailure() asks whether one has happened, so the road stops here instead of
        // pressing on a page in the wrong state. The same check follows the other helpers below.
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
        // These are the ends of the cart lines' button names, not quantities. The button
        // "fillAll_0_" with `one` puts the whole first line into delivery 0, which is 2 units
        // because that product was tapped twice; "fillAll_1_" with `two` puts the second line's 1
        // unit into delivery 1. The created order is checked for just these 2.0 and 1.0.
        const QString one = QStringLiteral("i:1.0");
        const QString two = QStringLiteral("i:2.0");
        pressByKeys(plan, QStringLiteral("dateChip_0"));
        // The date the picker really chose is kept, in the order of the deliveries, so that the
        // test can compare the order's due date with it instead of working a date out again.
        planDates_.push_back(pickDateByKeys(1));
        pressByKeys(plan, QStringLiteral("fillAll_0_") + one);
        // A new plan page is filled for delivery 0 first; the second delivery is added before its
        // chip and fill button, whose names carry the index 1, are pressed.
        pressByKeys(plan, QStringLiteral("addDeliveryButton"));
        pressByKeys(plan, QStringLiteral("dateChip_1"));
        planDates_.push_back(pickDateByKeys(3));
        pressByKeys(plan, QStringLiteral("fillAll_1_") + two);
        if (HasFatalFailure()) return {};
        roadShot(QStringLiteral("manager_1b_plan"));
        pressByKeys(plan, QStringLiteral("deliveryPlanSave"));
        if (HasFatalFailure()) return {};

        PaymentPage* payment = nullptr;
        // The page can be in view before its payment view exists or has loaded, so the three are
        // checked in that order on each poll. `payment` is looked up afresh each time and is null
        // if the page is not shown at the last look.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            payment = roadShown<PaymentPage>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded();
        }, 15000)) << roadTrace();
        if (!payment) return {};
        roadShot(QStringLiteral("manager_1c_payment"));
        // The payment is split before a tender is entered, as the order is to carry two of them:
        // the cash first, then the credit. The order's paymentList is later checked in that same
        // sequence.
        splitPayment(payment);
        if (HasFatalFailure()) return {};
        // The amount is typed without decimals: 100 becomes "100", but 100.4 would also become
        // "100". Pass a whole amount for `cash`.
        payWith(payment, "Cash", QString::number(cash, 'f', 0));
        if (HasFatalFailure()) return {};
        // No amount is given here, so the credit takes what the cash left open. The zero remainder
        // checked below is what proves it, whatever the cart's total was.
        payWith(payment, "Credit Sale");
        if (HasFatalFailure()) return {};
        EXPECT_EQ(payment->remainingMinor(), 0) << roadTrace();
        roadShot(QStringLiteral("manager_1c_tenders"));
        roadClick("confirmPaymentButton");
        // The order counts as made once the simulator holds it, not when the page changes. The
        // wait ends on the first order held, so this helper expects a simulator that holds none
        // yet; a second call in one test would pass here at once.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !kept("salesOrder").empty(); }, 20000)) << roadTrace();
        if (kept("salesOrder").empty()) return {};
        roadShot(QStringLiteral("manager_1d_created"));
        // A record without the key gives an empty string, the same answer as the failures above,
        // so callers test one thing.
        return QString::fromStdString(kept("salesOrder").back().value("salesOrderID", std::string()));
    }

    // From the page in view, the drawer's "Transactions" → "Sales Orders";
    // the order's row tapped; its detail beside the list once read.
    SalesOrderDetailView* openFromTransactions(const char* drawerButton, const QString& orderId) {
        roadDrawerEntry(drawerButton, "Transactions", QStringLiteral("Sales Orders"));
        if (HasFatalFailure()) return nullptr;
        SalesOrdersPage* list = nullptr;
        SalesOrderTile* row = nullptr;
        // Both pointers are set inside the condition, since the page, its list and the order's row
        // come one after another. revealRow is asked again on each poll until it gives a row; the
        // tap below then has a widget to land on.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            list = roadShown<SalesOrdersPage>();
            return list && list->list() && (row = list->list()->revealRow(orderId)) != nullptr;
        }, 20000)) << roadTrace();
        if (!list || !row) return nullptr;
        QTest::mouseClick(row, Qt::LeftButton);
        return loadedDetail(list, orderId);
    }
    // The detail of that order beside the list once read with its actions.
    SalesOrderDetailView* loadedDetail(SalesOrdersPage* list, const QString& orderId) {
        // The id is compared because the detail beside the list may still show another order, and
        // the invoice button is awaited because the summary can be read before the actions stand.
        // The wait reports nothing by itself: a view that never came is returned as null, which
        // callers check.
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
        // The scroll area's inner widget is as tall as its content, so a shot of it holds the
        // parts scrolled out of sight as well. Without the scroll area the view itself stands in.
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("salesOrderDetailScroll"));
        return scroll ? scroll->widget() : view;
    }
    // Waits until the detail, read again, satisfies `done`.
    bool detailUntil(SalesOrdersPage* list, const std::function<bool(const zt_core::SalesOrderDetailResponse&)>& done) {
        // The view is asked of the list on each poll, as a new read may put another view in its
        // place; callers likewise go back to list->detailView() afterwards. No order id is
        // compared here, so the order wanted must already be the one in view. The result is
        // returned and not reported: wrap the call in EXPECT_TRUE or ASSERT_TRUE.
        return zt_testing::spinUntil([&] {
            SalesOrderDetailView* view = list->detailView();
            const auto* read = view ? view->detail().response() : nullptr;
            return read && read->summary && done(*read) && view->button("salesOrderInvoice");
        }, 20000);
    }
    // The printed documents that name the order.
    int slipsOf(const QString& orderId) const {
        // Counts documents, not lines: a document that names the order twice still adds 1. The
        // line must equal "SO No.:" and the id exactly, with nothing before or after. After the
        // order's slip the count is 1, after the fulfilment's invoice 2.
        int count = 0;
        for (const QStringList& lines : roadPrinted()) {
            if (lines.contains(QStringLiteral("SO No.:") + orderId)) ++count;
        }
        return count;
    }
    QPushButton* confirmDialogButton() const {
        // The button is known by its "ztRole" property and not by its text, so the dialog's
        // wording can change. The whole scope is searched, and hidden buttons are passed over
        // because a closed dialog's button may still exist. Null after the default wait; if more
        // than one is visible, the last found is taken.
        QPushButton* found = nullptr;
        zt_testing::spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) found = b;
            }
            return found != nullptr;
        });
        return found;
    }

    // The road's order made and its first plan fulfilled, then a return of
    // one unit of that fulfilment raised and approved in the back office;
    // the list beside the order's detail in view. The return's refund order
    // id, empty on a failure.
    QString approvedReturnOfOneUnit(QString& orderId) {
        // `orderId` is written before the first way out, so the caller has it for its messages
        // even when a later step fails and the returned refund id is empty.
        orderId = makeSalesOrder(100);
        EXPECT_FALSE(orderId.isEmpty()) << roadTrace();
        if (orderId.isEmpty()) return {};
        SalesOrderDetailView* view = openFromTransactions("billingDrawerButton", orderId);
        EXPECT_NE(view, nullptr) << roadTrace();
        auto* list = roadShown<SalesOrdersPage>();
        if (!view || !list) return {};
        QPushButton* fulfilPlan = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return (fulfilPlan = shownIn<QPushButton>(list->detailView(), QStringLiteral("fulfilPlan_0"))) != nullptr;
        })) << roadTrace();
        if (!fulfilPlan) return {};
        // The plan's card can lie below the visible part of the detail. It is scrolled into view
        // first, as a cashier would have to do, so that the click falls on a button that is on
        // screen.
        if (auto* scroll = list->detailView()->findChild<QScrollArea*>(QStringLiteral("salesOrderDetailScroll"))) {
            scroll->ensureWidgetVisible(fulfilPlan);
        }
        QTest::mouseClick(fulfilPlan, Qt::LeftButton);
        FulfillSalesOrderSheet* fulfil = roadWaitFor<FulfillSalesOrderSheet>();
        EXPECT_NE(fulfil, nullptr) << roadTrace();
        // The sheet is shown before it can be submitted; a click on a button still disabled would
        // do nothing and the wait below would run out.
        if (!fulfil || !zt_testing::spinUntil([&] { return fulfil->fulfilButton()->isEnabled(); })) return {};
        QTest::mouseClick(fulfil->fulfilButton(), Qt::LeftButton);
        // The first plan holds both units of the first product, so fulfilling it whole brings the
        // total to 2 of the order's 3 units. The third stays planned for the second delivery.
        EXPECT_TRUE(detailUntil(list, [](const auto& read) { return read.totalFulfilledQuantity() == 2; })) << roadTrace();
        // The sheet must be gone before the next press, as it lies over the detail whose buttons
        // are used next.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return roadShown<FulfillSalesOrderSheet>() == nullptr; })) << roadTrace();

        // The fulfilment invoiced: a return of invoiced units is paid back.
        QPushButton* viewFulfilments = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return (viewFulfilments = shownIn<QPushButton>(list->detailView(), QStringLiteral("salesOrderViewFulfilments"))) !=
                   nullptr;
        })) << roadTrace();
        if (!viewFulfilments) return {};
        QTest::mouseClick(viewFulfilments, Qt::LeftButton);
        SalesOrderFulfillmentsView* fulfilments = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            fulfilments = roadShown<SalesOrderFulfillmentsView>();
            return fulfilments && fulfilments->tiles().size() == 1;
        }, 15000)) << roadTrace();
        if (!fulfilments || fulfilments->tiles().size() != 1) return {};
        fulfilments->tiles()[0]->setFocus();
        QTest::keyClick(fulfilments->tiles()[0], Qt::Key_Return);
        SalesOrderFulfillmentDetailView* handedOver = nullptr;
        // Three things make the invoice ready: the detail exists, its state is the success one,
        // and its button is enabled. The state is tested before the button because a detail still
        // loading, or one that failed, is not that alternative of the variant.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            handedOver = fulfilments->detailView();
            return handedOver && std::holds_alternative<SalesOrderFulfillmentDetailSuccess>(handedOver->detail().state()) &&
                   handedOver->invoiceButton() && handedOver->invoiceButton()->isEnabled();
        }, 15000)) << roadTrace();
        if (!handedOver || !handedOver->invoiceButton()) return {};
        settle(200);
        handedOver->invoiceButton()->setFocus();
        QTest::keyClick(handedOver->invoiceButton(), Qt::Key_Space);
        QPushButton* confirm = confirmDialogButton();
        EXPECT_NE(confirm, nullptr) << roadTrace();
        if (!confirm) return {};
        confirm->setFocus();
        QTest::keyClick(confirm, Qt::Key_Return);
        // The change of the button's text to "Invoiced" is the sign that the invoice went through.
        // The detail view is fetched again inside the wait, as `handedOver` may be out of date
        // once the detail has been read anew.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            SalesOrderFulfillmentDetailView* now = fulfilments->detailView();
            return now && now->invoiceButton() && now->invoiceButton()->text() == QStringLiteral("Invoiced");
        }, 15000)) << roadTrace();
        roadClick("appBarBack");
        EXPECT_TRUE(zt_testing::spinUntil([&] { return roadShown<SalesOrderFulfillmentsView>() == nullptr; })) << roadTrace();
        // The list page is looked up again after coming back; the pointer from before the
        // fulfilments page is not relied on.
        list = roadShown<SalesOrdersPage>();
        EXPECT_NE(list, nullptr) << roadTrace();
        if (!list) return {};
        EXPECT_TRUE(detailUntil(list, [](const auto& read) { return read.totalFulfilledQuantity() == 2; })) << roadTrace();

        // The credit settled in cash: the unit's refund is then paid back.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return list->detailView()->button("salesOrderSettle") != nullptr; }))
            << roadTrace();
        QPushButton* settleButton = list->detailView()->button("salesOrderSettle");
        if (!settleButton) return {};
        settleButton->setFocus();
        QTest::keyClick(settleButton, Qt::Key_Return);
        auto* amount = roadWaitFor<SettleAmountDialog>();
        EXPECT_NE(amount, nullptr) << roadTrace();
        if (!amount) return {};
        settle(100);
        // Nothing is typed: Return on the number pad accepts the amount the dialog offers. The
        // outstanding credit checked after the payment shows that this was the whole of it.
        QTest::keyClick(amount->numpad(), Qt::Key_Return);
        PaymentPage* settlement = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            settlement = roadShown<PaymentPage>();
            return settlement && settlement->paymentView() && settlement->paymentView()->isLoaded();
        }, 15000)) << roadTrace();
        if (!settlement) return {};
        // One tender without an amount covers the whole settlement, and no confirm press follows
        // as it did after the split payment of the order.
        payWith(settlement, "Cash");
        // Amounts are doubles, so the credit is compared with half a hundredth instead of zero: a
        // leftover of 0.001 from rounding counts as settled, a real 0.01 does not.
        EXPECT_TRUE(detailUntil(list, [](const auto& read) { return read.outstandingCreditAmount() <= 0.005; })) << roadTrace();

        QPushButton* giveBack = list->detailView()->button("salesOrderReturn");
        EXPECT_NE(giveBack, nullptr);
        if (!giveBack) return {};
        giveBack->setFocus();
        QTest::keyClick(giveBack, Qt::Key_Return);
        ReturnSourceCard* handedOverCard = nullptr;
        // The choice of sources can hold cards that are not tied to a fulfilment. Only a card
        // whose source carries a fulfilment id returns goods already handed over, so the others
        // are passed over; the order has one fulfilment at this point.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            for (ReturnSourceCard* card : scope->findChildren<ReturnSourceCard*>()) {
                if (card->isVisible() && card->source().fulfillmentID.has_value()) handedOverCard = card;
            }
            return handedOverCard != nullptr;
        })) << roadTrace();
        if (!handedOverCard) return {};
        settle(200);
        handedOverCard->setFocus();
        QTest::keyClick(handedOverCard, Qt::Key_Return);
        ReturnSalesOrderSheet* giving = roadWaitFor<ReturnSalesOrderSheet>();
        EXPECT_NE(giving, nullptr) << roadTrace();
        if (!giving || !zt_testing::spinUntil([&] { return !giving->cards().empty() && giving->cards()[0]->stepper(); })) {
            return {};
        }
        // The stepper starts at the fulfilment's 2 units, so one press on minus leaves the 1 unit
        // to be returned. The text is awaited before the sheet is submitted, or the return could
        // be raised for both.
        QTest::mouseClick(giving->cards()[0]->stepper()->minus(), Qt::LeftButton);
        EXPECT_TRUE(zt_testing::spinUntil(
            [&] { return giving->cards()[0]->stepper()->value()->text() == QStringLiteral("1"); }));
        QTest::keyClicks(giving->remarksField(), QStringLiteral("One box torn"));
        QTest::mouseClick(giving->returnButton(), Qt::LeftButton);
        EXPECT_TRUE(zt_testing::spinUntil([&] { return kept("salesOrderReturn").size() == 1; }, 15000)) << roadTrace();
        EXPECT_TRUE(zt_testing::spinUntil([&] { return roadShown<ReturnSalesOrderSheet>() == nullptr; })) << roadTrace();
        if (kept("salesOrderReturn").size() != 1) return {};
        const QString refundId =
            QString::fromStdString(kept("salesOrderReturn").front().value("refundOrderID", std::string()));
        // The detail is made to show the pending return before the approval. The approval then
        // changes the simulator's state directly and the till learns of it only by reading the
        // order again, which refundPaymentOf brings about with a tap on the row.
        EXPECT_TRUE(detailUntil(list, [](const auto& read) { return read.hasActiveReturn(); })) << roadTrace();
        EXPECT_TRUE(backoffice_sim::approveReturn(office->state(), refundId));
        return refundId;
    }
    // From the list beside the order: its row tapped to read the approved
    // return, "Process Return", the sheet's submit; the refund's payment
    // page once loaded, or null.
    PaymentPage* refundPaymentOf(const QString& orderId, const QString& refundId) {
        // The return must already be approved in the back office, otherwise the button never reads
        // "Process Return" and the wait below runs out. The helper stops at the loaded payment
        // page without paying, so that a test can put a fault in place between the two.
        SalesOrdersPage* list = nullptr;
        SalesOrderTile* row = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            list = roadShown<SalesOrdersPage>();
            row = list && list->list() ? list->list()->revealRow(orderId) : nullptr;
            return row != nullptr;
        }, 20000)) << roadTrace();
        if (!row) return nullptr;
        QTest::mouseClick(row, Qt::LeftButton);
        // The same button serves the whole life of a return: it starts one, reads "Return Pending"
        // while it waits for approval and "Process Return" once approved. Finding the button is
        // therefore not enough; its text tells that the approved state has been read.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            list = roadShown<SalesOrdersPage>();
            SalesOrderDetailView* now = list ? list->detailView() : nullptr;
            QPushButton* b = now ? now->button("salesOrderReturn") : nullptr;
            return b && b->text() == QStringLiteral("Process Return");
        }, 20000)) << roadTrace();
        settle(200);
        QPushButton* giveBack = list->detailView()->button("salesOrderReturn");
        if (!giveBack) return nullptr;
        giveBack->setFocus();
        QTest::keyClick(giveBack, Qt::Key_Space);
        ProcessReturnSalesOrderSheet* processing = roadWaitFor<ProcessReturnSalesOrderSheet>();
        EXPECT_NE(processing, nullptr) << roadTrace();
        if (!processing) return nullptr;
        // The id on the sheet ties the payment to the return that was approved, before money is
        // given back for it.
        EXPECT_EQ(processing->refundOrderIdText()->text(), refundId);
        settle(200);
        processing->submitButton()->setFocus();
        QTest::keyClick(processing->submitButton(), Qt::Key_Space);
        PaymentPage* refund = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            refund = roadShown<PaymentPage>();
            return refund && refund->paymentView() && refund->paymentView()->isLoaded();
        }, 15000)) << roadTrace();
        return refund;
    }
    // The outbox's task of that refund, as the till's database holds it.
    static std::optional<zt_database::SyncOutboxRecord> refundTask(const QString& refundId) {
        // The refund's id is the task's idempotency key, which is how a refund already waiting can
        // be found again. No task gives an empty optional. Each call reads the database anew, so
        // polling it sees the task change from waiting to sent.
        return zt_testing::await(
            zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>()->getByIdempotencyKey(refundId));
    }
    // Counts unsent tasks of every type, not just refunds. A test that expects 1 or 0 here also
    // says that sign-in, the order, its invoice and the settlement left nothing waiting.
    static qint64 unsentTasks() { return roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"); }

    qint64 first_ = 0;
    qint64 second_ = 0;
    double total_ = 0;
    // Indexed as the deliveries are: entry 0 is the date of the first plan.
    std::vector<QDate> planDates_;
};

// Walks the same steps as approvedReturnOfOneUnit and refundPaymentOf, but with a screenshot, a
// count of requests and a look at the bodies along the way. It does not call those two, so a
// change to a button's name or to a sheet's flow has to be made in both places.
TEST_F(ManagerRoadSalesOrderTest, ASalesOrderPlannedPaidInPartFulfilledInvoicedSettledAndAUnitRefunded) {
    // The sign-in is a void helper with fatal checks of its own; the macro carries a failure in it
    // over to this test, which would otherwise go on without an open shift.
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    const QString orderId = makeSalesOrder(100);
    ASSERT_FALSE(orderId.isEmpty()) << roadTrace();
    const auto created = posted("v1/merchant/*/salesOrder/createSalesOrder");
    ASSERT_EQ(created.size(), 1u) << "sent once";
    const Json& order = created[0];
    // 100 is paid in cash and the rest is on credit, so the order goes out as partly paid. A cart
    // worth 100 or less would not give this status.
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
    // The baseline for the invoice: the order's slip makes it 1, and the invoice must later bring
    // it to exactly 2.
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
    // The record and the request are counted separately: one fulfilment kept shows that nothing
    // was booked twice, one request posted shows that the till did not even send it twice.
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
    // The first wait ends as soon as one more slip is there. The print jobs are then let run out
    // before counting, since a second copy still in flight would otherwise be missed by the
    // equality below.
    ASSERT_TRUE(zt_testing::spinWithin([] { return PrintHelper::jobsInFlight() == 0; }, 15000));
    EXPECT_EQ(slipsOf(orderId), printedAfterOrder + 1) << "printed once\n" << roadPrintedText().toStdString();
    const auto invoices = posted("v1/merchant/*/salesOrder/invoiceSalesOrder");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0].value("salesOrderID", std::string()), orderId.toStdString());
    // The invoice must name the fulfilment the simulator recorded, not just the order, because an
    // order with two deliveries can have more than one.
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
    // Written as an if and not as an ASSERT_TRUE so that the page can be photographed as it stands
    // before the test ends with FAIL().
    if (!zt_testing::spinUntil([&] { return !posted("v1/merchant/*/salesOrder/salesOrderCreditSettlement").empty(); }, 20000)) {
        roadShot(QStringLiteral("manager_1h_not_settled"));
        FAIL() << roadTrace();
    }
    const auto settled = posted("v1/merchant/*/salesOrder/salesOrderCreditSettlement");
    ASSERT_EQ(settled.size(), 1u);
    // The settlement takes a list of orders; here it must hold this one and no other.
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
    // The stepper is fetched through the card again and not through `units`, so the check reads
    // the one now shown even if the press made the card build a new one.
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
    // Serves the failure message alone. Comparing this count with the later one tells whether the
    // tap made the till read the order again and got an old answer, or whether no read went out.
    const std::size_t readsBefore = posted("v1/merchant/*/salesOrder/getSalesOrderDetail").size();
    // The list is made again while the page reads: its row is taken once
    // the list stands.
    SalesOrderTile* approvedRow = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return list->list() && (approvedRow = list->list()->revealRow(orderId)) != nullptr;
    }, 20000)) << roadTrace();
    QTest::mouseClick(approvedRow, Qt::LeftButton);
    // What is streamed after the assertion is evaluated only when it fails. That is why the
    // screenshot can sit inside the message: the comma expression takes the shot and yields an
    // empty text, and a passing run leaves no "not_approved" picture.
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
    // The refund passes through the outbox even with the network up, and its task stays there
    // after sending, marked as synced. The next tests rely on this same row.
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
    // The bar between the labels keeps two neighbours from forming an id together: "12" and "34"
    // join to "12|34", in which "1234" is not found.
    EXPECT_TRUE(steps.join(u'|').contains(refundId)) << steps.join(u'|').toStdString();
    const auto& final = shownOrder(list->detailView());
    // A return does not undo the delivery: the fulfilled total stays at 2 though one unit came
    // back, and both plans remain.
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
    SalesOrderTile* narrowRow = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        narrow = roadShown<SalesOrdersPage>();
        return narrow && narrow->list() && (narrowRow = narrow->list()->revealRow(orderId)) != nullptr;
    }, 20000)) << roadTrace();
    QTest::mouseClick(narrowRow, Qt::LeftButton);
    SalesOrderDetailPage* own = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        own = roadShown<SalesOrderDetailPage>();
        const auto* read = own && own->view() ? own->view()->detail().response() : nullptr;
        return read && read->summary && !read->returns.empty() && own->view()->button("salesOrderInvoice");
    }, 20000)) << roadTrace();
    shotWhole(QStringLiteral("manager_1k_detail_final_800"), detailBody(own->view()));
    // The simulator notes what it finds wrong in the requests it gets. Asked last, so that it
    // covers the whole road.
    backoffice_sim::testing::expectNoFindings(*office);
}

// Road 1's return, its refund paid in cash and then the network gone under
// the processing's post (the connection stalls and closes): the refund is
// kept waiting and said so, on the sheet's way out and on the return's
// timeline; pressed again, "Process Return" opens no second payment. Once
// the network is back the outbox sends it by itself: the back office records
// one processing of one refund, every post the same body, and nothing is
// left unsent in the till's outbox.
TEST_F(ManagerRoadSalesOrderTest, ARefundPaidInCashWithTheNetworkGoneWaitsInSightAndIsBookedOnceWhenItIsBack) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    // The outbox's handlers as the program's start registers them: the
    // kept processing is sent by its own.
    rodi::registerOutboxHandlers(rodi::RodiReadyServices{});
    QString orderId;
    const QString refundId = approvedReturnOfOneUnit(orderId);
    ASSERT_FALSE(refundId.isEmpty()) << roadTrace();
    PaymentPage* refund = refundPaymentOf(orderId, refundId);
    ASSERT_NE(refund, nullptr) << roadTrace();
    // The fault is set once the payment page has loaded and before the cash is taken, and it names
    // this one endpoint. The order, its return and the reads of the detail therefore still work,
    // and only the processing's post meets it.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/processReturnSO=stall:1500")));
    ASSERT_NO_FATAL_FAILURE(payWith(refund, "Cash"));

    // Kept waiting, and said so.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto task = refundTask(refundId);
        return task && !task->isSynced && !task->lastError.value_or(QString()).isEmpty();
    }, 30000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ProcessReturnSalesOrderSheet>() == nullptr; }, 15000))
        << roadTrace();
    EXPECT_TRUE(snackBars().contains(QString::fromLatin1(kProcessReturnWaitingMessage))) << roadTrace();
    EXPECT_TRUE(kept("salesOrderReturnProcessing").empty()) << "nothing booked while the network is gone";
    EXPECT_EQ(refundTask(refundId)->taskType, QStringLiteral("sales_order_return_process"));
    // The refund is the one thing waiting; the steps before it have all been sent.
    EXPECT_EQ(unsentTasks(), 1);
    auto* list = roadShown<SalesOrdersPage>();
    ASSERT_NE(list, nullptr) << roadTrace();
    SalesOrderReturnsTimeline* timeline = nullptr;
    // The detail and its timeline may be built again, so both are fetched on each poll. The
    // waiting line is optional and missing until the till's own waiting task shows on the return;
    // only its beginning is compared.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        timeline = list->detailView() ? list->detailView()->findChild<SalesOrderReturnsTimeline*>() : nullptr;
        return timeline && timeline->rows().size() == 1 && timeline->rows()[0].waitingLine &&
               timeline->rows()[0].waitingLine->startsWith(QStringLiteral("Refund paid, waiting to be sent"));
    }, 20000)) << roadTrace();
    if (auto* body = list->detailView()->findChild<QScrollArea*>(QStringLiteral("salesOrderDetailScroll"))) {
        body->ensureWidgetVisible(timeline);
    }
    shotWhole(QStringLiteral("manager_1_fault_refund_waiting_1280"), detailBody(list->detailView()));

    // Pressed again while it waits: no second payment.
    if (QPushButton* again = list->detailView()->button("salesOrderReturn"); again && again->isEnabled()) {
        again->setFocus();
        QTest::keyClick(again, Qt::Key_Space);
        // The wait is shorter than elsewhere because a sheet that does not open is no failure
        // here.
        if (auto* sheet = roadWaitFor<ProcessReturnSalesOrderSheet>(5000)) {
            sheet->submitButton()->setFocus();
            QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
            // Time for a payment page to appear if one were going to. The sheet's own count is
            // then compared, which would also catch a page that had opened and closed again.
            settle(500);
            EXPECT_EQ(sheet->paymentPagesOpened(), 0) << "a waiting refund is not paid twice";
            // Closed by hand, as nothing was submitted that would close it; left open it would
            // cover the detail looked at next.
            zt_core::AppNavigator::pop(sheet);
        }
    }
    EXPECT_EQ(roadShown<PaymentPage>(), nullptr);

    // The network back: sent by the outbox itself, booked once.
    office->clearFaults();
    setOnline(true);
    // Nothing is pressed from here: the outbox sends at its own pace, which is why the limit is
    // far longer than for a page.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return unsentTasks() == 0; }, 120000))
        << refundTask(refundId)->lastError.value_or(QString()).toStdString();
    ASSERT_TRUE(refundTask(refundId)->isSynced);
    const auto processed = kept("salesOrderReturnProcessing");
    ASSERT_EQ(processed.size(), 1u) << "one processing";
    const auto posts = posted("v1/merchant/*/salesOrder/processReturnSO");
    // At least two and not exactly two, since the outbox may have tried more than once while the
    // fault stood. The number of attempts is free; the single processing above is not.
    ASSERT_GE(posts.size(), 2u) << "the stalled post, then the outbox's";
    for (const Json& body : posts) {
        // The whole text of each body is compared with the first. A body built anew for a retry,
        // with a new time or a new id in it, would fail here even if the amount were right.
        EXPECT_EQ(body.dump(), posts[0].dump()) << "the same processing every time";
    }
    ASSERT_EQ(posts[0]["paymentList"].size(), 1u) << posts[0].dump();
    EXPECT_EQ(posts[0]["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CASH");
    EXPECT_NEAR(posts[0]["paymentList"][0].value("amount", 0.0), 46.0, 0.01) << "one unit paid back once";
    ASSERT_TRUE(detailUntil(list, [](const auto& read) {
        return !read.returns.empty() && read.processPendingReturns().empty() && !read.hasActiveReturn();
    })) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        timeline = list->detailView()->findChild<SalesOrderReturnsTimeline*>();
        return timeline && timeline->rows().size() == 1 && !timeline->rows()[0].waitingLine;
    }, 20000)) << "the waiting line goes once it is booked";
    shotWhole(QStringLiteral("manager_1_fault_refund_booked_1280"), detailBody(list->detailView()));
    backoffice_sim::testing::expectNoFindings(*office);
}

namespace {
// The names under which the test that kills the till hands its state to the child process: the
// simulator's address and socket port, the order and its refund. "ZT_REFUND_KILL_FIRST" is
// different: its presence alone marks the run that is to be killed, and the second run is started
// without it.
const char* const kRefundKillOffice = "ZT_REFUND_KILL_OFFICE";
const char* const kRefundKillSocket = "ZT_REFUND_KILL_OFFICE_WS";
const char* const kRefundKillFirst = "ZT_REFUND_KILL_FIRST";
const char* const kRefundKillOrder = "ZT_REFUND_KILL_ORDER";
const char* const kRefundKillRefund = "ZT_REFUND_KILL_REFUND";
}  // namespace

// The till process on the handed-over files; skipped unless the road below
// started it. Its first run pays the approved return's refund in cash and
// is killed with the processing kept and its post not yet taken by the back
// office; its next start sends what the outbox kept, by itself.
class ManagerRoadRefundKilledTill : public ManagerRoadSalesOrderTest {
protected:
    void SetUp() override {
        const QString files = rodi_testing::KilledTillRun::childFolder();
        // Without the handed-over folder and the simulator's address this is an ordinary run of
        // the whole suite, where there is no state to start from, so the test is skipped and not
        // failed.
        if (files.isEmpty() || qEnvironmentVariable(kRefundKillOffice).isEmpty()) {
            GTEST_SKIP() << "a till the refund kill road starts and kills";
        }
        // Set before the start and not after it, so that a start that fails halfway is still
        // cleaned up by TearDown.
        till_ = true;
        startOnHandedOverFiles(files, qEnvironmentVariable(kRefundKillOffice),
                               qEnvironmentVariableIntValue(kRefundKillSocket));
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skip in SetUp too. The base's clean-up must then not
        // run, because nothing was set up for it.
        if (till_) RetailRoadTest::TearDown();
    }
    bool till_ = false;
};

TEST_F(ManagerRoadRefundKilledTill, PaysTheRefundOrSendsItAtTheNextStart) {
    const QString orderId = qEnvironmentVariable(kRefundKillOrder);
    const QString refundId = qEnvironmentVariable(kRefundKillRefund);
    showProgramRoot(1280, 800);
    clock.advance(1000);  // the splash's session check
    ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"), 60000)) << roadTrace();
    // One test body serves both runs of the process. The first pays and then waits for its end;
    // the second skips this block and goes straight to the outbox check at the bottom.
    if (qEnvironmentVariableIsSet(kRefundKillFirst)) {
        // This till starts on the dashboard and not on the billing page, so the drawer is opened
        // by another button than in the other roads.
        SalesOrderDetailView* view = openFromTransactions("homeMenuButton", orderId);
        ASSERT_NE(view, nullptr) << roadTrace();
        auto* list = roadShown<SalesOrdersPage>();
        ASSERT_NE(list, nullptr);
        PaymentPage* refund = refundPaymentOf(orderId, refundId);
        ASSERT_NE(refund, nullptr) << roadTrace();
        ASSERT_NO_FATAL_FAILURE(payWith(refund, "Cash"));
        // Paid: the processing is kept, its post out and never taken.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const auto task = refundTask(refundId);
            return task && !task->isSynced;
        }, 20000)) << roadTrace();
        roadShot(QStringLiteral("manager_1_kill_refund_a_paid"));
        // Tells the parent that the refund is paid and kept. Its text is the refund's id, which
        // the parent compares with the return it approved.
        ASSERT_TRUE(rodi_testing::KilledTillRun::writeMarker(refundId));
        // Ten minutes of waiting, far longer than the parent takes to kill this process after the
        // marker: at most one more minute, when it waits for the booking. Coming out of the wait
        // means the kill never happened, and that is a failure.
        zt_testing::spinFor(600000);
        ADD_FAILURE() << "never killed";
        return;
    }
    // The next start: the outbox sends the kept processing by itself.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto task = refundTask(refundId);
        return task && task->isSynced;
    }, 120000)) << (refundTask(refundId) ? refundTask(refundId)->lastError.value_or(QString()).toStdString() : "no task");
    EXPECT_EQ(unsentTasks(), 0) << "nothing left unsent";
}

class ManagerRoadRefundKillTest : public ManagerRoadSalesOrderTest {
protected:
    // The road's approved return paid back in cash by a till of its own,
    // killed while the processing's post is under `fault`; with `takenFirst`
    // the kill waits until the back office has booked that post (its answer
    // never came). The next start books the processing once, never twice.
    void killedUnderItsPost(const QString& fault, bool takenFirst);
};

// Three stages: this process takes the order to an approved return, a child till on a copy of the
// same files pays it and is killed, and a second run of that child sends what was kept. The
// simulator lives in this process throughout, so its records outlast the kill and can be counted
// on both sides of it.
void ManagerRoadRefundKillTest::killedUnderItsPost(const QString& fault, bool takenFirst) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    QString orderId;
    const QString refundId = approvedReturnOfOneUnit(orderId);
    ASSERT_FALSE(refundId.isEmpty()) << roadTrace();
    // The terminal here is closed before its files are copied, so that the copy is not taken from
    // a database still being worked on.
    closeRoot();
    QCoreApplication::processEvents();
    rodi_testing::KilledTillRun till(QStringLiteral("ManagerRoadRefundKilledTill.*"),
                                     {{QString::fromLatin1(kRefundKillOffice), office->baseUrl().toString()},
                                      {QString::fromLatin1(kRefundKillSocket), QString::number(office->wsPort())},
                                      {QString::fromLatin1(kRefundKillOrder), orderId},
                                      {QString::fromLatin1(kRefundKillRefund), refundId}});
    // The closed terminal's files, as they are, are what the till starts from.
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The "-wal" file beside it is copied like the rest: SQLite may hold committed changes
        // there that are not yet in the main file, and leaving it out could lose the approved
        // return's order.
        if (path.endsWith(QStringLiteral("-shm"))) continue;  // rebuilt by the next process
        // The path below the folder is kept, so the child finds the files where its own start
        // looks for them. The directories are made first because QFile::copy does not create them;
        // it also fails on a target that exists, which the assertion would report.
        const QString target = till.file(QDir(folder.path()).relativeFilePath(path));
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
    }
    // Set only now, with the preparation done and before the child starts, so that the child's
    // first post already meets it.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/processReturnSO=") + fault));
    // The mark for the first run is passed with this start alone. The other variables were given
    // to the constructor and hold for both runs.
    ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kRefundKillFirst), QStringLiteral("1")}}, 240000))
        << till.firstOutput();
    ASSERT_EQ(till.markerText(), refundId) << till.firstOutput();
    if (takenFirst) {
        // The marker proves what the till has kept, not what the simulator has received. For the
        // case where the post is booked before the kill, that booking is awaited separately, or
        // the kill could come too early and test the other case.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return kept("salesOrderReturnProcessing").size() == 1u; }, 60000))
            << "the post reached the back office and was booked" << till.firstOutput();
    }
    ASSERT_TRUE(till.kill()) << till.firstOutput();
    // Cleared after the kill and not before, so that no attempt of the first till can get through
    // without the fault. The second run then meets a simulator that answers.
    office->clearFaults();
    // 1 when the booking was awaited, 0 when the post was held. This pins down which of the two
    // cases was really reached before the next start is judged.
    EXPECT_EQ(kept("salesOrderReturnProcessing").size(), takenFirst ? 1u : 0u) << "booked before the kill or not";

    // The child is a test run as well: exit code 0 means its own checks on the task and on the
    // empty outbox passed. The limit matches what the child may wait for, 60 seconds for the
    // dashboard and 120 for the outbox.
    ASSERT_EQ(till.runToEnd({}, 180000), 0) << till.secondOutput();
    const auto processed = kept("salesOrderReturnProcessing");
    ASSERT_EQ(processed.size(), 1u) << "booked once at the next start";
    const auto posts = posted("v1/merchant/*/salesOrder/processReturnSO");
    ASSERT_FALSE(posts.empty());
    // More than one post is allowed, since the killed till's attempt may count beside the next
    // one. Each must name the same refund with a single payment of 46, so that a repeated post
    // cannot turn into a second refund.
    for (const Json& body : posts) {
        EXPECT_EQ(body.value("refundOrderID", std::string()), refundId.toStdString());
        ASSERT_EQ(body["paymentList"].size(), 1u) << body.dump();
        EXPECT_NEAR(body["paymentList"][0].value("amount", 0.0), 46.0, 0.01) << "one refund, never paid twice";
    }
    backoffice_sim::testing::expectNoFindings(*office);
}

// The processing's post is held unanswered and never run: the back office
// has not taken it when the till is killed.
TEST_F(ManagerRoadRefundKillTest, ARefundPaidBeforeItsPostAndKilledIsBookedOnceAtTheNextStart) {
    // With `false` the helper expects no booking at the moment of the kill, so the one found at
    // the end must come from the second run.
    killedUnderItsPost(QStringLiteral("stall"), false);
}

// The post reached the back office, which booked it and was still to answer
// when the till was killed: the next start's send is answered as the first,
// one processing of one refund.
TEST_F(ManagerRoadRefundKillTest, ARefundBookedWithItsAnswerLostToAKillIsBookedOnlyOnceAtTheNextStart) {
    // With `true` the count is already 1 at the kill and must still be 1 after the second run,
    // though that run's outbox did not know of the booking and had its task still unsent.
    killedUnderItsPost(QStringLiteral("commit-timeout:600000"), true);
}
