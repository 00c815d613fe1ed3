// The sales order detail page over the simulator's demo sales orders on
// loopback, with the session in a real SQLite file: each case read as a
// cashier sees it at 1280 and 800 points, every action driven by keys and
// clicks, what reached the back office checked in its records.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QPointer>
#include <QTest>

#include "zt_widgets/buttons/buttons.h"
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/sales_documents/sales_order/fulfill_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/process_return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/return_sales_order_sheet.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_return_elements.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "tools/backoffice_sim/core/demo_sales_orders.h"
#include "tools/backoffice_sim/core/faults.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "till_checkout_fixture.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_sync/download/sync_steps.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::await;
using zt_testing::spinUntil;
using zt_testing::spinWithin;
namespace demo = backoffice_sim::demo_sales_orders;

// Common ground for the detail page's tests: `office` is the simulated back office whose state a
// test edits before it opens the page, and whose recorded requests it counts afterwards. The usual
// path is to change the state, call open, drive a button by key or click, wait for the sheet,
// dialog or snack bar, and then check the page or the office. Waits go through spinUntil, since
// the answers arrive through the event loop.
class SalesOrderDetailTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        use<zt_core::AppPreference>()->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        // Seeded again for every test, so a test may change orders, returns and invoices without
        // touching the next one's. The counts in the tests start from this seed: it holds one
        // sales order invoice, for example.
        backoffice_sim::seedDemoSalesOrders(office->state());
    }
    // Switches delivery plans on for every source, store and classification. To be called before
    // open, so that the page loads with the setting in place.
    void plansOn() {
        office->state().extraSalesOrderConfigs.push_back(
            {{"configID", 91}, {"configKey", "SALES_ORDER_GENERATION"}, {"serviceCode", "SALES_ORDER"},
             {"eventCode", "GENERATION"}, {"sourceType", "ALL"}, {"sourceID", -1}, {"locationType", "ALL"},
             {"locationID", -1}, {"classificationType", "ALL"}, {"classificationID", -1}, {"priority", 5},
             {"inheritanceStrategy", "MERGE"}, {"configJson", {{"DELIVERY_PLAN_POLICY", {{"enabled", true}}}}},
             {"isActive", true}});
        // The row above is known only to the simulator until this download brings it to the till's
        // own records; without it the page would still work with the old settings.
        download<zt_sync::SyncSOSetting>();
    }
    // The page of the order pushed on a navigator, loaded.
    SalesOrderDetailView* open(const char* orderId, int width = 1280) {
        // Showing a new scope closes the earlier root first, so a view returned by a previous call
        // is gone after this one and its pointer must not be used again.
        showScope({}, [orderId](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(new SalesOrderDetailPage(QString::fromLatin1(orderId), std::nullopt, {}));
            return navigator;
        }, width, 720);
        applyProgramTheme();
        SalesOrderDetailView* view = nullptr;
        spinUntil([&] {
            view = scope->findChild<SalesOrderDetailView*>();
            // Both are waited for: the state turns to success first, and the action bar with the
            // invoice button has to be built from it before a test can ask for buttons. A timeout
            // is not reported here; the view comes back as last found, perhaps null or not loaded.
            return view && std::holds_alternative<SalesOrderDetailSuccess>(view->detail().state()) && view->button("salesOrderInvoice");
        });
        settle(150);
        return view;
    }
    QLabel* label(SalesOrderDetailView* view, const char* name) {
        QLabel* found = nullptr;
        for (QLabel* l : view->findChildren<QLabel*>(QString::fromLatin1(name))) {
            // Several labels may carry one name, some of them hidden; the last one that shows
            // within the view wins, and null means that none does.
            if (l->isVisibleTo(view)) found = l;
        }
        return found;
    }
    // Waits for a label with exactly this text in any window, because a snack bar need not be a
    // child of the page. The text is returned and not the label, which may vanish at any moment;
    // an empty string means it was not seen in time.
    QString snackShowing(const QString& text, int ms = 5000) {
        QString seen;
        spinUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (QLabel* l : top->findChildren<QLabel*>()) {
                    if (l->isVisible() && l->text() == text) seen = text;
                }
            }
            return !seen.isEmpty();
        }, ms);
        return seen;
    }
    // The confirmation's button is known by its "ztRole" property, so the search does not depend
    // on its wording. It waits until a visible one appears and gives null when none does.
    QPushButton* confirmButton() {
        QPushButton* confirm = nullptr;
        spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) confirm = b;
            }
            return confirm != nullptr;
        });
        return confirm;
    }
    // These buttons are held back by the DisabledBox around them, so the box is asked and not the
    // button. No button, or a button without such a box, counts as not enabled; a test that cares
    // about the difference checks for null first.
    static bool enabled(QPushButton* button) {
        auto* box = button ? qobject_cast<zt_core::DisabledBox*>(button->parentWidget()) : nullptr;
        return box && !box->isDisabledState();
    }
    // Whatever widget is passed, the picture is of its whole window. The pause before it gives
    // layouts and animations time to finish.
    void shoot(QWidget* what, const QString& name) {
        settle(150);
        what->window()->grab().save(screenshotPath(name));
    }
    // Counts the requests the office has received since the test began, not those of the current
    // page, so the number runs on when a page is closed and opened again.
    size_t invoicePosts() { return office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/invoiceSalesOrder")).size(); }
};

TEST_F(SalesOrderDetailTest, APartlyFulfilledOrderOnCreditReadsWholeAtBothWidths) {
    for (int width : {1280, 800}) {
        SalesOrderDetailView* view = open(demo::kPlain, width);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(label(view, "salesOrderId")->text(), QString::fromLatin1(demo::kPlain));
        // The three lines checked below hold 2, 2.5 and 0.5 units, which make the 5 of this text;
        // with 3 handed over, 2 remain. The item count beside it counts lines and not units, and
        // so reads 3.
        EXPECT_EQ(label(view, "salesOrderFulfilledText")->text(), QStringLiteral("Fulfilled 3 of 5  \u2022  2 remaining"));
        EXPECT_EQ(label(view, "salesOrderItemCount")->text(), QStringLiteral("3 Items"));
        QStringList quantities;
        for (QLabel* l : view->findChildren<QLabel*>(QStringLiteral("salesOrderLineQuantity"))) quantities << l->text();
        EXPECT_EQ(quantities, (QStringList{QStringLiteral("2 Box \u00D7 150.00"), QStringLiteral("2.5 Kg \u00D7 40.00"),
                                           QStringLiteral("0.5 \u00D7 200.00")}));
        QPushButton* settleButton = view->button("salesOrderSettle");
        ASSERT_NE(settleButton, nullptr);
        // The amount goes through the same formatter as the rest of the program, so the test fixes
        // the figure of 1500 and not the way a price is written.
        EXPECT_EQ(settleButton->text(), QStringLiteral("Settle ") + zt_core::NumberFormatter::price(1500, QStringLiteral("INR")));
        EXPECT_TRUE(enabled(settleButton));
        EXPECT_TRUE(enabled(view->button("salesOrderFulfil")));
        EXPECT_EQ(view->button("salesOrderFulfil")->text(), QStringLiteral("Fulfil Order"));
        EXPECT_FALSE(enabled(view->button("salesOrderInvoice"))) << "partly fulfilled: no invoice of the whole order";
        EXPECT_TRUE(enabled(view->button("salesOrderReturn")));
        QStringList modes;
        for (QLabel* l : view->findChildren<QLabel*>(QStringLiteral("salesOrderPaymentMode"))) modes << l->text();
        EXPECT_EQ(modes, (QStringList{QStringLiteral("CASH"), QStringLiteral("CREDIT SALE")}))
            << "the payment modes' labels, not their codes";
        // A label narrower than its size hint would show its text cut off, which a comparison of
        // texts alone cannot notice.
        for (const char* name : {"salesOrderId", "salesOrderFulfilledText", "salesOrderItemCount", "salesOrderDate"}) {
            QLabel* l = label(view, name);
            ASSERT_NE(l, nullptr) << name;
            EXPECT_GE(l->width(), l->sizeHint().width()) << name << " cut at " << width;
        }
        // For buttons the text's own width is compared, since a button's size hint also counts its
        // padding and would ask for more than the text needs.
        for (QPushButton* b : {settleButton, view->button("salesOrderFulfil"), view->button("salesOrderReturn")}) {
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString() << " at " << width;
        }
        shoot(view, QStringLiteral("sales_order_detail_plain_%1.png").arg(width));
        // Enter on the focused Fulfil opens the fulfilment sheet once.
        view->button("salesOrderFulfil")->setFocus();
        QTest::keyClick(view->button("salesOrderFulfil"), Qt::Key_Return);
        QTest::keyClick(view->button("salesOrderFulfil"), Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return scope->findChild<FulfillSalesOrderSheet*>() != nullptr; }));
        // The first sheet is there already; the pause gives a second one, opened by the second
        // Enter, time to appear before they are counted.
        settle(300);
        EXPECT_EQ(scope->findChildren<FulfillSalesOrderSheet*>().size(), 1);
        closeRoot();
    }
}

TEST_F(SalesOrderDetailTest, AFullyReturnedOrderIsTintedAndOffersNothingButWhatWaits) {
    for (int width : {1280, 800}) {
        SalesOrderDetailView* view = open(demo::kReturned, width);
        ASSERT_TRUE(view->detail().response()->isFullyReturned());
        EXPECT_EQ(view->palette().color(QPalette::Window).rgba(),
                  sales_colours::withOpacity(sales_colours::kReturned, 0.05))
            << "the warning red at 5 %";
        bool banner = false;
        for (QLabel* l : view->findChildren<QLabel*>()) banner = banner || l->text() == QStringLiteral("This order has been fully returned");
        EXPECT_TRUE(banner);
        // Two kinds of "not offered" are told apart here: fulfil and return are not built at all
        // when there is nothing for them to act on, while the invoice button stays in its place
        // and is held back.
        EXPECT_EQ(view->button("salesOrderFulfil"), nullptr) << "no active line";
        EXPECT_FALSE(enabled(view->button("salesOrderInvoice")));
        EXPECT_EQ(view->button("salesOrderReturn"), nullptr) << "no approved return waits";
        shoot(view, QStringLiteral("sales_order_detail_returned_%1.png").arg(width));
        closeRoot();
    }
}

TEST_F(SalesOrderDetailTest, AReturnAwaitingApprovalBlocksThenItsApprovalIsProcessed) {
    SalesOrderDetailView* view = open(demo::kPending);
    QPushButton* giveBack = view->button("salesOrderReturn");
    ASSERT_NE(giveBack, nullptr);
    EXPECT_EQ(giveBack->text(), QStringLiteral("Return Pending"));
    EXPECT_FALSE(enabled(giveBack));
    EXPECT_FALSE(enabled(view->button("salesOrderFulfil")));
    // A tap on the held-back button lands on its box's shield.
    QWidget* shield = view->button("salesOrderFulfil")->parentWidget()->findChild<QWidget*>(QStringLiteral("disabledBoxShield"));
    ASSERT_NE(shield, nullptr);
    QTest::mouseClick(shield, Qt::LeftButton);
    EXPECT_EQ(snackShowing(QStringLiteral("Cannot perform action when return is active")),
              QStringLiteral("Cannot perform action when return is active"));
    // Changes the simulator's record directly, as if someone at the back office had approved it. A
    // second approval finds nothing waiting and gives false.
    ASSERT_TRUE(backoffice_sim::approveReturn(office->state(), QStringLiteral("RF-DEMO-2")));
    EXPECT_FALSE(backoffice_sim::approveReturn(office->state(), QStringLiteral("RF-DEMO-2"))) << "approved once";
    // The page has no way to notice a change made in the office's state, so it is told to read the
    // order again.
    view->reload();
    ASSERT_TRUE(spinUntil([&] {
        // The button is looked up afresh on every turn, because the reload may build the action
        // bar anew; the pointer taken before it is replaced below for the same reason.
        QPushButton* b = view->button("salesOrderReturn");
        return b && b->text() == QStringLiteral("Process Return");
    }));
    settle(150);
    giveBack = view->button("salesOrderReturn");
    EXPECT_TRUE(enabled(giveBack));
    EXPECT_FALSE(enabled(view->button("salesOrderInvoice"))) << "still an active return";
    giveBack->setFocus();
    // A push button acts on Space when the key is let go; keyClick sends both the press and the
    // release.
    QTest::keyClick(giveBack, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<ProcessReturnSalesOrderSheet*>() != nullptr; }));
    EXPECT_EQ(scope->findChild<ProcessReturnSalesOrderSheet*>()->refundOrderIdText()->text().contains(QStringLiteral("RF-DEMO-2")),
              true);
}

TEST_F(SalesOrderDetailTest, GenerateInvoiceConfirmsSendsOnceAndStaysOff) {
    SalesOrderDetailView* view = open(demo::kPlans);
    QPushButton* invoice = view->button("salesOrderInvoice");
    ASSERT_TRUE(enabled(invoice));
    invoice->setFocus();
    QTest::keyClick(invoice, Qt::Key_Space);
    QTest::keyClick(invoice, Qt::Key_Space);  // a second tap while the dialog opens: nothing more
    QPushButton* confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    // confirmButton returns one button even if two dialogs are open, so the visible ones are
    // counted separately.
    int dialogs = 0;
    for (auto* b : scope->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) ++dialogs;
    }
    EXPECT_EQ(dialogs, 1);
    bool message = false;
    for (QLabel* l : scope->findChildren<QLabel*>()) message = message || l->text() == QStringLiteral("Are you sure you want to generate invoice?");
    EXPECT_TRUE(message);
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_EQ(snackShowing(QStringLiteral("Sales order invoiced"), 8000), QStringLiteral("Sales order invoiced"));
    // The snack bar comes before the detail has been read again. This waits for the new answer,
    // allowing for a moment without any response or button, so that the checks below do not look
    // at the old page.
    ASSERT_TRUE(spinUntil([&] {
        const auto* r = view->detail().response();
        return r && r->summary && r->summary->isInvoiced() && view->button("salesOrderInvoice");
    }, 10000));
    settle(200);
    EXPECT_EQ(invoicePosts(), 1u);
    EXPECT_EQ(office->state().documents[QStringLiteral("salesOrderInvoice")].size(), 2u) << "the demo's one and this";
    EXPECT_FALSE(enabled(view->button("salesOrderInvoice")));
    // The click goes to the button itself, past the shield, and must still send nothing: the
    // number of posts stays at one after the pause.
    QTest::mouseClick(view->button("salesOrderInvoice"), Qt::LeftButton);
    settle(200);
    EXPECT_EQ(invoicePosts(), 1u);
}

TEST_F(SalesOrderDetailTest, ReturnOffersTheSourcesAndTheChosenOneOpensTheSheet) {
    for (int width : {1280, 800}) {
        SalesOrderDetailView* view = open(demo::kSources, width);
        QPushButton* giveBack = view->button("salesOrderReturn");
        ASSERT_TRUE(enabled(giveBack));
        giveBack->setFocus();
        QTest::keyClick(giveBack, Qt::Key_Return);
        QLabel* title = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (title = scope->findChild<QLabel*>(QStringLiteral("returnSourceTitle"))) && title->isVisible(); }));
        settle(200);
        EXPECT_EQ(title->text(), QStringLiteral("What are you returning?"));
        const auto cards = scope->findChildren<ReturnSourceCard*>();
        // The size is asserted because a later step picks a card by its index. The units not yet
        // fulfilled come first, then one card for each fulfilment.
        ASSERT_EQ(cards.size(), 3) << "the pool and two fulfilments";
        for (ReturnSourceCard* card : cards) {
            EXPECT_GE(card->title()->width(), card->title()->sizeHint().width())
                << card->title()->text().toStdString() << " cut at " << width;
        }
        EXPECT_GE(title->width(), title->sizeHint().width());
        shoot(title, QStringLiteral("sales_order_detail_sources_%1.png").arg(width));
        // Escape closes the choice and nothing opens.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : title, Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return !scope->findChild<QLabel*>(QStringLiteral("returnSourceTitle")); }));
        settle(200);
        // Checked after a pause, so that a return sheet opened by mistake on closing the choice
        // would have shown itself.
        EXPECT_EQ(scope->findChild<ReturnSalesOrderSheet*>(), nullptr);
        QTest::keyClick(view->button("salesOrderReturn"), Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return scope->findChildren<ReturnSourceCard*>().size() == 3; }));
        settle(200);
        // Index 1 is the first card after the unfulfilled pool, hence a fulfilment: the sheet must
        // take over its type together with its fulfilment id, which the pool does not have.
        ReturnSourceCard* second = scope->findChildren<ReturnSourceCard*>()[1];
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Return);
        ReturnSalesOrderSheet* sheet = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (sheet = scope->findChild<ReturnSalesOrderSheet*>()) != nullptr; }));
        EXPECT_EQ(sheet->holder().source().returnType, zt_core::SalesOrderReturnType::fulfilled);
        EXPECT_TRUE(sheet->holder().source().fulfillmentId.has_value());
        closeRoot();
    }
}

// One fulfilment invoiced leaves the order invoiced in part: its units not
// yet handed over are still offered as not fulfilled, never under that
// fulfilment's invoice, which does not hold them; the invoiced fulfilment is
// offered as invoiced, the other as fulfilled.
TEST_F(SalesOrderDetailTest, AnOrderInvoicedInPartOffersItsUndeliveredUnitsAsNotFulfilled) {
    QString invoicedFulfilment;
    // Takes the first fulfilment stored for the order. Its place matters, as the cards below are
    // expected in that order: this one second, the other third.
    for (const Json& kept : office->state().documents[QStringLiteral("fulfillment")]) {
        if (kept.value("salesOrderID", std::string()) == demo::kSources) {
            invoicedFulfilment = QString::fromStdString(kept["fulfillmentID"].get<std::string>());
            break;
        }
    }
    ASSERT_FALSE(invoicedFulfilment.isEmpty());
    // The fulfilment id is what limits this invoice to one part of the order. It is added before
    // the page opens, so the first read already contains it.
    office->state().documents[QStringLiteral("salesOrderInvoice")].push_back(
        {{"invoiceNumber", "INV-PART-1"}, {"salesOrderID", demo::kSources}, {"fulfillmentID", invoicedFulfilment.toStdString()}});
    SalesOrderDetailView* view = open(demo::kSources);
    // isInvoiced is already true with one part invoiced, so it cannot by itself decide the type of
    // every unit; the cards below have to be worked out part by part.
    ASSERT_TRUE(view->detail().response()->summary->isInvoiced()) << "invoiced in part";
    QPushButton* giveBack = view->button("salesOrderReturn");
    ASSERT_TRUE(enabled(giveBack));
    giveBack->setFocus();
    QTest::keyClick(giveBack, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return scope->findChildren<ReturnSourceCard*>().size() == 3; }));
    settle(200);
    struct Seen {
        QString title;
        zt_core::SalesOrderReturnType type;
        double units;
    };
    // The invoice moves just the first fulfilment's 2 units to "invoiced". The 6 units still to be
    // handed over and the 1 unit of the other fulfilment keep their types, although the order as a
    // whole now counts as invoiced.
    const Seen wanted[] = {
        {QStringLiteral("Not yet fulfilled"), zt_core::SalesOrderReturnType::unfulfilled, 6},
        {QStringLiteral("Invoiced items"), zt_core::SalesOrderReturnType::invoiced, 2},
        {QStringLiteral("Fulfilled items"), zt_core::SalesOrderReturnType::fulfilled, 1},
    };
    const auto cards = scope->findChildren<ReturnSourceCard*>();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->title()->text(), wanted[i].title);
        EXPECT_EQ(cards[i]->source().returnType, wanted[i].type);
        EXPECT_EQ(cards[i]->source().quantity, wanted[i].units);
    }
    EXPECT_EQ(cards[0]->reference(), nullptr) << "no invoice named for units never invoiced";
    // The sheet receives the card's source, so an order number set here would travel into the
    // return; the same check is made on the opened sheet below.
    EXPECT_EQ(cards[0]->source().orderNumber, std::nullopt);
    shoot(cards[0], QStringLiteral("sales_order_detail_sources_invoiced_in_part.png"));
    cards[0]->setFocus();
    QTest::keyClick(cards[0], Qt::Key_Return);
    ReturnSalesOrderSheet* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = scope->findChild<ReturnSalesOrderSheet*>()) != nullptr; }));
    EXPECT_EQ(sheet->holder().source().returnType, zt_core::SalesOrderReturnType::unfulfilled);
    EXPECT_EQ(sheet->holder().source().orderNumber, std::nullopt);
    closeRoot();
}

TEST_F(SalesOrderDetailTest, PlansOnFulfilOnlyTheFirstOpenPlanAndADoubleTapOpensOneSheet) {
    // Once is enough for both widths: the setting stays in the office and in the till's records
    // while the roots come and go.
    plansOn();
    for (int width : {1280, 800}) {
        SalesOrderDetailView* view = open(demo::kPlans, width);
        ASSERT_TRUE(view->detail().deliveryPlanEnabled());
        EXPECT_EQ(view->button("salesOrderFulfil"), nullptr) << "plans on: fulfilled per plan only";
        std::vector<QPushButton*> plans;
        for (QPushButton* b : view->findChildren<QPushButton*>()) {
            // The plans' buttons are told apart from the others by their text, and their order in
            // the tree is that of the plans, so plans[0] is the earliest.
            if (b->text() == QStringLiteral("Fulfil Delivery")) plans.push_back(b);
        }
        ASSERT_EQ(plans.size(), 3u);
        // The second plan explains by its tool tip why it has to wait; the first is the one that
        // can be clicked below.
        EXPECT_EQ(plans[1]->toolTip(), QStringLiteral("Fulfil the earlier delivery plan first"));
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("salesOrderDetailScroll"));
        ASSERT_NE(scroll, nullptr);
        // At 720 points of height the plans may lie below the edge; scrolling with a margin of 200
        // brings the first one into the picture.
        scroll->ensureWidgetVisible(plans[0], 0, 200);
        shoot(view, QStringLiteral("sales_order_detail_plans_%1.png").arg(width));
        QTest::mouseClick(plans[0], Qt::LeftButton);
        QTest::mouseClick(plans[0], Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return scope->findChild<FulfillSalesOrderSheet*>() != nullptr; }));
        settle(400);
        EXPECT_EQ(scope->findChildren<FulfillSalesOrderSheet*>().size(), 1) << "a double tap opens one sheet";
        FulfillSalesOrderSheet* sheet = scope->findChild<FulfillSalesOrderSheet*>();
        // The sheet was opened for one plan, so it holds that plan's single line and not all the
        // lines of the order.
        EXPECT_EQ(sheet->holder().state().lines.size(), 1u);
        closeRoot();
    }
}

// The detail's own page (the narrow window's) prints from the house's print
// button at both widths, as the other documents' details do, never a plain
// grey "Print"; Enter on it with the keyboard's focus shows a dark ring.
TEST_F(SalesOrderDetailTest, ThePagesPrintIsTheHousesPrintButton) {
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        SalesOrderDetailView* view = open(demo::kPlain, width);
        ASSERT_NE(view, nullptr);
        auto* print = scope->findChild<zt_widgets::ZtIconButton*>(QStringLiteral("salesOrderDetailPrint"));
        ASSERT_NE(print, nullptr) << "the house's icon button";
        EXPECT_EQ(print->look().iconName, QStringLiteral("print"));
        EXPECT_EQ(print->accessibleName(), QStringLiteral("Print"));
        EXPECT_EQ(print->look().fill, QColor(0xFFF0F9FFu));
        // A widget shows its focus only in the active window, which a window shown by a test need
        // not be; without this the ring could be missing from the grab.
        QApplication::setActiveWindow(scope);
        // The reason tells the button that the focus came by the keyboard and not by a mouse
        // click, which is the case the ring is for.
        print->setFocus(Qt::ShortcutFocusReason);
        QCoreApplication::processEvents();
        const QImage focused = print->grab().toImage();
        // Row 0 at half the width is the middle of the top edge, where the ring runs and the icon
        // does not reach.
        EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0xFF161747u)) << "the keyboard's focus";
        shoot(print, width == 800 ? "sales_order_detail_print_800.png" : "sales_order_detail_print_1280.png");
    }
}

// Its back arrow is the house's icon button at both widths, never a bare
// text arrow: the focus ring when the keyboard reaches it, and Space on it
// leaves the page.
TEST_F(SalesOrderDetailTest, ThePagesBackIsTheHousesBackArrow) {
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        // Leaving the page may delete the view while the test still holds it. The guarded pointer
        // turns null then, and the wait at the end accepts either a deleted view or a hidden one.
        QPointer<SalesOrderDetailView> view = open(demo::kPlain, width);
        ASSERT_NE(view, nullptr);
        auto* back = scope->findChild<zt_widgets::ZtIconButton*>(QStringLiteral("salesOrderDetailBack"));
        ASSERT_NE(back, nullptr) << "the house's icon button";
        EXPECT_EQ(back->look().iconName, QStringLiteral("back_arrow"));
        EXPECT_TRUE(back->text().isEmpty()) << "no text arrow";
        EXPECT_GE(back->width(), 40);
        QApplication::setActiveWindow(scope);
        back->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage focused = back->grab().toImage();
        EXPECT_EQ(QColor(focused.pixel(focused.width() / 2, 0)), QColor(0xFF161747u)) << "the keyboard's focus";
        shoot(view, QStringLiteral("sales_order_detail_back_%1.png").arg(width));
        QTest::keyClick(back, Qt::Key_Space);
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !view || !view->isVisible(); })) << "the page is left";
    }
}

TEST_F(SalesOrderDetailTest, AnAnswerWithoutASummaryShowsNoDataFoundAndNoActions) {
    backoffice_sim::Fault empty;
    // The answer is well-formed and claims success, but its data is empty; the fault stays in
    // place, so every read of the detail gets it.
    empty.method = "POST";
    empty.pattern = QStringLiteral("v1/merchant/*/salesOrder/getSalesOrderDetail");
    empty.kind = backoffice_sim::FaultKind::status;
    empty.value = 200;
    empty.body = R"({"status":true,"data":{}})";
    office->addFault(empty);
    // open is not used here, because it waits for a loaded order with an invoice button, which
    // this answer does not give; it would spend its whole time limit first.
    showScope({}, [](zt_app_shell::AppScope&) {
        auto* navigator = new zt_core::Navigator();
        navigator->pushPage(new SalesOrderDetailPage(QString::fromLatin1(demo::kPlain), std::nullopt, {}));
        return navigator;
    }, 1280, 720);
    SalesOrderDetailView* view = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        view = scope->findChild<SalesOrderDetailView*>();
        // The state alone would not show that the message was built, so the label itself is waited
        // for.
        return view && view->findChild<QLabel*>(QStringLiteral("salesOrderNoData"));
    }));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("salesOrderNoData"))->text(), QStringLiteral("No Data Found"));
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("salesOrderActionBar")), nullptr);
    EXPECT_EQ(view->button("salesOrderInvoice"), nullptr);
}

// Ways a cashier or the back office can break the invoice: a refusal inside
// a 200, the printer watching for one slip, a page closed and opened again
// while the request runs.
class SalesOrderInvoiceTest : public SalesOrderDetailTest {
protected:
    // Presses the invoice button and accepts the confirmation, without waiting for the request to
    // end. A failed assertion in here leaves just this helper and the calling test goes on, so
    // callers check the outcome themselves.
    void confirmInvoice(SalesOrderDetailView* view) {
        QPushButton* invoice = view->button("salesOrderInvoice");
        ASSERT_TRUE(enabled(invoice));
        invoice->setFocus();
        QTest::keyClick(invoice, Qt::Key_Return);
        QPushButton* confirm = confirmButton();
        ASSERT_NE(confirm, nullptr);
        QTest::mouseClick(confirm, Qt::LeftButton);
    }
    size_t detailPosts() {
        return office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/getSalesOrderDetail")).size();
    }
    // The receipt printer of the test's loopback host, saved as the till's one.
    void counterPrinter() {
        // Port 0 lets the system pick a free port, so tests do not collide; the real one is known
        // only after start, which is why the printer's record below takes its address from
        // endpoint().
        printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(QStringLiteral("127.0.100.7")), 0);
        QString error;
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
        zt_core::PrinterData p;
        p.printerID = 1;
        p.printerName = QStringLiteral("Counter");
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        p.printerDeviceMeta = QStringLiteral(
            R"({"name":"127.0.100.7","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Receipt"})")
                                  .arg(printer->endpoint());
        p.isActive = true;
        p.printerConfigID = -1;
        // Saved through the same use case as the program's own printers, so the print path finds
        // it without any hook. It has to be done before the invoice is made.
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));
    }
    int printedSlips() {
        int slips = 0;
        for (const auto& c : printer->connections()) {
            // A connection that brought nothing to print, such as one that only asks for the
            // printer's state, decodes to no lines and is not a slip. counterPrinter must have run
            // before this is called.
            if (!backoffice_sim::EscPosDecoder::decode(c.bytes).lines.empty()) ++slips;
        }
        return slips;
    }
    void TearDown() override {
        // The order matters: closeRoot waits for running print jobs, and these still need the
        // printer's answers, so the printer goes only afterwards. The base class closes again,
        // finds no root and has nothing left to delete.
        closeRoot();
        printer.reset();
        SalesOrderDetailTest::TearDown();
    }
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;
};

TEST_F(SalesOrderInvoiceTest, ARefusalInsideA200IsAFailureAndTheButtonComesBack) {
    // The HTTP status is 200 and the refusal stands only in the body's "status", so code that
    // looked at the HTTP status alone would take it for a success. The fault covers one request,
    // which lets the second try below reach the simulator.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/salesOrder/invoiceSalesOrder"), 200,
                                                   R"({"status":false,"message":"Invoice series <b>exhausted</b>"})")
                         .forNext(1));
    SalesOrderDetailView* view = open(demo::kPlans);
    // Taken after the page has loaded, so that any further read would come from the invoice; a
    // failure must not cause one.
    const size_t loads = detailPosts();
    confirmInvoice(view);
    EXPECT_EQ(snackShowing(QStringLiteral("Invoice series <b>exhausted</b>"), 8000),
              QStringLiteral("Invoice series <b>exhausted</b>"));
    ASSERT_TRUE(std::holds_alternative<InvoiceSalesOrderError>(view->invoice().state()));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QLabel* l : top->findChildren<QLabel*>()) {
            if (!l->isVisible()) continue;
            EXPECT_NE(l->text(), QStringLiteral("Invoice Generated"));
            // The refusal carries markup on purpose. With plain text format the tags are shown as
            // typed and are not turned into bold.
            if (l->text().contains(QStringLiteral("exhausted"))) EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
    }
    ASSERT_TRUE(spinUntil([&] { return enabled(view->button("salesOrderInvoice")); }));
    EXPECT_EQ(detailPosts(), loads) << "no reload after a failure";
    EXPECT_EQ(office->state().documents[QStringLiteral("salesOrderInvoice")].size(), 1u) << "only the demo's";
    // Offered again, it goes through.
    confirmInvoice(view);
    EXPECT_EQ(snackShowing(QStringLiteral("Sales order invoiced"), 8000), QStringLiteral("Sales order invoiced"));
}

TEST_F(SalesOrderInvoiceTest, AGeneratedInvoicePrintsOneSlip) {
    counterPrinter();
    SalesOrderDetailView* view = open(demo::kPlans);
    confirmInvoice(view);
    // Waits only for the first slip. The pause and the wait for the print jobs that follow give a
    // second one time to arrive, and only then is the exact number checked.
    ASSERT_TRUE(spinUntil([&] { return printedSlips() >= 1; }, 15000)) << "the invoice printed by itself";
    settle(2500);
    ASSERT_TRUE(spinWithin([] { return rodi::PrintHelper::jobsInFlight() == 0; }, 10000));
    EXPECT_EQ(printedSlips(), 1);
    EXPECT_EQ(invoicePosts(), 1u);
    QStringList text;
    // All connections are read, since the test does not know which of them carried the slip; the
    // product's name shows that it is the invoice with its lines and not an empty form.
    for (const auto& c : printer->connections()) {
        for (const auto& line : backoffice_sim::EscPosDecoder::decode(c.bytes).lines) {
            if (line.kind == backoffice_sim::PrintedLine::Kind::text) text << line.text;
        }
    }
    EXPECT_TRUE(text.join('\n').contains(QStringLiteral("Cement Bag"))) << text.join('\n').toStdString();
}

TEST_F(SalesOrderInvoiceTest, APageClosedAndOpenedAgainWhileTheInvoiceRunsOffersNoSecondInvoice) {
    backoffice_sim::Fault slow;
    slow.method = "POST";
    slow.pattern = QStringLiteral("v1/merchant/*/salesOrder/invoiceSalesOrder");
    slow.kind = backoffice_sim::FaultKind::delay;
    // The answer is held back for 1.5 seconds, which leaves time to close the page and open the
    // order again while the request is still out.
    slow.value = 1500;
    office->addFault(slow);
    SalesOrderDetailView* view = open(demo::kPlans);
    confirmInvoice(view);
    // The set of running invoices belongs to the process and not to the page, and is keyed by the
    // order's id. That is what lets a page opened later know of a request begun by one that is
    // gone.
    ASSERT_TRUE(spinUntil([] { return InvoicesInFlight::instance().contains(QString::fromLatin1(demo::kPlans)); }));
    ASSERT_TRUE(spinUntil([&] { return invoicePosts() == 1u; }));
    // A back office books the invoice at the end of its work: while it runs,
    // the order still reads as not invoiced.
    auto& invoices = office->state().documents[QStringLiteral("salesOrderInvoice")];
    // The simulator has booked the invoice on arrival although its answer is still delayed. The
    // new entry is the last one, after the seeded one, so it can be lifted out and put back.
    ASSERT_EQ(invoices.size(), 2u);
    const Json booked = invoices.back();
    invoices.pop_back();
    // The page goes while the request runs; the cashier opens the order again.
    view = open(demo::kPlans);
    // Put back only after the reopened page has read the order as not invoiced. With that answer
    // in hand, the running request is the one thing that can hold the button back in the next
    // check.
    office->state().documents[QStringLiteral("salesOrderInvoice")].push_back(booked);
    EXPECT_FALSE(enabled(view->button("salesOrderInvoice"))) << "its invoice is still out";
    // Once the request has left the set, that reason is gone. The button must then stay off
    // because the page has learned that the order is invoiced, which the pause gives it time to
    // do.
    ASSERT_TRUE(spinUntil([] { return !InvoicesInFlight::instance().contains(QString::fromLatin1(demo::kPlans)); }, 10000));
    ASSERT_EQ(invoicePosts(), 1u);
    settle(1500);
    // The order is invoiced now: the reopened page must not offer it again.
    QPushButton* again = view->button("salesOrderInvoice");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(enabled(again)) << "the invoice that came back was booked";
    // If the button is offered after all, the test goes on to press it, so that the counts below
    // show whether a second invoice would really be booked.
    if (enabled(again)) {
        confirmInvoice(view);
        settle(2000);
    }
    EXPECT_EQ(invoicePosts(), 1u);
    EXPECT_EQ(office->state().documents[QStringLiteral("salesOrderInvoice")].size(), 2u) << "the demo's one and this";
}

// Each block of the store's sales configuration, reached from the real page
// with the key a cashier presses, shown as its warning; the rows are scoped
// to the order's own store, so a wrong store id in a check lets it through.
TEST_F(SalesOrderDetailTest, EachConfigurationBlockIsWarnedFromThePage) {
    struct Case {
        const char* event;
        // The block under test, put whole into the row's configJson. Each case carries a single
        // policy, so its message can come from no other rule.
        Json config;
        const char* order;
        const char* button;
        int sourceCard;  // the card picked when the return offers a choice; -1: none
        const char* message;
    };
    const std::vector<Case> cases{
        {"FULFILLMENT", {{"PERMISSION", {{"allowed", false}}}}, demo::kPlain, "salesOrderFulfil", -1,
         "Fulfilment isn't allowed for the current sales configuration."},
        {"FULFILLMENT", {{"DEFER_POLICY", {{"deferFulfillmentOfSalesOrder", true}}}}, demo::kPlain, "salesOrderFulfil", -1,
         "Fulfilment for this order is on hold until it is released."},
        {"FULFILLMENT", {{"PRE_PAYMENT_POLICY", {{"allowBeforePayment", false}}}}, demo::kPlain, "salesOrderFulfil", -1,
         "Payment must be collected before this order can be fulfilled."},
        {"FULFILLMENT", {{"VALIDITY_POLICY", {{"daysToExpire", 5}}}}, demo::kPlain, "salesOrderFulfil", -1,
         "This sales order has expired and can no longer be fulfilled."},
        {"INVOICING", {{"PERMISSION", {{"allowed", false}}}}, demo::kPlans, "salesOrderInvoice", -1,
         "Invoicing isn't allowed for the current sales configuration."},
        {"INVOICING", {{"DIRECT_INVOICE_POLICY", {{"blockDirectSalesOrderInvoicing", true}}}}, demo::kPlans,
         "salesOrderInvoice", -1, "This order must be fulfilled before it can be invoiced."},
        {"INVOICING", {{"DIRECT_INVOICE_POLICY", {{"allowInvoicingBeforePayments", false}}}}, demo::kPlans,
         "salesOrderInvoice", -1, "Payment must be collected before this order can be invoiced."},
        {"RETURNS_EXCHANGE", {{"RETURN_POLICY", {{"enabled", false}}}}, demo::kPlans, "salesOrderReturn", -1,
         "Returns aren't allowed for the current sales configuration."},
        {"RETURNS_EXCHANGE", {{"REFUND_POLICY", {{"disableRefundOfFulfilledItems", true}}}}, demo::kSources,
         "salesOrderReturn", 1, "Items already fulfilled can't be refunded under the current sales configuration."},
    };
    // The plans order unpaid, for the invoice's payment rule.
    for (Json& kept : office->state().documents[QStringLiteral("salesOrder")]) {
        if (kept.value("salesOrderID", std::string()) == demo::kPlans) kept["paymentStatus"] = "PARTIAL";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The list is replaced and not added to, so the block of the previous case no longer
        // applies. The key is put together from the event: "INVOICING" gives
        // "SALES_ORDER_INVOICING".
        office->state().extraSalesOrderConfigs = {
            {{"configID", 92}, {"configKey", std::string("SALES_ORDER_") + c.event}, {"serviceCode", "SALES_ORDER"},
             {"eventCode", c.event}, {"sourceType", "ALL"}, {"sourceID", -1}, {"locationType", "STORE"},
             {"locationID", backoffice_sim::DemoData::kRetailStore}, {"classificationType", "ALL"},
             {"classificationID", -1}, {"priority", 9}, {"inheritanceStrategy", "MERGE"}, {"configJson", c.config},
             {"isActive", true}}};
        download<zt_sync::SyncSOSetting>();
        SalesOrderDetailView* view = open(c.order);
        QPushButton* button = view->button(c.button);
        // The button is still on although the action is blocked: the rule is applied when the
        // cashier presses it, and the warning says why.
        ASSERT_TRUE(enabled(button));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        // Invoicing asks for confirmation first, and its warning comes only after that; the other
        // actions go straight to their check or to the choice of source.
        if (QString::fromLatin1(c.button) == QLatin1String("salesOrderInvoice")) {
            QPushButton* confirm = confirmButton();
            ASSERT_NE(confirm, nullptr);
            confirm->setFocus();
            QTest::keyClick(confirm, Qt::Key_Return);
        }
        // Only the rule on fulfilled items needs a choice. Its card 1 is the first fulfilment,
        // while card 0, the unfulfilled pool, would not be touched by the rule.
        if (c.sourceCard >= 0) {
            ASSERT_TRUE(spinUntil([&] { return scope->findChildren<ReturnSourceCard*>().size() > c.sourceCard; }));
            settle(200);
            ReturnSourceCard* card = scope->findChildren<ReturnSourceCard*>()[c.sourceCard];
            card->setFocus();
            QTest::keyClick(card, Qt::Key_Return);
        }
        EXPECT_EQ(snackShowing(QString::fromUtf8(c.message)), QString::fromUtf8(c.message));
        settle(200);
        EXPECT_EQ(scope->findChild<FulfillSalesOrderSheet*>(), nullptr);
        EXPECT_EQ(scope->findChild<ReturnSalesOrderSheet*>(), nullptr);
        // The count covers all cases so far, so a single request let through by any of them would
        // fail every later one as well.
        EXPECT_EQ(invoicePosts(), 0u);
        closeRoot();
    }
    // Returns that need approval still open the sheet (the return goes for approval).
    office->state().extraSalesOrderConfigs.front()["configJson"] = {{"RETURN_POLICY", {{"approvalRequired", true}}},
                                                                     {"REFUND_POLICY", {{"disableRefundOfFulfilledItems", true}}}};
    office->state().extraSalesOrderConfigs.front()["eventCode"] = "RETURNS_EXCHANGE";
    download<zt_sync::SyncSOSetting>();
    SalesOrderDetailView* view = open(demo::kPlans);
    view->button("salesOrderReturn")->setFocus();
    QTest::keyClick(view->button("salesOrderReturn"), Qt::Key_Return);
    // No choice of source comes first here: the sheet opens directly, for the unfulfilled units.
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<ReturnSalesOrderSheet*>() != nullptr; }));
    EXPECT_TRUE(scope->findChild<ReturnSalesOrderSheet*>()->holder().source().returnType ==
                zt_core::SalesOrderReturnType::unfulfilled);
}

// Settle on the order's outstanding credit, paid in cash on the real payment
// page: the settlement posted for this sales order, and once it answers true
// the detail is read again and its list told.
TEST_F(SalesOrderDetailTest, ASettlementThatSucceedsReloadsTheDetailAndTellsTheList) {
    // The payment page needs a cash tender to be paid with, so the tenders are stored before the
    // root is shown.
    rodi_testing::storeCashAndCardTenders();
    showSignInRoot(1280, 800);
    rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    int changed = 0;
    auto* page = new SalesOrderDetailPage(QString::fromLatin1(demo::kPlain), std::nullopt, [&changed] { ++changed; });
    // Pushed on the router's own navigator above the dashboard, and not on the plain one that open
    // builds, so the payment runs on the real stack of pages.
    navigator().pushPage(page, QStringLiteral("/sales-order-detail"));
    SalesOrderDetailView* view = page->view();
    ASSERT_TRUE(spinUntil([&] { return view->button("salesOrderSettle") != nullptr; }));
    settle(150);
    const auto detailPosts = [&] {
        return office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/getSalesOrderDetail")).size();
    };
    // The first load is over by now, so one post more than this means that the settlement made the
    // page read again.
    const size_t loads = detailPosts();
    view->button("salesOrderSettle")->setFocus();
    QTest::keyClick(view->button("salesOrderSettle"), Qt::Key_Return);
    auto* dialog = shown<SettleAmountDialog>("settleAmountDialog");
    ASSERT_NE(dialog, nullptr);
    // Enter on the number pad accepts the amount the dialog offers, and the payment page opens
    // with it.
    QTest::keyClick(dialog->numpad(), Qt::Key_Return);
    auto* payment = shown<PaymentPage>("paymentPage", 10000);
    ASSERT_NE(payment, nullptr);
    ASSERT_TRUE(rodi_testing::payCashOn(payment, scope));
    ASSERT_TRUE(spinUntil([&] { return changed == 1; }, 20000)) << "the list is told once";
    ASSERT_TRUE(spinUntil([&] { return detailPosts() > loads; }, 5000));
    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/salesOrderCreditSettlement"));
    ASSERT_EQ(posts.size(), 1u);
    const Json body = Json::parse(posts.front().body.toStdString());
    // The order's id has to be the only entry of the array, or the payment would be settled
    // against other orders as well.
    EXPECT_EQ(body.value("salesOrderIDArray", Json::array()), Json::array({demo::kPlain})) << body.dump();
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<SalesOrderDetailSuccess>(view->detail().state()); }));
    settle(300);
    // The earlier wait ended as soon as the count reached 1; after the reload and a pause it must
    // still be 1, so the list was not told twice.
    EXPECT_EQ(changed, 1);
}

// A fulfilment submitted from the sheet the detail opened: the detail reads
// the order again (its new figures shown) and tells its list once.
TEST_F(SalesOrderDetailTest, AFulfilmentMadeFromTheSheetReloadsTheDetailAndTellsTheList) {
    int changed = 0;
    // Built by hand and not with open, which passes an empty callback; here the callback counts
    // how often the list is told.
    showScope({}, [&changed](zt_app_shell::AppScope&) {
        auto* navigator = new zt_core::Navigator();
        navigator->pushPage(new SalesOrderDetailPage(QString::fromLatin1(demo::kPlain), std::nullopt, [&changed] { ++changed; }));
        return navigator;
    }, 1280, 720);
    SalesOrderDetailView* view = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (view = scope->findChild<SalesOrderDetailView*>()) && view->button("salesOrderFulfil"); }));
    settle(150);
    // The starting figure the reload is measured against: anything above 3 further down can come
    // only from the new fulfilment.
    ASSERT_DOUBLE_EQ(view->detail().response()->totalFulfilledQuantity(), 3);
    view->button("salesOrderFulfil")->setFocus();
    QTest::keyClick(view->button("salesOrderFulfil"), Qt::Key_Return);
    FulfillSalesOrderSheet* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = scope->findChild<FulfillSalesOrderSheet*>()) != nullptr; }));
    settle(200);
    // The first line is set to nothing and the second to one unit, so the fulfilment covers a part
    // of the order and the fulfil button is still there after the reload.
    sheet->holder().setQuantity(0, 0);
    sheet->holder().setQuantity(1, 1);
    settle(100);
    ASSERT_TRUE(sheet->fulfilButton()->isEnabled());
    QTest::mouseClick(sheet->fulfilButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return changed == 1; }, 15000));
    // The list may be told before the new answer has arrived, so the page's own figures are waited
    // for separately.
    ASSERT_TRUE(spinUntil([&] {
        const auto* r = view->detail().response();
        return r && r->totalFulfilledQuantity() > 3 && view->button("salesOrderFulfil");
    }, 10000)) << "the detail shows the new fulfilment";
    settle(300);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(scope->findChild<FulfillSalesOrderSheet*>(), nullptr) << "the sheet closed after its success";
}

// Names and statuses from the back office written as markup are shown as the
// text they are, on every label of the detail.
TEST_F(SalesOrderDetailTest, BackOfficeTextIsShownAsPlainText) {
    for (Json& kept : office->state().documents[QStringLiteral("salesOrder")]) {
        // Four fields of this one order get markup: customer, payment status, product and unit.
        // The other orders stay as seeded.
        if (kept.value("salesOrderID", std::string()) != demo::kPlain) continue;
        kept["customerName"] = "<b>Ravi</b>";
        kept["paymentStatus"] = "<i>PARTIAL</i>";
        kept["productsList"][0]["productName"] = "<img src=x>Rice";
        kept["productsList"][0]["displayUnitName"] = "<u>Box</u>";
    }
    SalesOrderDetailView* view = open(demo::kPlain);
    int marked = 0;
    for (QLabel* l : view->findChildren<QLabel*>()) {
        if (!l->text().contains(QLatin1Char('<'))) continue;
        ++marked;
        // A label left on its default format guesses from the text whether it is markup and would
        // draw these tags as formatting, so the format has to be set explicitly.
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->text().toStdString();
    }
    // Without this count the loop would also pass if no label showed the markup at all; one label
    // is expected for each of the four fields.
    EXPECT_GE(marked, 4);
}

// A refund of the order kept waiting in the outbox marks its return on the
// timeline; once the outbox has sent it (the back office processed the
// return) the detail reads the order again, so the return no longer offers
// "Process Return". Another order's refund leaving the outbox reads nothing.
TEST_F(SalesOrderDetailTest, AWaitingRefundSentByTheOutboxReadsTheOrderAgain) {
    const auto outbox = use<zt_database::SyncOutboxDao>();
    const QString refund = QStringLiteral("RF-DEMO-3");
    const QString other = QStringLiteral("RF-OTHER-1");
    // Both refunds are put in the outbox and marked as failed once, before the page opens. The
    // error text stored here is the one the waiting line repeats on the timeline.
    for (const QString& key : {refund, other}) {
        await(outbox->upsertTask(QStringLiteral("sales_order_return_process"), key, Json{{"refundOrderID", key.toStdString()}}, 120));
        await(outbox->markAttemptFailed(QStringLiteral("Connection error"), key, QDateTime::currentDateTime().addSecs(30)));
    }
    SalesOrderDetailView* view = open(demo::kApproved);
    ASSERT_NE(view, nullptr);
    // Reads the first return's waiting line afresh on each call, because a reload may replace the
    // timeline. Empty means no timeline, no rows or a return that is not waiting.
    const auto waitingLine = [&]() -> std::optional<QString> {
        auto* timeline = view->findChild<SalesOrderReturnsTimeline*>();
        if (!timeline || timeline->rows().empty()) return std::nullopt;
        return timeline->rows()[0].waitingLine;
    };
    ASSERT_TRUE(spinUntil([&] { return waitingLine().has_value(); }));
    EXPECT_EQ(*waitingLine(), QStringLiteral("Refund paid, waiting to be sent: Connection error"));
    const auto reads = [&] {
        return office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/getSalesOrderDetail")).size();
    };
    // Every later check counts from here: no more reads for the other order's refund, exactly one
    // for this order's.
    const size_t before = reads();

    // Another order's refund sent: nothing to read again.
    await(outbox->markSynced(other));
    settle(300);
    EXPECT_EQ(reads(), before);
    EXPECT_TRUE(waitingLine().has_value());

    // This order's refund sent, its return processed by the back office.
    for (Json& given : office->state().documents[QStringLiteral("salesOrderReturn")]) {
        // Changed before the task is marked as synced, because the page reads at that news and
        // would otherwise get the return as still waiting to be processed.
        if (given.value("refundOrderID", std::string()) == refund.toStdString()) given["orderStatus"] = "COMPLETED";
    }
    await(outbox->markSynced(refund));
    // Asks for exactly one read more: if two came close together the count could pass the mark
    // unseen, and the wait would fail.
    ASSERT_TRUE(spinUntil([&] { return reads() == before + 1; }, 10000)) << "read again once";
    ASSERT_TRUE(spinUntil([&] {
        const auto* read = view->detail().response();
        return read && read->processPendingReturns().empty() && view->button("salesOrderInvoice");
    }, 10000));
    settle(150);
    QPushButton* giveBack = view->button("salesOrderReturn");
    // The button may be gone altogether or carry another text; either will do. The text in the
    // message is read only when the check fails, and then the button exists.
    EXPECT_TRUE(!giveBack || giveBack->text() != QStringLiteral("Process Return")) << giveBack->text().toStdString();
    EXPECT_FALSE(waitingLine().has_value());
    settle(300);
    // Checked again after the pause, so that a late second read for the same refund would be
    // noticed.
    EXPECT_EQ(reads(), before + 1) << "read once";
}

// The office's payment codes read as words on the detail's chip, as the
// list's row reads them, and whole at both widths.
TEST_F(SalesOrderDetailTest, ThePaymentChipReadsTheStatusNotItsCode) {
    const struct {
        // The last case, in lower case with spaces around and between its words, must give the
        // same text as "PARTIALLY_PAID": letter case, outer spaces and the kind of separator do
        // not matter.
        const char* code;
        const char* shown;
    } cases[] = {{"PARTIALLY_PAID", "Partially Paid"}, {"PAID", "Paid"}, {"UNPAID", "Unpaid"}, {" partially paid ", "Partially Paid"}};
    for (const auto& c : cases) {
        for (Json& kept : office->state().documents[QStringLiteral("salesOrder")]) {
            // Written into the office before each page opens, so every code is read through a real
            // answer, at both widths.
            if (kept.value("salesOrderID", std::string()) == demo::kPlain) kept["paymentStatus"] = c.code;
        }
        for (int width : {1280, 800}) {
            SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(width));
            SalesOrderDetailView* view = open(demo::kPlain, width);
            ASSERT_NE(view, nullptr);
            auto* chip = view->findChild<QWidget*>(QStringLiteral("salesOrderPaymentChip"));
            ASSERT_NE(chip, nullptr);
            auto* text = chip->findChild<QLabel*>(QStringLiteral("statusChipLabel"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), QString::fromLatin1(c.shown));
            // The label must be at least as wide as its text in its own font, or the chip would
            // show the status cut short.
            EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << "cut";
            // The picture's name holds only the width, so taking one for every code would
            // overwrite the earlier ones.
            if (std::string(c.code) == "PARTIALLY_PAID") {
                shoot(view, QStringLiteral("sales_order_detail_partially_paid_%1.png").arg(width));
            }
            closeRoot();
        }
    }
}
