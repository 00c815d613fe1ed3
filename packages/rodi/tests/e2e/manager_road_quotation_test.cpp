// A sales quotation from its making to its sales order, end to end on the
// real pages against the simulator on loopback and a real database file,
// after the real sign-in: made on the billing screen for a customer, found
// under "Transactions" → "Sales Quotations", approved in the back office (as
// its approver does there), converted into a sales order paid in cash, and
// listed "PROCESSED" afterwards. Each step leaves a screenshot
// "retail_road_manager_2<step>.png".

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QScrollArea>

#include "manager_road_documents_fixture.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/sales_documents/delivery_plan_page.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_detail_view.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotation_elements.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotations_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_detail_cubits.h"
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"
#include "tools/backoffice_sim/tests/no_findings.h"

using namespace rodi;
using zt_core::Json;

namespace {

// The demo's first customer: quotations and sales orders name one.
const QString kQuotationCustomerPhone = QStringLiteral("9800000001");

}  // namespace

class ManagerRoadQuotationTest : public ManagerRoadDocumentsTest {
protected:
    // The document's details after "Charge": its date picked as offered by
    // keys (Enter on the field, Space on OK), a note typed, saved by Enter.
    void fillDocumentDetails(const QString& note, const QString& shot) {
        SalesTransactionDetailsPage* details = roadWaitFor<SalesTransactionDetailsPage>(20000);
        ASSERT_NE(details, nullptr) << roadTrace();
        settle(150);
        auto* date = details->findChild<QWidget*>(QStringLiteral("referenceDateField"));
        ASSERT_NE(date, nullptr);
        QTest::mouseClick(date, Qt::LeftButton);
        QCalendarWidget* calendar = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return (calendar = roadShownNamed<QCalendarWidget>(QStringLiteral("datePickerCalendar"))) != nullptr; }))
            << roadTrace();
        QPushButton* ok = roadShownNamed<QPushButton>(QStringLiteral("pickerOk"));
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(tabTo(ok)) << "OK not reached by Tab";
        QTest::keyClick(ok, Qt::Key_Space);
        const QPointer<QCalendarWidget> closing(calendar);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !closing || !closing->isVisible(); }));
        auto* notes = details->findChild<QPlainTextEdit*>(QStringLiteral("notesField"));
        ASSERT_NE(notes, nullptr);
        notes->setFocus();
        // As a person types it: keys as fast as a scanner's would end, at
        // Enter, as a scan the page does not take.
        for (QChar c : note) {
            QTest::keyClick(notes, c.toLatin1());
            scanNow += 200;
        }
        auto* save = details->findChild<QPushButton*>(QStringLiteral("salesDetailsSave"));
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(zt_testing::spinUntil([save] { return save->isEnabled(); })) << "a date is picked";
        roadShot(shot);
        ASSERT_TRUE(tabTo(save)) << "save not reached by Tab";
        QTest::keyClick(save, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The drawer's button of the page in view.
    const char* drawerButtonInView() const {
        for (const char* name : {"transactionMenuButton", "billingDrawerButton"}) {
            if (roadShownNamed<QAbstractButton>(QString::fromLatin1(name))) return name;
        }
        return "homeMenuButton";
    }
    // From the page in view, "Transactions" → "Sales Quotations"; the list
    // once it holds that quotation.
    SalesQuotationsPage* openQuotations(const QString& id) {
        roadDrawerEntry(drawerButtonInView(), "Transactions", QStringLiteral("Sales Quotations"));
        if (HasFatalFailure()) return nullptr;
        SalesQuotationsPage* list = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] { return (list = roadShown<SalesQuotationsPage>()) && tileOf(list, id); }, 20000))
            << roadTrace();
        return list;
    }
    static SalesQuotationTile* tileOf(QWidget* in, const QString& id) {
        for (auto* tile : in->findChildren<SalesQuotationTile*>()) {
            if (tile->isVisible() && tile->property("salesQuotationID").toString() == id) return tile;
        }
        return nullptr;
    }
    // The detail beside the list read with the answer `done` holds.
    bool detailUntil(SalesQuotationsPage* list, const std::function<bool(const zt_core::SalesQuotationSummary&)>& done) {
        return zt_testing::spinUntil([&] {
            SalesQuotationDetailView* view = list->detailView();
            const auto* read = readOf(view);
            return read && read->summary && done(*read->summary) && view->findChild<QWidget*>(QStringLiteral("salesQuotationActions"));
        }, 20000);
    }
    // The quotation as the detail read it last; null before.
    static const zt_core::SalesQuotationDetailResponse* readOf(SalesQuotationDetailView* view) {
        if (!view) return nullptr;
        const auto* ok = std::get_if<SalesQuotationDetailSuccess>(&view->detailCubit()->state());
        return ok ? &ok->response : nullptr;
    }
    static QWidget* bodyOf(QWidget* view) {
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("salesQuotationDetailScroll"));
        return scroll && scroll->widget() ? scroll->widget() : view;
    }
    std::vector<Json> postedTo(const char* operation) const {
        std::vector<Json> bodies;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/") + QLatin1String(operation))) {
            bodies.push_back(Json::parse(r.body.toStdString(), nullptr, false));
        }
        return bodies;
    }
};

TEST_F(ManagerRoadQuotationTest, AQuotationMadeApprovedInTheBackOfficeAndConvertedIntoASalesOrder) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    const qint64 salesBefore = roadCount("SELECT COUNT(*) FROM order_entity");

    // 1. Made on the billing screen: two products for the demo's customer.
    BillingPage* page = openDocumentBilling(QStringLiteral("Create Sales Quotation"));
    ASSERT_NE(page, nullptr) << roadTrace();
    const std::vector<qint64> products = oneTapProducts(page, 2);
    ASSERT_EQ(products.size(), 2u);
    for (qint64 id : products) ASSERT_NO_FATAL_FAILURE(tapProduct(page, id));
    ASSERT_NO_FATAL_FAILURE(chooseCustomerByPhone(page, kQuotationCustomerPhone));
    ASSERT_TRUE(zt_testing::spinUntil(
        [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    const double total = page->pageState().holders().calculateCart().state().amountDetail.total();
    // The grid is drawn again for the chosen customer: pictured once its tiles are back.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* tile = page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(products[0]));
        return tile && tile->isVisible();
    })) << roadTrace();
    roadShot(QStringLiteral("manager_2a_quotation_cart"));
    roadClick("chargeButton");
    ASSERT_NO_FATAL_FAILURE(fillDocumentDetails(QStringLiteral("Valid for the festival week"),
                                                QStringLiteral("manager_2b_quotation_details")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !kept("quotation").empty(); }, 20000)) << roadTrace();
    const auto made = postedTo("createSalesQuotation");
    ASSERT_EQ(made.size(), 1u) << "sent once";
    const QString quotationId = QString::fromStdString(kept("quotation").back().value("salesQuotationID", std::string()));
    ASSERT_FALSE(quotationId.isEmpty());
    EXPECT_EQ(made[0]["productsList"].size(), 2u) << made[0].dump();
    EXPECT_EQ(made[0].value("notes", std::string()), "Valid for the festival week");
    roadShot(QStringLiteral("manager_2c_quotation_made"));

    // 2. Found under "Transactions" → "Sales Quotations", pending, beside the list.
    SalesQuotationsPage* list = openQuotations(quotationId);
    ASSERT_NE(list, nullptr) << roadTrace();
    QTest::mouseClick(tileOf(list, quotationId), Qt::LeftButton);
    ASSERT_TRUE(detailUntil(list, [&](const zt_core::SalesQuotationSummary& q) { return q.salesQuotationID == quotationId; }))
        << roadTrace();
    EXPECT_NE(list->detailView()->findChild<QPushButton*>(QStringLiteral("quotationApprove")), nullptr) << "pending";
    EXPECT_NEAR(readOf(list->detailView())->summary->payableAmount, total, 0.01);
    shotWhole(QStringLiteral("manager_2d_quotation_pending_1280"), bodyOf(list->detailView()));

    // 3. Approved in the back office, as its approver does there. The shown
    // quotation is not read again by a tap on its row: the manager leaves
    // the list for the sales orders and comes back to it.
    Json* held = nullptr;
    for (Json& q : kept("quotation")) {
        if (q.value("salesQuotationID", std::string()) == quotationId.toStdString()) held = &q;
    }
    ASSERT_NE(held, nullptr);
    (*held)["quotationStatus"] = "APPROVED";
    roadDrawerEntry(drawerButtonInView(), "Transactions", QStringLiteral("Sales Orders"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<SalesOrdersPage>() != nullptr; }, 20000)) << roadTrace();
    list = openQuotations(quotationId);
    ASSERT_NE(list, nullptr) << roadTrace();
    QTest::mouseClick(tileOf(list, quotationId), Qt::LeftButton);
    ASSERT_TRUE(detailUntil(list, [](const zt_core::SalesQuotationSummary& q) {
        return q.quotationStatus.value_or(QString()) == QLatin1String("APPROVED");
    })) << "the approval is read\n" << roadTrace();
    QPushButton* convert = list->detailView()->findChild<QPushButton*>(QStringLiteral("quotationCreateSalesOrder"));
    ASSERT_NE(convert, nullptr) << roadTrace();
    EXPECT_EQ(convert->text(), QStringLiteral("Create Sales Order"));
    EXPECT_TRUE(postedTo("updateSalesQuotationStatus").empty()) << "the till approved nothing itself";
    shotWhole(QStringLiteral("manager_2e_quotation_approved_1280"), bodyOf(list->detailView()));

    // 4. Converted: the sales order's billing page holds the quotation's
    // lines; its details, paid in cash.
    convert->setFocus();
    QTest::keyClick(convert, Qt::Key_Return);
    QPushButton* yes = confirmButton();
    ASSERT_NE(yes, nullptr) << roadTrace();
    QTest::mouseClick(yes, Qt::LeftButton);
    BillingPage* orderPage = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        orderPage = roadShown<BillingPage>();
        return orderPage && quantityOf(orderPage, products[0]) > 0 && quantityOf(orderPage, products[1]) > 0;
    }, 20000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::abs(orderPage->pageState().holders().calculateCart().state().amountDetail.total() - total) < 0.01; }))
        << "the quotation's total";
    roadShot(QStringLiteral("manager_2f_order_cart"));
    roadClick("chargeButton");
    // The demo store plans its sales orders' deliveries: the converted order
    // is delivered whole once, on the first day the picker offers.
    QWidget* next = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (auto* plan = roadShown<DeliveryPlanPage>()) next = plan;
        else if (auto* details = roadShown<SalesTransactionDetailsPage>()) next = details;
        return next != nullptr;
    }, 20000)) << roadTrace();
    if (auto* plan = qobject_cast<DeliveryPlanPage*>(next)) {
        settle(200);
        auto* chip = plan->findChild<QPushButton*>(QStringLiteral("dateChip_0"));
        ASSERT_NE(chip, nullptr) << roadTrace();
        QTest::mouseClick(chip, Qt::LeftButton);
        QPushButton* ok = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (ok = roadShownNamed<QPushButton>(QStringLiteral("pickerOk"))) != nullptr; }))
            << roadTrace();
        QTest::mouseClick(ok, Qt::LeftButton);
        settle(100);
        // By name, found again for each: a fill draws the card anew.
        QStringList fills;
        for (QPushButton* fill : plan->findChildren<QPushButton*>()) {
            if (fill->objectName().startsWith(QStringLiteral("fillAll_0_")) && fill->isVisibleTo(plan)) fills << fill->objectName();
        }
        int filled = 0;
        for (const QString& name : fills) {
            QPushButton* fill = nullptr;
            for (QPushButton* b : plan->findChildren<QPushButton*>(name)) {
                if (b->isVisibleTo(plan)) fill = b;
            }
            if (!fill) continue;
            QTest::mouseClick(fill, Qt::LeftButton);
            settle(60);
            ++filled;
        }
        EXPECT_EQ(filled, 2) << "one delivery of both lines";
        roadShot(QStringLiteral("manager_2g_order_plan"));
        auto* save = plan->findChild<QPushButton*>(QStringLiteral("deliveryPlanSave"));
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return roadShown<SalesTransactionDetailsPage>() != nullptr || roadShown<PaymentPage>() != nullptr;
        }, 20000)) << roadTrace();
    }
    if (roadShown<SalesTransactionDetailsPage>()) {
        ASSERT_NO_FATAL_FAILURE(fillDocumentDetails(QStringLiteral("From the quotation"), QStringLiteral("manager_2g_order_details")));
    }
    PaymentPage* payment = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        payment = roadShown<PaymentPage>();
        return payment && payment->paymentView() && payment->paymentView()->isLoaded();
    }, 20000)) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !kept("salesOrder").empty(); }, 20000)) << roadTrace();
    const auto orders = postedTo("createSalesOrder");
    ASSERT_EQ(orders.size(), 1u) << "sent once";
    EXPECT_EQ(orders[0].value("salesQuotationID", std::string()), quotationId.toStdString()) << orders[0].dump();
    EXPECT_EQ(orders[0]["productsList"].size(), 2u);
    // The order carries the taxes the quotation's lines carried (read back,
    // they name them in their "taxes", not in "taxIDs"), not an order without tax.
    const auto taxOf = [](const Json& document) {
        double sum = 0;
        for (const Json& line : document.value("productsList", Json::array())) {
            for (const Json& tax : line.value("taxes", Json::array())) sum += tax.value("taxValue", 0.0);
        }
        return sum;
    };
    const auto quotations = kept("quotation");
    ASSERT_EQ(quotations.size(), 1u);
    EXPECT_GT(taxOf(quotations[0]), 0.0) << "the demo products carry taxes";
    EXPECT_NEAR(taxOf(orders[0]), taxOf(quotations[0]), 0.02) << orders[0].dump();
    ASSERT_EQ(orders[0]["paymentList"].size(), 1u) << orders[0].dump();
    EXPECT_EQ(orders[0]["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CASH");
    EXPECT_EQ(held->value("status", std::string()), "PROCESSED") << "the back office used it up";
    EXPECT_EQ(postedTo("createSalesQuotation").size(), 1u) << "no second quotation";
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM order_entity"), salesBefore) << "a sales order books no sale at the till";
    roadShot(QStringLiteral("manager_2h_order_made"));

    // 5. Listed "PROCESSED" afterwards; its detail's action is spent.
    if (!roadShown<SalesQuotationsPage>()) {
        list = openQuotations(quotationId);
        ASSERT_NE(list, nullptr);
    } else {
        list = roadShown<SalesQuotationsPage>();
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        SalesQuotationTile* tile = tileOf(list, quotationId);
        return tile && tile->findChild<QWidget*>(QStringLiteral("salesQuotationProcessedChip"));
    }, 20000)) << "listed PROCESSED\n" << roadTrace();
    QTest::mouseClick(tileOf(list, quotationId), Qt::LeftButton);
    ASSERT_TRUE(detailUntil(list, [](const zt_core::SalesQuotationSummary& q) { return q.isProcessed(); })) << roadTrace();
    QPushButton* spent = list->detailView()->findChild<QPushButton*>(QStringLiteral("quotationCreateSalesOrder"));
    ASSERT_NE(spent, nullptr);
    EXPECT_EQ(spent->text(), QStringLiteral("Processed"));
    EXPECT_FALSE(spent->isEnabled());
    roadExpectLabelsWholeAcross(tileOf(list, quotationId), "the processed row");
    shotWhole(QStringLiteral("manager_2i_quotation_processed_1280"), bodyOf(list->detailView()));

    // 6. At 800 px the transactions are a menu: its "Sales Quotations" card,
    // the row, its own page.
    scope->resize(800, 800);
    QPushButton* card = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (card = roadShownNamed<QPushButton>(QStringLiteral("transactionMenuEntry_salesQuotations"))) != nullptr ||
               roadShown<SalesQuotationsPage>() != nullptr;
    })) << roadTrace();
    if (card) QTest::mouseClick(card, Qt::LeftButton);
    SalesQuotationsPage* narrow = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (narrow = roadShown<SalesQuotationsPage>()) && tileOf(narrow, quotationId); },
                                      20000))
        << roadTrace();
    roadShot(QStringLiteral("manager_2j_quotations_800"));
    QTest::mouseClick(tileOf(narrow, quotationId), Qt::LeftButton);
    SalesQuotationDetailPage* own = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        own = roadShown<SalesQuotationDetailPage>();
        auto* view = own ? own->findChild<SalesQuotationDetailView*>() : nullptr;
        const auto* read = readOf(view);
        return read && read->summary && read->summary->isProcessed();
    }, 20000)) << roadTrace();
    QWidget* ownBody = bodyOf(own->findChild<SalesQuotationDetailView*>());
    shotWhole(QStringLiteral("manager_2k_quotation_processed_800"), ownBody);
    // The billing page left behind in its wide header must not hold the
    // window wider than the 800 px it was shrunk to.
    EXPECT_EQ(scope->width(), 800);
    ASSERT_NE(ownBody, nullptr);
    const int ownLeft = ownBody->mapTo(&*scope, QPoint(0, 0)).x();
    EXPECT_TRUE(ownLeft >= 0 && ownLeft + ownBody->width() <= 800) << ownLeft << " + " << ownBody->width();
    backoffice_sim::testing::expectNoFindings(*office);
}
