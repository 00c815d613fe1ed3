#pragma once

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include "../ui/sign_in_road_fixture.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/apply_charges/charges_list_page.h"
#include "rodi/app/ui/apply_discount/coupon_dialog.h"
#include "rodi/app/ui/apply_discount/discount_list_page.h"
#include "rodi/app/ui/billing/add_product_handler.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "rodi/app/ui/billing/pages/select_modifier_page.h"
#include "rodi/app/ui/billing/pages/show_bundle_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/app/ui/sign_in/login_page.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "rodi/app/ui/sign_in/store_list_page.h"
#include "rodi/app/ui/staff_login/user_login_page.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/orders/history/order_history_tile.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/customer/balance/add_customer_balance_page.h"
#include "zt_widgets/numpad/numpad.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/settings/printer/add_printer_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_data_source/repository/payment_repository.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/minor_units.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/counter_selection_widget.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/models/store/device_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_database/database/db_helper.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_testing/printer/loopback_address_source.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/vexal_alert.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/network/http_interceptor.h"

// Every request gives up waiting for its answer after `ms`, so the
// simulator's late answer shows within the test.
class RoadReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit RoadReceiveLimit(int ms) : ms_(ms) {}
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        request.timeouts.receive = std::chrono::milliseconds(ms_);
        co_return std::move(request);
    }

private:
    int ms_;
};

// A terminal nobody has signed in on, walked by the pages alone: the
// simulator as scripts/run starts it (the demo stores' settings, the add
// flows' catalogue, the food aggregator's orders with the deployment's value,
// each device's receipt printer on the loopback printer, here 127.0.106.x at
// a port the system picks), the program's clients, realtime channel, screen
// hooks and use cases as its start-up sets them. What a step waits for is a
// state, never a time.
class RetailRoadTest : public SignInRoadTest {
protected:
    static QString roadPrinterHost() { return zt_testing::shardLoopbackHost(QStringLiteral("127.0.106.1")); }
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override {
        backoffice_sim::BackOfficeOptions options;
        // Enough rows for the weighed item's label code (row 13) and the
        // category tiles, few enough for a sanitised build's first sync.
        options.products = 60;
        options.demoStoreSettings = true;
        options.aggregatorIntegration = true;  // scripts/run's --aggregator-integration
        options.aggregatorAuthorization = "demo-aggregator-key";  // and its AGGREGATOR_AUTHORIZATION
        options.printerAddress = roadPrinterHost() + QStringLiteral(":%1").arg(printerPort);
        return options;
    }
    void SetUp() override {
        // The printer listens first: the simulator's printer records carry its port.
        printerHost = roadPrinterHost();
        printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(printerHost), 0);
        QString error;
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
        printerPort = printer->port();
        // A Wi-Fi discovery on the way (the counter printer's form) scans the
        // road's own loopback range, never the machine's network. Nothing
        // listens there on the network printers' port, so the stored printer
        // stays chosen.
        tillprint::PrinterPlatform devices;
        devices.wifi.localAddresses = std::make_shared<zt_testing::LoopbackAddressSource>(printerHost);
        devices.wifi.onProbeStarted = [this](const QString& host) { roadProbed << host; };
        rodi::AddPrinterPage::setDevicePlatform(devices);
        SignInRoadTest::SetUp();
        zt_testing::await(zt_auth::SessionManager::instance().masterLogout());
        office->state().addFlowCatalogue = true;  // scripts/run's --add-flow-catalogue
        provideProgramServices();
    }
    // The use cases, hooks and alerts the program's start sets up.
    void provideProgramServices() {
        zt_testing::await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        rodi::setRodiHooks();
        // The program's own alerts, as its start installs them: stacked at
        // the window's top right, each readable beside the others. (Without
        // them two messages in a row sit one over the other at the bottom.)
        zt_widgets::installVexalAlerts();
        rodi::PrintHelper::clearReceiptPrintCountsForTesting();
        // The billing page's scan collector reads the test's clock: a person
        // types 200 ms a key, a wedge scanner 10 ms.
        keptScanClock = rodi::BillingPage::scanClock();
        rodi::BillingPage::scanClock() = [this] { return scanNow; };
    }
    void TearDown() override {
        zt_core::openShiftDialogHook() = nullptr;
        zt_core::manualSyncPageHook() = nullptr;
        zt_core::apiTesterWindowHook() = nullptr;
        zt_widgets::sessionCurrencyHook() = nullptr;
        zt_core::NetworkGuard::setAlertHook(nullptr);
        zt_core::snackBarAlertHook() = nullptr;
        rodi::cashDeclarationPrinter() = nullptr;
        SignInRoadTest::TearDown();
        rodi::AddPrinterPage::setDevicePlatform({});
        // A step that stepped the screens' timers and stopped half-way
        // leaves the next test the real ones.
        zt_widgets::setUiTimersForTesting(nullptr);
        rodi::BillingPage::scanClock() = keptScanClock;
        printer.reset();
    }

    // A root with the program's app-wide state holders (open shift, business
    // day, printers...), over the router's navigator, as the program's window.
    zt_app_shell::AppScope& showProgramRoot(int width = 1280, int height = 800) {
        rodi::RodiStartOptions start;
        start.modules = {};
        auto factories = rodi::rodiModuleOptions(std::move(start)).blocFactories;
        rodi::RodiRouter* router = rodi::rodiRouter();
        showScope(factories, [router](zt_app_shell::AppScope& s) { return router->buildRootNavigator(s); }, width,
                  height);
        // As the cashier's window is: the one the keys go to. Offscreen a shown
        // window is active at once; under an X server without a window manager
        // (the walk under Xvfb) only when asked, and the scanner reads the
        // focused field of the active window.
        scope->activateWindow();
        QCoreApplication::processEvents();
        return *scope;
    }

    // The shown widget of that type, the last made; null when none.
    template <typename T>
    T* roadShown() const {
        T* found = nullptr;
        for (T* child : scope->findChildren<T*>()) {
            if (child->isVisible()) found = child;
        }
        return found;
    }
    template <typename T>
    T* roadWaitFor(int limitMs = 10000) {
        T* found = nullptr;
        zt_testing::spinUntil([&] { return (found = roadShown<T>()) != nullptr; }, limitMs);
        return found;
    }
    template <typename T>
    T* roadShownNamed(const QString& name) const {
        T* found = nullptr;
        for (T* child : scope->findChildren<T*>(name)) {
            if (child->isVisible()) found = child;
        }
        return found;
    }
    // "Add Balance" is on once the back office's account of the customer is read.
    void roadWaitTopUpsOpen() {
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            auto* add = roadShownNamed<QAbstractButton>(QStringLiteral("addBalanceButton"));
            return add && add->isEnabled();
        }, 15000)) << "Add Balance stays off";
    }
    void roadClick(const char* name) {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return (button = roadShownNamed<QAbstractButton>(QString::fromLatin1(name))) != nullptr;
        })) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QWidget* roadWaitNamed(const char* name, int limitMs = 10000) {
        QWidget* found = nullptr;
        zt_testing::spinUntil([&] { return (found = visibleOverlay(name)) != nullptr; }, limitMs);
        return found;
    }
    bool roadWaitRoute(const QString& location, int limitMs = 30000) {
        return zt_testing::spinUntil([&] { return rodi::rodiRouter()->location() == location; }, limitMs);
    }
    static void roadType(QWidget* in, const char* name, const QString& text) {
        auto* field = in->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->clear();
        field->insert(text);
        emit field->textEdited(field->text());
    }
    static void roadPress(QWidget* in, const char* name) {
        ASSERT_NE(in, nullptr) << name;
        auto* button = in->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    // A till process's start on the files a road handed over (preferences,
    // secrets, the database under "documents"): the program's environment on
    // them, the simulator of the road's process at `url` and `wsPort`, the
    // program's services and the outbox handlers its start registers, so what
    // an earlier run left in the outbox is sent when due. `machine` changes
    // what the environment says of the machine (another till's identity).
    void startOnHandedOverFiles(const QString& files, const QString& url, int wsPort,
                                const std::function<void(zt_app_shell::ShellEnvironment&)>& machine = {}) {
        backOfficeUrl = url;
        ShellTest::SetUp();
        zt_app_shell::ShellEnvironment env = environment();
        if (machine) machine(env);
        env.preferencesFile = files + QStringLiteral("/preferences.json");
        env.secretsFile = files + QStringLiteral("/session_secrets.json");
        const QString documents = files + QStringLiteral("/documents");
        auto fail = failFolders;
        env.databaseEnvironment = [documents, fail] { return std::make_shared<ShellTestDatabaseEnvironment>(documents, fail); };
        env.logFiles.documentsFolder = [documents] { return documents; };
        manager().setEnvironment(env);
        rodi::SalesGenerationGate::resetForTesting();
        zt_app_shell::AppScope::setSessionWait(clock.waitOf(1000));
        zt_testing::await(manager().initialize(zt_core::LocaleUtil::defaultSupportedLocales(), {}));
        rodi::buildRodiRouter({&rodi::homeRouteObserver()});
        reachBackOffice(backOfficeUrl, wsPort, backOfficeOptions().aggregatorAuthorization);
        provideProgramServices();
        rodi::registerOutboxHandlers(rodi::RodiReadyServices{});
    }

    // The day's start every road takes, as a new user does it: the program's
    // window at the login, the merchant's sign-in, the store, the first sync,
    // Admin opening the business day and the shift with a float of 3500.
    // Ends at the home with the shift open and its declaration slip printed.
    // Steps picture themselves as "<shots>a_store"... when shots is given.
    // Callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void signInToOpenShift(const QString& shots = {}) {
        const auto shot = [&](const char* what) {
            if (!shots.isEmpty()) roadShot(shots + QString::fromLatin1(what));
        };
        showProgramRoot(1280, 800);
        clock.advance(1000);  // the splash's session check
        ASSERT_EQ(rodi::rodiRouter()->location(), "/login") << roadTrace();
        auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
        ASSERT_NE(flow, nullptr);
        QCoreApplication::processEvents();
        if (!flow->loginPage()) flow->getStartedButton()->click();
        QCoreApplication::processEvents();
        auto* login = roadWaitFor<rodi::LoginPage>();
        ASSERT_NE(login, nullptr);
        login->userField()->lineEdit()->setText("Admin");
        login->passwordField()->lineEdit()->setText("1234");
        for (auto* button : login->findChildren<zt_core::PrimaryButton*>()) {
            if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
        }
        auto* stores = roadWaitFor<rodi::StoreListPage>();
        ASSERT_NE(stores, nullptr) << roadTrace();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000));
        QTest::mouseClick(stores->tiles()[0], Qt::LeftButton);  // Demo Retail
        QCoreApplication::processEvents();
        shot("a_store");
        stores->continueButton()->click();
        // The merchant's own account goes on to the home screen once the data is in.
        ASSERT_TRUE(roadWaitRoute("/dashboard", 60000)) << roadTrace();
        EXPECT_EQ(roadCount("SELECT COUNT(*) FROM product_entity WHERE product_i_d = 9001"), 1);
        EXPECT_EQ(roadCount("SELECT COUNT(*) FROM batch_product_variant_entity WHERE product_i_d = 9001"), 3);
        // The home screen asks for the business day: Admin authorises it.
        auto* day = roadWaitFor<rodi::DayOpenCloseDialog>();
        ASSERT_NE(day, nullptr) << roadTrace();
        auto* picker = day->findChild<QComboBox*>(QStringLiteral("dayDialogEmployee"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return picker->isVisible() && picker->count() > 0; }));
        const int admin = picker->findText(QStringLiteral("Admin"));
        ASSERT_GE(admin, 0);
        picker->setCurrentIndex(admin);
        emit picker->activated(admin);
        roadType(day, "dayDialogPassword", "1234");
        shot("c_open_day");
        roadPress(day, "dayDialogAction");
        auto& session = zt_auth::SessionManager::instance();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.posDate().isEmpty(); })) << roadTrace();
        EXPECT_EQ(office->requests("POST", "v1/merchant/11/day/open").size(), 1u);
        ASSERT_EQ(office->state().openDays.count(11), 1u);

        // Then the shift, with the counted float.
        auto* shift = roadWaitFor<rodi::ShiftOpenCloseDialog>();
        ASSERT_NE(shift, nullptr) << roadTrace();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(shift->shifts().state()); }));
        EXPECT_TRUE(shift->isOpenMode());
        roadType(shift, "shiftDialogPassword", "1234");
        roadPress(shift, "shiftDialogDone");
        auto* cash = roadWaitFor<rodi::CashDeclarationDialog>();
        ASSERT_NE(cash, nullptr) << roadTrace();
        roadType(cash, "cashDeclarationAmount", "3500");
        shot("d_opening_cash");
        roadPress(cash, "cashDeclarationDone");
        QWidget* confirm = roadWaitNamed("cashConfirmDialog");
        ASSERT_NE(confirm, nullptr) << roadTrace();
        EXPECT_EQ(confirm->findChild<QLabel*>("cashConfirmValue")->text(), "3500.00 /-");
        roadPress(confirm, "cashConfirmDone");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.batchId().isEmpty(); })) << roadTrace();
        ASSERT_EQ(office->state().openShifts.count(11), 1u);
        EXPECT_EQ(office->state().openShifts.at(11).value("batchOpenTenderAmount", 0.0), 3500.0);
        // The declaration slip is the counter printer's first document.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return roadPrintedText().contains("3500"); })) << roadPrintedText().toStdString();
        // The shift dialog closes only once its declaration's print has ended,
        // a moment after the paper arrives: a cashier cannot reach billing before.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<rodi::ShiftOpenCloseDialog>() == nullptr; }, 30000)) << roadTrace();
        // Its confirmation is shown as it closes, for its few seconds: the
        // road's pictures come once it has left the alerts' stack.
        ASSERT_TRUE(roadAlertLeft(QStringLiteral("The shift was opened successfully."))) << roadTrace();
    }
    // Once the alert of that title has left the alerts' stack (it is shown
    // for its few seconds): a picture taken then shows the page, not an
    // alert left from an earlier step.
    static bool roadAlertLeft(const QString& text) {
        return zt_testing::spinUntil([&] {
            for (QWidget* alert : zt_widgets::VexalAlertManager::entries()) {
                auto* title = alert->findChild<QLabel*>(QStringLiteral("alertTitle"));
                if (title && title->text() == text) return false;
            }
            return true;
        }, 30000);
    }
    // From the home, the "Billing" tile and the administrator's counter
    // ("Front Desk"); the billing page once its grid is read, or null.
    // Pictures "<shots>_counter" and "<shots>a_billing" when shots is given.
    rodi::BillingPage* openBillingThroughCounter(const QString& shots = {}) {
        rodi::BillingPage* billing = nullptr;
        openBillingThroughCounterInto(billing, shots);
        return billing;
    }
    void openBillingThroughCounterInto(rodi::BillingPage*& billing, const QString& shots) {
        QWidget* billingTile = roadWaitNamed("homeTileBilling");
        ASSERT_NE(billingTile, nullptr) << roadTrace();
        QTest::mouseClick(billingTile, Qt::LeftButton);
        // The administrator's own counter and the store's free one are offered.
        auto* counters = roadWaitFor<zt_core::CounterSelectionWidget>();
        ASSERT_NE(counters, nullptr) << roadTrace();
        ASSERT_NE(counters->findChild<QPushButton*>(QStringLiteral("counterTile_112")), nullptr) << "the free counter";
        QTest::mouseClick(counters->findChild<QPushButton*>(QStringLiteral("counterTile_113")), Qt::LeftButton);
        if (!shots.isEmpty()) roadShot(shots + QStringLiteral("_counter"));
        roadPress(counters, "counterContinue");
        auto* page = roadWaitFor<rodi::BillingPage>(60000);
        ASSERT_NE(page, nullptr) << roadTrace();
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return std::holds_alternative<rodi::BillingProductResult>(page->pageState().holders().products().state());
        })) << roadTrace();
        EXPECT_EQ(roadShown<rodi::ShiftOpenCloseDialog>(), nullptr) << "the shift is open: billing asks nothing more";
        if (!shots.isEmpty()) roadShot(shots + QStringLiteral("a_billing"));
        billing = page;
    }
    // From the sale's success page to the next sale: a fresh billing page
    // with an empty cart and its grid read, or null.
    rodi::BillingPage* nextSale(rodi::BillingPage* sold) {
        const QPointer<rodi::BillingPage> soldOn(sold);
        roadClick("orderSuccessMainButton");
        rodi::BillingPage* next = nullptr;
        zt_testing::spinUntil([&] {
            next = roadShown<rodi::BillingPage>();
            return soldOn.isNull() && next && next->pageState().holders().cart().itemState() == nullptr &&
                   std::holds_alternative<rodi::BillingProductResult>(next->pageState().holders().products().state());
        }, 20000);
        return soldOn.isNull() ? next : nullptr;
    }

    // The texts of the alerts shown in the root now: the program's stacked
    // ones and any plain bar.
    QStringList snackBars() const {
        QStringList texts = SignInRoadTest::snackBars();
        for (QWidget* alert : scope->findChildren<QWidget*>(QStringLiteral("vexalStackedAlert"))) {
            if (auto* title = alert->findChild<QLabel*>(QStringLiteral("alertTitle"))) texts << title->text();
        }
        return texts;
    }
    // What the road has to say when a step does not come.
    std::string roadTrace() const {
        QStringList lines{QStringLiteral("route: ") + rodi::rodiRouter()->location()};
        lines << QStringLiteral("alerts: ") + snackBars().join(QStringLiteral(" | "));
        for (QLabel* label : scope->findChildren<QLabel*>(QStringLiteral("alertMessage"))) {
            if (label->isVisible()) lines << QStringLiteral("dialog: ") + label->text();
        }
        return lines.join(QLatin1Char('\n')).toStdString();
    }
    // Every shown label of a box whose rows run below the fold and scroll:
    // each as tall as its text needs and whole across the box.
    static void roadExpectLabelsWholeAcross(QWidget* box, const std::string& what) {
        for (auto* label : box->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(box) || label->text().isEmpty()) continue;
            const int left = label->mapTo(box, QPoint(0, 0)).x();
            EXPECT_GE(label->height(), labelHeightNeeded(label)) << what << ": " << label->text().toStdString();
            EXPECT_TRUE(left >= 0 && left + label->width() <= box->width()) << what << ": " << label->text().toStdString();
        }
    }
    // Each numbered step's screenshot.
    void roadShot(const QString& name) {
        settle(150);
        EXPECT_TRUE(scope->grab().save(screenshotPath(QStringLiteral("retail_road_") + name + QStringLiteral(".png"))));
    }
    static qint64 roadCount(const std::string& query) {
        auto counting = zt_database::DbHelper::instance().db()->run(
            [query](SQLite::Database& db) { return static_cast<qint64>(db.execAndGet(query).getInt64()); });
        return zt_testing::await(std::move(counting));
    }
    // Billing's proceed, and the payment page once its tenders are loaded; null when it never is.
    rodi::PaymentPage* roadProceedToPayment(rodi::BillingPage* page) {
        page->proceed();
        rodi::PaymentPage* payment = nullptr;
        zt_testing::spinUntil([&] {
            payment = roadShown<rodi::PaymentPage>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded();
        }, 10000);
        return payment && payment->paymentView() && payment->paymentView()->isLoaded() ? payment : nullptr;
    }
    // The sale's save has ended: saved (with or without the customer read), or refused.
    static bool roadWaitSaved(rodi::CreateOrderCubit& orders) {
        zt_testing::spinUntil([&] {
            return std::holds_alternative<rodi::CreateOrderResult>(orders.state()) ||
                   std::holds_alternative<rodi::CreateOrderReadyToPrintWithCustomer>(orders.state()) ||
                   std::holds_alternative<rodi::CreateOrderError>(orders.state());
        }, 20000);
        return std::holds_alternative<rodi::CreateOrderResult>(orders.state()) ||
               std::holds_alternative<rodi::CreateOrderReadyToPrintWithCustomer>(orders.state());
    }
    std::string roadSaveFailure(rodi::CreateOrderCubit& orders) const {
        const auto* error = std::get_if<rodi::CreateOrderError>(&orders.state());
        return (error ? error->message.toStdString() + "\n" : std::string()) + roadTrace();
    }
    // Everything printed so far, as 48 columns of text.
    QString roadPrintedText() const {
        QStringList documents;
        for (const auto& connection : printer->connections()) {
            if (!connection.bytes.isEmpty()) documents << backoffice_sim::EscPosDecoder::decode(connection.bytes).toText(48);
        }
        return documents.join(QStringLiteral("\n----\n"));
    }
    // The printed documents' text lines, one list per connection.
    std::vector<QStringList> roadPrinted() const {
        std::vector<QStringList> documents;
        for (const auto& connection : printer->connections()) {
            QStringList lines;
            for (const QString& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).textLines()) {
                if (!line.trimmed().isEmpty()) lines << line.trimmed();
            }
            documents.push_back(lines);
        }
        return documents;
    }

    // A wedge scanner's code into the field: 10 ms a key and Enter.
    void roadWedge(QWidget* field, const QString& code) {
        field->setFocus();
        for (QChar c : code) {
            QTest::keyClick(field, c.toLatin1());
            scanNow += 10;
        }
        QTest::keyClick(field, Qt::Key_Return);
        scanNow += 500;
    }

    qint64 scanNow = 1000;
    zt_core::MillisClock keptScanClock;
    QString printerHost;
    quint16 printerPort = 0;
    QStringList roadProbed;  // the hosts the road's printer discoveries probed, in order
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;

    // For the settings, customer display and sync roads: the drawer and the cash tender.
    // Opens the drawer from its button ("billingDrawerButton", "homeMenuButton")
    // and taps the entry of that section by its English title.
    void roadDrawerEntry(const char* openButton, const char* section, const QString& title) {
        roadClick(openButton);
        QWidget* drawer = roadWaitNamed("navigationDrawer");
        ASSERT_NE(drawer, nullptr) << roadTrace();
        // The drawer makes an entry once the setting that offers it is read:
        // on a slow machine that may come after the drawer opens.
        QPointer<QPushButton> entry;
        zt_testing::spinUntil([&] {
            for (auto* button : drawer->findChildren<QPushButton*>(QStringLiteral("drawerEntry"))) {
                if (button->property("entryTitle").toString() == title) entry = button;
            }
            return !entry.isNull();
        }, 20000);
        ASSERT_FALSE(entry.isNull()) << title.toStdString();
        if (!entry->isVisible()) {
            auto* header = drawer->findChild<QAbstractButton*>(QStringLiteral("drawerSection_") + QLatin1String(section));
            ASSERT_NE(header, nullptr) << section;
            QTest::mouseClick(header, Qt::LeftButton);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return entry && entry->isVisible(); })) << title.toStdString();
        QTest::mouseClick(entry, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // On a loaded payment page: the Cash tile, then its sheet's accept.
    void roadPayCash(rodi::PaymentPage* payment) {
        ASSERT_NE(payment, nullptr) << roadTrace();
        settle(100);
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String("Cash") && label->isVisible()) QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    }

    // -- the day's roads: the cart's options and the tender sheets --
    // The cart bar's caption of that name tapped where the cashier taps it.
    void roadTapCartOption(const QString& caption) {
        QWidget* found = nullptr;
        QStringList seen;
        zt_testing::spinUntil([&] {
            seen.clear();
            for (QWidget* w : scope->findChildren<QWidget*>(QStringLiteral("cartOption"))) {
                auto* label = qobject_cast<QLabel*>(w);
                if (label && w->isVisible()) seen << label->text();
                if (label && w->isVisible() && label->text() == caption) found = w;
            }
            return found != nullptr;
        });
        ASSERT_NE(found, nullptr) << caption.toStdString() << " among " << seen.join(',').toStdString();
        QTest::mouseClick(found, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // An amount typed into the open tender sheet as a person types it.
    void roadTypeAmount(rodi::PaymentPage* payment, const QString& amount) {
        auto* field = payment->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        for (QChar c : amount) {
            QTest::keyClick(field, c.toLatin1());
            scanNow += 200;
        }
    }

    // -- the manager's roads: a step guarded for this user --
    // Until `done`: a step guarded for this user asks an authoriser on the
    // way (the Admin, by keys); false when neither comes.
    bool authorisedUntil(const std::function<bool()>& done) {
        rodi::PermissionAuthDialog* dialog = nullptr;
        if (!zt_testing::spinUntil([&] { return done() || (dialog = roadShown<rodi::PermissionAuthDialog>()) != nullptr; }, 15000)) {
            return false;
        }
        if (!dialog) return true;
        if (!zt_testing::spinUntil([&] { return dialog->employeeField()->lineEdit()->hasFocus(); })) return false;
        QTest::keyClicks(QApplication::focusWidget(), "Admin");
        settle(20);
        if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!zt_testing::spinUntil([&] { return dialog->passwordField()->lineEdit()->hasFocus(); })) return false;
        QTest::keyClicks(QApplication::focusWidget(), "1234");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return zt_testing::spinUntil(done, 15000);
    }

    // -- the recovery roads: the held sale's way back, the customer's top-up --
    // Billing's "On Hold", the held sale of that id selected on its page and
    // its "Create Bill"; the billing page once it holds `lines` priced lines,
    // or null. Pictures "<shot>" on the held sales' page when shot is given.
    rodi::BillingPage* roadBillHeldBack(const QString& heldId, std::size_t lines, const QString& shot = {}) {
        QWidget* pill = nullptr;
        zt_testing::spinUntil([&] { return (pill = roadShownNamed<QWidget>(QStringLiteral("holdPill"))) != nullptr; });
        if (!pill) return nullptr;
        QTest::mouseClick(pill, Qt::LeftButton);
        auto* held = roadWaitFor<rodi::HoldOrderPage>();
        if (!held || !zt_testing::spinUntil([&] { return held->selected() && held->selected()->orderID == heldId; })) {
            return nullptr;
        }
        if (!shot.isEmpty()) roadShot(shot);
        roadClick("holdOrderCreateBill");
        rodi::BillingPage* restored = nullptr;
        zt_testing::spinUntil([&] {
            restored = roadShown<rodi::BillingPage>();
            return restored && restored->pageState().holders().cart().getCartItems().size() == lines &&
                   restored->pageState().holders().calculateCart().state().amountDetail.total() > 0;
        }, 20000);
        return restored && restored->pageState().holders().cart().getCartItems().size() == lines ? restored : nullptr;
    }
    // On a customer's detail: "Add Balance", the amount typed on its pad key
    // by key and Enter; the payment page once its tenders are loaded, or null.
    rodi::PaymentPage* roadTopUpPayment(const QString& amount) {
        roadWaitTopUpsOpen();
        roadClick("addBalanceButton");
        rodi::AddCustomerBalancePage* topUp = nullptr;
        if (!zt_testing::spinUntil([&] { return (topUp = roadShown<rodi::AddCustomerBalancePage>()) != nullptr; })) return nullptr;
        settle(100);
        topUp->numpad()->setFocus();
        for (QChar c : amount) {  // by hand: billing's scanner under the page takes a burst
            QTest::keyClick(topUp->numpad(), c.toLatin1());
            scanNow += 200;
        }
        if (topUp->amountField()->text() != amount) return nullptr;
        QTest::keyClick(topUp->numpad(), Qt::Key_Return);
        rodi::PaymentPage* payment = nullptr;
        zt_testing::spinUntil([&] {
            payment = roadShown<rodi::PaymentPage>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded();
        });
        return payment && payment->paymentView() && payment->paymentView()->isLoaded() ? payment : nullptr;
    }
};

// The faults on the way, each on a till made ready the short way: the
// catalogue and the store's records downloaded, the cashier signed in.
class RetailRoadFaultTest : public RetailRoadTest {
protected:
    void SetUp() override {
        RetailRoadTest::SetUp();
        useLiveSession(QStringLiteral("tok-retail-faults"));
        auto& session = zt_auth::SessionManager::instance();
        session.setUserId(QStringLiteral("2"));
        session.setUserName(QStringLiteral("Anna"));
        for (const char* step : {"SyncTaxesAndCharges", "SyncCategory", "SyncBrand", "SyncProduct", "SyncChain", "SyncStore"}) {
            runStep(step);
        }
        downloadStaff();
        // The retail store's first terminal, its record, tenders, ledgers and
        // receipt printer as the back office serves them.
        session.setDeviceId(QStringLiteral("1101"));
        auto core = zt_core::CoreDependencyInjection::inject<zt_data_source::CoreRepository>();
        const zt_core::DeviceResponse devices = zt_testing::await(core->getDevices(11, QStringLiteral("SIM-11-1")));
        ASSERT_EQ(devices.devices.size(), 1u);
        zt_testing::await(core->insertDevice(devices.devices.front()));
        for (const char* step : {"SyncPaymentInformation", "SyncAccountInformation", "SyncPrinter"}) runStep(step);
        zt_testing::await(session.getMeta());
    }
    static void runStep(const char* name) {
        const QString step = QString::fromLatin1(name);
        if (step == "SyncTaxesAndCharges") zt_testing::await(locate<zt_sync::SyncTaxesAndCharges>()->call());
        if (step == "SyncCategory") zt_testing::await(locate<zt_sync::SyncCategory>()->call());
        if (step == "SyncBrand") zt_testing::await(locate<zt_sync::SyncBrand>()->call());
        if (step == "SyncProduct") zt_testing::await(locate<zt_sync::SyncProduct>()->call());
        if (step == "SyncChain") zt_testing::await(locate<zt_sync::SyncChain>()->call());
        if (step == "SyncStore") zt_testing::await(locate<zt_sync::SyncStore>()->call());
        if (step == "SyncPaymentInformation") zt_testing::await(locate<zt_sync::SyncPaymentInformation>()->call());
        if (step == "SyncAccountInformation") zt_testing::await(locate<zt_sync::SyncAccountInformation>()->call());
        if (step == "SyncPrinter") zt_testing::await(locate<zt_sync::SyncPrinter>()->call());
    }
    template <typename T>
    static std::shared_ptr<T> locate() {
        return zt_core::CoreDependencyInjection::locator().get<T>();
    }
    rodi::BillingPage* openTill() {
        showProgramRoot(1280, 800);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = rodi::BillingPage::withBlocProvider();
        navigator().pushPage(page, QStringLiteral("/billing"));
        // The first grid read goes through the whole catalogue: a loaded sanitized build can take longer than the
        // default wait.
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return std::holds_alternative<rodi::BillingProductResult>(page->pageState().holders().products().state());
        }, 20000));
        settle(100);
        return page;
    }
    // A cash sale of the grid's first product, paid in full.
    void sellForCash(rodi::BillingPage* page, const std::function<void()>& beforeAccept = {}) {
        const qint64 id = page->pageState().holders().products().products()->front().id;
        QTest::mouseClick(page->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil(
            [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
        rodi::PaymentPage* payment = roadProceedToPayment(page);
        ASSERT_NE(payment, nullptr) << roadTrace();
        settle(100);
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String("Cash") && label->isVisible()) QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
        if (beforeAccept) beforeAccept();
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    }
    // Every text shown in the window now: snack bars, alerts, labels.
    QString shownTexts() const {
        QStringList texts = snackBars();
        for (QLabel* label : scope->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
        }
        return texts.join(QStringLiteral(" | "));
    }
};
