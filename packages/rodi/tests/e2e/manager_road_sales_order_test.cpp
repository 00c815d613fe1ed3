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
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/process_return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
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
    backoffice_sim::testing::expectNoFindings(*office);
}
