// Processing an approved sales-order return over orders the back-office
// simulator keeps on loopback, with the session and the outbox in a real
// SQLite file: the sheet opened from a host window as the order's detail
// opens it, ticked and pressed by keys, the refund paid on the real payment
// page; posts refused, answered late and lost, sent again by the outbox and
// after a SIGKILL, booked once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "cash_payment_fixture.h"
#include "killed_till_run.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/sales_documents/sales_order/process_return_sales_order_sheet.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "till_checkout_fixture.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_data_source/implementation/sales_document_repository_impl.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/log_capture.h"

namespace rodi::process_return_test {

using zt_core::Json;
using zt_testing::await;
using zt_testing::spinUntil;
using Action = zt_core::ProcessReturnSalesOrderAction;

const char* const kProcessPath = "v1/merchant/3/salesOrder/processReturnSO";

// The process posts give up waiting for their answer after `ms`: the
// simulator's commit-timeout (processed, answered late) then shows at once.
class ProcessReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit ProcessReceiveLimit(int ms) : ms_(ms) {}
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        if (request.path.contains(QLatin1String("processReturnSO"))) request.timeouts.receive = std::chrono::milliseconds(ms_);
        co_return std::move(request);
    }

private:
    int ms_;
};

// A sales order the back office holds, paid with these tenders, and one
// return of it approved there, its refund still pending.
void keepOrderWithApprovedReturn(backoffice_sim::SimState& state, Json payments, const char* type, Json fulfilment,
                                 double payable = -500, double gross = -501.40, const char* refundId = "RF-9-1") {
    auto& orders = state.documents[QStringLiteral("salesOrder")];
    const bool known = std::any_of(orders.begin(), orders.end(), [](const Json& o) { return o.value("salesOrderID", "") == "SO-9"; });
    if (!known) {
        orders.push_back({{"salesOrderID", "SO-9"}, {"storeID", 11}, {"customerName", "Ravi Kumar"},
                          {"customerPhone", "9876543210"}, {"salesOrderStatus", "PENDING"}, {"grossBill", 1000},
                          {"paymentList", std::move(payments)}, {"productsList", Json::array()}});
    }
    auto& returns = state.documents[QStringLiteral("salesOrderReturn")];
    returns.push_back({{"ID", returns.size() + 1}, {"refundOrderID", refundId}, {"salesOrderID", "SO-9"},
                       {"fulfillmentID", fulfilment}, {"deliveryPlanID", nullptr}, {"returnType", type},
                       {"quantityOrdered", -2}, {"grossBill", gross}, {"payableAmount", payable},
                       {"salesOrderCreationTimeLocal", "2026-12-20 10:00:00"}, {"approvalStatus", "APPROVED"},
                       {"orderStatus", "PENDING"}, {"approvalUser", "Meera"}, {"approvalRemarks", nullptr},
                       {"approvalTimeLocal", "2026-12-21 09:00:00"}});
}

Json tenders(std::vector<std::pair<const char*, double>> list) {
    Json out = Json::array();
    for (const auto& [type, amount] : list) out.push_back({{"paymentType", type}, {"amount", amount}});
    return out;
}

zt_payment::ZTPaymentSuccess cashAndCard(double cash, double card) {
    zt_payment::ZTPaymentSuccess paid = rodi_testing::cashPaymentOf(cash, 0);
    zt_core::OrderPayment byCard = paid.payments[0];
    byCard.paymentType = QStringLiteral("PAYMENT_CARD");
    byCard.paymentName = QStringLiteral("Card");
    byCard.accountName = QStringLiteral("CardReceived");
    byCard.accountType = QStringLiteral("ACC_CARD_RECD");
    byCard.amount = card;
    byCard.transactionID = QStringLiteral("TXN-CARD-7731");
    byCard.referenceId = QStringLiteral("REF-CARD-7731");
    byCard.paymentSubID = 2;
    paid.payments[0].paymentSubID = 1;
    paid.payments.push_back(byCard);
    return paid;
}

class ProcessReturnTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        // The store's restrictions as downloaded: refunds by credit note only
        // is given to nobody, so a cash refund asks no authorisation.
        download<zt_sync::SyncEmployeePermission>();
        rodi_testing::storeCashAndCardTenders();
        use<zt_core::AppPreference>()->putString(QStringLiteral("device_no"), QStringLiteral("7"));
    }
    zt_core::SalesOrderDetailResponse detail() {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = 3;
        request.salesOrderID = QStringLiteral("SO-9");
        const auto answer = await(use<GetSalesOrderDetailUseCase>()->call(request));
        EXPECT_TRUE(zt_core::isResult(answer));
        return zt_core::isResult(answer) ? std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data
                                         : zt_core::SalesOrderDetailResponse{};
    }
    // The sheet's arguments as the order's detail hands them over: the read
    // order, its first return waiting to be processed.
    ProcessReturnSalesOrderSheet::Args argsOf(const zt_core::SalesOrderDetailResponse& read, std::function<void()> done) {
        ProcessReturnSalesOrderSheet::Args args;
        args.summary = read.summary.value_or(zt_core::SalesOrderSummary{});
        args.payments = read.payments;
        const auto pending = read.processPendingReturns();
        EXPECT_FALSE(pending.empty());
        if (!pending.empty()) args.salesReturn = pending.front();
        args.orderReturns = read.returns;
        args.onProcessed = std::move(done);
        return args;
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
    ProcessReturnSalesOrderSheet* openedSheet() {
        ProcessReturnSalesOrderSheet* sheet = nullptr;
        spinUntil([&] {
            return (sheet = scope->findChild<ProcessReturnSalesOrderSheet*>()) != nullptr && sheet->isVisible();
        });
        settle(200);
        return sheet;
    }
    static zt_core::RouteKind kindOf(QWidget* sheet) { return zt_core::Navigator::of(sheet)->routeOf(sheet)->kind(); }
    static std::vector<QString> boxTexts(ProcessReturnSalesOrderSheet* sheet) {
        std::vector<QString> out;
        for (QCheckBox* box : sheet->actionBoxes()) out.push_back(box->text());
        return out;
    }
    std::vector<Json> processBodies() {
        std::vector<Json> out;
        for (const auto& request : office->requests("POST", QString::fromLatin1(kProcessPath))) {
            out.push_back(Json::parse(request.body.toStdString()));
        }
        return out;
    }
    std::vector<Json> processings() { return office->state().documents[QStringLiteral("salesOrderReturnProcessing")]; }
    Json keptReturn(const char* refundId = "RF-9-1") {
        for (const Json& r : office->state().documents[QStringLiteral("salesOrderReturn")]) {
            if (r.value("refundOrderID", "") == refundId) return r;
        }
        return Json();
    }
    std::optional<zt_database::SyncOutboxRecord> task(const QString& key = QStringLiteral("RF-9-1")) {
        return await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(key));
    }
    // A snack bar's text once one shows it.
    QString snackShowing(const QString& text, int ms = 5000) {
        QString seen;
        spinUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (QLabel* label : top->findChildren<QLabel*>()) {
                    if (label->isVisible() && label->text() == text) seen = text;
                }
            }
            return !seen.isEmpty();
        }, ms);
        return seen;
    }
    static ProcessReturnSalesOrderCubit::Services services() { return ProcessReturnSalesOrderCubit::Services::fromLocator(); }
    // The refund paid back in cash on the real payment page: the Cash tile
    // tapped, the amount its sheet offers (the refund) accepted.
    bool refundInCash(PaymentPage* page, const char* picture) { return refundThrough(page, "Cash", picture); }
    bool refundThrough(PaymentPage* page, const char* tile, const char* picture) {
        if (!spinUntil([page] { return page->paymentView() && page->paymentView()->isLoaded(); }, 8000)) return false;
        settle(100);
        shoot(picture);
        bool tapped = false;
        for (auto* label : page->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() != QLatin1String(tile) || !label->isVisible()) continue;
            QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
            tapped = true;
            break;
        }
        if (!tapped) return false;
        AcceptPayment* sheet = nullptr;
        const bool opened = spinUntil([&] {
            sheet = page->embeddedSheet();
            if (!sheet) sheet = scope->findChild<AcceptPayment*>();
            return sheet != nullptr;
        }, 4000);
        shoot((std::string(picture) + "_tapped.png").c_str());
        if (!opened) return false;
        settle(50);
        auto* accept = sheet->findChild<QPushButton*>(QStringLiteral("acceptButton"));
        if (!accept) return false;
        QTest::mouseClick(accept, Qt::LeftButton);
        return true;
    }
};

// A new user processes an invoiced return of a fulfilment: the side sheet at
// 1280, the optional actions by Tab and Space, "Next" by Space, cash on the
// real payment page; the back office books one processing of 500 (the
// payable amount, not the gross bill) and the order shows it processed.
TEST_F(ProcessReturnTest, AnInvoicedReturnIsPaidBackInCashOnceFromTheSideSheet) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "INVOICED", "F-1");
    QWidget* host = hostWindow(1280);
    int processedCalls = 0;
    auto opening = ProcessReturnSalesOrderSheet::open(host, argsOf(detail(), [&processedCalls] { ++processedCalls; }));
    ProcessReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::sideSheet);
    EXPECT_EQ(sheet->title()->text(), QStringLiteral("Return Order"));
    EXPECT_EQ(sheet->refundOrderIdText()->text(), QStringLiteral("RF-9-1"));
    EXPECT_EQ(sheet->refundAmountText()->text(), zt_core::NumberFormatter::price(500, QStringLiteral("INR")));
    EXPECT_TRUE(sheet->refundAmountText()->text().contains(QStringLiteral("500.00")));
    EXPECT_EQ(boxTexts(sheet), (std::vector<QString>{"Return Invoice *", "Return Fulfillment *", "Return Sales Order",
                                                      "Update Inventory"}));
    const std::vector<bool> ticked{true, true, false, false};
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        EXPECT_EQ(sheet->actionBoxes()[i]->isChecked(), ticked[i]) << i;
        EXPECT_EQ(sheet->actionBoxes()[i]->isEnabled(), !ticked[i]) << "required boxes are locked: " << i;
    }
    EXPECT_EQ(sheet->submitButton()->text(), QStringLiteral("Next"));
    EXPECT_TRUE(sheet->submitButton()->isEnabled());
    for (QLabel* label : sheet->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    expectLabelsWhole(sheet, "process-return sheet at 1280");
    shoot("process_return_sheet_1280.png");

    // Tab from the close button: the two optional boxes, then the button.
    sheet->window()->activateWindow();
    sheet->findChild<QPushButton*>(QStringLiteral("processReturnClose"))->setFocus(Qt::TabFocusReason);
    std::vector<QString> reached;
    for (int tab = 0; tab < 3; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(reached, (std::vector<QString>{"processReturnAction_RETURN_SALES_ORDER",
                                             "processReturnAction_UPDATE_INVENTORY", "processReturnSubmit"}));
    // Space ticks "Update Inventory", and again and again toggles it.
    QCheckBox* inventory = sheet->actionBoxes()[3];
    inventory->setFocus(Qt::TabFocusReason);
    QTest::keyClick(inventory, Qt::Key_Space);
    EXPECT_TRUE(inventory->isChecked());
    QTest::keyClick(inventory, Qt::Key_Space);
    QTest::keyClick(inventory, Qt::Key_Space);
    EXPECT_EQ(sheet->holder().state().selectedActions,
              (std::vector<Action>{Action::returnFulfillment, Action::returnInvoice, Action::updateInventory}));
    shoot("process_return_sheet_1280_ticked.png");

    // "Next" by Space: the payment page opens with the refund and its cap.
    sheet->submitButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    auto* payment = shown<PaymentPage>("paymentPage", 10000);
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(sheet->paymentPagesOpened(), 1);
    sheet->submitButton()->click();  // a second press beneath the page does nothing
    EXPECT_EQ(sheet->paymentPagesOpened(), 1);
    ASSERT_TRUE(refundInCash(payment, "process_return_payment_page_1280.png"));
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 15000)) << "the sheet closes";
    EXPECT_EQ(await(std::move(opening)), QVariant(true));
    EXPECT_EQ(processedCalls, 1);

    const std::vector<Json> bodies = processBodies();
    ASSERT_EQ(bodies.size(), 1u);
    const Json& body = bodies[0];
    EXPECT_EQ(body["refundOrderID"], "RF-9-1");
    EXPECT_EQ(body["actions"], Json::array({"RETURN_FULFILLMENT", "RETURN_INVOICE", "UPDATE_INVENTORY"}));
    ASSERT_EQ(body["paymentList"].size(), 1u);
    const Json& tender = body["paymentList"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : tender.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"paymentSubID", "paymentType", "accountId", "accountName", "accountType",
                                              "amount", "transactionID", "referenceId", "batchID"}));
    EXPECT_EQ(tender["paymentType"], "PAYMENT_CASH");
    EXPECT_DOUBLE_EQ(tender["amount"].get<double>(), 500);
    EXPECT_TRUE(tender["batchID"].is_null());
    ASSERT_EQ(processings().size(), 1u);
    EXPECT_DOUBLE_EQ(processings()[0]["refundAmount"].get<double>(), 500) << "the payable amount, booked";
    EXPECT_EQ(keptReturn()["orderStatus"], "COMPLETED");
    const auto kept = task();
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->isSynced) << "acknowledged";
    const auto again = detail();
    EXPECT_TRUE(again.processPendingReturns().empty()) << "the order shows the return processed";
    backoffice_sim::testing::expectNoFindings(*office);
}

// A return of an order paid 300 in cash and 400 by card, refund 500: on the
// real payment page cash pays back no more than it took (300) and leaves 200
// for the card. The card's refund goes through a card terminal, which this
// test does not stand up: the page is left, nothing is posted, the sheet
// stays as it was. (The booking of both tenders is the holder's test.)
namespace {

// The colour of a box's indicator ring, on its left edge half way down.
QColor indicatorRing(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    return QColor(box->grab().toImage().pixel(indicator.left() + 1, indicator.center().y()));
}

}  // namespace

// The action boxes are drawn as the house draws its choices and "Next" reads
// as a live button, at both widths: a locked, required box ticked in a pale
// orange ring, a free one in grey, ticked in the orange, the keyboard's focus
// a dark ring; "Next" red on light red with a red edge, a dark edge focused.
TEST_F(ProcessReturnTest, TheBoxesAreTheHousesAndNextReadsAsLive) {
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "INVOICED", "F-1");
        QWidget* host = hostWindow(width);
        auto opening = ProcessReturnSalesOrderSheet::open(host, argsOf(detail(), {}));
        ProcessReturnSalesOrderSheet* sheet = openedSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->actionBoxes().size(), 4u);
        sheet->window()->activateWindow();
        sheet->submitButton()->setFocus(Qt::ShortcutFocusReason);
        QCoreApplication::processEvents();
        QCheckBox* required = sheet->actionBoxes()[0];
        QCheckBox* inventory = sheet->actionBoxes()[3];
        EXPECT_EQ(required->text(), QStringLiteral("Return Invoice *"));
        EXPECT_EQ(indicatorRing(required), QColor(0xFFFAC68Eu)) << "required: ticked, locked";
        EXPECT_EQ(indicatorRing(inventory), QColor(0xFF737491u)) << "free, not ticked";
        inventory->setFocus(Qt::ShortcutFocusReason);
        QTest::keyClick(inventory, Qt::Key_Space);
        ASSERT_TRUE(inventory->isChecked());
        EXPECT_EQ(indicatorRing(inventory), QColor(0xFF161747u)) << "the keyboard's focus";
        sheet->submitButton()->setFocus(Qt::ShortcutFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(indicatorRing(inventory), QColor(0xFFF68E1Eu)) << "ticked";
        const QImage focused = sheet->submitButton()->grab().toImage();
        EXPECT_EQ(QColor(focused.pixel(1, focused.height() / 2)), QColor(0xFF161747u)) << "Next focused";
        inventory->setFocus(Qt::ShortcutFocusReason);
        QCoreApplication::processEvents();
        const QImage live = sheet->submitButton()->grab().toImage();
        EXPECT_EQ(QColor(live.pixel(0, live.height() / 2)), QColor(0xFFD92D20u)) << "Next's red edge";
        EXPECT_EQ(QColor(live.pixel(live.width() / 4, live.height() / 2)), QColor(0xFFFEE4E2u)) << "on light red";
        // A tap on a box's words toggles it as the tick does; a required
        // box stays ticked whatever is tapped.
        for (QCheckBox* box : sheet->actionBoxes()) {
            SCOPED_TRACE(box->text().toStdString());
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            const QPoint words(indicator.right() + 30, box->height() / 2);
            const bool was = box->isChecked();
            const bool locked = box->text().endsWith(QStringLiteral(" *"));
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, words);
            EXPECT_EQ(box->isChecked(), locked ? was : !was) << "tapped on its words";
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, words);
            EXPECT_EQ(box->isChecked(), was) << "tapped again";
            if (locked) EXPECT_TRUE(box->isChecked());
        }
        expectLabelsWhole(sheet, "the process-return sheet");
        shoot(width == 1280 ? "process_return_sheet_house_boxes_1280.png" : "process_return_sheet_house_boxes_800.png");
        QTest::keyClick(sheet, Qt::Key_Escape);
        settle(200);
    }
}

TEST_F(ProcessReturnTest, OnThePaymentPageCashPaysBackNoMoreThanItTook) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 300}, {"PAYMENT_CARD", 400}}), "UNFULFILLED",
                                nullptr);
    QWidget* host = hostWindow(1280);
    auto opening = ProcessReturnSalesOrderSheet::open(host, argsOf(detail(), {}));
    ProcessReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    auto* payment = shown<PaymentPage>("paymentPage", 10000);
    ASSERT_NE(payment, nullptr);
    ASSERT_TRUE(refundThrough(payment, "Cash", "process_return_split_cash.png"));
    const QString left = zt_core::NumberFormatter::price(200, QStringLiteral("INR"));
    ASSERT_TRUE(spinUntil([&] {
        bool remaining = false, rest = false;
        for (QLabel* label : payment->findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            remaining = remaining || label->text() == QLatin1String("Remaining Balance");
            rest = rest || label->text() == left;
        }
        return remaining && rest;
    }, 5000)) << "200 left for the card";
    shoot("process_return_split_cash_taken.png");
    zt_core::AppNavigator::pop(payment);
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 2; }, 5000));
    settle(100);
    EXPECT_TRUE(processBodies().empty()) << "no payment success, no post";
    EXPECT_TRUE(sheet->submitButton()->isEnabled()) << "the sheet as it was";
    EXPECT_EQ(sheet->paymentPagesOpened(), 1);
    zt_core::AppNavigator::pop(sheet);
    EXPECT_FALSE(await(std::move(opening)).isValid());
}

// At 800 the sheet is a page. A refund of nothing cannot be submitted; a
// return without its refund order id is refused before any payment; an
// undelivered return's one action is ticked and locked.
TEST_F(ProcessReturnTest, AtEightHundredTheSheetIsAPageAndRefusesBeforeAnyPayment) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "UNFULFILLED", nullptr, 0, -1.40);
    QWidget* host = hostWindow(800);
    auto opening = ProcessReturnSalesOrderSheet::open(host, argsOf(detail(), {}));
    ProcessReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(kindOf(sheet), zt_core::RouteKind::sideSheet) << "a side sheet from 600 points wide";
    EXPECT_EQ(boxTexts(sheet), std::vector<QString>{"Return Sales Order *"});
    EXPECT_TRUE(sheet->actionBoxes()[0]->isChecked());
    EXPECT_FALSE(sheet->actionBoxes()[0]->isEnabled());
    EXPECT_EQ(sheet->submitButton()->text(), QStringLiteral("Next"));
    EXPECT_FALSE(sheet->submitButton()->isEnabled()) << "payable 0";
    expectLabelsWhole(sheet, "process-return page at 800");
    shoot("process_return_page_800.png");
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 5000)) << "Escape closes it";
    EXPECT_FALSE(await(std::move(opening)).isValid());

    // No refund order id: told before any payment, nothing posted.
    keepOrderWithApprovedReturn(office->state(), Json(), "UNFULFILLED", nullptr, -500, -500, "");
    const zt_core::SalesOrderDetailResponse read = detail();
    ProcessReturnSalesOrderSheet::Args args = argsOf(read, {});
    ASSERT_EQ(read.returns.size(), 2u);
    args.salesReturn = read.returns[1];
    args.salesReturn.refundOrderID = std::nullopt;
    auto reopening = ProcessReturnSalesOrderSheet::open(host, args);
    sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->refundOrderIdText()->text(), QString());
    shoot("process_return_page_800_refund.png");
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    EXPECT_EQ(snackShowing(QStringLiteral("Return details not found")), QStringLiteral("Return details not found"));
    EXPECT_EQ(sheet->paymentPagesOpened(), 0);
    EXPECT_TRUE(processBodies().empty());
    zt_core::AppNavigator::pop(sheet);
    await(std::move(reopening));
}

// A fulfilled return with only its required action posts at once with an
// empty payment list. Refused while not approved: the message, the sheet
// open; approved, "Done" again processes it and closes the sheet.
TEST_F(ProcessReturnTest, AFulfilledReturnPostsWithoutPaymentAndARefusalLeavesTheSheetOpen) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "FULFILLED", "F-1");
    QWidget* host = hostWindow(1280);
    int processedCalls = 0;
    auto opening = ProcessReturnSalesOrderSheet::open(host, argsOf(detail(), [&processedCalls] { ++processedCalls; }));
    ProcessReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(boxTexts(sheet), (std::vector<QString>{"Return Fulfillment *", "Return Sales Order", "Update Inventory"}));
    EXPECT_EQ(sheet->submitButton()->text(), QStringLiteral("Done"));
    QTest::keyClick(sheet->actionBoxes()[1], Qt::Key_Space);
    EXPECT_EQ(sheet->submitButton()->text(), QStringLiteral("Next")) << "money back";
    QTest::keyClick(sheet->actionBoxes()[1], Qt::Key_Space);
    EXPECT_EQ(sheet->submitButton()->text(), QStringLiteral("Done"));

    // The back office has not approved it after all.
    office->state().documents[QStringLiteral("salesOrderReturn")][0]["approvalStatus"] = "PENDING";
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/processReturnSO=delay:400"));
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    QLabel* progress = shown<QLabel>("progressText", 2000);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->text(), QStringLiteral("Processing return..."));
    EXPECT_FALSE(sheet->submitButton()->isEnabled());
    EXPECT_TRUE(sheet->property("barrierLocked").toBool()) << "no click beside it closes it while it posts";
    sheet->submitButton()->click();
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(snackShowing(QStringLiteral("Return is not approved yet")), QStringLiteral("Return is not approved yet"));
    office->clearFaults();
    ASSERT_TRUE(spinUntil([&] { return sheet->submitButton()->isEnabled(); }, 3000));
    EXPECT_FALSE(sheet->property("barrierLocked").toBool());
    EXPECT_EQ(processBodies().size(), 1u) << "the second press sent nothing";
    EXPECT_NE(scope->findChild<ProcessReturnSalesOrderSheet*>(), nullptr) << "stays open";
    EXPECT_EQ(sheet->paymentPagesOpened(), 0);
    EXPECT_EQ(processedCalls, 0);

    office->state().documents[QStringLiteral("salesOrderReturn")][0]["approvalStatus"] = "APPROVED";
    sheet->submitButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 10000));
    EXPECT_EQ(await(std::move(opening)), QVariant(true));
    EXPECT_EQ(processedCalls, 1);
    const std::vector<Json> bodies = processBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["actions"], Json::array({"RETURN_FULFILLMENT"}));
    EXPECT_EQ(bodies[1]["paymentList"], Json::array());
    EXPECT_FALSE(task().has_value()) << "no money moved, nothing kept";
    ASSERT_EQ(processings().size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

// The state holder against the back office: cash and card within the
// refund, tenders above it refused (the paid refund kept, stopped with the
// reason), a processed return posted again counts as done and books
// nothing, a missing payment refused, and no balance left refused before
// the payment page.
TEST_F(ProcessReturnTest, TheHolderPaysWithinTheRefundAndKeepsWhatWasPaid) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 300}, {"PAYMENT_CARD", 400}, {"PAYMENT_CREDIT", 300}}),
                                "UNFULFILLED", nullptr);
    keepOrderWithApprovedReturn(office->state(), Json(), "UNFULFILLED", nullptr, -500, -500, "RF-9-2");
    const zt_core::SalesOrderDetailResponse read = detail();
    ASSERT_EQ(read.returns.size(), 2u);

    ProcessReturnSalesOrderCubit first(services(), read.returns[0]);
    const auto plan = await(first.preparePayment(*read.summary, read.payments, read.returns));
    ASSERT_TRUE(plan.has_value());
    EXPECT_DOUBLE_EQ(plan->amount, 500);
    EXPECT_EQ(plan->request.transactionType, QStringLiteral("voidPayment"));
    EXPECT_EQ(plan->request.transactionId, QStringLiteral("RF-9-1"));
    EXPECT_EQ(plan->request.paymentIds, (QStringList{"PAYMENT_CASH", "PAYMENT_CARD"}));
    EXPECT_EQ(plan->request.customerPhone, QStringLiteral("9876543210"));
    EXPECT_EQ(plan->request.orderStoreId, 11);
    ASSERT_EQ(plan->request.paymentSplits->size(), 2u);
    EXPECT_DOUBLE_EQ((*plan->request.paymentSplits)[0].amount, 300);
    EXPECT_DOUBLE_EQ((*plan->request.paymentSplits)[1].amount, 400);

    // Payment required and none taken.
    await(first.submit({}));
    EXPECT_EQ(first.state().status, ProcessReturnSubmitStatus::failure);
    EXPECT_EQ(first.state().message, QStringLiteral("Payment details not found"));
    EXPECT_TRUE(processBodies().empty());

    zt_testing::LogCapture log;
    await(first.submit(cashAndCard(300, 200).payments));
    EXPECT_EQ(first.state().status, ProcessReturnSubmitStatus::success);
    EXPECT_EQ(first.state().message, QStringLiteral("Return processed successfully"));
    EXPECT_FALSE(first.state().paymentKept);
    ASSERT_EQ(processings().size(), 1u);
    EXPECT_EQ(processings()[0]["paymentList"].size(), 2u);
    EXPECT_DOUBLE_EQ(processings()[0]["refundAmount"].get<double>(), 500);
    EXPECT_EQ(processBodies()[0]["paymentList"][1]["paymentSubID"], 2);
    for (const zt_logging::LogEvent& event : log.logs().events) {
        EXPECT_FALSE(event.message.contains(QStringLiteral("TXN-CARD-7731"))) << "transaction ids are not logged";
        EXPECT_FALSE(event.message.contains(QStringLiteral("REF-CARD-7731")));
    }

    // The same refund posted again: done, nothing booked twice.
    const zt_core::Json again = processBodies()[0];
    const auto repeat = await(use<ProcessReturnSalesOrderUseCase>()->call(3, zt_core::ProcessReturnSalesOrderRequest::fromJson(again)));
    EXPECT_TRUE(zt_core::isResult(repeat));
    EXPECT_EQ(processings().size(), 1u);

    // The second return: 700 was paid in money, 500 of it already back.
    const zt_core::SalesOrderDetailResponse now = detail();
    ProcessReturnSalesOrderCubit second(services(), now.returns[1]);
    const auto left = await(second.preparePayment(*now.summary, now.payments, now.returns));
    ASSERT_TRUE(left.has_value());
    EXPECT_DOUBLE_EQ(left->amount, 200);
    // Tenders above its refund: refused, the payment kept and stopped.
    await(second.submit(cashAndCard(300, 250).payments));
    EXPECT_EQ(second.state().status, ProcessReturnSubmitStatus::failure);
    EXPECT_TRUE(second.state().message->contains(QStringLiteral("more than the return's refund")));
    EXPECT_TRUE(second.state().paymentKept);
    EXPECT_FALSE(second.state().canSubmit());
    const auto stopped = task(QStringLiteral("RF-9-2"));
    ASSERT_TRUE(stopped.has_value());
    EXPECT_FALSE(stopped->isSynced);
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*stopped));
    EXPECT_EQ(stopped->lastError, second.state().message);
    EXPECT_EQ(processings().size(), 1u);
    // Opened again for that return: no second payment, and the refusal told
    // as such (it is not sent again, so not "waiting to be sent").
    ProcessReturnSalesOrderCubit reopened(services(), now.returns[1]);
    EXPECT_FALSE(await(reopened.preparePayment(*now.summary, now.payments, now.returns)).has_value());
    EXPECT_EQ(reopened.state().message,
              QStringLiteral("The refund was paid, but the back office refused its processing: ") + *second.state().message);
    // The waiting returns with their last failure, for the detail to show.
    std::map<QString, KeptRefund> waiting;
    auto watch = ProcessReturnPosting::watchWaiting(*use<zt_database::SyncOutboxDao>(),
                                                    [&waiting](const std::map<QString, KeptRefund>& w) { waiting = w; });
    ASSERT_TRUE(spinUntil([&] { return waiting.count(QStringLiteral("RF-9-2")) == 1; }, 3000));
    EXPECT_EQ(waiting[QStringLiteral("RF-9-2")].lastError, *second.state().message);
    EXPECT_TRUE(waiting[QStringLiteral("RF-9-2")].refused) << "stopped for good, so the timeline does not say waiting";
    const auto rows = returnTimelineRows(now.returns, waiting);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].waitingLine, QStringLiteral("Refund paid, refused by the back office: ") + *second.state().message);
    EXPECT_EQ(waiting.count(QStringLiteral("RF-9-1")), 0u) << "sent";

    // Nothing left to refund of money: refused before the payment page.
    keepOrderWithApprovedReturn(office->state(), Json(), "UNFULFILLED", nullptr, -100, -100, "RF-9-3");
    office->state().documents[QStringLiteral("salesOrderReturn")][1]["orderStatus"] = "COMPLETED";
    const zt_core::SalesOrderDetailResponse last = detail();
    ProcessReturnSalesOrderCubit third(services(), last.returns[2]);
    EXPECT_FALSE(await(third.preparePayment(*last.summary, last.payments, last.returns)).has_value());
    EXPECT_EQ(third.state().message, QStringLiteral("No refundable payment balance available"));
    backoffice_sim::testing::expectNoFindings(*office);
}

// The order as the detail read it is stale once another till processes one
// of its returns: a return already processed there opens no payment page
// here, and the balance left for another return is read from the back
// office as it is now (1000 paid, 500 of it paid back there: 500 left, not
// the 700 of the stale read).
TEST_F(ProcessReturnTest, AReturnProcessedOnAnotherTillMeanwhileIsNotPaidAgain) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "UNFULFILLED", nullptr);
    keepOrderWithApprovedReturn(office->state(), Json(), "UNFULFILLED", nullptr, -700, -700, "RF-9-2");
    const zt_core::SalesOrderDetailResponse stale = detail();
    ASSERT_EQ(stale.processPendingReturns().size(), 2u);

    // Another till pays RF-9-1 back and processes it.
    zt_core::ProcessReturnSalesOrderRequest elsewhere;
    elsewhere.refundOrderID = QStringLiteral("RF-9-1");
    elsewhere.actions = {Action::returnSalesOrder};
    elsewhere.paymentList.push_back(
        zt_core::ProcessReturnSalesOrderPayment::fromOrderPayment(rodi_testing::cashPaymentOf(500, 0).payments[0]));
    ASSERT_TRUE(zt_core::isResult(await(use<ProcessReturnSalesOrderUseCase>()->call(3, elsewhere))));
    ASSERT_EQ(processings().size(), 1u);

    ProcessReturnSalesOrderCubit other(services(), stale.returns[1]);
    const auto plan = await(other.preparePayment(*stale.summary, stale.payments, stale.returns));
    ASSERT_TRUE(plan.has_value()) << other.state().message.value_or(QString()).toStdString();
    EXPECT_DOUBLE_EQ(plan->amount, 500) << "what is left of the money as the back office has it now";

    QWidget* host = hostWindow(1280);
    auto opening = ProcessReturnSalesOrderSheet::open(host, argsOf(stale, {}));
    ProcessReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->refundOrderIdText()->text(), QStringLiteral("RF-9-1"));
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    EXPECT_EQ(snackShowing(QStringLiteral("This return has already been processed")),
              QStringLiteral("This return has already been processed"));
    EXPECT_EQ(sheet->paymentPagesOpened(), 0) << "its refund was paid on the other till";
    EXPECT_EQ(shown<PaymentPage>("paymentPage", 300), nullptr);
    EXPECT_EQ(processBodies().size(), 1u);
    EXPECT_EQ(processings().size(), 1u);
    zt_core::AppNavigator::pop(sheet);
    await(std::move(opening));
    backoffice_sim::testing::expectNoFindings(*office);
}

// Replies that came as success without saying the return was processed, and
// a refusal inside a 200: none is shown or kept as processed. A paid refund
// stays in the outbox (waiting with the reason, or stopped for a stated
// refusal), the outbox does not mark it sent on such a reply, and sends it
// again once the back office answers; a post without payment fails with the
// reason and the sheet may press again.
TEST_F(ProcessReturnTest, ARefusalOrAnUnconfirmedReplyInsideA200IsNeverProcessed) {
    struct Case {
        const char* refundId;
        const char* body;
        const char* shownReason;
        bool stopped;
    };
    const std::vector<Case> cases{
        {"RF-9-A", R"({"message":"Return processed successfully"})",
         "The back office did not confirm the processing of the return", false},
        {"RF-9-B", R"({"status":true,"message":"Return processed successfully","data":{"error":"Refund account missing"}})",
         "Refund account missing", false},
        {"RF-9-C", R"({"status":false,"message":"Refund window closed"})", "Refund window closed", true},
    };
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "FULFILLED", "F-1", -50, -50, "RF-9-N");
    for (const Case& c : cases) {
        keepOrderWithApprovedReturn(office->state(), Json(), "UNFULFILLED", nullptr, -100, -100, c.refundId);
    }
    const zt_core::SalesOrderDetailResponse read = detail();
    const auto returnOf = [&read](const char* id) {
        for (const auto& r : read.returns) {
            if (r.refundOrderID == QString::fromLatin1(id)) return r;
        }
        return zt_core::SalesOrderReturn{};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refundId);
        office->clearFaults();
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/salesOrder/processReturnSO"),
                                                       200, QByteArray(c.body)));
        // Without payment: a failure with the reason, nothing kept.
        ProcessReturnSalesOrderCubit unpaid(services(), returnOf("RF-9-N"));
        await(unpaid.submit({}));
        EXPECT_EQ(unpaid.state().status, ProcessReturnSubmitStatus::failure);
        EXPECT_EQ(unpaid.state().message, QString::fromLatin1(c.shownReason));
        EXPECT_TRUE(unpaid.state().canSubmit()) << "the sheet may press again";

        ProcessReturnSalesOrderCubit paid(services(), returnOf(c.refundId));
        await(paid.submit(rodi_testing::cashPaymentOf(100, 0).payments));
        EXPECT_NE(paid.state().message, QStringLiteral("Return processed successfully"));
        EXPECT_TRUE(paid.state().paymentKept) << "no second payment";
        auto kept = task(QString::fromLatin1(c.refundId));
        ASSERT_TRUE(kept.has_value());
        EXPECT_FALSE(kept->isSynced);
        EXPECT_EQ(zt_database::SyncOutboxDao::isStopped(*kept), c.stopped);
        EXPECT_EQ(kept->lastError, QString::fromLatin1(c.shownReason));
        if (c.stopped) {
            EXPECT_EQ(paid.state().status, ProcessReturnSubmitStatus::failure);
            EXPECT_EQ(paid.state().message, QString::fromLatin1(c.shownReason));
            continue;
        }
        EXPECT_EQ(paid.state().message, QStringLiteral("The refund has been paid and is waiting to be sent."));
        {
            auto engine = outboxLater(3600);
            engine->registerHandler(std::make_shared<ProcessReturnSyncHandler>());
            await(engine->flush());
        }
        kept = task(QString::fromLatin1(c.refundId));
        ASSERT_TRUE(kept.has_value());
        EXPECT_FALSE(kept->isSynced) << "the outbox does not take such a reply as sent";
        office->clearFaults();
        {
            auto engine = outboxLater(7200);
            engine->registerHandler(std::make_shared<ProcessReturnSyncHandler>());
            await(engine->flush());
        }
        EXPECT_TRUE(task(QString::fromLatin1(c.refundId))->isSynced);
    }
    EXPECT_EQ(processings().size(), 2u) << "the two unconfirmed ones, each booked once when answered";
    backoffice_sim::testing::expectNoFindings(*office);
}

// The outbox refuses the write of a paid refund (the disk full): the
// request is posted once all the same, so a back office that answers books
// it; with no answer either the cashier is told the refund was paid but not
// saved, never that it waits, and the sheet takes no second payment.
TEST_F(ProcessReturnTest, APaidRefundTheOutboxCannotKeepIsPostedOnceOrToldAsNotSaved) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "UNFULFILLED", nullptr, -100, -100);
    keepOrderWithApprovedReturn(office->state(), Json(), "UNFULFILLED", nullptr, -100, -100, "RF-9-2");
    const zt_core::SalesOrderDetailResponse read = detail();
    ASSERT_EQ(read.returns.size(), 2u);
    sql("CREATE TRIGGER outbox_full BEFORE INSERT ON sync_outbox_entity BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");

    ProcessReturnSalesOrderCubit answered(services(), read.returns[0]);
    await(answered.submit(rodi_testing::cashPaymentOf(100, 0).payments));
    EXPECT_EQ(answered.state().status, ProcessReturnSubmitStatus::success);
    EXPECT_EQ(answered.state().message, QStringLiteral("Return processed successfully"));
    EXPECT_FALSE(task().has_value());
    ASSERT_EQ(processings().size(), 1u) << "posted without the outbox, booked once";

    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/processReturnSO=drop"));
    ProcessReturnSalesOrderCubit unanswered(services(), read.returns[1]);
    await(unanswered.submit(rodi_testing::cashPaymentOf(100, 0).payments));
    EXPECT_EQ(unanswered.state().status, ProcessReturnSubmitStatus::failure);
    EXPECT_EQ(unanswered.state().message, QStringLiteral("The refund was paid, but the return processing could not be saved."));
    EXPECT_TRUE(unanswered.state().paymentKept) << "no second payment from this sheet";
    EXPECT_FALSE(unanswered.state().canSubmit());
    EXPECT_FALSE(task(QStringLiteral("RF-9-2")).has_value());
    EXPECT_EQ(processings().size(), 1u);
    office->clearFaults();
    sql("DROP TRIGGER outbox_full");
    backoffice_sim::testing::expectNoFindings(*office);
}

// A cash refund whose post is answered too late, then the network gone: the
// sheet closes with the waiting message after one payment page, the outbox
// keeps the task under the refund order id; opened again, the sheet opens
// no second payment page; the outbox of the next start sends it, the back
// office answers it as processed: one processing of 500.
TEST_F(ProcessReturnTest, ARefundWhosePostIsLostWaitsAndIsBookedOnce) {
    keepOrderWithApprovedReturn(office->state(), tenders({{"PAYMENT_CASH", 1000}}), "UNFULFILLED", nullptr);
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<ProcessReceiveLimit>(300));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    QWidget* host = hostWindow(1280);
    int processedCalls = 0;
    const zt_core::SalesOrderDetailResponse read = detail();
    auto opening = ProcessReturnSalesOrderSheet::open(host, argsOf(read, [&processedCalls] { ++processedCalls; }));
    ProcessReturnSalesOrderSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/processReturnSO=commit-timeout:900"));
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    auto* payment = shown<PaymentPage>("paymentPage", 10000);
    ASSERT_NE(payment, nullptr);
    ASSERT_TRUE(refundInCash(payment, "process_return_payment_page_lost.png"));
    EXPECT_EQ(snackShowing(QStringLiteral("The refund has been paid and is waiting to be sent."), 15000),
              QStringLiteral("The refund has been paid and is waiting to be sent."));
    ASSERT_TRUE(spinUntil([&] { return zt_core::Navigator::of(host)->routes().size() == 1; }, 15000));
    EXPECT_EQ(await(std::move(opening)), QVariant(true));
    EXPECT_EQ(processedCalls, 1);
    ASSERT_EQ(processings().size(), 1u) << "processed, its answer lost";
    const auto kept = task();
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(kept->isSynced);
    EXPECT_EQ(kept->taskType, QStringLiteral("sales_order_return_process"));
    EXPECT_EQ(await(use<zt_database::SyncOutboxDao>()->getPendingCount()), 1) << "the logout warning counts it";

    // Opened again from the order as read before the answer: no payment page.
    auto second = ProcessReturnSalesOrderSheet::open(host, argsOf(read, {}));
    sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet->submitButton(), Qt::Key_Space);
    EXPECT_EQ(snackShowing(QStringLiteral("The refund has been paid and is waiting to be sent.")),
              QStringLiteral("The refund has been paid and is waiting to be sent."));
    EXPECT_EQ(sheet->paymentPagesOpened(), 0);
    EXPECT_EQ(shown<PaymentPage>("paymentPage", 300), nullptr);
    zt_core::AppNavigator::pop(sheet);
    await(std::move(second));

    // The network gone for the next tries: still waiting.
    office->clearFaults();
    office->addFault(QStringLiteral("POST v1/merchant/*/salesOrder/processReturnSO=drop"));
    {
        auto engine = outboxLater(3600);
        engine->registerHandler(std::make_shared<ProcessReturnSyncHandler>());
        await(engine->flush());
    }
    ASSERT_TRUE(task().has_value());
    EXPECT_FALSE(task()->isSynced);
    EXPECT_EQ(processings().size(), 1u);
    office->clearFaults();
    {
        auto engine = outboxLater(7200);
        engine->registerHandler(std::make_shared<ProcessReturnSyncHandler>());
        await(engine->flush());
    }
    EXPECT_TRUE(task()->isSynced) << "the repeat answered as processed";
    EXPECT_EQ(processings().size(), 1u) << "booked once";
    EXPECT_DOUBLE_EQ(processings()[0]["refundAmount"].get<double>(), 500);
    const std::vector<Json> bodies = processBodies();
    ASSERT_GE(bodies.size(), 3u);
    for (const Json& body : bodies) EXPECT_EQ(body.dump(), bodies[0].dump()) << "the same body every time";
    backoffice_sim::testing::expectNoFindings(*office);
}

// The program's outbox sends a kept processing at every start.
TEST(ProcessReturnOutboxHandlers, TheProgramRegistersTheProcessingHandler) {
    QStringList types;
    for (const auto& handler : programOutboxHandlers()) types << handler->taskType();
    EXPECT_TRUE(types.contains(QStringLiteral("sales_order_return_process"))) << types.join(", ").toStdString();
}

const char* const kKillFirst = "ZT_PROCESS_RETURN_KILL_FIRST";
const char* const kKillUrl = "ZT_PROCESS_RETURN_KILL_URL";

// The till of the kill test: its first run pays the refund back in cash and
// posts it into a commit time-out, then waits to be killed; the next start's
// outbox sends what waits.
TEST(ProcessReturnKillChild, PaysOrSendsTheOutbox) {
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    const bool first = qEnvironmentVariableIsSet(kKillFirst);
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kKillUrl), !first);
    const auto api = till.api;
    const auto repository = std::make_shared<zt_data_source::SalesOrderRepositoryImpl>(api);
    const auto useCase = std::make_shared<ProcessReturnSalesOrderUseCase>(repository);
    const auto post = [useCase](qint64 chain, zt_core::ProcessReturnSalesOrderRequest request) {
        return useCase->call(chain, std::move(request));
    };
    till.engine->registerHandler(std::make_shared<ProcessReturnSyncHandler>(post));
    if (!first) {
        ASSERT_TRUE(till.sendsAllThatWaits());
        return;
    }
    api->client().addInterceptor(std::make_shared<ProcessReceiveLimit>(300));
    ProcessReturnSalesOrderCubit::Services services;
    services.processReturn = useCase;
    services.posting.outbox = till.dao;
    services.posting.queue = till.engine;
    services.posting.post = post;
    services.session = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        zt_core::SessionMeta meta;
        meta.chain.chainId = 3;
        co_return meta;
    };
    const auto salesReturn = zt_core::SalesOrderReturn::fromJson(
        {{"refundOrderID", "RF-9-1"}, {"returnType", "UNFULFILLED"}, {"payableAmount", -500}, {"approvalStatus", "APPROVED"},
         {"orderStatus", "PENDING"}});
    ProcessReturnSalesOrderCubit holder(services, salesReturn);
    await(holder.submit(rodi_testing::cashPaymentOf(500, 0).payments));
    ASSERT_TRUE(holder.state().paymentKept) << holder.state().message.value_or(QString()).toStdString();
    const auto kept = await(till.dao->getByIdempotencyKey(QStringLiteral("RF-9-1")));
    rodi_testing::KilledTillRun::writeMarker(kept && !kept->isSynced ? QStringLiteral("waiting") : QStringLiteral("not kept"));
    spinUntil([] { return false; }, 120000);  // killed here
}

TEST(ProcessReturnKillTest, APaidRefundIsProcessedOnceAfterASigkill) {
    backoffice_sim::BackOfficeOptions options;
    options.products = 10;
    backoffice_sim::BackOffice office(options);
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    keepOrderWithApprovedReturn(office.state(), tenders({{"PAYMENT_CASH", 1000}}), "UNFULFILLED", nullptr);
    office.addFault(QStringLiteral("POST v1/merchant/*/salesOrder/processReturnSO=commit-timeout:900"));
    rodi_testing::KilledTillRun till(QStringLiteral("ProcessReturnKillChild.*"),
                                     {{QString::fromLatin1(kKillUrl), office.baseUrl().toString()}});
    {
        zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
        zt_core::SharedPrefImpl preferences;
        const QString token = QStringLiteral("tok-killed-return");
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences.putString(QStringLiteral("token"), token);
        preferences.putInt(QStringLiteral("chain_id"), 3);
        preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
        zt_core::SharedPrefImpl::close();
    }
    ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kKillFirst), QStringLiteral("1")}})) << till.firstOutput();
    ASSERT_EQ(till.markerText(), QStringLiteral("waiting"));
    ASSERT_TRUE(till.kill());
    // The network gone for the first tries of the next start would change
    // nothing: the task stays until an answer comes.
    office.clearFaults();
    EXPECT_EQ(till.runToEnd(), 0) << till.secondOutput();
    const auto processed = office.state().documents[QStringLiteral("salesOrderReturnProcessing")];
    ASSERT_EQ(processed.size(), 1u) << "one processing";
    EXPECT_DOUBLE_EQ(processed[0]["refundAmount"].get<double>(), 500) << "one refund of 500";
    EXPECT_GE(office.requests("POST", QString::fromLatin1(kProcessPath)).size(), 2u);
    backoffice_sim::testing::expectNoFindings(office);
}

}  // namespace rodi::process_return_test
