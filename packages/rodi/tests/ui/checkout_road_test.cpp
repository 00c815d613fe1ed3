// The billing checkout on the offscreen platform: a real billing page over a
// catalogue downloaded from the back-office simulator on loopback into a real
// database file, the real payment page, the order posted to the simulator and
// the receipt printed on a loopback printer on 127.0.95.1:9100; the failure
// dialog after a refused save; a sales order refused by the configuration;
// the e-way bill form.

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "zt_testing/test_support.h"
#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/e_way_form_page.h"
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/billing/widgets/channel_dropdown_widget.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/customer/balance/add_customer_balance_page.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "zt_widgets/numpad/numpad.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/payment/voucher/voucher_payment_page.h"
#include "rodi/app/ui/sales_documents/new_proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_testing/cart/cart_lines.h"
#include "rodi/domain/billing/page/billing_channel_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/sales_order_posting.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "cfd_window_host.h"
#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"
#include "rodi/app/secondary/customer_display/cfd_payment_screens.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "terminal_card_support.h"
#include "till_checkout_fixture.h"
#include "use_cases_fixture.h"
#include "zt_data_source/repository/customer_repository.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_network/data/network/api_service.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_widgets/payment_recovery/pending_payment_recovery_dialog.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/dropdown/vexal_dropdown.h"
#include "zt_widgets/payment/payment_type_tile.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

namespace rodi::checkout_road_test {

namespace {

// Every status check says the sale went through; every void is accepted
// and then shows as voided.
class SettledTerminal : public zt_payment::PaymentStrategy {
public:
    QCoro::Task<zt_payment::TxnResource> pay(double, std::optional<zt_payment::PaymentMeta>) override {
        co_return zt_core::Error<zt_core::Txn>{QStringLiteral("no sale here")};
    }
    QCoro::Task<zt_payment::TxnResource> checkStatus(QString referenceId, double) override {
        zt_core::Transaction sale;
        sale.referenceId = referenceId;
        co_return zt_core::Result<zt_core::Txn>{zt_core::Txn{sale}};
    }
    QCoro::Task<zt_payment::TxnResource> cancelPayment(QString, std::optional<double>, std::optional<QString>) override {
        co_return zt_core::Error<zt_core::Txn>{QStringLiteral("no cancel here")};
    }
    QCoro::Task<zt_payment::TxnResource> voidPayment(QString, std::optional<QString>, double) override {
        co_return zt_core::Error<zt_core::Txn>{QStringLiteral("no void here")};
    }
    QString className() const override { return QStringLiteral("SettledTerminal"); }
};

// The sales configuration the next billing page's gate reads.
std::function<SalesGateSources()> checkoutGateAnswering(std::shared_ptr<zt_core::Json> config) {
    return [config] {
        SalesGateSources s = SalesGateSources::fromLocator();
        s.config = [config](QString, zt_core::SalesOrderConfigScope) -> QCoro::Task<zt_core::ResolvedOperationConfig> {
            co_return zt_core::ResolvedOperationConfig(*config, nullptr, nullptr);
        };
        return s;
    };
}

}  // namespace

class CheckoutRoadTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        PrintHelper::clearReceiptPrintCountsForTesting();
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncBrand>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncChannel>();
        download<zt_sync::SyncChannelPrice>();
        storeSessionRecords();
        rodi_testing::storeCashAndCardTenders();
        printer = std::make_unique<rodi_testing::CounterPrinter>(
            zt_testing::shardLoopbackHost(QStringLiteral("127.0.95.1")));
        QString error;
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    }
    void TearDown() override {
        OrderCreationErrorDialog::servicesHook() = [] { return OrderCreationErrorServices::fromLocator(); };
        UseCaseTest::TearDown();
        printer.reset();
    }

    BillingPage* openBilling(int width, std::shared_ptr<const BillingParam> param = nullptr) {
        showSignInRoot(width, 800);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = BillingPage::withBlocProvider(std::move(param));
        navigator().pushPage(page, QStringLiteral("/billing"));
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state());
        }));
        settle(100);
        return page;
    }
    // Taps the grid's first product `times` times; the priced total comes back.
    double addFirstProduct(BillingPage* page, int times = 1) {
        const qint64 id = page->pageState().holders().products().products()->front().id;
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
            settle(30);
        }
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return page->pageState().holders().calculateCart().state().amountDetail.total() > 0;
        }));
        return page->pageState().holders().calculateCart().state().amountDetail.total();
    }
    PaymentPage* paymentPage() { return navigator().findChild<PaymentPage*>(); }
    // The save of the sale has ended one way or the other.
    static bool saleSettled(CreateOrderCubit& orders) {
        return zt_testing::spinUntil([&] {
            return std::holds_alternative<CreateOrderResult>(orders.state()) ||
                   std::holds_alternative<CreateOrderReadyToPrintWithCustomer>(orders.state()) ||
                   std::holds_alternative<CreateOrderError>(orders.state());
        }, 20000);
    }
    // A wedge scan, 10 ms a key and Enter, into whatever has focus in front.
    void wedgeIntoFront(const QString& code) {
        for (QChar c : code) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : navigator().window();
            QTest::keyClick(target, c.toLatin1());
            scanNow += 10;
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : navigator().window();
        QTest::keyClick(target, Qt::Key_Return);
        scanNow += 500;
    }
    size_t cartLines(BillingPage* page) { return page->pageState().holders().cart().getCartItems().size(); }
    void payCash() {
        ASSERT_TRUE(zt_testing::spinUntil(
            [this] { return paymentPage() && paymentPage()->paymentView() && paymentPage()->paymentView()->isLoaded(); },
            8000));
        settle(100);
        for (auto* label : paymentPage()->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() != QLatin1String("Cash") || !label->isVisible()) continue;
            QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
            break;
        }
        settle(100);
        if (paymentPage() && paymentPage()->embeddedSheet()) {
            QTest::mouseClick(paymentPage()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")),
                              Qt::LeftButton);
        }
    }
    QStringList printedText() const { return printer->printedText(); }
    void shoot(const char* name) {
        settle(350);
        EXPECT_TRUE(navigator().window()->grab().save(screenshotPath(QString::fromLatin1(name))));
    }

    std::unique_ptr<rodi_testing::CounterPrinter> printer;
    // The billing page's scan collector reads this clock (set before it opens).
    qint64 scanNow = 1000;
    struct ScanClockScope {
        zt_core::MillisClock kept = BillingPage::scanClock();
        explicit ScanClockScope(qint64& now) { BillingPage::scanClock() = [&now] { return now; }; }
        ~ScanClockScope() { BillingPage::scanClock() = kept; }
    };
};

TEST_F(CheckoutRoadTest, APaidSaleIsSavedOnTheBackOfficeAndItsReceiptPrints) {
    ScanClockScope clock(scanNow);
    BillingPage* page = openBilling(1280);
    const double total = addFirstProduct(page, 2);
    page->proceed();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage()->paymentView()->isLoaded(); }, 8000));
    EXPECT_DOUBLE_EQ(paymentPage()->total(), total);
    // A scan while the payment page is in front is not the hidden cart's.
    const size_t lines = cartLines(page);
    wedgeIntoFront(QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Scan not available here")); }));
    settle(200);
    EXPECT_EQ(cartLines(page), lines) << "nothing added behind the payment page";
    EXPECT_DOUBLE_EQ(paymentPage()->total(), total);
    shoot("checkout_payment.png");
    payCash();
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    ASSERT_TRUE(saleSettled(orders));
    ASSERT_FALSE(std::holds_alternative<CreateOrderError>(orders.state()))
        << std::get<CreateOrderError>(orders.state()).message.toStdString();
    EXPECT_TRUE(page->pageState().orderCompleted);
    EXPECT_EQ(office->state().orders.size(), 1u);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 5000));
    // The same under the success page.
    const auto refusals = [this] { return snackBars().count(QStringLiteral("Scan not available here")); };
    const qsizetype refusedBefore = refusals();
    const size_t linesAfterSale = cartLines(page);
    wedgeIntoFront(QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return refusals() > refusedBefore; }))
        << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "")
        << ", snacks " << snackBars().join(" | ").toStdString() << ", success page "
        << (navigator().findChild<OrderSuccessPage*>() != nullptr);
    settle(200);
    EXPECT_EQ(cartLines(page), linesAfterSale) << "nothing added behind the success page";
    // The receipt, then the kitchen ticket, on the counter printer.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return printer->connections() >= 3; }, 15000));
    settle(300);
    const QString paper = printedText().join('\n');
    EXPECT_TRUE(paper.contains(QStringLiteral("Tax Invoice"))) << paper.toStdString();
}

// The customer's side of a split payment: the display window (in this
// process, fed the pushed JSON) shows the cart's total, the modes, each tender
// taken with their own sum, then the success with what was paid.
TEST_F(CheckoutRoadTest, TheDisplayWindowFollowsASplitPaymentInCashAndByCardToItsSuccess) {
    rodi::CfdApp window;
    const rodi_test::CfdInProcessWindowOn windowOn(&window);
    CustomerDisplayService& display = CustomerDisplayService::instance();
    struct DisplayOff {
        ~DisplayOff() {
            CustomerDisplayService::instance().enterWelcome();
            CustomerDisplayService::instance().setEnabled(false);
        }
    } off;
    display.enterWelcome();
    display.setEnabled(true);
    ScanClockScope clock(scanNow);
    BillingPage* page = openBilling(1280);
    double total = addFirstProduct(page);
    for (int i = 0; i < 40 && total < 320; ++i) total = addFirstProduct(page);
    ASSERT_GE(total, 320);
    const auto money = [&](double amount) { return formatMoney(window.state()->brand.currencySymbol, amount); };
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* cart = qobject_cast<CfdCartScreen*>(window.currentScreen());
        return cart && cart->header()->amount() == money(total);
    })) << "the priced total on the display";

    page->proceed();
    ASSERT_TRUE(zt_testing::spinUntil(
        [this] { return paymentPage() && paymentPage()->paymentView() && paymentPage()->paymentView()->isLoaded(); }, 8000));
    settle(100);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qobject_cast<CfdPaymentScreen*>(window.currentScreen()) != nullptr; }));
    QWidget* split = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* w : paymentPage()->findChildren<QWidget*>(QStringLiteral("splitPayment")))
            if (w->isVisible()) split = w;
        return split != nullptr;
    }));
    QTest::mouseClick(split, Qt::LeftButton);
    settle(100);
    const auto tender = [&](const char* name, const QString& amount) {
        for (auto* label : paymentPage()->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String(name) && label->isVisible()) {
                QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
                break;
            }
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return paymentPage()->embeddedSheet() != nullptr; })) << name;
        auto* field = paymentPage()->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        for (QChar c : amount) {
            QTest::keyClick(field, c.toLatin1());
            scanNow += 200;
        }
        settle(200);
        QTest::mouseClick(paymentPage()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")),
                          Qt::LeftButton);
    };
    tender("Cash", QStringLiteral("300"));
    CfdPaymentConfirmScreen* confirm = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        confirm = qobject_cast<CfdPaymentConfirmScreen*>(window.currentScreen());
        return confirm && confirm->rows().size() == 1;
    })) << "the first tender taken";
    EXPECT_EQ(confirm->rows()[0]->amount(), money(300));
    EXPECT_EQ(confirm->total(), money(300));
    const double rest = total - 300;
    tender("Card", QString::number(rest, 'f', 2));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        confirm = qobject_cast<CfdPaymentConfirmScreen*>(window.currentScreen());
        return confirm && confirm->rows().size() == 2;
    }));
    EXPECT_EQ(confirm->rows()[1]->amount(), money(rest));
    EXPECT_EQ(confirm->total(), money(total)) << "the tenders' own sum";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.fade() == nullptr; }));
    settle(300);
    window.grab().save(screenshotPath(QStringLiteral("customer_display_split_tenders.png")));

    QWidget* pay = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        pay = paymentPage()->findChild<QWidget*>(QStringLiteral("confirmPaymentButton"));
        return pay && pay->isVisible() && pay->isEnabled();
    }));
    QTest::mouseClick(pay, Qt::LeftButton);
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    ASSERT_TRUE(saleSettled(orders));
    ASSERT_FALSE(std::holds_alternative<CreateOrderError>(orders.state()));
    CfdSuccessScreen* success = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        success = qobject_cast<CfdSuccessScreen*>(window.currentScreen());
        return success != nullptr;
    }, 8000));
    EXPECT_EQ(success->texts().value(1), QStringLiteral("Paid ") + money(total));
}

// A receipt that never came out (the printer dropped it, reset at once, or
// is out of paper) is told on the sale's success page with its reason; the
// count stays, the drawer stays shut, and the bar's "Reprint" prints it once
// the printer is well again, opening the drawer then.
TEST_F(CheckoutRoadTest, AReceiptThatDidNotPrintIsToldAndOfferedAgainOnTheSuccessPage) {
    const QString lost = QStringLiteral("The printer closed the connection before the document was printed");
    struct Case {
        const char* name;
        backoffice_sim::LoopbackPrinter::Behaviour mode;
        QStringList reasons;  // a reset at once may also refuse the connection itself
    };
    backoffice_sim::LoopbackPrinter::Behaviour drops, resets, noPaper;
    drops.dropAfterBytes = 100;
    resets.resetOnConnect = true;
    noPaper.paperOut = true;
    const Case cases[] = {
        {"drops after 100 bytes", drops, {lost}},
        // A reset before the connection is seen as made leaves the printer out of the job.
        {"resets on connect", resets, {lost, QStringLiteral("Could not connect to the printer"), QStringLiteral("No printer found")}},
        {"out of paper", noPaper, {QStringLiteral("Printer out of paper")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer->loopback().setBehaviour(c.mode);
        const int before = printer->connections();
        BillingPage* page = openBilling(1280);
        addFirstProduct(page);
        page->proceed();
        payCash();
        CreateOrderCubit& orders = page->pageState().holders().createOrder();
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return std::holds_alternative<CreateOrderReadyToPrintWithCustomer>(orders.state()) ||
                   std::holds_alternative<CreateOrderResult>(orders.state());
        }, 20000));
        const QString orderId = std::holds_alternative<CreateOrderResult>(orders.state())
                                    ? std::get<CreateOrderResult>(orders.state()).order.orderID
                                    : std::get<CreateOrderReadyToPrintWithCustomer>(orders.state()).result.order.orderID;
        ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 5000));
        QWidget* window = navigator().window();
        QWidget* bar = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            bar = window->findChild<QWidget*>(QStringLiteral("printerErrorReprintBar"));
            return bar && bar->isVisible();
        }, 15000)) << "the reprint is offered";
        const QString told = bar->findChild<QLabel*>(QStringLiteral("printerErrorReprintText"))->text();
        bool known = false;
        for (const QString& reason : c.reasons) {
            known = known || told == QStringLiteral("Receipt not printed: ") + reason || told == reason;
        }
        EXPECT_TRUE(known) << told.toStdString();
        EXPECT_FALSE(printer->pulsed()) << "no drawer behind a receipt that did not print";
        EXPECT_LE(zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(orderId)), 1);
        if (c.mode.paperOut) {
            EXPECT_FALSE(printedText().join('\n').contains(QStringLiteral("Tax Invoice"))) << "nothing sent at paper end";
        }
        shoot((QStringLiteral("checkout_receipt_not_printed_") + QString::number(&c - cases) + QStringLiteral(".png"))
                  .toLatin1()
                  .constData());

        // Well again: the bar's reprint prints the receipt and opens the drawer.
        printer->loopback().setBehaviour({});
        QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("printerErrorReprint")), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->pulsed(); }, 15000));
        EXPECT_GT(printer->connections(), before);
        EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(orderId)), 2);
        EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("printerErrorReprintBar")).size(), 0);
        printer->loopback().setBehaviour(c.mode);
        // The next sale starts from a printer that has not pulsed yet.
        printer.reset();
        printer = std::make_unique<rodi_testing::CounterPrinter>(
            zt_testing::shardLoopbackHost(QStringLiteral("127.0.95.1")));
        sql("DELETE FROM printers");
        QString error;
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    }
}

// A counter printer reading 300 bytes a second (a Bluetooth or serial-bridged
// one) prints the sale's receipt once and the sale is a success; one whose
// status falls silent after the receipt tells the cashier to check the paper,
// never that it ran out, and nothing prints again unless "Reprint" is pressed.
TEST_F(CheckoutRoadTest, ASlowPrinterPrintsTheReceiptOnceAndSilenceAsksToCheckThePaper) {
    const auto receipts = [this] { return printedText().filter(QStringLiteral("Tax Invoice")).size(); };
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "status silent after the receipt" : "slow, answering");
        backoffice_sim::LoopbackPrinter::Behaviour slow;
        slow.bytesPerSecond = 300;
        if (silent) slow.statusAnswers = 1;
        printer->loopback().setBehaviour(slow);
        BillingPage* page = openBilling(1280);
        addFirstProduct(page);
        page->proceed();
        payCash();
        CreateOrderCubit& orders = page->pageState().holders().createOrder();
        ASSERT_TRUE(saleSettled(orders));
        ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 5000));
        QWidget* window = navigator().window();
        const auto bar = [window] { return window->findChild<QWidget*>(QStringLiteral("printerErrorReprintBar")); };
        if (!silent) {
            // The receipt, the kitchen ticket and the drawer: all taken.
            ASSERT_TRUE(zt_testing::spinUntil([this] { return printer->pulsed(); }, 40000));
            EXPECT_EQ(receipts(), 1);
            EXPECT_EQ(bar(), nullptr) << "a slow printer is no failure";
            EXPECT_FALSE(snackBars().contains(QStringLiteral("Receipt not printed: Printer out of paper")));
        } else {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return bar() && bar()->isVisible(); }, 40000));
            EXPECT_EQ(bar()->findChild<QLabel*>(QStringLiteral("printerErrorReprintText"))->text(),
                      QStringLiteral("The printer did not confirm the receipt: check the paper before printing again"));
            EXPECT_EQ(receipts(), 1) << "the receipt reached the paper";
            EXPECT_FALSE(printer->pulsed()) << "no drawer behind a receipt not confirmed";
            const int connections = printer->connections();
            settle(1500);
            EXPECT_EQ(printer->connections(), connections) << "no second copy unasked";
            EXPECT_EQ(receipts(), 1);
        }
        // The next sale starts from a printer that has printed nothing.
        printer.reset();
        printer = std::make_unique<rodi_testing::CounterPrinter>(
            zt_testing::shardLoopbackHost(QStringLiteral("127.0.95.1")));
        sql("DELETE FROM printers");
        QString error;
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    }
}

TEST_F(CheckoutRoadTest, ARefusedSaveOpensTheFailureDialogWhoseRetrySavesIt) {
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    BillingPage* page = openBilling(1280);
    addFirstProduct(page);
    page->proceed();
    payCash();
    ASSERT_TRUE(zt_testing::spinUntil(
        [this] { return navigator().findChild<OrderCreationErrorDialog*>() != nullptr; }, 20000));
    auto* dialog = navigator().findChild<OrderCreationErrorDialog*>();
    EXPECT_EQ(dialog->flow().title(), QStringLiteral("We couldn't create this order."));
    ASSERT_NE(dialog->findChild<QPushButton*>(QStringLiteral("Retry")), nullptr);
    EXPECT_TRUE(office->state().orders.empty());
    office->clearFaults();
    // Retry is the dialog's default button: Enter anywhere in it presses it.
    QTest::keyClick(dialog, Qt::Key_Return);
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<CreateOrderResult>(orders.state()) ||
               std::holds_alternative<CreateOrderReadyToPrintWithCustomer>(orders.state());
    }, 20000));
    EXPECT_EQ(office->state().orders.size(), 1u);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return printer->connections() >= 3; }, 15000));
    settle(300);

    // A card payment the terminal confirms is offered for a refund.
    OrderCreationErrorServices scripted;
    scripted.paymentConfigs = []() -> QCoro::Task<std::vector<zt_core::PaymentConfigurations>> {
        zt_core::PaymentConfigurations pine;
        pine.paymentMode = QStringLiteral("PAYMENT_CARD");
        pine.paymentAggregator = QStringLiteral("PINELABS-CLOUD");
        co_return std::vector<zt_core::PaymentConfigurations>{pine};
    };
    scripted.strategy = [](zt_payment::PaymentType, zt_payment::PaymentProviderType) {
        return std::static_pointer_cast<zt_payment::PaymentStrategy>(std::make_shared<SettledTerminal>());
    };
    scripted.cleanup = [](QString, std::optional<zt_core::HoldOrder>) -> QCoro::Task<bool> { co_return true; };
    scripted.timers = zt_core::qtTimerFactory();
    zt_core::CreateOrder order;
    order.orderID = QStringLiteral("ORD-95");
    order.currency = QStringLiteral("INR");
    zt_core::OrderPayment card;
    card.paymentType = QStringLiteral("card");
    card.referenceId = QStringLiteral("PL-4411");
    card.amount = 150;
    order.paymentList = {card};
    auto* refund = OrderCreationErrorDialog::open(page, QStringLiteral("Order could not be saved"), order, [] {}, {},
                                                  scripted);
    QTest::mouseClick(refund->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([refund] { return refund->flow().state() == DialogState::refundOption; }, 5000));
    EXPECT_TRUE(refund->flow().body().contains(QStringLiteral("Amount: INR 150.0\nRef: PL-4411")));
    EXPECT_NE(refund->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), nullptr);
    shoot("order_failure_refund.png");
}

TEST_F(CheckoutRoadTest, ASalesOrderOutsideTheSalesConfigurationIsRefused) {
    // The store allows sales orders of one line.
    const auto saved = BillingCheckoutScreen::salesGateHook();
    BillingCheckoutScreen::salesGateHook() = checkoutGateAnswering(std::make_shared<zt_core::Json>(
        zt_core::Json{{"PERMISSION", {{"allowed", true}}}, {"VALIDATION_POLICY", {{"maxItemPerOrder", 1}}}}));
    BillingPage* page = openBilling(1280, std::make_shared<SalesOrderModeBillingParam>());
    BillingCheckoutScreen::salesGateHook() = saved;
    addFirstProduct(page);
    const qint64 second = page->pageState().holders().products().products()->at(1).id;
    QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(second)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([page] {
        const auto* lines = page->pageState().holders().cart().itemState();
        return lines && lines->cartItems().size() == 2;
    }));
    zt_core::SelectedCustomer customer;
    customer.id = 501;
    customer.firstName = QStringLiteral("Ravi Kumar");
    customer.phone = QStringLiteral("9800000001");
    page->pageState().holders().selectedCustomer().emitState(customer);
    page->proceed();
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        return snackBars().contains(
            QStringLiteral("This order exceeds the maximum number of items allowed by the sales configuration."));
    }, 5000)) << snackBars().join('|').toStdString();
    shoot("sales_order_blocked.png");
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(page->pageState().holders().createOrder().state()));
}

TEST_F(CheckoutRoadTest, ASalesOrderWhosePaymentIsClosedIsNotSavedButKeepsItsDeliveryPlan) {
    const auto savedGate = BillingCheckoutScreen::salesGateHook();
    const auto savedDetails = BillingCheckoutScreen::salesDetailsHook();
    BillingCheckoutScreen::salesGateHook() = checkoutGateAnswering(
        std::make_shared<zt_core::Json>(zt_core::Json{{"PERMISSION", {{"allowed", true}}}}));
    int detailsOpened = 0;
    BillingCheckoutScreen::salesDetailsHook() = [&detailsOpened](QWidget*, SalesDetailsOpening opening)
        -> QCoro::Task<std::optional<SalesTransactionDraft>> {
        ++detailsOpened;
        SalesTransactionDraft draft;
        draft.amountDetail = opening.amountDetail;
        draft.remark = QStringLiteral("deliver in the morning");
        zt_core::DeliveryPlanDetail plan;
        plan.deliveryDueDate = QDate(2026, 12, 20);
        plan.planRemarks = QStringLiteral("gate 2");
        draft.deliveryPlan = {plan};
        co_return draft;
    };
    BillingPage* page = openBilling(1280, std::make_shared<SalesOrderModeBillingParam>());
    BillingCheckoutScreen::salesGateHook() = savedGate;
    addFirstProduct(page);
    zt_core::SelectedCustomer customer;
    customer.id = 501;
    customer.firstName = QStringLiteral("Ravi Kumar");
    page->pageState().holders().selectedCustomer().emitState(customer);
    page->proceed();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000));
    BillingCheckoutScreen::salesDetailsHook() = savedDetails;
    EXPECT_EQ(detailsOpened, 1);
    paymentPage()->requestBack();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() == nullptr; }, 5000));
    settle(100);
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(page->pageState().holders().createOrder().state()));
    const auto* cart = page->pageState().holders().cart().itemState();
    ASSERT_NE(cart, nullptr);
    ASSERT_EQ(cart->deliveryPlanDetails.size(), 1u);
    EXPECT_EQ(cart->deliveryPlanDetails.front().planRemarks, QStringLiteral("gate 2"));
}

TEST_F(CheckoutRoadTest, AProformaCollectsPaymentOnlyWhenTheStoreRecordsProformaPayments) {
    const auto savedProforma = BillingCheckoutScreen::newProformaHook();
    BillingCheckoutScreen::newProformaHook() = [](QWidget*, ProformaOpening opening)
        -> QCoro::Task<std::optional<RequestNewProforma>> {
        RequestNewProforma form;
        form.proformaId = QStringLiteral("PI-1");
        form.invoiceDate = QDate(2026, 12, 17);
        form.amountDetail = opening.amountDetail;
        co_return form;
    };
    for (const bool record : {true, false}) {
        SCOPED_TRACE(record);
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableRecordPaymentPI"), record ? 1 : 0);
        BillingPage* page = openBilling(1280, std::make_shared<ProformaModeBillingParam>());
        addFirstProduct(page);
        page->proceed();
        if (record) {
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000));
            paymentPage()->requestBack();
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() == nullptr; }, 5000));
            settle(100);
            EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(page->pageState().holders().createOrder().state()));
        } else {
            ASSERT_TRUE(zt_testing::spinUntil([page] {
                return !std::holds_alternative<CreateOrderInitial>(page->pageState().holders().createOrder().state());
            }, 8000));
            EXPECT_EQ(paymentPage(), nullptr);
        }
        navigator().popRoute(navigator().routeOf(page));
        settle(100);
    }
    BillingCheckoutScreen::newProformaHook() = savedProforma;
}

// The sale's cart bar offers "Proforma Invoice": a tap opens the new
// invoice's form, and the invoice is made without a payment, even where the
// store records proforma payments (those belong to the proforma mode's
// Proceed). The tap once did nothing at all.
TEST_F(CheckoutRoadTest, TheCartBarsProformaInvoiceOpensItsFormAndAsksNoPayment) {
    const auto savedProforma = BillingCheckoutScreen::newProformaHook();
    int opened = 0;
    BillingCheckoutScreen::newProformaHook() = [&opened](QWidget*, ProformaOpening opening)
        -> QCoro::Task<std::optional<RequestNewProforma>> {
        ++opened;
        RequestNewProforma form;
        form.proformaId = QStringLiteral("PI3") + QString::number(QDateTime::currentMSecsSinceEpoch());
        form.invoiceDate = QDate::currentDate();
        form.amountDetail = opening.amountDetail;
        co_return form;
    };
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableProformaInvoice"), 1);
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableRecordPaymentPI"), 1);
    BillingPage* page = openBilling(1280);
    addFirstProduct(page);
    QLabel* caption = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("cartOption"))) {
            if (l->isVisible() && l->text() == QStringLiteral("Proforma Invoice")) caption = l;
        }
        return caption != nullptr;
    }, 5000));
    QTest::mouseClick(caption, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 10000))
        << snackBars().join('|').toStdString();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paymentPage(), nullptr) << "no payment is asked";
    ASSERT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/PI")).size(), 1u);
    const zt_core::Json posted = zt_core::Json::parse(office->requests("POST", QStringLiteral("v1/merchant/*/PI")).back().body.toStdString());
    EXPECT_TRUE(posted.value("PIPayment", zt_core::Json::array()).empty()) << posted.dump();
    while (navigator().topRoute() && navigator().topRoute()->content() != page) navigator().pop();
    navigator().popRoute(navigator().routeOf(page));
    settle(100);
    BillingCheckoutScreen::newProformaHook() = savedProforma;
}

// A proforma's "Settle Order" opens the billing page on its lines and goes
// straight on to their payment; "Process Order" stays on the billing page.
// The page once ignored the settle and waited on the billing screen.
TEST_F(CheckoutRoadTest, ASettledProformaGoesStraightToItsPaymentAndAProcessedOneDoesNot) {
    const std::vector<zt_core::Product> products =
        zt_testing::await(use<zt_data_source::ProductRepository>()->getProducts(zt_data_source::LoadProductParam{}));
    ASSERT_FALSE(products.empty());
    for (const bool settleIt : {true, false}) {
        SCOPED_TRACE(settleIt ? "settle" : "process");
        auto param = std::make_shared<InitialCartBillingParam>();
        param->items = {zt_testing::catalogueLine(products.front(), 2)};
        param->isSettleOrder = settleIt;
        param->titleText = settleIt ? QStringLiteral("Settle Order (PI)") : QStringLiteral("Process Order (PI)");
        BillingPage* page = openBilling(1280, param);
        ASSERT_TRUE(zt_testing::spinUntil([page] {
            return page->pageState().holders().calculateCart().state().amountDetail.total() > 0;
        }, 8000));
        if (settleIt) {
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000))
                << snackBars().join('|').toStdString();
            shoot("proforma_settle_payment_1280.png");
            paymentPage()->requestBack();
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() == nullptr; }, 5000));
        } else {
            settle(500);
            EXPECT_EQ(paymentPage(), nullptr);
        }
        navigator().popRoute(navigator().routeOf(page));
        settle(100);
    }
}

// A proforma settled with its customer, its discounts or its charges: the
// page changes the cart once more after the opening lines (the customer
// added, the discounts and charges applied by id), and that newer cart must
// still go on to the payment, for the whole priced sum. The request once lived
// only in the first cart, whose pricing the newer one overtook, so such a
// proforma stayed on the billing screen.
TEST_F(CheckoutRoadTest, ASettledProformaWithItsCustomerDiscountsOrChargesStillGoesToItsPayment) {
    const std::vector<zt_core::Product> products =
        zt_testing::await(use<zt_data_source::ProductRepository>()->getProducts(zt_data_source::LoadProductParam{}));
    ASSERT_FALSE(products.empty());
    struct Case {
        const char* name;
        bool customer;
        QStringList discountIds;
        QStringList chargeIds;
        int width;
    };
    const Case cases[] = {
        {"with its customer", true, {}, {}, 1280},
        {"with a discount id", false, {QStringLiteral("9901")}, {}, 1280},
        {"with a charge id", false, {}, {QStringLiteral("9902")}, 1280},
        {"with all three", true, {QStringLiteral("9901")}, {QStringLiteral("9902")}, 1280},
        {"with all three at 800 px", true, {QStringLiteral("9901")}, {QStringLiteral("9902")}, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto param = std::make_shared<InitialCartBillingParam>();
        param->items = {zt_testing::catalogueLine(products.front(), 2)};
        if (c.customer) {
            zt_core::SelectedCustomer customer;
            customer.id = 501;
            customer.firstName = QStringLiteral("Ravi Kumar");
            customer.phone = QStringLiteral("9800000001");
            param->customer = customer;
        }
        param->discountIds = c.discountIds;
        param->chargeIds = c.chargeIds;
        param->isSettleOrder = true;
        param->titleText = QStringLiteral("Settle Order (PI)");
        BillingPage* page = openBilling(c.width, param);
        ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000))
            << snackBars().join('|').toStdString();
        const double priced = page->pageState().holders().calculateCart().state().amountDetail.total();
        EXPECT_GT(priced, 0);
        EXPECT_NEAR(paymentPage()->request().amountDetail.total(), priced, 0.001) << "the whole priced sum is asked";
        if (c.width == 800) shoot("proforma_settle_payment_800.png");
        if (c.customer) {
            EXPECT_EQ(paymentPage()->request().customerPhone.value_or(QString()), QStringLiteral("9800000001"));
        }
        paymentPage()->requestBack();
        ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() == nullptr; }, 5000));
        // Back on the billing screen, a change to the cart never opens the
        // payment again by itself.
        addFirstProduct(page);
        settle(500);
        EXPECT_EQ(paymentPage(), nullptr) << "the request is used once";
        navigator().popRoute(navigator().routeOf(page));
        settle(100);
    }
}

TEST_F(CheckoutRoadTest, TheBillingPagesEWayBillNeedsACustomerAndFeedsTheNextSale) {
    BillingPage* page = openBilling(1280);
    auto opening = page->checkout().openEWayBillForm();
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Please add customer first")));
    EXPECT_EQ(navigator().findChild<EWAyFormPage*>(), nullptr);
    zt_core::SelectedCustomer customer;
    customer.id = 9;
    customer.firstName = QStringLiteral("Asha");
    page->pageState().holders().selectedCustomer().emitState(customer);
    auto second = page->checkout().openEWayBillForm();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<EWAyFormPage*>() != nullptr; }));
    auto* form = navigator().findChild<EWAyFormPage*>();
    const std::pair<const char*, const char*> entries[] = {
        {"_supplyType", "i"},          {"_documentNumber", "D1"},     {"_transportMode", "1"},
        {"_distance", "40"},           {"_transporterGstn", "29AB"},  {"_transportName", "Road Co"},
        {"_transportDocumentNumber", "T1"}, {"_vehicleNumber", "KA01"}, {"_shippingAddress1", "1 Main St"},
        {"_shippingLocation", "Mysuru"}, {"_shippingPinCode", "570001"}, {"_shippingState", "Karnataka"},
    };
    // Typed in whole: the billing page's scanner takes fast synthetic keys for a scan.
    for (const auto& [name, text] : entries) form->field(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    form->subSupplyType()->setCurrentIndex(1);
    form->documentType()->setCurrentIndex(1);
    form->setTransportDocumentDate(QDate(2026, 12, 1));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil(
        [page] { return page->pageState().holders().createOrder().eWayBillFormDetails().has_value(); }));
    EXPECT_EQ(page->pageState().holders().createOrder().eWayBillFormDetails()->supplyType, QStringLiteral("I"));
}

TEST_F(CheckoutRoadTest, TheEWayBillFormCollectsCheckedEntries) {
    showSignInRoot(1280, 800);
    auto* context = new QWidget;
    navigator().pushPage(context, QStringLiteral("/eWayHost"));
    settle(50);
    cart::SelectedCustomerCubit opener;
    std::optional<std::optional<EWayBillFormDetails>> answer;
    auto run = [&]() -> QCoro::Task<void> { answer = co_await EWAyFormPage::navigate(context, std::nullopt, &opener); };
    auto running = run();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<EWAyFormPage*>() != nullptr; }));
    auto* form = navigator().findChild<EWAyFormPage*>();
    settle(100);

    // Without a customer "Next" only tells so.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    EXPECT_FALSE(answer.has_value());

    // The keys each field takes.
    struct Typing {
        const char* field;
        const char* keys;
        const char* held;
    };
    const Typing typings[] = {
        {"_supplyType", "x", ""},          {"_supplyType", "oi", "o"},       {"_transportMode", "5", ""},
        {"_transportMode", "03", "3"},     {"_distance", "12km", "12"},       {"_shippingPinCode", "56ab00123", "560012"},
    };
    for (const Typing& t : typings) {
        QLineEdit* edit = form->field(QString::fromLatin1(t.field));
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(t.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(t.held)) << t.field << " " << t.keys;
    }

    // A customer whose only complete address is the second one.
    zt_core::SelectedCustomer customer;
    customer.id = 77;
    customer.firstName = QStringLiteral("Meera Traders");
    customer.phone = QStringLiteral("9811111111");
    zt_core::CustomerAddress partial;
    partial.addressLine1 = QStringLiteral("Plot 4");
    zt_core::CustomerAddress full;
    full.addressLine1 = QStringLiteral("12 MG Road");
    full.addressLine2 = QStringLiteral("Near Metro");
    full.city = QStringLiteral("Bengaluru");
    full.state = QStringLiteral("Karnataka");
    full.country = QStringLiteral("India");
    full.pincode = QStringLiteral("560001");
    customer.address = {partial, full};
    opener.emitState(customer);
    settle(50);
    form->sameAsCustomer()->setChecked(true);
    EXPECT_EQ(form->field("_shippingAddress1")->text(), QStringLiteral("12 MG Road"));
    EXPECT_EQ(form->field("_shippingPinCode")->text(), QStringLiteral("560001"));
    form->sameAsCustomer()->setChecked(false);
    EXPECT_EQ(form->field("_shippingLocation")->text(), QStringLiteral("Bengaluru"));

    // Missing entries show their messages and keep the form open.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(form->fieldError("_documentNumber"), QStringLiteral("This field is required"));
    EXPECT_EQ(form->fieldError("subSupplyType"), QStringLiteral("Required"));
    EXPECT_TRUE(form->fieldError("_shippingAddress2").isEmpty());

    form->subSupplyType()->setCurrentText(QStringLiteral("Supply"));
    form->documentType()->setCurrentText(QStringLiteral("INV"));
    QTest::keyClicks(form->field("_documentNumber"), QStringLiteral(" INV-9 "));
    QTest::keyClicks(form->field("_transporterGstn"), QStringLiteral("29ABCDE1234F1Z5"));
    QTest::keyClicks(form->field("_transportName"), QStringLiteral("Swift Movers"));
    QTest::keyClicks(form->field("_transportDocumentNumber"), QStringLiteral("LR-100"));
    QTest::keyClicks(form->field("_vehicleNumber"), QStringLiteral("KA01AB1234"));
    form->setTransportDocumentDate(QDate(2026, 12, 17));
    EXPECT_EQ(form->field("_transportDocumentDate")->text(), QStringLiteral("17-12-2026"));
    shoot("e_way_bill.png");
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    const EWayBillFormDetails& details = **answer;
    EXPECT_EQ(details.supplyType, QStringLiteral("O"));
    EXPECT_EQ(details.transportMode, QStringLiteral("3"));
    EXPECT_EQ(details.documentNumber, QStringLiteral("INV-9"));
    EXPECT_EQ(details.shippingState, QStringLiteral("Karnataka"));
    EXPECT_EQ(details.customer.id, 77);
    EXPECT_EQ(details.transportDocumentDate, QDate(2026, 12, 17));

    // The close button completes with nothing, however full the form.
    answer.reset();
    auto again = run();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<EWAyFormPage*>() != nullptr; }));
    form = navigator().findChild<EWAyFormPage*>();
    // The opener's customer is reused: removing it here clears it there.
    QTest::mouseClick(form->customerField()->findChild<QToolButton*>(QStringLiteral("customerCardDelete")),
                      Qt::LeftButton);
    EXPECT_FALSE(opener.state().has_value());
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}

// The form finds its customer with the cart's own field: typed at a
// person's pace, the device's customers come as suggestions, the chosen one
// is read from the file and shows as the card; the field's add entries open
// the add-customer page with what was typed, its edit with the customer.
TEST_F(CheckoutRoadTest, TheEWayBillFormPicksItsCustomerWithTheCartsField) {
    zt_core::CustomerDTO stored;
    stored.custID = 4101;
    stored.firstName = QStringLiteral("Kavya Exports");
    stored.phone = QStringLiteral("9822200011");
    stored.phoneCode = QStringLiteral("91");
    stored.addressLine1 = QStringLiteral("7 Lake View");
    stored.city = QStringLiteral("Udaipur");
    stored.state = QStringLiteral("Rajasthan");
    stored.country = QStringLiteral("India");
    stored.pincode = QStringLiteral("313001");
    zt_testing::await(use<zt_data_source::CustomerRepository>()->insertCustomers({stored}));

    std::vector<zt_core::AddCustomerParam> opened;
    std::optional<zt_core::SelectedCustomer> added;
    const auto keptAdd = EWAyFormPage::addCustomerHook();
    EWAyFormPage::addCustomerHook() = [&](QWidget*, zt_core::AddCustomerParam param)
        -> QCoro::Task<std::optional<zt_core::SelectedCustomer>> {
        opened.push_back(param);
        co_return added;
    };
    showSignInRoot(1280, 800);
    auto* context = new QWidget;
    navigator().pushPage(context, QStringLiteral("/eWayHost"));
    settle(50);
    std::optional<std::optional<EWayBillFormDetails>> answer;
    auto run = [&]() -> QCoro::Task<void> { answer = co_await EWAyFormPage::navigate(context); };
    auto running = run();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<EWAyFormPage*>() != nullptr; }));
    auto* form = navigator().findChild<EWAyFormPage*>();
    settle(100);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->customerField() != nullptr; }));
    EXPECT_EQ(form->findChildren<QListWidget*>(QStringLiteral("customerResults")).size(), 0);
    form->sameAsCustomer()->setChecked(true);

    zt_widgets::SearchField* search = form->customerField()->searchField();
    ASSERT_NE(search, nullptr);
    search->lineEdit()->setFocus();
    QTest::keyClicks(search->lineEdit(), QStringLiteral("Kavya"));
    ASSERT_TRUE(zt_testing::spinUntil([search] {
        return search->suggestionBox() && search->suggestionBox()->isVisible() && search->suggestionBox()->count() > 0;
    }, 5000));
    settle(50);
    shoot("e_way_customer_search.png");
    QListWidget* box = search->suggestionBox();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(0)).center());
    ASSERT_TRUE(zt_testing::spinUntil([form] { return form->customer().state().has_value(); }, 5000));
    EXPECT_EQ(form->customer().state()->id, 4101);
    EXPECT_EQ(form->customer().state()->firstName, QStringLiteral("Kavya Exports"));
    // The box was on: the read customer's address fills the shipping fields.
    EXPECT_EQ(form->field("_shippingLocation")->text(), QStringLiteral("Udaipur"))
        << form->customer().state()->address.size();
    settle(50);
    auto* card = form->customerField()->findChild<QWidget*>(QStringLiteral("customerDetailCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("customerCardName"))->text(), QStringLiteral("Kavya Exports"));

    // The card's edit opens the add-customer page on that customer.
    QTest::mouseClick(form->customerField()->findChild<QToolButton*>(QStringLiteral("customerCardEdit")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return opened.size() == 1; }));
    ASSERT_TRUE(opened[0].customer.has_value());
    EXPECT_EQ(opened[0].customer->id, 4101);
    EXPECT_TRUE(opened[0].flag);

    // Removed, the field is back; its add button opens a fresh page, and the
    // added customer becomes the form's.
    QTest::mouseClick(form->customerField()->findChild<QToolButton*>(QStringLiteral("customerCardDelete")),
                      Qt::LeftButton);
    settle(50);
    EXPECT_FALSE(form->customer().state().has_value());
    added = zt_core::SelectedCustomer{};
    added->id = 4102;
    added->firstName = QStringLiteral("Nisha Foods");
    QTest::mouseClick(form->customerField()->findChild<QToolButton*>(QStringLiteral("customerAddButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([form] { return form->customer().state().has_value(); }));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[1].customer.has_value());
    EXPECT_FALSE(opened[1].flag);
    EXPECT_EQ(form->customer().state()->id, 4102);
    settle(50);
    shoot("e_way_customer_card.png");
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answer.has_value(); }));
    EWAyFormPage::addCustomerHook() = keptAdd;
}

// A terminal payment left pending: its stored order with one line, and the record.
class PaymentRecoveryRoadTest : public CheckoutRoadTest {
protected:
    void storePendingSale(const QString& orderId, bool withLine) {
        zt_core::OrderDTO order;
        order.orderID = orderId;
        order.orderType = QStringLiteral("Takeaway");
        order.creationTimeLocal = QStringLiteral("2026-12-17 09:00:00");
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(order));
        if (withLine) {
            zt_core::OrderItemDTO line;
            line.orderID = orderId;
            line.productID = 100001;
            line.productName = QStringLiteral("Recovered Tea");
            line.qty = 2;
            line.price = 40;
            line.mrp = 40;
            line.soldIn = 1;
            zt_testing::await(use<zt_database::OrderItemDao>()->insertDto(line));
        }
    }
    zt_database::PendingPaymentEntityData storeRecord(std::optional<QString> orderId) {
        auto dao = use<zt_database::PendingPaymentDao>();
        const qint64 id = zt_testing::await(dao->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
            QStringLiteral("PL-REF-1"), QStringLiteral("CARD"), QStringLiteral("ExternalTerminalProviderType"), 80,
            orderId)));
        zt_database::PendingPaymentEntityData record;
        record.id = id;
        record.externalTxnReferenceId = QStringLiteral("PL-REF-1");
        record.paymentType = QStringLiteral("CARD");
        record.amount = 80;
        record.orderId = orderId;
        return record;
    }
    int recoveryDialogs() {
        int shown = 0;
        for (auto* dialog : navigator().findChildren<zt_widgets::PendingPaymentRecoveryDialog*>())
            if (dialog->isVisible()) ++shown;
        return shown;
    }
};

TEST_F(PaymentRecoveryRoadTest, ThePendingPaymentIsOfferedOnceAndStartNewOrderDropsIt) {
    storePendingSale(QStringLiteral("PO-1"), true);
    const zt_database::PendingPaymentEntityData record = storeRecord(QStringLiteral("PO-1"));
    BillingPage* page = openBilling(1280);
    BillingCheckoutScreen& screen = page->checkout();
    ASSERT_NE(screen.recovery(), nullptr);
    // The page's own check finds the record, or the report is made here.
    if (!screen.isRecoveryDialogOpen()) {
        zt_payment::PendingPaymentFoundState found;
        found.record = record;
        screen.recovery()->onPaymentState(found);
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return screen.isRecoveryDialogOpen(); }));
    EXPECT_TRUE(page->pageState().pendingPaymentHandled);
    // A second report while it is open opens nothing more.
    zt_payment::PendingPaymentFoundState again;
    again.record = record;
    screen.recovery()->onPaymentState(again);
    settle(100);
    EXPECT_EQ(recoveryDialogs(), 1);
    // Another route is never closed by a payment error: only the dialog.
    screen.recovery()->onPaymentState(zt_payment::PaymentError{QStringLiteral("Terminal busy")});
    EXPECT_FALSE(screen.isRecoveryDialogOpen());
    EXPECT_EQ(navigator().findChild<BillingPage*>(), page);
    EXPECT_TRUE(page->pageState().pendingPaymentHandled);

    addFirstProduct(page);
    zt_testing::await(screen.recovery()->startNewOrder(record));
    EXPECT_EQ(count("SELECT COUNT(*) FROM order_entity WHERE order_i_d = 'PO-1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM order_item_entity WHERE order_i_d = 'PO-1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pending_payment_entity"), 0);
    ASSERT_TRUE(zt_testing::spinUntil([page] { return page->pageState().holders().cart().itemState() == nullptr; }));
    EXPECT_FALSE(page->pageState().pendingPaymentHandled);
}

TEST_F(PaymentRecoveryRoadTest, RecoveryReportsWhatIsMissingAndRebuildsTheCartForPayment) {
    BillingPage* page = openBilling(1280);
    BillingCheckoutScreen& screen = page->checkout();
    ASSERT_NE(screen.recovery(), nullptr);
    const auto alertText = [this] {
        QStringList texts;
        for (auto* label : navigator().window()->findChildren<QLabel*>(QStringLiteral("alertMessage")))
            if (label->isVisible()) texts << label->text();
        return texts.join('|');
    };
    // No order behind the record: it is deleted and the cashier told.
    zt_testing::await(screen.recovery()->recoverPendingPayment(storeRecord(std::nullopt)));
    EXPECT_TRUE(alertText().contains(QStringLiteral("No pending order attached to this payment."))) << alertText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM pending_payment_entity"), 0);
    EXPECT_EQ(page->pageState().holders().cart().itemState(), nullptr);
    zt_core::AppNavigator::pop(navigator().window()->findChild<QLabel*>(QStringLiteral("alertMessage")));
    settle(50);

    // An order without lines.
    storePendingSale(QStringLiteral("PO-2"), false);
    zt_testing::await(screen.recovery()->recoverPendingPayment(storeRecord(QStringLiteral("PO-2"))));
    EXPECT_TRUE(alertText().contains(QStringLiteral("Failed to recover order items."))) << alertText().toStdString();
    EXPECT_EQ(paymentPage(), nullptr);
    zt_core::AppNavigator::pop(navigator().window()->findChild<QLabel*>(QStringLiteral("alertMessage")));
    settle(50);

    // A stored sale with its line: the cart is rebuilt under the order's id
    // and, once priced, paid again under that id.
    storePendingSale(QStringLiteral("PO-3"), true);
    auto recovering = screen.recovery()->recoverPendingPayment(storeRecord(QStringLiteral("PO-3")));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000));
    const auto* lines = page->pageState().holders().cart().itemState();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->cartItems().size(), 1u);
    EXPECT_EQ(lines->cartItems().front()->name, QStringLiteral("Recovered Tea"));
    EXPECT_EQ(page->pageState().holders().cart().orderId, QStringLiteral("PO-3"));
    EXPECT_GT(paymentPage()->total(), 0);
    // The record and the stored order stay until the sale is settled.
    EXPECT_EQ(count("SELECT COUNT(*) FROM order_entity WHERE order_i_d = 'PO-3'"), 1);
    paymentPage()->requestBack();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return recovering.isReady(); }, 5000));
}


TEST_F(CheckoutRoadTest, TheCustomerTypesOfTheConfigurationAdmitOnlyTheirCustomers) {
    download<zt_sync::SyncCustomer>();
    auto config = std::make_shared<zt_core::Json>();
    const auto saved = BillingCheckoutScreen::salesGateHook();
    BillingCheckoutScreen::salesGateHook() = checkoutGateAnswering(config);
    BillingPage* page = openBilling(1280, std::make_shared<SalesOrderModeBillingParam>());
    BillingCheckoutScreen::salesGateHook() = saved;
    // Demo customer 1 is an individual; 99999 is in no file.
    struct Case {
        const char* name;
        zt_core::Json types;
        qint64 customerId;
        bool blocked;
    };
    const Case cases[] = {
        {"no list admits all", zt_core::Json::array(), 1, false},
        {"another type", zt_core::Json::array({"COMPANY"}), 1, true},
        {"its own type", zt_core::Json::array({"INDIVIDUAL", "COMPANY"}), 1, false},
        {"its type in lower case", zt_core::Json::array({"individual"}), 1, false},
        {"a customer that cannot be read", zt_core::Json::array({"COMPANY"}), 99999, false},
    };
    for (const Case& c : cases) {
        *config = zt_core::Json{{"PERMISSION", {{"allowed", true}, {"customerTypes", c.types}}}};
        const std::optional<SalesGenerationBlock> block = zt_testing::await(
            page->checkout().checkout().generationBlockReason(OrderTransactionType::salesOrder, 1, c.customerId));
        EXPECT_EQ(block == SalesGenerationBlock::customerType, c.blocked) << c.name;
        EXPECT_EQ(block.has_value(), c.blocked) << c.name;
    }
    // The block flag wins before the customer is read.
    *config = zt_core::Json{{"PERMISSION", {{"allowed", true}, {"customerTypes", {"COMPANY"}}}},
                            {"VALIDATION_POLICY", {{"blockSalesOrderCreation", true}}}};
    EXPECT_EQ(zt_testing::await(page->checkout().checkout().generationBlockReason(OrderTransactionType::salesOrder, 1, 1)),
              std::optional<SalesGenerationBlock>(SalesGenerationBlock::notAllowed));

    // On the page: the refused type is told and no details page opens.
    *config = zt_core::Json{{"PERMISSION", {{"allowed", true}, {"customerTypes", {"COMPANY"}}}}};
    addFirstProduct(page);
    zt_core::SelectedCustomer customer;
    customer.id = 1;
    customer.firstName = QStringLiteral("Demo");
    page->pageState().holders().selectedCustomer().emitState(customer);
    page->proceed();
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        return snackBars().contains(
            QStringLiteral("This customer type isn't allowed to create this order by the sales configuration."));
    }, 5000)) << snackBars().join('|').toStdString();
    EXPECT_EQ(navigator().findChild<SalesTransactionDetailsPage*>(), nullptr);
}

// The proforma made from the cart is the one the list opens on from the
// success page's "View Details".
TEST_F(CheckoutRoadTest, ViewDetailsOfANewProformaOpensTheListOnIt) {
    const auto savedProforma = BillingCheckoutScreen::newProformaHook();
    BillingCheckoutScreen::newProformaHook() = [](QWidget*, ProformaOpening opening)
        -> QCoro::Task<std::optional<RequestNewProforma>> {
        RequestNewProforma form;
        form.proformaId = QStringLiteral("PI3") + QString::number(QDateTime::currentMSecsSinceEpoch());
        form.invoiceDate = QDate::currentDate();
        form.amountDetail = opening.amountDetail;
        co_return form;
    };
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableRecordPaymentPI"), 0);
    BillingPage* page = openBilling(1280, std::make_shared<ProformaModeBillingParam>());
    addFirstProduct(page);
    page->proceed();
    OrderSuccessPage* success = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (success = navigator().findChild<OrderSuccessPage*>()) != nullptr; }, 10000))
        << snackBars().join('|').toStdString();
    const zt_core::Json posted = zt_core::Json::parse(office->requests("POST", QStringLiteral("v1/merchant/*/PI")).back().body.toStdString());
    ASSERT_FALSE(posted.value("proformaInvoiceID", std::string()).empty());
    QLabel* details = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* b : success->findChildren<QLabel*>()) {
            if (b->isVisible() && b->text() == QStringLiteral("View Details")) details = b;
        }
        return details != nullptr;
    }, 5000));
    QTest::mouseClick(details, Qt::LeftButton);
    ProformaInvoicePage* list = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        list = navigator().findChild<ProformaInvoicePage*>();
        return list && list->isVisible() && list->selected().has_value();
    }, 10000));
    // The id the back office gave the invoice, as its reply named it.
    const auto kept = office->state().documents[QStringLiteral("proforma")];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(list->selected()->summary.proformaInvoiceID.toStdString(), kept.front().value("proformaInvoiceID", std::string()));
    EXPECT_NE(list->detailBody(), nullptr);
    shoot("proforma_list_from_success.png");
    while (navigator().topRoute() && navigator().topRoute()->content() != page) navigator().pop();
    navigator().popRoute(navigator().routeOf(page));
    settle(100);
    BillingCheckoutScreen::newProformaHook() = savedProforma;
}

TEST_F(CheckoutRoadTest, AProformaOfACartWithABundleLineIsRefusedBeforeItsForm) {
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableRecordPaymentPI"), 0);
    BillingPage* page = openBilling(1280, std::make_shared<ProformaModeBillingParam>());
    addFirstProduct(page);
    const std::vector<zt_core::Product> products =
        zt_testing::await(use<zt_data_source::ProductRepository>()->getProducts(zt_data_source::LoadProductParam{}));
    ASSERT_GE(products.size(), 2u);
    zt_core::CartItem bundled = zt_testing::catalogueLine(products.at(1), 1);
    bundled.bundle = zt_core::SelectedBundle{};
    page->pageState().holders().cart().add(cart::AddItemEvent(cart::lineOf(bundled), 1));
    ASSERT_TRUE(zt_testing::spinUntil([page] {
        const auto* lines = page->pageState().holders().cart().itemState();
        return lines && lines->cartItems().size() == 2;
    }));
    page->proceed();
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        return snackBars().contains(QStringLiteral("Proforma invoice is not supported when cart has bundle items"));
    }, 5000)) << snackBars().join('|').toStdString();
    settle(100);
    EXPECT_EQ(navigator().findChild<NewProformaInvoicePage*>(), nullptr);
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/PI")).empty());
}

TEST_F(CheckoutRoadTest, AnEditedQuotationIsUpdatedUnderItsOwnId) {
    auto config = std::make_shared<zt_core::Json>(zt_core::Json{{"PERMISSION", {{"allowed", true}}}});
    const auto saved = BillingCheckoutScreen::salesGateHook();
    BillingCheckoutScreen::salesGateHook() = checkoutGateAnswering(config);
    const std::vector<zt_core::Product> products =
        zt_testing::await(use<zt_data_source::ProductRepository>()->getProducts(zt_data_source::LoadProductParam{}));
    ASSERT_FALSE(products.empty());
    auto param = std::make_shared<InitialCartBillingParam>();
    param->mode = BillingMode::salesQuotation;
    param->titleText = QStringLiteral("Edit Quotation");
    param->quotationId = QStringLiteral("SQ-3-20261201101010");
    param->notes = QStringLiteral("first draft");
    param->expiryDate = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    param->items = {zt_testing::catalogueLine(products.front(), 2)};
    zt_core::SelectedCustomer customer;
    customer.id = 501;
    customer.firstName = QStringLiteral("Ravi Kumar");
    customer.phone = QStringLiteral("9800000001");
    param->customer = customer;
    BillingPage* page = openBilling(1280, param);
    BillingCheckoutScreen::salesGateHook() = saved;
    ASSERT_TRUE(zt_testing::spinUntil([page] {
        return page->pageState().holders().calculateCart().state().amountDetail.total() > 0;
    }, 8000));
    page->pageState().holders().selectedCustomer().emitState(customer);
    page->proceed();
    SalesTransactionDetailsPage* details = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (details = navigator().findChild<SalesTransactionDetailsPage*>()) != nullptr && details->linesReady();
    }, 8000)) << snackBars().join('|').toStdString();
    // The form opens on the quotation's own date and notes.
    EXPECT_EQ(details->notesField()->toPlainText(), QStringLiteral("first draft"));
    EXPECT_EQ(details->referenceDate(), QDate(2026, 12, 31));
    details->notesField()->setPlainText(QStringLiteral("second draft"));
    QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("salesDetailsSave")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        return !office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/updateSalesQuotation")).empty();
    }, 10000)) << snackBars().join('|').toStdString();
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/createSalesQuotation")).empty());
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/salesOrder/updateSalesQuotation"));
    const zt_core::Json body = zt_core::Json::parse(posted.back().body.toStdString());
    EXPECT_EQ(body.value("salesQuotationID", std::string()), "SQ-3-20261201101010");
    EXPECT_EQ(body.value("notes", std::string()), "second draft");
    EXPECT_EQ(body.value("expiryDate", std::string()), "2026-12-31");
}

TEST_F(CheckoutRoadTest, ATerminalCardParksTheSaleBeforeTheCardIsTakenAndPostsItUnderThatId) {
    use<zt_core::AppPreference>()->putBool(QStringLiteral("enable_payment_recovery"), true);
    rodi_test::storeTerminalCard();
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    rodi_test::SteppedTerminalTimers stepped;
    BillingPage* page = openBilling(1280);
    page->checkout().screen().paymentServices = rodi_test::terminalPaymentServices;
    addFirstProduct(page, 2);
    page->proceed();
    ASSERT_NE(rodi_test::startTerminalCard(&navigator()), nullptr) << snackBars().join('|').toStdString();
    // The payment page asked the hand-over to park the sale: the order and
    // the recovery row naming it are in the file, the office has nothing.
    const QString orderId = page->pageState().holders().cart().orderId.value_or(QString());
    ASSERT_FALSE(orderId.isEmpty());
    const auto parked = zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(orderId));
    ASSERT_TRUE(parked.has_value());
    EXPECT_EQ(parked->paymentStatus, std::optional<QString>(QStringLiteral("Pending")));
    const auto rows = zt_testing::await(use<zt_database::PendingPaymentDao>()->getAllPendingPayments());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().orderId, std::optional<QString>(orderId));
    EXPECT_TRUE(office->state().orders.empty());

    stepped.timers->advance(3000);
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<CreateOrderResult>(orders.state()) ||
               std::holds_alternative<CreateOrderReadyToPrintWithCustomer>(orders.state()) ||
               std::holds_alternative<CreateOrderError>(orders.state());
    }, 20000)) << snackBars().join('|').toStdString();
    ASSERT_FALSE(std::holds_alternative<CreateOrderError>(orders.state()))
        << std::get<CreateOrderError>(orders.state()).message.toStdString();
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_EQ(posted.size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(posted.front().body.toStdString());
    EXPECT_EQ(QString::fromStdString(body.value("orderID", std::string())), orderId);
    EXPECT_EQ(body["paymentList"][0].value("paymentType", std::string()), "PAYMENT_CARD");
}

}  // namespace rodi::checkout_road_test

namespace rodi::checkout_road_test {

namespace {

// The held orders in the local table, by id.
QStringList heldOrderIds() {
    QStringList ids;
    for (const auto& held : zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OrderRepository>()->getHoldOrders())) {
        ids << held.orderID;
    }
    ids.sort();
    return ids;
}

// The visible progress text; none when no progress shows.
QString progressText(QWidget* root) {
    for (auto* label : root->findChildren<QLabel*>(QStringLiteral("progressText"))) {
        if (label->isVisible()) return label->text();
    }
    return {};
}

}  // namespace

// A paid sale says "Creating Order.." while it is saved, then opens its
// success page; the held order it was billed from ("TO…") is deleted, a
// sale under any other id leaves the held orders alone.
TEST_F(CheckoutRoadTest, ASaleShowsItsProgressAndDeletesOnlyTheHeldOrderItCameFrom) {
    for (const char* id : {"TO-41", "SO-42"}) {
        zt_testing::await(use<zt_data_source::OrderRepository>()->holdOrder(zt_core::HoldOrder::order(
            zt_core::AmountDetail::amount(10), QString::fromLatin1(id), {}, QDateTime::currentDateTime(),
            QStringLiteral("ORDER"))));
    }
    ASSERT_EQ(heldOrderIds(), (QStringList{"SO-42", "TO-41"}));
    // The save answers late enough for its progress to be seen.
    office->addFault(QStringLiteral("POST v1/merchant/*/order=delay:400"));
    const struct {
        const char* cartOrderId;
        QStringList heldAfter;
    } rows[] = {
        {"SO-42", {"SO-42", "TO-41"}},  // not a held order's id: nothing deleted
        {"TO-41", {"SO-42"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cartOrderId);
        BillingPage* page = openBilling(1280);
        addFirstProduct(page);
        page->pageState().holders().cart().orderId = QString::fromLatin1(row.cartOrderId);
        page->proceed();
        payCash();
        QStringList progressSeen;
        CreateOrderCubit& orders = page->pageState().holders().createOrder();
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const QString text = progressText(navigator().window());
            if (!text.isEmpty() && !progressSeen.contains(text)) progressSeen << text;
            return std::holds_alternative<CreateOrderResult>(orders.state()) ||
                   std::holds_alternative<CreateOrderReadyToPrintWithCustomer>(orders.state()) ||
                   std::holds_alternative<CreateOrderError>(orders.state());
        }, 20000));
        ASSERT_FALSE(std::holds_alternative<CreateOrderError>(orders.state()))
            << std::get<CreateOrderError>(orders.state()).message.toStdString();
        EXPECT_TRUE(progressSeen.contains(QStringLiteral("Creating Order.."))) << progressSeen.join('|').toStdString();
        ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 5000));
        EXPECT_TRUE(zt_testing::spinUntil([&] { return heldOrderIds() == row.heldAfter; }, 3000))
            << heldOrderIds().join(',').toStdString();
        settle(300);  // the receipt's print job
    }
}

// A held order billed back and paid on a terminal: the payment page parks the
// sale under its own order id before the card is taken, so the cart no longer
// names the held order when the booking comes back; the held order the sale
// was billed from is deleted all the same, never left to be sold again.
TEST_F(CheckoutRoadTest, AHeldSalePaidOnATerminalIsTakenOffHoldOnceBooked) {
    const QString heldId = QStringLiteral("TO-61");
    zt_testing::await(use<zt_data_source::OrderRepository>()->holdOrder(zt_core::HoldOrder::order(
        zt_core::AmountDetail::amount(10), heldId, {}, QDateTime::currentDateTime(), QStringLiteral("ORDER"))));
    ASSERT_EQ(heldOrderIds(), QStringList{heldId});
    use<zt_core::AppPreference>()->putBool(QStringLiteral("enable_payment_recovery"), true);
    rodi_test::storeTerminalCard();
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    rodi_test::SteppedTerminalTimers stepped;
    BillingPage* page = openBilling(1280);
    page->checkout().screen().paymentServices = rodi_test::terminalPaymentServices;
    addFirstProduct(page);
    page->pageState().holders().cart().orderId = heldId;
    page->proceed();
    ASSERT_NE(rodi_test::startTerminalCard(&navigator()), nullptr) << snackBars().join('|').toStdString();
    stepped.timers->advance(3000);
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    ASSERT_TRUE(saleSettled(orders)) << snackBars().join('|').toStdString();
    ASSERT_FALSE(std::holds_alternative<CreateOrderError>(orders.state()))
        << std::get<CreateOrderError>(orders.state()).message.toStdString();
    ASSERT_EQ(office->state().orders.size(), 1u);
    EXPECT_TRUE(zt_testing::spinUntil([] { return heldOrderIds().isEmpty(); }, 3000))
        << "still on hold: " << heldOrderIds().join(',').toStdString();
    settle(300);  // the receipt's print job
}

// Where proceed goes for a sale: the payment page on a large window, the
// cart page on medium and mobile retail windows; a restaurant order always
// pays on the payment page.
TEST_F(CheckoutRoadTest, ProceedGoesToPaymentOrTheCartPageByWindowAndKindOfOrder) {
    const auto savedCartPage = BillingCheckoutScreen::cartPageHook();
    int cartPages = 0;
    BillingCheckoutScreen::cartPageHook() = [&cartPages](QWidget*, std::shared_ptr<const BillingParam>) { ++cartPages; };
    const struct {
        const char* name;
        int width;
        bool restaurant;
        bool payment;
    } rows[] = {
        {"large retail", 1280, false, true},
        {"medium retail", 700, false, false},
        {"mobile retail", 420, false, false},
        {"medium restaurant order", 700, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cartPages = 0;
        BillingPage* page = openBilling(row.width, row.restaurant ? std::make_shared<TakeawayBillingParam>() : nullptr);
        addFirstProduct(page);
        page->proceed();
        if (row.payment) {
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000));
            EXPECT_EQ(cartPages, 0);
            paymentPage()->requestBack();
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() == nullptr; }, 5000));
        } else {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return cartPages == 1; }, 5000));
            settle(100);
            EXPECT_EQ(paymentPage(), nullptr);
        }
        navigator().popRoute(navigator().routeOf(page));
        settle(100);
    }
    BillingCheckoutScreen::cartPageHook() = savedCartPage;
}

// The pay keys on an empty cart, whose bar with its Charge is not shown:
// neither the payment key (by default or re-bound) nor the quick cash, card
// and UPI keys open a payment page for 0, nor does the bar's proceed, in a
// retail sale or a take-away; a sales order's key says there is nothing to
// take. With a line in the cart the re-bound key opens the payment for it.
TEST_F(CheckoutRoadTest, AnEmptyCartsPayKeysOpenNoPaymentPage) {
    struct Rebound {
        ~Rebound() { rodiShortcutManager().resetOne(QStringLiteral("open_payment")); }
    } rebound;
    ASSERT_TRUE(rodiShortcutManager().update(QStringLiteral("open_payment"), 'j', true, false));
    const struct {
        const char* name;
        int width;
        std::shared_ptr<const BillingParam> param;
        const char* snack;  // what the keys say; none: nothing
    } rows[] = {
        {"large retail", 1280, nullptr, nullptr},
        {"medium retail", 700, nullptr, nullptr},
        {"large take-away", 1280, std::make_shared<TakeawayBillingParam>(), nullptr},
        {"large sales order", 1280, std::make_shared<SalesOrderModeBillingParam>(), "No cart items available"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BillingPage* page = openBilling(row.width, row.param);
        QWidget* window = navigator().window();
        window->activateWindow();
        ASSERT_TRUE(zt_testing::spinUntil([window] { return QApplication::activeWindow() == window; }));
        const auto press = [window](int k) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window, Qt::Key(k), Qt::ControlModifier | Qt::ShiftModifier);
            QCoreApplication::processEvents();
        };
        for (int k : {Qt::Key_P, Qt::Key_J, Qt::Key_1, Qt::Key_2, Qt::Key_3}) press(k);
        page->proceed();
        if (row.snack) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QLatin1String(row.snack)); }, 5000))
                << snackBars().join('|').toStdString();
        } else {
            settle(300);
            EXPECT_TRUE(snackBars().isEmpty()) << snackBars().join('|').toStdString();
        }
        EXPECT_EQ(paymentPage(), nullptr);
        EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(page->pageState().holders().createOrder().state()));
        if (!row.snack) {
            // The keys reach the page: one line, and the re-bound key pays it.
            const double total = addFirstProduct(page);
            press(Qt::Key_P);  // the default key is no longer bound
            press(Qt::Key_J);
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() && paymentPage()->paymentView(); }, 8000));
            EXPECT_EQ(navigator().findChildren<PaymentPage*>().size(), 1);
            EXPECT_DOUBLE_EQ(paymentPage()->total(), total);
            paymentPage()->requestBack();
            ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() == nullptr; }, 5000));
        }
        EXPECT_TRUE(office->state().orders.empty());
        navigator().popRoute(navigator().routeOf(page));
        settle(100);
    }
}

// A refused sales order or proforma names its kind in a dialog whose
// "Retry" sends the same document again.
TEST_F(CheckoutRoadTest, ARefusedSalesDocumentOffersRetryUnderItsOwnTitle) {
    const auto savedGate = BillingCheckoutScreen::salesGateHook();
    const auto savedDetails = BillingCheckoutScreen::salesDetailsHook();
    const auto savedProforma = BillingCheckoutScreen::newProformaHook();
    BillingCheckoutScreen::salesGateHook() = checkoutGateAnswering(
        std::make_shared<zt_core::Json>(zt_core::Json{{"PERMISSION", {{"allowed", true}}}}));
    BillingCheckoutScreen::salesDetailsHook() = [](QWidget*, SalesDetailsOpening opening)
        -> QCoro::Task<std::optional<SalesTransactionDraft>> {
        SalesTransactionDraft draft;
        draft.amountDetail = opening.amountDetail;
        co_return draft;
    };
    BillingCheckoutScreen::newProformaHook() = [](QWidget*, ProformaOpening opening)
        -> QCoro::Task<std::optional<RequestNewProforma>> {
        RequestNewProforma form;
        form.proformaId = QStringLiteral("PI-7");
        form.invoiceDate = QDate(2026, 12, 17);
        form.amountDetail = opening.amountDetail;
        co_return form;
    };
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableRecordPaymentPI"), 0);
    const struct {
        const char* name;
        std::function<std::shared_ptr<const BillingParam>()> mode;
        const char* route;
        const char* title;
        bool pays;
    } rows[] = {
        {"sales order", [] { return std::make_shared<SalesOrderModeBillingParam>(); }, "v1/merchant/*/salesOrder/createSalesOrder",
         "Sales Order Creation Failed", true},
        {"proforma invoice", [] { return std::make_shared<ProformaModeBillingParam>(); }, "v1/merchant/*/PI",
         "We couldn't create the proforma invoice.", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        office->clearFaults();
        office->addFault(QStringLiteral("POST %1=status:500").arg(QLatin1String(row.route)));
        BillingPage* page = openBilling(1280, row.mode());
        addFirstProduct(page);
        zt_core::SelectedCustomer customer;
        customer.id = 501;
        customer.firstName = QStringLiteral("Ravi Kumar");
        customer.phone = QStringLiteral("9800000001");
        page->pageState().holders().selectedCustomer().emitState(customer);
        page->proceed();
        if (row.pays) payCash();
        QLabel* title = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (title = shown<QLabel>("alertTitle", 0)) != nullptr; }, 20000))
            << snackBars().join('|').toStdString();
        EXPECT_EQ(title->text(), row.title);
        auto* retry = shown<QPushButton>("alertPositiveButton", 0);
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
        EXPECT_EQ(office->requests("POST", QString::fromLatin1(row.route)).size(), 1u);
        if (!row.pays) shoot("proforma_failed_retry.png");
        office->clearFaults();
        retry->click();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return office->requests("POST", QString::fromLatin1(row.route)).size() == 2; }, 10000));
        CreateOrderCubit& orders = page->pageState().holders().createOrder();
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return std::holds_alternative<SalesOrderCreated>(orders.state()) ||
                   std::holds_alternative<ProformaInvoiceCreated>(orders.state());
        }, 10000));
        settle(300);
        while (navigator().topRoute() && navigator().topRoute()->content() != page) navigator().pop();
        navigator().popRoute(navigator().routeOf(page));
        settle(100);
    }
    BillingCheckoutScreen::salesGateHook() = savedGate;
    BillingCheckoutScreen::salesDetailsHook() = savedDetails;
    BillingCheckoutScreen::newProformaHook() = savedProforma;
}

// A paid sales order whose post was booked but whose answer never came
// (the connection closed after the back office kept it, the client's own
// resend included), then "Retry": the same order under the same number,
// booked once, its answer naming the kept one; the slip printed once.
TEST_F(CheckoutRoadTest, ASalesOrderWhoseAnswerIsLostIsBookedOnceByItsRetry) {
    const auto savedGate = BillingCheckoutScreen::salesGateHook();
    const auto savedDetails = BillingCheckoutScreen::salesDetailsHook();
    BillingCheckoutScreen::salesGateHook() = checkoutGateAnswering(
        std::make_shared<zt_core::Json>(zt_core::Json{{"PERMISSION", {{"allowed", true}}}}));
    BillingCheckoutScreen::salesDetailsHook() = [](QWidget*, SalesDetailsOpening opening)
        -> QCoro::Task<std::optional<SalesTransactionDraft>> {
        SalesTransactionDraft draft;
        draft.amountDetail = opening.amountDetail;
        co_return draft;
    };
    const QString route = QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder");
    const auto booked = [this] {
        const auto it = office->state().documents.find(QStringLiteral("salesOrder"));
        return it == office->state().documents.end() ? std::size_t{0} : it->second.size();
    };
    ASSERT_TRUE(office->addFault(QStringLiteral("POST %1=commit-drop").arg(route)));
    BillingPage* page = openBilling(1280, std::make_shared<SalesOrderModeBillingParam>());
    addFirstProduct(page);
    zt_core::SelectedCustomer customer;
    customer.id = 501;
    customer.firstName = QStringLiteral("Ravi Kumar");
    customer.phone = QStringLiteral("9800000001");
    page->pageState().holders().selectedCustomer().emitState(customer);
    page->proceed();
    payCash();
    QLabel* title = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (title = shown<QLabel>("alertTitle", 0)) != nullptr; }, 20000))
        << snackBars().join('|').toStdString();
    EXPECT_EQ(title->text(), QStringLiteral("Sales Order Creation Failed"));
    const std::size_t firstPosts = office->requests("POST", route).size();
    ASSERT_GE(firstPosts, 1u);
    EXPECT_EQ(booked(), 1u) << "posts " << firstPosts;
    office->clearFaults();
    auto* retry = shown<QPushButton>("alertPositiveButton", 0);
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<SalesOrderCreated>(orders.state()); }, 10000));
    EXPECT_EQ(booked(), 1u);
    const auto posts = office->requests("POST", route);
    ASSERT_GT(posts.size(), firstPosts);
    // One number across the posts: the key the back office knows it by.
    const zt_core::Json first = zt_core::parseJsonText(posts.front().body.toStdString());
    const zt_core::Json last = zt_core::parseJsonText(posts.back().body.toStdString());
    EXPECT_EQ(first.value("salesOrderID", std::string()), last.value("salesOrderID", std::string()));
    const auto& created = std::get<SalesOrderCreated>(orders.state());
    const auto kept = office->state().documents.at(QStringLiteral("salesOrder")).front();
    EXPECT_EQ(created.reply.data.value("salesOrderID", std::string()), kept.value("salesOrderID", std::string()));
    settle(300);
    while (navigator().topRoute() && navigator().topRoute()->content() != page) navigator().pop();
    navigator().popRoute(navigator().routeOf(page));
    settle(100);
    BillingCheckoutScreen::salesGateHook() = savedGate;
    BillingCheckoutScreen::salesDetailsHook() = savedDetails;
}

// A paid sales order whose post fails is kept in the outbox under its own
// number before the post leaves, the cashier told so, and stays there while
// the failure is on the screen. The back office's refusal inside a 200 stops the task
// with its reason; an unanswered or failed post is sent by the outbox of the
// till's next start, once the back office answers: booked once.
TEST_F(CheckoutRoadTest, APaidSalesOrderWhosePostFailsIsKeptInTheOutboxAndBookedOnce) {
    const auto savedGate = BillingCheckoutScreen::salesGateHook();
    const auto savedDetails = BillingCheckoutScreen::salesDetailsHook();
    BillingCheckoutScreen::salesGateHook() = checkoutGateAnswering(
        std::make_shared<zt_core::Json>(zt_core::Json{{"PERMISSION", {{"allowed", true}}}}));
    BillingCheckoutScreen::salesDetailsHook() = [](QWidget*, SalesDetailsOpening opening)
        -> QCoro::Task<std::optional<SalesTransactionDraft>> {
        SalesTransactionDraft draft;
        draft.amountDetail = opening.amountDetail;
        co_return draft;
    };
    const QString route = QStringLiteral("v1/merchant/*/salesOrder/createSalesOrder");
    const auto booked = [this] {
        const auto it = office->state().documents.find(QStringLiteral("salesOrder"));
        return it == office->state().documents.end() ? std::size_t{0} : it->second.size();
    };
    const struct {
        const char* name;
        std::function<void()> fault;
        bool stopped;  // refused for good: never sent again by itself
        std::size_t bookedAtLast;
    } rows[] = {
        {"the connection closed unanswered", [&] { office->addFault(QStringLiteral("POST %1=drop").arg(route)); }, false, 1},
        {"a server fault", [&] { office->addFault(QStringLiteral("POST %1=status:503").arg(route)); }, false, 1},
        {"a refusal inside a 200",
         [&] {
             office->addFault(backoffice_sim::Fault::answer(
                 "POST", route, 200, R"({"status":false,"message":"Sales orders are closed for today"})"));
         },
         true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        office->clearFaults();
        office->state().documents.erase(QStringLiteral("salesOrder"));
        office->clearRequests();
        row.fault();
        BillingPage* page = openBilling(1280, std::make_shared<SalesOrderModeBillingParam>());
        addFirstProduct(page);
        zt_core::SelectedCustomer customer;
        customer.id = 501;
        customer.firstName = QStringLiteral("Ravi Kumar");
        customer.phone = QStringLiteral("9800000001");
        page->pageState().holders().selectedCustomer().emitState(customer);
        page->proceed();
        payCash();
        QLabel* title = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (title = shown<QLabel>("alertTitle", 0)) != nullptr; }, 20000))
            << snackBars().join('|').toStdString();
        EXPECT_EQ(title->text(), QStringLiteral("Sales Order Creation Failed"));
        auto* message = shown<QLabel>("alertMessage", 0);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().startsWith(QLatin1String(kSalesOrderKeptNote))) << message->text().toStdString();
        if (row.stopped) EXPECT_TRUE(message->text().contains(QLatin1String("Sales orders are closed for today")));
        const auto posts = office->requests("POST", route);
        ASSERT_FALSE(posts.empty());
        const QString key = QString::fromStdString(
            zt_core::parseJsonText(posts.front().body.toStdString()).value("salesOrderID", std::string()));
        // Kept while the failure is on the screen: a till stopped now has it.
        const auto kept = zt_testing::await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(key));
        ASSERT_TRUE(kept.has_value()) << key.toStdString();
        EXPECT_EQ(kept->taskType, QLatin1String(kSalesOrderTaskType));
        EXPECT_FALSE(kept->isSynced);
        EXPECT_EQ(zt_database::SyncOutboxDao::isStopped(*kept), row.stopped);
        EXPECT_EQ(booked(), 0u);
        // The till's next start, the back office answering again.
        office->clearFaults();
        const auto later = outboxAnHourLater();
        later->registerHandler(std::make_shared<SalesOrderSyncHandler>());
        zt_testing::await(later->flush());
        EXPECT_EQ(booked(), row.bookedAtLast);
        const auto after = zt_testing::await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(key));
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->isSynced, !row.stopped);
        // Sent again once more (a second start): nothing booked twice.
        zt_testing::await(later->flush());
        EXPECT_EQ(booked(), row.bookedAtLast);
        settle(200);
        while (navigator().topRoute() && navigator().topRoute()->content() != page) navigator().pop();
        navigator().popRoute(navigator().routeOf(page));
        settle(100);
    }
    BillingCheckoutScreen::salesGateHook() = savedGate;
    BillingCheckoutScreen::salesDetailsHook() = savedDetails;
}

// Offline, proceed stops with the network guard's dialog, through the
// hooks the program installs at start.
TEST_F(CheckoutRoadTest, ProceedingOfflineSaysTheInternetIsNotAvailable) {
    setRodiHooks();
    BillingPage* page = openBilling(1280);
    addFirstProduct(page);
    setOnline(false);
    page->proceed();
    // The shared confirm dialog over the billing page, its one "Ok"; billing
    // stays the top page under it.
    QWidget* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* w : navigator().window()->findChildren<QWidget*>("internetNotAvailableDialog")) {
            if (w->isVisible()) dialog = w;
        }
        return dialog != nullptr;
    }, 5000));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("alertTitle")->text(), QStringLiteral("Internet Not Available"));
    EXPECT_EQ(dialog->findChild<QLabel*>("alertMessage")->text(),
              QStringLiteral("Online billing is enabled, make sure you have internet"));
    EXPECT_EQ(dialog->findChild<QPushButton*>("alertNegativeButton"), nullptr);
    dialog->grab().save(screenshotPath(QStringLiteral("billing_offline_proceed.png")));
    const QPointer<QWidget> shown(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("alertPositiveButton"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown || !shown->isVisible(); }));
    settle(100);
    EXPECT_EQ(paymentPage(), nullptr);
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(page->pageState().holders().createOrder().state()));
}

}  // namespace rodi::checkout_road_test

namespace rodi::checkout_road_test {

namespace {

std::optional<zt_database::SyncOutboxRecord> giveUpTask(const QString& orderId) {
    return zt_testing::await(
        zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>()->getByIdempotencyKey(orderId));
}

}  // namespace

// A paid sale whose post failed waits as a held task while the real failure
// dialog shows; the cashier's Cancel either withdraws it with its rows (the
// outbox then books nothing) or, when the back office booked it after all
// (its answer lost), says so and keeps it booked once.
class GiveUpRoadTest : public CheckoutRoadTest {
protected:
    // answerLost: booked, its answer lost (the connection closes unanswered)
    // and the lookup after it refused; else refused with 500.
    void giveUpAfterAFailedPost(bool answerLost) {
        if (answerLost) {
            office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-drop"));
            office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
        } else {
            office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
        }
        BillingPage* page = openBilling(1280);
        addFirstProduct(page);
        page->proceed();
        payCash();
        OrderCreationErrorDialog* dialog = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return (dialog = navigator().findChild<OrderCreationErrorDialog*>()) != nullptr; }, 20000));
        ASSERT_TRUE(dialog->flow().order().has_value());
        const QString orderId = dialog->flow().order()->orderID;
        const auto held = giveUpTask(orderId);
        ASSERT_TRUE(held.has_value()) << "the sale is kept before the dialog shows";
        EXPECT_FALSE(held->isSynced);
        // Held: the running outbox does not send it while the dialog decides.
        zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
        EXPECT_EQ(giveUpTask(orderId)->retryCount, 0);
        EXPECT_EQ(office->state().orders.size(), answerLost ? 1u : 0u) << "booked before the dialog";
        office->clearFaults();

        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        if (answerLost) {
            // The dialog redraws after its flow settles: wait for the title as well.
            const auto title = [&] { return dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(); };
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                return dialog->flow().state() == DialogState::booked && title() == QStringLiteral("This Sale Is Booked");
            }, 20000)) << toString(dialog->flow().state()).toStdString() << " / " << title().toStdString();
            shoot("order_failure_booked.png");
            ASSERT_TRUE(giveUpTask(orderId).has_value());
            EXPECT_TRUE(giveUpTask(orderId)->isSynced);
            EXPECT_TRUE(zt_testing::spinUntil([&] {
                const auto* lines = page->pageState().holders().cart().itemState();
                return !lines || lines->cartItems().empty();
            }, 5000)) << "a booked sale is not charged again";
            // The refund path: the whole sale refunded by a refund post of
            // its booked invoice. Its first post is refused; the dialog says
            // so and the second books it, under the same refund id.
            office->addFault(QStringLiteral("PUT v1/merchant/*/order/cancel=status:503"));
            office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Refund Sale")), Qt::LeftButton);
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                return dialog->flow().state() == DialogState::booked && !dialog->flow().refundErrorMessage().isEmpty();
            }, 20000)) << toString(dialog->flow().state()).toStdString();
            EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("dialogBody"))->text().contains(
                QStringLiteral("The refund could not be posted")));
            EXPECT_TRUE(office->state().refunds[orderId].empty());
            office->clearFaults();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Refund Sale")), Qt::LeftButton);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->flow().state() == DialogState::refundSuccess; }, 20000))
                << dialog->flow().refundErrorMessage().toStdString();
            shoot("order_failure_booked_refunded.png");
            const auto refunds = office->requests("PUT", QStringLiteral("v1/merchant/*/order/cancel"));
            ASSERT_EQ(refunds.size(), 2u);
            const zt_core::Json first = zt_core::Json::parse(refunds.front().body.toStdString());
            const zt_core::Json second = zt_core::Json::parse(refunds.back().body.toStdString());
            EXPECT_EQ(first.value("refundOrderID", std::string()), second.value("refundOrderID", std::string()));
            ASSERT_EQ(office->state().refunds[orderId].size(), 1u);
            const double total = office->state().orders.at(orderId).body.value("grossBill", 0.0);
            EXPECT_GT(total, 0.0);
            EXPECT_DOUBLE_EQ(office->state().refunds[orderId].front().amount, total);
            EXPECT_EQ(second.value("Status", std::string()), "ORST_CANCELLED");
            ASSERT_EQ(second["refundsList"].size(), 1u) << "every line given back";
            EXPECT_EQ(second["refundsList"][0].value("voidQuantity", 0.0), 1.0);
            EXPECT_EQ(second["refundsList"][0].value("quantityOrdered", -1.0), 0.0);
            EXPECT_EQ(second["refundPayments"].size(), 1u);
            EXPECT_EQ(second.value("invoiceNumber", std::string()),
                      dialog->flow().bookedInvoice().toStdString());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
            EXPECT_TRUE(zt_testing::spinUntil(
                [&] { return navigator().findChild<OrderCreationErrorDialog*>() == nullptr; }, 5000));
        } else {
            ASSERT_TRUE(zt_testing::spinUntil(
                [&] { return navigator().findChild<OrderCreationErrorDialog*>() == nullptr; }, 20000));
            EXPECT_FALSE(giveUpTask(orderId).has_value()) << "withdrawn with its rows";
            EXPECT_FALSE(zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(orderId)).has_value());
        }
        zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
        EXPECT_EQ(office->state().orders.size(), answerLost ? 1u : 0u);
    }
};

// A paid sale whose post failed waits as a held task while the real failure
// dialog shows; Cancel withdraws it with its rows, so the outbox books
// nothing...
TEST_F(GiveUpRoadTest, CancelAfterARefusedPostWithdrawsTheQueuedSale) { giveUpAfterAFailedPost(false); }

// ...unless the back office booked it after all (its answer lost): the
// dialog says so, the sale stays booked once, and its refund path posts the
// refund of the whole sale.
TEST_F(GiveUpRoadTest, CancelAfterALostAnswerSaysTheSaleIsBooked) { giveUpAfterAFailedPost(true); }

// A card sale paid on the simulator's network terminal whose post answers
// 500: Cancel asks the terminal, which confirms the payment; "Cancel &
// Refund" voids it there (the void recorded, the terminal showing it
// voided), the sale is withdrawn with its rows and held task, and the
// outbox then books nothing.
TEST_F(GiveUpRoadTest, CancelAndRefundAfterATerminalCardVoidsItAndBooksNothing) {
    rodi_test::storeTerminalCard();
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    std::optional<rodi_test::SteppedTerminalTimers> stepped;
    stepped.emplace();
    BillingPage* page = openBilling(1280);
    page->checkout().screen().paymentServices = rodi_test::terminalPaymentServices;
    addFirstProduct(page, 2);
    page->proceed();
    ASSERT_NE(rodi_test::startTerminalCard(&navigator()), nullptr) << snackBars().join('|').toStdString();
    OrderCreationErrorDialog* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        stepped->timers->advance(1000);
        return (dialog = navigator().findChild<OrderCreationErrorDialog*>()) != nullptr;
    }, 20000)) << snackBars().join('|').toStdString();
    stepped.reset();
    ASSERT_TRUE(dialog->flow().order().has_value());
    const QString orderId = dialog->flow().order()->orderID;
    const auto cards = OrderCreationErrorFlow::candidatesOf(dialog->flow().order());
    ASSERT_EQ(cards.size(), 1u);
    const QString reference = cards.front().referenceId;
    ASSERT_TRUE(giveUpTask(orderId).has_value()) << "held while the dialog decides";
    office->clearFaults();

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->flow().state() == DialogState::refundOption; }, 30000))
        << toString(dialog->flow().state()).toStdString() << " " << dialog->flow().body().toStdString();
    EXPECT_TRUE(dialog->flow().body().contains(QStringLiteral("Ref: ") + reference));
    shoot("order_failure_card_refund_offered.png");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return dialog->flow().state() == DialogState::refundSuccess || dialog->flow().state() == DialogState::refundFailed;
    }, 60000)) << toString(dialog->flow().state()).toStdString();
    ASSERT_EQ(dialog->flow().state(), DialogState::refundSuccess) << dialog->flow().refundErrorMessage().toStdString();
    shoot("order_failure_card_refunded.png");
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/networkVoidGenericTransaction")).size(), 1u);
    const QString terminalKey = QStringLiteral("network:") + reference;
    ASSERT_EQ(office->state().terminalPayments.count(terminalKey), 1u);
    EXPECT_EQ(office->state().terminalPayments.at(terminalKey).status, QStringLiteral("voided"));
    EXPECT_FALSE(giveUpTask(orderId).has_value()) << "withdrawn with its rows";
    EXPECT_FALSE(zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(orderId)).has_value());
    EXPECT_TRUE(zt_testing::await(use<zt_database::PendingPaymentDao>()->getAllPendingPayments()).empty());
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        const auto* lines = page->pageState().holders().cart().itemState();
        return !lines || lines->cartItems().empty();
    }, 5000)) << "a refunded sale leaves the cart";
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
    zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_TRUE(office->state().orders.empty()) << "the outbox books no refunded sale";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 1u);
}

// The void's verification under a failed call: a status check answered 503
// or 500 never reached the device and says nothing of the void, so it is
// asked again and the refund ends as the device says, with one void sent.
// Read as a refusal, the cashier was told the refund failed and a Retry
// Refund voided the card again.
class GiveUpVoidCheckRoadTest : public GiveUpRoadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GiveUpVoidCheckRoadTest, AVoidCheckThatFailsAsACallIsAskedAgainNotReadAsRefused) {
    const QString fault = QString::fromLatin1(GetParam());
    rodi_test::storeTerminalCard();
    const QString statusRoute = QStringLiteral("v1/merchant/*/networkGetTransactionStatus");
    const QString voidRoute = QStringLiteral("v1/merchant/*/networkVoidGenericTransaction");
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    std::optional<rodi_test::SteppedTerminalTimers> stepped;
    stepped.emplace();
    BillingPage* page = openBilling(1280);
    page->checkout().screen().paymentServices = rodi_test::terminalPaymentServices;
    addFirstProduct(page, 1);
    page->proceed();
    ASSERT_NE(rodi_test::startTerminalCard(&navigator()), nullptr) << snackBars().join('|').toStdString();
    OrderCreationErrorDialog* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        stepped->timers->advance(1000);
        return (dialog = navigator().findChild<OrderCreationErrorDialog*>()) != nullptr;
    }, 20000)) << snackBars().join('|').toStdString();
    stepped.reset();
    const QString orderId = dialog->flow().order()->orderID;
    office->clearFaults();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->flow().state() == DialogState::refundOption; }, 30000))
        << toString(dialog->flow().state()).toStdString();
    const std::size_t checksBefore = office->requests("POST", statusRoute).size();
    // The void's first verification fails as a call; the next one reaches the device.
    office->addFault(QStringLiteral("POST %1=%2").arg(statusRoute, fault));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (dialog->flow().state() == DialogState::refunding &&
            office->requests("POST", statusRoute).size() > checksBefore) {
            office->clearFaults();
        }
        return dialog->flow().state() == DialogState::refundSuccess || dialog->flow().state() == DialogState::refundFailed;
    }, 60000)) << toString(dialog->flow().state()).toStdString();
    EXPECT_EQ(dialog->flow().state(), DialogState::refundSuccess) << dialog->flow().refundErrorMessage().toStdString();
    shoot(QStringLiteral("order_failure_void_check_%1.png").arg(fault.section(u':', 0, 0)).toStdString().c_str());
    EXPECT_EQ(office->requests("POST", voidRoute).size(), 1u) << "one void of the card";
    EXPECT_GE(office->requests("POST", statusRoute).size(), checksBefore + 2) << "the failed check asked again";
    EXPECT_FALSE(giveUpTask(orderId).has_value()) << "withdrawn with its rows";
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
    zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_TRUE(office->state().orders.empty()) << "the outbox books no refunded sale";
}

INSTANTIATE_TEST_SUITE_P(FailedCalls, GiveUpVoidCheckRoadTest, ::testing::Values("status:503", "status:500"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).remove(u':').toStdString();
                         });

// After Cancel the cart is as it was; charging it again books exactly one
// order, under the second charge's id, and the outbox adds nothing.
TEST_F(CheckoutRoadTest, ACancelledSaleChargedAgainIsBookedOnceUnderTheSecondId) {
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    BillingPage* page = openBilling(1280);
    addFirstProduct(page);
    page->proceed();
    payCash();
    OrderCreationErrorDialog* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return (dialog = navigator().findChild<OrderCreationErrorDialog*>()) != nullptr; }, 20000));
    const QString firstId = dialog->flow().order()->orderID;
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().findChild<OrderCreationErrorDialog*>() == nullptr; }, 20000));
    office->clearFaults();
    ASSERT_NE(page->pageState().holders().cart().itemState(), nullptr);
    EXPECT_FALSE(page->pageState().holders().cart().itemState()->cartItems().empty()) << "the cart is left unchanged";

    page->proceed();
    payCash();
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<CreateOrderResult>(orders.state()) ||
               std::holds_alternative<CreateOrderReadyToPrintWithCustomer>(orders.state());
    }, 20000));
    zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
    ASSERT_EQ(office->state().orders.size(), 1u);
    const QString bookedId = office->state().orders.begin()->first;
    EXPECT_NE(bookedId, firstId);
    EXPECT_FALSE(giveUpTask(firstId).has_value());
}

}  // namespace rodi::checkout_road_test

namespace rodi::checkout_road_test {

namespace {

QWidget* keyFocus() { return QApplication::focusWidget(); }

template <typename T>
T* focusedAs() {
    return qobject_cast<T*>(QApplication::focusWidget());
}

}  // namespace

// Twenty products: the demo store's shared code sits on its 16th and 17th.
class KeyboardSaleRoadTest : public CheckoutRoadTest {
protected:
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override {
        backoffice_sim::BackOfficeOptions options = CheckoutRoadTest::backOfficeOptions();
        options.products = 20;
        return options;
    }
};

// The retail sale with the keyboard and the wedge alone, no mouse event: Tab
// to the channel picker and change it, Tab to a category, Enter, Tab and
// arrows to a product, Enter; a shared code's "Select Product" row by the
// arrows; Ctrl+Shift+P from the search field; the cash tile by the arrows,
// the amount typed, Enter to accept and to confirm; "New Sale" by Enter.
TEST_F(KeyboardSaleRoadTest, TheRetailSaleIsWalkedWithTheKeyboardAlone) {
    ScanClockScope clock(scanNow);
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableChannelManagement"), 1);
    BillingPage* page = openBilling(1280);
    QWidget* window = navigator().window();
    window->activateWindow();
    ASSERT_TRUE(zt_testing::spinUntil([window] { return QApplication::activeWindow() == window; }));
    BillingPageState& state = page->pageState();
    const auto key = [window](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(keyFocus() ? keyFocus() : window, Qt::Key(k), mods);
        QCoreApplication::processEvents();
    };
    // Tab on, one stop a group, until `reached` holds.
    const auto tabUntil = [&](const std::function<bool()>& reached) {
        for (int i = 0; i < 60 && !reached(); ++i) key(Qt::Key_Tab);
        return reached();
    };
    int shot = 0;
    const auto shootFocus = [&](const char* what) {
        settle(150);
        window->grab().save(screenshotPath(QStringLiteral("keyboard_%1_%2.png").arg(++shot).arg(QString::fromLatin1(what))));
    };
    auto* channels = page->findChild<ChannelDropdownWidget*>("channelDropdown");
    ASSERT_NE(channels, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return channels->dropdown() != nullptr; }));
    const auto& loaded = std::get<BillingChannelLoaded>(state.holders().channels().state());
    ASSERT_GE(loaded.channels.size(), 1u);
    const qint64 firstChannel = loaded.channels.front().channelID;

    // The channel: Enter opens the items on the chosen one, Down, Enter.
    ASSERT_TRUE(tabUntil([] { return focusedAs<zt_widgets::VexalDropdown>() != nullptr; }));
    shootFocus("channel");
    key(Qt::Key_Return);
    ASSERT_TRUE(channels->dropdown()->isOpen());
    ASSERT_TRUE(zt_testing::spinUntil([] { return keyFocus() && keyFocus()->objectName() == "vexalItemTile"; }));
    key(Qt::Key_Down);
    shootFocus("channel_items");
    key(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto selected = state.holders().channels().selectedChannel();
        return selected && selected->channelID == firstChannel;
    }));
    ASSERT_TRUE(zt_testing::spinUntil([] { return focusedAs<zt_widgets::VexalDropdown>() != nullptr; }))
        << "the rebuilt picker keeps the focus";
    settle(100);

    // A category, Enter: its products.
    ASSERT_TRUE(tabUntil([] { return focusedAs<CategoryTile>() != nullptr; }));
    const qint64 enteredAt = focusedAs<CategoryTile>()->categoryId();
    for (int i = 0; i < 10 && focusedAs<CategoryTile>() && focusedAs<CategoryTile>()->categoryId() != 1; ++i)
        key(Qt::Key_Down);
    ASSERT_NE(focusedAs<CategoryTile>(), nullptr);
    ASSERT_EQ(focusedAs<CategoryTile>()->categoryId(), 1) << "entered at " << enteredAt;
    shootFocus("category");
    key(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto& selected = state.categorySelection.state().selected;
        return selected && selected->id == 1 &&
               std::holds_alternative<BillingProductResult>(state.holders().products().state());
    }));
    settle(150);
    EXPECT_TRUE(page->findChild<CategoryTile*>("categoryTile_1")->isSelected());

    // Tab to the grid (past the chips), Right to the second product, Enter.
    ASSERT_TRUE(tabUntil([] { return focusedAs<ProductTile>() != nullptr; }));
    const std::vector<zt_core::Product>& products = *state.holders().products().products();
    ASSERT_GE(products.size(), 2u);
    EXPECT_EQ(focusedAs<ProductTile>()->productId(), products[0].id) << "the grid is entered at its first tile";
    key(Qt::Key_Right);
    ASSERT_NE(focusedAs<ProductTile>(), nullptr);
    const qint64 chosen = focusedAs<ProductTile>()->productId();
    EXPECT_EQ(chosen, products[1].id);
    shootFocus("product");
    key(Qt::Key_Return);
    const auto quantityOf = [&](qint64 productId) {
        double qty = 0;
        for (const auto& line : state.holders().cart().getCartItems())
            if (line->productId == productId) qty += line->qty;
        return qty;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(chosen) == 1; }));
    // A held Enter adds nothing more.
    QTest::keyPress(keyFocus(), Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(keyFocus(), &repeat);
    QTest::keyRelease(keyFocus(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(chosen) == 2; }));
    settle(150);
    EXPECT_EQ(quantityOf(chosen), 2) << "the auto-repeat is no second tap";

    // One code on two products: the rows are a list, the first focused.
    wedgeIntoFront(QStringLiteral("8909990000001"));
    ProductSelectionDialog* choice = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        choice = scope->findChild<ProductSelectionDialog*>("productSelectionDialog");
        return choice && choice->isVisible() && focusedAs<SearchProductTile>() != nullptr;
    })) << "dialog " << (choice != nullptr) << ", focus on "
        << (keyFocus() ? keyFocus()->metaObject()->className() : "nothing") << ", snacks "
        << snackBars().join(" | ").toStdString();
    const auto rows = choice->findChildren<SearchProductTile*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(keyFocus(), rows[0]);
    key(Qt::Key_Down);
    EXPECT_EQ(keyFocus(), rows[1]);
    const qint64 shared = rows[1]->objectName().section('_', 1).toLongLong();
    shootFocus("select_product");
    key(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(shared) == 1; }));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !scope->findChild<ProductSelectionDialog*>(); }));

    // Ctrl+Shift+P from the search field.
    auto* search = page->findChild<zt_widgets::SearchField*>();
    ASSERT_NE(search, nullptr);
    key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(zt_testing::spinUntil([search] { return keyFocus() && search->isAncestorOf(keyFocus()); }));
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    settle(200);
    const double total = page->pageState().holders().calculateCart().state().amountDetail.total();
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(zt_testing::spinUntil(
        [this] { return paymentPage() && paymentPage()->paymentView() && paymentPage()->paymentView()->isLoaded(); },
        8000)) << "focus on " << (keyFocus() ? keyFocus()->metaObject()->className() : "nothing") << ", snacks "
               << snackBars().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(paymentPage()->total(), total);

    // The tenders: the first has the focus. Back to "Split Payment", Enter,
    // so that the amount is the cashier's to type; Tab and the arrows to Cash.
    ASSERT_TRUE(zt_testing::spinUntil([] { return focusedAs<zt_widgets::PaymentTypeTile>() != nullptr; }));
    const auto onOption = [](const char* name) { return keyFocus() && keyFocus()->objectName() == QLatin1String(name); };
    for (int i = 0; i < 10 && !onOption("splitPayment"); ++i) key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(onOption("splitPayment"));
    shootFocus("split_option");
    key(Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return onOption("splitPayment"); }));
    ASSERT_TRUE(tabUntil([] { return focusedAs<zt_widgets::PaymentTypeTile>() != nullptr; }));
    for (int i = 0; i < 6 && focusedAs<zt_widgets::PaymentTypeTile>()->title() != QLatin1String("Cash"); ++i)
        key(Qt::Key_Right);
    ASSERT_EQ(focusedAs<zt_widgets::PaymentTypeTile>()->title(), QStringLiteral("Cash"));
    shootFocus("tender");
    key(Qt::Key_Return);
    // The accept sheet: the amount focused and selected; a larger one typed.
    QLineEdit* amount = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        amount = focusedAs<QLineEdit>();
        return amount && amount->objectName() == QLatin1String("payableAmountField");
    })) << "focus on " << (keyFocus() ? keyFocus()->metaObject()->className() : "nothing") << " "
        << (keyFocus() ? keyFocus()->objectName().toStdString() : "");
    const QString given = QString::number(std::ceil(total / 100.0) * 100 + 100, 'f', 0);
    for (QChar c : given) {  // a person's typing, 150 ms a key on the scan collector's clock
        QTest::keyClick(amount, c.toLatin1());
        scanNow += 150;
    }
    EXPECT_EQ(amount->text(), given) << "typing replaced the offered amount";
    shootFocus("amount");
    key(Qt::Key_Return);
    // Paid in full: "Confirm Payment" takes the focus, or the sale goes on
    // by itself.
    CreateOrderCubit& orders = page->pageState().holders().createOrder();
    const auto booked = [&] {
        return std::holds_alternative<CreateOrderResult>(orders.state()) ||
               std::holds_alternative<CreateOrderReadyToPrintWithCustomer>(orders.state()) ||
               std::holds_alternative<CreateOrderError>(orders.state());
    };
    const auto confirmShown = [this] {
        auto* confirm = paymentPage() ? paymentPage()->findChild<QWidget*>("confirmPaymentButton") : nullptr;
        return confirm && confirm->isVisible();
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() || confirmShown(); }, 8000));
    if (!booked()) {
        ASSERT_TRUE(tabUntil([] { return keyFocus() && keyFocus()->objectName() == QLatin1String("confirmPaymentButton"); }));
        shootFocus("confirm");
        key(Qt::Key_Return);
    }
    ASSERT_TRUE(zt_testing::spinUntil(booked, 20000));
    ASSERT_FALSE(std::holds_alternative<CreateOrderError>(orders.state()))
        << std::get<CreateOrderError>(orders.state()).message.toStdString();
    EXPECT_EQ(office->state().orders.size(), 1u);

    // The success page: Tab to "New Sale", Enter starts the next sale.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 8000));
    settle(200);
    ASSERT_TRUE(tabUntil([] { return keyFocus() && keyFocus()->objectName() == QLatin1String("orderSuccessMainButton"); }));
    shootFocus("new_sale");
    key(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !navigator().findChild<OrderSuccessPage*>(); }, 8000));
    BillingPage* next = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        next = navigator().findChild<BillingPage*>();
        return next && next->isVisible() && next->pageState().holders().cart().getCartItems().empty();
    }, 8000));
    shootFocus("next_sale");
}

}  // namespace rodi::checkout_road_test

namespace rodi::checkout_road_test {

// A cash sale paid while the network is gone: its post fails, it is kept in
// the outbox and the failure dialog shows. However the cashier leaves the
// dialog, the sale is never left payable in the cart: once the network is
// back the outbox books it, and the back office holds it once.
class KeptSaleRoadTest : public CheckoutRoadTest {
protected:
    // Sells the first product for cash with the network gone during the
    // payment; the failure dialog that follows.
    OrderCreationErrorDialog* sellWithTheNetworkGone(BillingPage* page) {
        addFirstProduct(page);
        page->proceed();
        if (!zt_testing::spinUntil([this] { return paymentPage() != nullptr; }, 8000)) return nullptr;
        // Gone both ways: the till sees no network, nothing reaches the back office.
        setOnline(false);
        office->addFault(QStringLiteral("* **=drop"));
        payCash();
        OrderCreationErrorDialog* dialog = nullptr;
        zt_testing::spinUntil([&] { return (dialog = frontFailure()) != nullptr; }, 20000);
        return dialog;
    }
    // The failure dialog shown now, if any.
    OrderCreationErrorDialog* frontFailure() {
        for (auto* dialog : navigator().findChildren<OrderCreationErrorDialog*>()) {
            if (dialog->isVisible() && !dialog->flow().isClosed()) return dialog;
        }
        return nullptr;
    }
    // A page gone (Escape on an empty cart leaves billing) holds nothing.
    static bool cartEmpty(const QPointer<BillingPage>& page) {
        if (!page) return true;
        const auto* lines = page->pageState().holders().cart().itemState();
        return !lines || lines->cartItems().empty();
    }
    std::optional<zt_database::SyncOutboxRecord> task(const QString& orderId) {
        return zt_testing::await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(orderId));
    }
    // The answered posts of the sale of that id.
    size_t bookingsOf(const QString& orderId) const {
        size_t booked = 0;
        for (const auto& post : office->requests("POST", QStringLiteral("v1/merchant/*/order"))) {
            if (post.status != 200) continue;
            const zt_core::Json body = zt_core::Json::parse(post.body.toStdString(), nullptr, false);
            if (body.is_object() && body.value("orderID", std::string()) == orderId.toStdString()) ++booked;
        }
        return booked;
    }
    void TearDown() override {
        zt_core::DateTimeUtils::setClock({});
        CheckoutRoadTest::TearDown();
    }
    // The till's clock moved a second past the task's retry time, as if the
    // cashier had waited out the outbox's back-off after its failed send.
    void waitOutTheBackOff(const QString& orderId) {
        const std::optional<zt_database::SyncOutboxRecord> kept = task(orderId);
        ASSERT_TRUE(kept.has_value());
        ASSERT_TRUE(kept->nextRetryAt.has_value()) << "a failed send sets the retry time";
        const qint64 ahead = std::max<qint64>(0, QDateTime::currentDateTime().secsTo(*kept->nextRetryAt)) + 1;
        zt_core::DateTimeUtils::setClock([ahead] { return QDateTime::currentDateTime().addSecs(ahead); });
    }
    // The network back: the outbox sends what it keeps, once (a flush now
    // sends it only when its back-off has run out).
    void networkBack() {
        office->clearFaults();
        setOnline(true);
        zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
    }
    // The cashier charges what the till shows: the charge action and the
    // payment shortcut's road; nothing is left to pay, so no payment page.
    void chargeAgain(const QPointer<BillingPage>& page) {
        for (auto* charge : navigator().findChildren<QPushButton*>(QStringLiteral("chargeButton"))) {
            if (charge->isVisible() && charge->isEnabled()) QTest::mouseClick(charge, Qt::LeftButton);
        }
        if (page) page->navigateToPayment();
        zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
        if (PaymentPage* shown = paymentPage()) {
            ADD_FAILURE() << "a payment page of " << shown->total() << ", visible " << shown->isVisible();
        }
    }

    // One way out of the dialog, then the network back: booked once, and
    // nothing more however the cashier charges again.
    void leaveAndBookOnce(const std::function<void(OrderCreationErrorDialog*)>& leave, const char* shot) {
        QPointer<BillingPage> page = openBilling(1280);
        OrderCreationErrorDialog* dialog = sellWithTheNetworkGone(page);
        ASSERT_NE(dialog, nullptr) << snackBars().join('|').toStdString();
        ASSERT_TRUE(dialog->flow().order().has_value());
        const QString orderId = dialog->flow().order()->orderID;
        EXPECT_TRUE(office->state().orders.empty());
        ASSERT_TRUE(task(orderId).has_value()) << "kept in the outbox before the dialog shows";
        EXPECT_FALSE(cartEmpty(page)) << "the sale's lines are still shown behind its dialog";

        leave(dialog);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return frontFailure() == nullptr && cartEmpty(page); }, 20000))
            << "dialog " << (frontFailure() ? toString(frontFailure()->flow().state()).toStdString() : "gone")
            << ", " << (page ? page->pageState().holders().cart().getCartItems().size() : 0) << " lines";
        shoot(shot);
        ASSERT_TRUE(task(orderId).has_value());
        EXPECT_FALSE(task(orderId)->isSynced) << "kept for the outbox, not given up";
        chargeAgain(page);

        waitOutTheBackOff(orderId);
        if (HasFatalFailure()) return;
        networkBack();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 20000));
        EXPECT_EQ(office->state().orders.begin()->first, orderId);
        EXPECT_EQ(bookingsOf(orderId), 1u);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return task(orderId) && task(orderId)->isSynced; }, 10000));
        chargeAgain(page);
        EXPECT_EQ(office->state().orders.size(), 1u) << "booked once";
        EXPECT_EQ(bookingsOf(orderId), 1u);
    }
};

// Escape, the dialog's back navigation.
TEST_F(KeptSaleRoadTest, EscapeOnTheFailureDialogKeepsTheSaleOutOfTheCartAndItIsBookedOnce) {
    leaveAndBookOnce([](OrderCreationErrorDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
                     "kept_sale_escape.png");
}

// Escape twice, as an impatient cashier does: the second reaches the page,
// whose cart is empty, and leaves it.
TEST_F(KeptSaleRoadTest, EscapeTwiceKeepsTheSaleOnceAndLeavesNothingToCharge) {
    leaveAndBookOnce([this](OrderCreationErrorDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        QWidget* next = QApplication::focusWidget() ? QApplication::focusWidget() : navigator().window();
        QTest::keyClick(next, Qt::Key_Escape);
    }, "kept_sale_escape_twice.png");
}

// Enter twice on the default "Retry" while the network is still gone: each
// retry fails again and opens the dialog again; Escape on the one in front
// then keeps the sale.
TEST_F(KeptSaleRoadTest, EnterTwiceRetriesOfflineThenEscapeKeepsTheSaleOnce) {
    leaveAndBookOnce([this](OrderCreationErrorDialog* dialog) {
        ASSERT_EQ(QApplication::focusWidget(), dialog->findChild<QPushButton*>(QStringLiteral("Retry")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget* next = QApplication::focusWidget() ? QApplication::focusWidget() : navigator().window();
        QTest::keyClick(next, Qt::Key_Return);
        CreateOrderCubit& orders = navigator().findChild<BillingPage*>()->pageState().holders().createOrder();
        OrderCreationErrorDialog* again = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            again = frontFailure();
            return again && std::holds_alternative<CreateOrderError>(orders.state());
        }, 20000)) << "the retry failed again";
        QTest::keyClick(again, Qt::Key_Escape);
    }, "kept_sale_enter_twice.png");
}

// A sale billed back from a held order whose post fails: the task kept for
// the outbox takes the held order off hold in the same write, so however the
// failure dialog is left with the sale kept (Escape, "Keep Sale", a booking
// found) the held list no longer offers it and the outbox books it once; a
// sale given up puts it back on hold with nothing queued.
class HeldSaleRoadTest : public CheckoutRoadTest {
protected:
    enum class Leave { escape, keepSale, foundBooked, withdraw };
    void billHeldSaleAndLeave(Leave leave) {
        const QString heldId = QStringLiteral("TO-51");
        zt_testing::await(use<zt_data_source::OrderRepository>()->holdOrder(zt_core::HoldOrder::order(
            zt_core::AmountDetail::amount(10), heldId, {}, QDateTime::currentDateTime(), QStringLiteral("ORDER"))));
        ASSERT_EQ(heldOrderIds(), QStringList{heldId});
        if (leave == Leave::foundBooked) {
            office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-drop"));
        } else {
            office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
        }
        // The look-up after the failed post is not answered.
        office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
        QPointer<BillingPage> page = openBilling(1280);
        addFirstProduct(page);
        page->pageState().holders().cart().orderId = heldId;
        page->proceed();
        payCash();
        OrderCreationErrorDialog* dialog = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return (dialog = navigator().findChild<OrderCreationErrorDialog*>()) != nullptr; }, 20000));
        ASSERT_TRUE(dialog->flow().order().has_value());
        const QString orderId = dialog->flow().order()->orderID;
        ASSERT_TRUE(giveUpTask(orderId).has_value()) << "kept before the dialog shows";
        EXPECT_TRUE(heldOrderIds().isEmpty()) << "taken off hold with the kept task";

        switch (leave) {
            case Leave::escape:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            case Leave::keepSale:
                // The back office still cannot be asked whether it booked it.
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
                ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->flow().state() == DialogState::bookingUnknown; },
                                                  20000))
                    << toString(dialog->flow().state()).toStdString();
                settle(50);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Keep Sale")), Qt::LeftButton);
                break;
            case Leave::foundBooked:
                office->clearFaults();
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
                ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->flow().state() == DialogState::booked; }, 20000))
                    << toString(dialog->flow().state()).toStdString();
                settle(50);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
                break;
            case Leave::withdraw:
                office->clearFaults();
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
                break;
        }
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return navigator().findChild<OrderCreationErrorDialog*>() == nullptr; }, 20000));
        office->clearFaults();
        zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
        zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
        size_t booked = 0;
        for (const auto& post : office->requests("POST", QStringLiteral("v1/merchant/*/order"))) {
            const zt_core::Json body = zt_core::Json::parse(post.body.toStdString(), nullptr, false);
            if (post.status == 200 && body.is_object() && body.value("orderID", std::string()) == orderId.toStdString())
                ++booked;
        }
        // The page's held count (its header badge and pill) follows the file.
        const int held = static_cast<int>(heldOrderIds().size());
        EXPECT_TRUE(zt_testing::spinUntil([&] { return page && page->pageState().holdOrderCount() == held; }, 5000))
            << "the page counts " << (page ? page->pageState().holdOrderCount() : -1) << " held, the file " << held;
        if (leave == Leave::withdraw) {
            EXPECT_EQ(heldOrderIds(), QStringList{heldId}) << "given up: billable again from its held order";
            EXPECT_FALSE(giveUpTask(orderId).has_value()) << "and nothing queued";
            EXPECT_EQ(booked, 0u);
            EXPECT_TRUE(office->state().orders.empty());
        } else {
            EXPECT_TRUE(heldOrderIds().isEmpty()) << "no second sale can be billed from it";
            EXPECT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 20000));
            EXPECT_EQ(office->state().orders.count(orderId), 1u);
            // A booking whose answer was lost may have been posted again by
            // the client under the same key, answered with the first answer.
            if (leave != Leave::foundBooked) EXPECT_EQ(booked, 1u);
        }
    }
};

TEST_F(HeldSaleRoadTest, EscapeKeepsTheSaleAndConsumesItsHeldOrder) { billHeldSaleAndLeave(Leave::escape); }
TEST_F(HeldSaleRoadTest, KeepSaleKeepsTheSaleAndConsumesItsHeldOrder) { billHeldSaleAndLeave(Leave::keepSale); }
TEST_F(HeldSaleRoadTest, AFoundBookingConsumesItsHeldOrder) { billHeldSaleAndLeave(Leave::foundBooked); }
TEST_F(HeldSaleRoadTest, AGivenUpSaleIsBackOnHold) { billHeldSaleAndLeave(Leave::withdraw); }

}  // namespace rodi::checkout_road_test

namespace rodi::checkout_road_test {

// The customer's top-up pushed over billing: an amount typed there as fast
// as keys come is the top-up's whole at once, so its pay button reads all of
// it; billing's scanner, under it, takes none of its keys. Back on billing a
// scan lands in the cart.
TEST_F(CheckoutRoadTest, ATopUpOverBillingGetsEveryDigitTypedFastAndBillingStillTakesAScanAfter) {
    ScanClockScope clock(scanNow);
    BillingPage* billing = openBilling(1280);
    GetCustomerCubit lookup;
    zt_testing::await(lookup.getCustomerOnline(QStringLiteral("9800000002")));
    ASSERT_TRUE(std::holds_alternative<GetCustomerResult>(lookup.state()));
    const zt_core::CustomerDetail customer = std::get<GetCustomerResult>(lookup.state()).customer;
    std::vector<zt_core::PaymentRequest> asked;
    auto services = AddCustomerBalanceServices::fromLocator();
    services.sendsOtp = [] { return false; };
    // The payment page is not what is tested: its request is what the pay button read.
    services.pay = [&asked](QWidget*, zt_core::PaymentRequest request,
                            cart::SelectedCustomerCubit*) -> QCoro::Task<QVariant> {
        asked.push_back(request);
        co_return QVariant();
    };
    auto* topUp = new AddCustomerBalancePage(customer.info, customer.accountDetail.accountId, QString(),
                                             customer.info.phone, services);
    navigator().pushPage(topUp, QStringLiteral("addBalance"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topUp->isVisible() && navigator().topRoute() == navigator().routeOf(topUp); }));
    for (const char* keys : {"1500", "250000"}) {
        topUp->amountField()->clear();
        topUp->numpad()->setFocus();  // the pay button took it
        scanNow += 500;
        for (const char* k = keys; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);  // no gap at all
        EXPECT_EQ(topUp->amountField()->text(), QString::fromLatin1(keys)) << "every digit, at once";
        QTest::mouseClick(topUp->payButton(), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !asked.empty(); })) << keys << ": " << snackBars().join('|').toStdString();
        EXPECT_DOUBLE_EQ(asked.back().amountDetail.total(), QString::fromLatin1(keys).toDouble()) << keys;
        asked.clear();
    }
    EXPECT_TRUE(cartLines(billing) == 0) << "nothing of it went to the cart under it";
    // A scan there is refused: what it typed through the keypad is taken
    // back from the amount, and its Enter pays nothing.
    topUp->amountField()->setText(QStringLiteral("700"));
    topUp->numpad()->setFocus();
    scanNow += 500;
    wedgeIntoFront(QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Scan not available here")); }));
    EXPECT_EQ(topUp->amountField()->text(), QStringLiteral("700"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(cartLines(billing), 0u);

    navigator().popRoute(navigator().routeOf(topUp));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().findChild<AddCustomerBalancePage*>() == nullptr; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().topRoute() == navigator().routeOf(billing); }));
    scanNow += 500;
    wedgeIntoFront(QStringLiteral("8900000000005"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return cartLines(billing) == 1; })) << snackBars().join('|').toStdString();
}


// The outbox is asked to send (its timer, or the cashier's manual sync)
// while the sale's first post is out and its answer late: the task queued
// before that post is held, so the back office gets one post of the sale,
// books it once, and the task ends sent; a send after the answer adds none.
TEST_F(KeptSaleRoadTest, ASendOfTheOutboxWhileTheFirstPostIsOutPostsTheSaleOnce) {
    QPointer<BillingPage> page = openBilling(1280);
    addFirstProduct(page);
    page->proceed();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return paymentPage() != nullptr; }, 8000));
    const QString orders = QStringLiteral("v1/merchant/*/order");
    ASSERT_TRUE(office->addFault(QStringLiteral("POST ") + orders + QStringLiteral("=delay:1500")));
    payCash();
    // The post has reached the back office; its answer is on the way.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->requests("POST", orders).size() == 1u; }, 10000));
    ASSERT_EQ(office->state().orders.size(), 1u);
    const QString orderId = office->state().orders.begin()->first;
    ASSERT_TRUE(task(orderId).has_value()) << "queued before its post";
    for (int send = 0; send < 3; ++send) zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_EQ(office->requests("POST", orders).size(), 1u) << "no second post while the first is out";
    ASSERT_TRUE(task(orderId).has_value());
    EXPECT_FALSE(task(orderId)->isSynced) << "the sends ran while the first post's answer was still out";

    CreateOrderCubit& sales = page->pageState().holders().createOrder();
    ASSERT_TRUE(saleSettled(sales));
    ASSERT_FALSE(std::holds_alternative<CreateOrderError>(sales.state()))
        << std::get<CreateOrderError>(sales.state()).message.toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return task(orderId) && task(orderId)->isSynced; }, 10000));
    office->clearFaults();
    zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_EQ(office->requests("POST", orders).size(), 1u);
    EXPECT_EQ(bookingsOf(orderId), 1u);
    EXPECT_EQ(office->state().orders.size(), 1u);
}

}  // namespace rodi::checkout_road_test

namespace rodi::checkout_road_test {

// A sale paid by a gift voucher the back office checked (and so holds for
// that bill) whose post fails, then the cashier's Cancel on the failure
// dialog. Given up, the voucher is released: the customer can spend it
// again. Found booked after all (its answer lost), the sale stands and the
// voucher stays spent on it. A release the back office fails leaves the
// voucher held, and the cashier is told so on the page behind.
struct GivenUpVoucherCase {
    const char* name;
    bool answerLost;
    bool released;
    bool releaseFails = false;  // the release answered with 503
};

class GivenUpVoucherRoadTest : public CheckoutRoadTest, public ::testing::WithParamInterface<GivenUpVoucherCase> {
protected:
    void SetUp() override {
        CheckoutRoadTest::SetUp();
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableVoucherValidationAtStore"), 1);
        auto payments = use<zt_data_source::PaymentAndAccountRepository>();
        zt_testing::await(payments->insertAccountsFromNetwork({zt_core::AccountsInformationDTO::fromJson(
            {{"accountID", 44}, {"accountName", "Voucher Account"}, {"accountType", "PAYMENT_VOUCHER"}})}));
        zt_testing::await(payments->insertPaymentsFromNetwork({zt_core::PaymentsDTO::fromJson(
            {{"accountID", 44}, {"key", "PAYMENT_VOUCHER"}, {"printName", "Voucher"},
             {"paymentsUIDisplayText", "Voucher"}, {"isSystemIntegrated", 0}})}));
    }
    // The Voucher tile, the code typed by hand and Enter: the back office
    // checks it for the whole bill, which closes the payment page.
    void payByVoucher(const QString& code) {
        ASSERT_TRUE(zt_testing::spinUntil(
            [this] { return paymentPage() && paymentPage()->paymentView() && paymentPage()->paymentView()->isLoaded(); },
            8000));
        settle(100);
        QLabel* tile = nullptr;
        for (auto* label : paymentPage()->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String("Voucher") && label->isVisible()) tile = label;
        }
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile->parentWidget(), Qt::LeftButton);
        VoucherPaymentPage* voucher = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            voucher = navigator().findChild<VoucherPaymentPage*>();
            return voucher && voucher->codeField()->isVisible();
        }, 8000));
        voucher->codeField()->setFocus();
        for (QChar c : code) {
            QTest::keyClick(voucher->codeField(), c.toLatin1());
            scanNow += 200;
        }
        QTest::keyClick(voucher->codeField(), Qt::Key_Return);
    }
    bool held(const QString& code) const { return office->state().blockedVouchers.count(code) > 0; }
};

TEST_P(GivenUpVoucherRoadTest, CancelAfterAFailedPostReleasesTheVoucherOnlyWhenTheSaleIsGivenUp) {
    const GivenUpVoucherCase& row = GetParam();
    ScanClockScope clock(scanNow);
    const QString code = QStringLiteral("GV-178");
    if (row.answerLost) {
        office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-drop"));
        office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
    } else {
        office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    }
    BillingPage* page = openBilling(1280);
    addFirstProduct(page);
    page->proceed();
    payByVoucher(code);
    if (HasFatalFailure()) return;
    OrderCreationErrorDialog* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return (dialog = navigator().findChild<OrderCreationErrorDialog*>()) != nullptr; }, 20000))
        << snackBars().join('|').toStdString();
    ASSERT_TRUE(dialog->flow().order().has_value());
    const auto& payments = dialog->flow().order()->paymentList;
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments.front().paymentType, QStringLiteral("PAYMENT_VOUCHER"));
    EXPECT_EQ(payments.front().transactionID, code);
    ASSERT_TRUE(held(code)) << "checked and held for this bill";
    office->clearFaults();
    if (row.releaseFails) office->addFault(QStringLiteral("POST v1/merchant/*/unblockVoucher=status:503"));

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    if (row.answerLost) {
        ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->flow().state() == DialogState::booked; }, 20000))
            << toString(dialog->flow().state()).toStdString();
    } else {
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return navigator().findChild<OrderCreationErrorDialog*>() == nullptr; }, 20000));
    }
    const auto releases = [&] { return office->requests("POST", QStringLiteral("v1/merchant/*/unblockVoucher")); };
    const QString told = QStringLiteral("The voucher %1 of the cancelled sale could not be released").arg(code);
    const auto toldKept = [&] {
        for (const QString& text : snackBars()) {
            if (text.startsWith(told)) return true;
        }
        return false;
    };
    if (row.releaseFails) {
        ASSERT_TRUE(zt_testing::spinUntil(toldKept, 20000)) << snackBars().join('|').toStdString();
        EXPECT_TRUE(held(code)) << "the back office did not release it";
        EXPECT_FALSE(releases().empty());
        shoot("given_up_voucher_kept.png");
    } else if (row.released) {
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !held(code); }, 10000)) << "the given-up sale's voucher stays held";
        ASSERT_EQ(releases().size(), 1u);
        EXPECT_EQ(zt_core::Json::parse(releases().front().body.toStdString()).value("voucherCode", std::string()),
                  code.toStdString());
    } else {
        settle(300);
        EXPECT_TRUE(held(code)) << "a booked sale keeps its voucher spent";
        EXPECT_TRUE(releases().empty());
    }
    if (!row.releaseFails) {
        settle(200);
        EXPECT_FALSE(toldKept()) << "nothing to tell: " << snackBars().join('|').toStdString();
    }
    office->clearFaults();
    zt_testing::await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_EQ(office->state().orders.size(), row.answerLost ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GivenUpVoucherRoadTest,
    ::testing::Values(GivenUpVoucherCase{"RefusedPostGivenUp", false, true},
                      GivenUpVoucherCase{"LostAnswerFoundBooked", true, false},
                      GivenUpVoucherCase{"RefusedPostGivenUpReleaseFails", false, false, true}),
    [](const ::testing::TestParamInfo<GivenUpVoucherCase>& info) { return std::string(info.param.name); });

}  // namespace rodi::checkout_road_test
