/*
 * Puts a navigator window with a plain root page in front of a test and replaces what the payment
 * pages reach outside themselves: timers, snack bars and the browser. SetUp installs these
 * replacements before any page exists, and TearDown deletes the window before it takes them away.
 * In between, a test builds its services with the helpers, opens a page over root, moves the
 * manual clock and reads widgets back by object name. The replacements are process-wide, so one
 * left installed would leak into the next test.
 */
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../ui/settled_windows.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/localization_scope.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "zt_payment/tests/payment_test_doubles.h"
#include "zt_payment/tests/tavoro_rails_fixture.h"
#include "zt_widgets/tests/widgets_fixture.h"

namespace rodi::testing {

// The browser the export would open: only recorded.
class RecordingPlatformFiles : public zt_core::PlatformFiles {
public:
    // The address is recorded before it is judged, so a refused one also ends up in the list.
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return zt_core::isWebAddress(url);
    }
    std::optional<QString> openFile(const QString&) override { return QStringLiteral("not in tests"); }
    QString downloadsFolder() const override { return QDir::tempPath(); }
    QString documentsFolder() const override { return QDir::tempPath(); }
    QString temporaryFolder() const override { return QDir::tempPath(); }
    QStringList opened;
};

// The pages that follow a started payment, on the simulator's terminals and
// rails with a signed-in sibling session and a real database file, in a
// window on the offscreen platform with timers the test steps. Snack bar
// messages and the browser are recorded.
class RailPagesFixture : public zt_payment::testing::TavoroRailsFixture {
protected:
    // The base fixture comes first and the app's own registrations build on it. The module is
    // awaited, so its providers are in the locator before a helper calls fromLocator().
    void SetUp() override {
        TavoroRailsFixture::SetUp();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>());
        zt_testing::await(RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        auto& session = zt_auth::SessionManager::instance();
        session.setChainID(3);
        session.setStoreID(11);
        session.setStoreName(QStringLiteral("Demo Store"));
        session.setTavoroTerminalID(QStringLiteral("T-7001"));
        timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
        zt_widgets::setUiTimersForTesting(timers);
        // The hook captures this fixture, so it must be cleared before the fixture dies. It keeps
        // the title and drops the second string, which is why snacked() matches titles.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType type,
                                              bool, bool, int) { snacks << title; snackTypes.push_back(type); };
        platform = std::make_shared<RecordingPlatformFiles>();
        zt_core::PlatformFiles::install(platform);
        // A plain pointer owned by the fixture: TearDown deletes it, and the pages below it go
        // with it.
        navigator = new zt_core::Navigator;
        new zt_l10n::LocalizationScope(navigator);
        navigator->resize(1280, 800);
        navigator->show();
        root = new QWidget;
        root->setObjectName(QStringLiteral("rootPage"));
        navigator->pushPage(root);
        QCoreApplication::processEvents();
    }
    // Undoes SetUp roughly backwards. The window goes first, while the timers, the hook and the
    // platform files are still installed, so pages being destroyed still find them.
    void TearDown() override {
        delete navigator;
        QApplication::processEvents();
        zt_widgets::setUiTimersForTesting(nullptr);
        zt_core::snackBarAlertHook() = {};
        zt_core::PlatformFiles::install(nullptr);
        zt_auth::SessionManager::instance().reset();
        TavoroRailsFixture::TearDown();
    }

    // Starts from the registered services and swaps just the session and the delay, so the other
    // services still reach the simulator.
    zt_payment::PaymentBlocServices blocServices() {
        zt_payment::PaymentBlocServices s = zt_payment::PaymentBlocServices::fromLocator();
        s.session = std::make_shared<zt_payment::testing::StaticSession>();
        s.delay = std::make_shared<zt_payment::testing::RecordedDelay>();
        return s;
    }
    // Every tender goes to the strategy, which answers as scripted.
    zt_payment::PaymentBlocServices scriptedServices(std::shared_ptr<zt_payment::testing::ScriptedStrategy> strategy) {
        // The factory ignores the tender type and the provider and hands out the same strategy
        // each time. Its call count therefore runs on across pages, and a test can replace its
        // answers while a page is open.
        auto s = blocServices();
        s.createStrategy = [strategy](zt_payment::PaymentType, const std::optional<zt_payment::PaymentProviderType>&) {
            return std::shared_ptr<zt_payment::PaymentStrategy>(strategy);
        };
        return s;
    }

    // Time moves by the step; what it started is let finish.
    void advance(qint64 ms) {
        // Moves the manual timers alone. A network answer arrives in real time, so a test waits
        // for it with spinUntil after the step.
        timers->advance(ms);
        settle();
    }
    // Also runs the deletions asked for, so a closed page is gone.
    static void settle() {
        // Handling one event can post another, hence several rounds. Plain processEvents may leave
        // deferred deletions queued, so they are sent explicitly.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        // Searches the whole tree below the navigator and gives null when no widget has both the
        // name and the type.
        return navigator->findChild<T*>(name);
    }
    QString text(const char* name) const {
        auto* label = find<QLabel>(QString::fromLatin1(name));
        // A missing label yields a text that names it, so a failed comparison tells which label
        // was absent.
        return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    }
    void click(const char* name) {
        auto* button = find<QPushButton>(QString::fromLatin1(name));
        // A fatal assertion leaves this helper alone; the calling test runs on after a missing
        // button.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    bool snacked(const QString& message) const { return snacks.contains(message); }
    void shoot(const char* name) {
        settle();
        rodi_testing::waitForSettledWindows();  // a side sheet's slide
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(navigator->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name)));
    }
    // The store's tenders and their accounts, as the downloads leave them.
    struct StoredMode {
        int account;
        const char* key;
        const char* name;
    };
    // Builds one account and one payment mode from each entry, tied by the account number, and
    // stores the accounts before the modes. An entry {51, key, "Cash"} gives the account "Cash
    // Account" and a mode printed as "Cash".
    void storeModes(std::initializer_list<StoredMode> stored) {
        std::vector<zt_core::AccountsInformationDTO> accounts;
        std::vector<zt_core::PaymentsDTO> modes;
        for (const auto& s : stored) {
            accounts.push_back(zt_core::AccountsInformationDTO::fromJson(
                {{"accountID", s.account}, {"accountName", std::string(s.name) + " Account"}, {"accountType", s.key}}));
            modes.push_back(zt_core::PaymentsDTO::fromJson(
                {{"accountID", s.account}, {"key", s.key}, {"printName", s.name}, {"paymentsUIDisplayText", s.name}}));
        }
        auto payments = lookUp<zt_data_source::PaymentAndAccountRepository>();
        zt_testing::await(payments->insertAccountsFromNetwork(accounts));
        zt_testing::await(payments->insertPaymentsFromNetwork(modes));
    }
    // The payment page's services on the demo store 11, device 7, chain 3;
    // every permission granted, no store flag on.
    PaymentPageServices pageServices(qint64 nowMillis, zt_payment::PaymentBlocServices bloc) {
        PaymentPageServices services = PaymentPageServices::fromLocator();
        services.payment = std::move(bloc);
        services.permission = [](QWidget*, QString, QString, PermissionGateOptions) -> QCoro::Task<bool> { co_return true; };
        // The clock is captured by value and never moves, so an expiry computed from it is the
        // same on every run.
        services.session = [nowMillis] {
            payment::ProviderSession ids;
            ids.storeId = 11;
            ids.deviceId = QStringLiteral("7");
            ids.chainId = 3;
            ids.tavoroTerminalId = QStringLiteral("T-7001");
            ids.nowMillis = nowMillis;
            return ids;
        };
        services.storeFlag = [](const char*) { return false; };
        return services;
    }
    static zt_core::Payment mode(const char* key, qint64 account, const char* name) {
        // The one name fills both text fields around the key.
        return zt_core::Payment{account, QString::fromLatin1(name), QString::fromLatin1(key), QString::fromLatin1(name), false};
    }
    static zt_core::Txn initiated(const char* reference, const char* message = "Waiting for the card") {
        zt_core::TransactionInitiated started;
        started.referenceId = QString::fromLatin1(reference);
        started.message = QString::fromLatin1(message);
        return started;
    }
    static zt_payment::TxnResource outcome(zt_core::Txn txn) { return zt_payment::testing::blocOutcome(std::move(txn)); }
    // The code defaults to -1 for tests that care about the message alone.
    static zt_payment::TxnResource failure(const char* message, qint64 code = -1) {
        return outcome(zt_core::TransactionError{code, QString::fromLatin1(message)});
    }

    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers;
    std::shared_ptr<RecordingPlatformFiles> platform;
    zt_core::Navigator* navigator = nullptr;
    QWidget* root = nullptr;
    // Filled together by the hook: the entry at an index in one list belongs to the same snack bar
    // as that index in the other.
    QStringList snacks;
    std::vector<zt_core::AlertType> snackTypes;
};

}  // namespace rodi::testing
