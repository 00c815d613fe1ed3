/*
 * Drives the payment page and its sheets with mouse clicks and typed keys against the simulator
 * and a database file, then checks both what the screen shows and what the page closes with. The
 * fixture stores accounts and modes, and open() starts PaymentPage::navigate as a coroutine that
 * fills `result` and then sets `finished` once the page closes. What a test wants replaced (the
 * scripted or held strategy, the display, the customer, the cart) must be set before open(),
 * because services() and the arguments are gathered when that coroutine starts. Since most steps
 * finish on the event loop, the tests spin on a condition before they read state. Money is
 * compared in minor units wherever a fraction could blur a double.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/billing_user_bottom_sheet.h"
#include "rodi/app/ui/payment/body_with_side_sheet.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/customer/issue_credit/customers_issue_credit_page.h"
#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "../ui/customer_rows.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_testing/coroutine_gate.h"
#include "../ui/settled_windows.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/minor_units.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_testing/test_support.h"
#include "zt_l10n/localization_scope.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "zt_payment/tests/payment_test_doubles.h"
#include "zt_core/models/sale/transaction.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/payment_widget.h"

using namespace rodi;
using zt_testing::await;

namespace {

// The session ids, the stored terminal configuration and a refund's orderStoreId all use this
// store; one test below passes the same store to the session manager as a plain 11, so a change
// here has to reach that too.
constexpr qint64 kStore = 11;

// Hands the payment services fixed ids instead of those of a signed-in session. They repeat the
// ids that services() gives the page's own session, so the two must be changed together.
class FixedSession : public zt_payment::PaymentSessionIds {
public:
    std::optional<qint64> storeID() const override { return kStore; }
    std::optional<QString> deviceId() const override { return QStringLiteral("7"); }
    std::optional<qint64> chainID() const override { return 3; }
};

// Asked for just before the grab: the open windows' slides and fades end first.
QString screenshotPath(const QString& name) {
    rodi_testing::waitForSettledWindows();
    // The pictures go beside the test binary, whatever the working directory is. The folder is
    // made first because saving a pixmap does not create directories; mkpath also succeeds when
    // the folder is already there.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Sets the id and name alone and leaves the other fields at their defaults. The name is read as
// Latin-1, so keep the literals plain ASCII.
zt_core::UserInfo user(qint64 id, const char* name) {
    zt_core::UserInfo u;
    u.userId = id;
    u.userName = QString::fromLatin1(name);
    return u;
}

// The payment page over the simulator, a real database file and the real
// payment state holder. The store's tenders and their accounts are stored
// as the downloads leave them; permissions are granted and counted.
class PaymentPageRoad : public zt_data_source::testing::RepositoryFixture {
protected:
    // Leaves a database with three modes and a shown window with one page on it, ready for open().
    // The modes have to be stored before the payment page opens, since it reads them while
    // loading; tests that need a further mode insert it between this and open() too.
    void SetUp() override {
        RepositoryFixture::SetUp();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>());
        auto payments = lookUp<zt_data_source::PaymentAndAccountRepository>();
        const struct {
            int account;
            const char* key;
            const char* name;
            int integrated;
        } stored[] = {{40, "PAYMENT_CASH", "Cash", 0}, {41, "PAYMENT_CARD", "Card", 0}, {47, "PAYMENT_UPI", "UPI", 1}};
        std::vector<zt_core::AccountsInformationDTO> accounts;
        std::vector<zt_core::PaymentsDTO> modes;
        for (const auto& s : stored) {
            // One row makes both records: an account and a mode that share the account id, with
            // the account's type equal to the mode's key. Tests that add a mode of their own, such
            // as Nector under account 50, insert the same pair.
            accounts.push_back(zt_core::AccountsInformationDTO::fromJson(
                {{"accountID", s.account}, {"accountName", std::string(s.name) + " Account"}, {"accountType", s.key}}));
            modes.push_back(zt_core::PaymentsDTO::fromJson({{"accountID", s.account},
                                                           {"key", s.key},
                                                           {"printName", s.name},
                                                           {"paymentsUIDisplayText", s.name},
                                                           {"isSystemIntegrated", s.integrated}}));
        }
        await(payments->insertAccountsFromNetwork(accounts));
        await(payments->insertPaymentsFromNetwork(modes));

        navigator = new zt_core::Navigator;
        new zt_l10n::LocalizationScope(navigator);
        // This width gives the large layout, with the accept sheet embedded beside the tenders.
        // Tests for the small layout resize the window before open(), or during the test to see
        // the page change over.
        navigator->resize(1280, 800);
        navigator->show();
        // The page underneath, which plays the opener: open() passes it to navigate(), and it is
        // what remains on the navigator once the payment page has gone.
        root = new QWidget;
        navigator->pushPage(root);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first, while the repositories, the customer, the cart and the display
        // that its pages may still use exist; those members are destroyed after TearDown. Queued
        // events are then handled before the base fixture is taken down.
        delete navigator;
        QApplication::processEvents();
        RepositoryFixture::TearDown();
    }

    // Starts from the registered services and replaces the parts a test must control. It runs on
    // each open(), so a page gets the doubles set at that moment. Several of the hooks capture the
    // fixture and are called later, so the page must not outlive it.
    PaymentPageServices services() {
        PaymentPageServices s = PaymentPageServices::fromLocator();
        s.payment.session = std::make_shared<FixedSession>();
        if (scripted) {
            // The closure holds its own shared pointer, so the strategy lives as long as the
            // page's services. Putting a new object into `scripted` later would not reach an open
            // page, but changing `scripted->answers` does, because both pointers share one object;
            // the void test relies on that.
            auto strategy = scripted;
            s.payment.createStrategy = [strategy](zt_payment::PaymentType, const std::optional<zt_payment::PaymentProviderType>& provider) {
                // A provider is noted when one was resolved, so an entry here shows that the page
                // picked a terminal from its stored configuration rather than a plain tender.
                if (provider) providersUsed().push_back(zt_payment::providerTypeName(*provider));
                return std::shared_ptr<zt_payment::PaymentStrategy>(strategy);
            };
        }
        // Each permission is granted at once and its key noted in order. Tests read the list to
        // see that the gate was asked, and how often, before money moved.
        s.permission = [this](QWidget*, QString, QString key, PermissionGateOptions) -> QCoro::Task<bool> {
            asked << key;
            co_return true;
        };
        // The ids repeat those of FixedSession, and the time is a constant, so nothing built from
        // this session depends on the clock.
        s.session = [] {
            payment::ProviderSession ids;
            ids.storeId = kStore;
            ids.deviceId = QStringLiteral("7");
            ids.chainId = 3;
            ids.nowMillis = 1700000000000;
            return ids;
        };
        // The same three users, with the same ids, are used by the sheet's own test. The billing
        // user test expects Anna to come back with id 3, so the order and ids here are part of its
        // result.
        s.billingUsers = []() -> QCoro::Task<std::vector<zt_core::UserInfo>> {
            co_return std::vector<zt_core::UserInfo>{user(1, "Joanne"), user(2, "Bob"), user(3, "Anna")};
        };
        // On for the whole fixture, so a request that sets validatePan can reach the PAN prompt;
        // the plain requests of sale() leave that field alone.
        s.indiaMarket = true;
        // Looks into `flags` when it is called, not when the page opens. Tests still fill the set
        // before open(), so that what the page builds while opening sees the flag as well.
        s.storeFlag = [this](const char* key) { return flags.contains(QString::fromLatin1(key)); };
        // Counts up before formatting, so the first id is ORD-1 and a second one would be ORD-2.
        // The number in a reverted id therefore tells which generation it came from.
        s.nectorOrderId = [this] { return QStringLiteral("ORD-%1").arg(++ordersGenerated); };
        // Records the order id and which balance was given back instead of calling out: " loyalty"
        // for true, " wallet" for false.
        s.revertNector = [this](QString orderId, bool loyalty) -> QCoro::Task<void> {
            reverted << orderId + (loyalty ? QStringLiteral(" loyalty") : QStringLiteral(" wallet"));
            co_return;
        };
        // The page gets a bare pointer, and the fixture keeps the ownership. With no display set,
        // the one from the locator stays in place.
        if (display) s.display = display.get();
        // Comes after the scripted strategy, so a held strategy wins when both are set. It ignores
        // the payment type and provider, and records no provider.
        if (heldStrategy) {
            auto held = heldStrategy;
            s.payment.createStrategy = [held](zt_payment::PaymentType, const std::optional<zt_payment::PaymentProviderType>&) {
                return held;
            };
        }
        return s;
    }

    // Opens the page as an opener does and keeps what it closes with.
    void open(zt_core::PaymentRequest request, PaymentPage::NavigateArgs args = {}) {
        // Makes an empty customer when the test chose none, and keeps the same one for later
        // opens, so a customer set during one page is still there for the next. A cart given in
        // the arguments goes before the fixture's own.
        if (!customer) customer = std::make_unique<cart::SelectedCustomerCubit>();
        if (cartBloc && !args.cart) args.cart = cartBloc.get();
        // The closure is kept in a member because a coroutine lambda reads its captures from the
        // closure object, not from its own frame. A temporary would be gone at the first
        // suspension, and `this`, `request` and `args` with it. For the same reason a second
        // open() may replace it only after the first page has finished.
        opening = [this, request, args]() -> QCoro::Task<void> {
            result = co_await PaymentPage::navigate(root, request, args, customer.get(), services());
            // Set after `result`, so a test that has seen it true can read the result. open() does
            // not clear it: a test that opens a second page sets it back to false first, or its
            // wait would end at once on the old value.
            finished = true;
        };
        running.emplace(opening());
        // Waits until the view has loaded its modes, so a test can tap a tile straight after
        // open(). A failed assertion here returns from open() alone, and the test body carries on
        // with whatever page there is.
        ASSERT_TRUE(zt_testing::spinUntil([this] { return page() && page()->paymentView() && page()->paymentView()->isLoaded(); }, 5000));
        QCoreApplication::processEvents();
    }
    // Looked up afresh each time and null once the page is gone, so callers that may run after the
    // close check it first. It takes the first page found, which is why tests that reopen in a
    // loop wait for the old page to disappear.
    PaymentPage* page() { return navigator->findChild<PaymentPage*>(); }
    // The customer the opener has chosen for the page it opens next.
    void chooseCustomer(qint64 id, const char* name, const char* phone) {
        // Replaces the holder outright. An open page keeps a bare pointer to the earlier one, so
        // call this before open(), and never while a page is up.
        customer = std::make_unique<cart::SelectedCustomerCubit>();
        zt_core::SelectedCustomer chosen;
        chosen.id = id;
        chosen.firstName = QString::fromUtf8(name);
        chosen.phone = QString::fromLatin1(phone);
        customer->emitState(chosen);
    }

    // Finds the tile by its title and clicks the label's parent, which is the tile itself. Hidden
    // labels with the same title are passed over. A missing tile is reported without stopping the
    // test, so the next assertion usually fails as well.
    void tapTile(const QString& title) {
        QCoreApplication::processEvents();
        for (auto* label : page()->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() != title || !label->isVisible()) continue;
            QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
            QCoreApplication::processEvents();
            return;
        }
        ADD_FAILURE() << "no tile " << title.toStdString();
    }
    // Clears the preset amount and types with key events rather than setText, so that whatever
    // limits or follows the user's keystrokes takes part. That matters for the refund cap, which
    // refuses single digits as they are typed.
    static void typeInto(QWidget* scope, const char* name, const QString& text) {
        auto* field = scope->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // For a failure's message: the page may be gone by then.
    std::string pageMessage() {
        return page() ? page()->lastMessage().toStdString() : std::string("(the payment page is closed)");
    }
    // Waits for at least `count` tenders on an open page. A tender that closes the page at once
    // cannot be awaited this way, because page() is null by then; such tests wait for `finished`
    // and read the tender from the result.
    bool tendersReach(std::size_t count) {
        return zt_testing::spinUntil([&] { return page() && page()->tenders().size() >= count; }, 5000);
    }
    // Also checks that the picture could be written, so a folder that cannot be written to fails
    // the test that asked for it.
    void shoot(const char* name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(navigator->grab().save(screenshotPath(QString::fromLatin1(name))));
    }

    // Names no modes, no customer and no transaction type. Tests add these to the returned request
    // before they open it.
    zt_core::PaymentRequest sale(double total) {
        zt_core::PaymentRequest request;
        request.amountDetail = zt_core::AmountDetail::amount(total);
        return request;
    }

    // Static, so the strategy hook can reach it without capturing the fixture. It therefore keeps
    // its entries from one test to the next, and a test that reads it clears it first.
    static std::vector<QString>& providersUsed() {
        static std::vector<QString> names;
        return names;
    }
    // Builds a mode by hand for calls that skip the tiles, such as handlePaymentTap or an
    // automatic payment. The account id should match a stored account of the same type.
    zt_core::Payment storedMode(const char* key, qint64 account, const char* name) {
        return zt_core::Payment{account, QString::fromLatin1(name), QString::fromLatin1(key), QString::fromLatin1(name), false};
    }

    std::shared_ptr<zt_payment::testing::ScriptedStrategy> scripted;
    std::unique_ptr<cart::SelectedCustomerCubit> customer;
    std::unique_ptr<cart::CartBloc> cartBloc;
    std::unique_ptr<CustomerDisplayService> display;
    // Every tender goes through it when set.
    std::shared_ptr<zt_payment::PaymentStrategy> heldStrategy;
    zt_core::Navigator* navigator = nullptr;
    QWidget* root = nullptr;
    QStringList asked;
    QStringList reverted;
    int ordersGenerated = 0;
    QSet<QString> flags;
    std::function<QCoro::Task<void>()> opening;
    std::optional<QCoro::Task<void>> running;
    QVariant result;
    bool finished = false;
};

// The sheets alone, on the default flavour, with what the program has
// registered before any page opens: its configuration and its preferences
// (the process's shortcut manager is made from them on first use, which may
// be in this fixture when it runs first).
class PaymentSheets : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>());
        // The preferences file lies in this fixture's temporary folder, which is removed with the
        // fixture, so a value saved by one test does not reach the next.
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(
            std::make_shared<zt_core::SharedPrefImpl>());
    }
    // Clears the registrations, so the next test's SetUp registers its own configuration and
    // preferences anew.
    void TearDown() override { await(zt_core::CoreDependencyInjection::reset()); }
    QTemporaryDir folder;
};

}  // namespace

// Follows two tenders in cents: 23855 less 5807 in cash leaves 18048, which the card then takes
// exactly. Comparing minor units avoids the fractions that a double cannot hold, such as 238.55.
TEST_F(PaymentPageRoad, ASaleOf23855PaidCashAndCardReturnsBothPaymentsToTheCent) {
    open(sale(238.55));
    ASSERT_TRUE(page()->isLargeLayout());
    // A sale naming no modes offers the store's and the built-in credit note;
    // the system-integrated UPI waits for a configuration.
    QStringList offered;
    for (const auto& mode : page()->paymentView()->offeredModes()) offered << mode.key;
    EXPECT_EQ(offered.join(','), QStringLiteral("PAYMENT_CASH,PAYMENT_CARD,PAYMENT_UPI,PAYMENT_CREDIT_NOTE"));

    // Without the split the amount field is read-only and holds the whole sum, so a part could not
    // be typed.
    page()->payType()->setValue(zt_widgets::PayType::split);
    tapTile(QStringLiteral("Cash"));
    ASSERT_TRUE(page()->isSideSheetOpen());
    ASSERT_NE(page()->embeddedSheet(), nullptr);
    typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("58.07"));
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    EXPECT_EQ(page()->remainingMinor(), 18048);

    // With 58.07 already taken the page must not be left: going back shows a message and the page
    // stays open until the tender is removed or the sale is paid.
    page()->requestBack();
    EXPECT_EQ(page()->lastMessage(), QStringLiteral("Clear selected payments to go back"));
    EXPECT_FALSE(finished);

    tapTile(QStringLiteral("Card"));
    ASSERT_NE(page()->embeddedSheet(), nullptr);
    typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("180.48"));
    typeInto(page()->embeddedSheet(), "transactionNumberField", QStringLiteral("TN-77"));
    typeInto(page()->embeddedSheet(), "lastFourDigitsField", QStringLiteral("4242"));
    shoot("payment_accept_sheet.png");
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(tendersReach(2)) << pageMessage();
    EXPECT_EQ(page()->remainingMinor(), 0);
    EXPECT_FALSE(finished);  // two tenders wait for the confirmation

    auto* confirm = page()->findChild<zt_core::PrimaryButton*>(QStringLiteral("confirmPaymentButton"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->caption(), QStringLiteral("Confirm Payment"));
    shoot("payment_large.png");
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 3000));
    ASSERT_TRUE(result.canConvert<zt_payment::ZTPaymentSuccess>());
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 2u);
    // The sub ids count from 1 in the order in which the tenders were taken: cash first, then
    // card.
    EXPECT_EQ(success.payments[0].paymentSubID, 1);
    EXPECT_EQ(success.payments[1].paymentSubID, 2);
    EXPECT_EQ(zt_core::toMinorUnits(success.payments[0].amount), 5807);
    EXPECT_EQ(zt_core::toMinorUnits(success.payments[1].amount), 18048);
    EXPECT_EQ(zt_core::toMinorUnits(success.amount()), 23855);
    EXPECT_EQ(success.payments[1].lastFourDigits, QStringLiteral("4242"));
}

// Beside the tenders the summary takes the page's height: a road's cart of
// six lines shows its subtotal, discount and payable amount without scrolling.
TEST_F(PaymentPageRoad, TheCartSummaryShowsItsTotalsWithoutScrolling) {
    PaymentPage::NavigateArgs args;
    // Lines of 100, 200 and so on up to 600, one of each, add up to 2100, the amount the sale
    // below asks for.
    for (int i = 1; i <= 6; ++i) args.itemSummary.push_back({QStringLiteral("Line %1").arg(i), 1, 100.0 * i});
    open(sale(2100), args);
    ASSERT_TRUE(page()->isLargeLayout());
    // A condition that stays false turns spinUntil into a plain wait that keeps the event loop
    // running for the full 100 ms. Its false result is expected and ignored; the same idiom is
    // used further down.
    zt_testing::spinUntil([] { return false; }, 100);  // the layout settles
    auto* summary = page()->findChild<QScrollArea*>(QStringLiteral("paymentSummary"));
    ASSERT_NE(summary, nullptr);
    // More than half the page shows that the summary was given the height. The scroll bar's
    // maximum of 0 then shows that the content fits in it, so both checks are needed.
    EXPECT_GT(summary->height(), page()->height() / 2);
    EXPECT_EQ(summary->verticalScrollBar()->maximum(), 0) << "the totals are under a scroll bar";
    EXPECT_TRUE(page()->grab().save(screenshotPath(QStringLiteral("payment_summary_six_lines.png"))));
}

// The cart's summary beside the tenders reads each line as its quantity in
// the unit it is priced in, that unit's price and the line's total.
TEST_F(PaymentPageRoad, TheCartSummaryShowsEachLineAtItsUnitPriceAndItsTotal) {
    PaymentPage::NavigateArgs args;
    args.itemSummary = {{QStringLiteral("Masala Tea"), 2, 50}, {QStringLiteral("Basmati Rice"), 0.5, 1525, QStringLiteral("Kg")},
                        {QStringLiteral("Loose Sugar"), 1.25, 40, QStringLiteral("Kg")}};
    // The three lines come to 912.5, not 1000. This test compares each row with its own unit price
    // and total, never with the amount of the sale.
    open(sale(1000), args);
    QStringList rows;
    for (auto* row : page()->findChildren<QLabel*>(QStringLiteral("cartItemSummary"))) rows << row->text();
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    // The expected texts, worked out by hand: 0.5 Kg at 1525 gives 762.5 and 1.25 Kg at 40 gives
    // 50. A whole quantity is written with one decimal, "2.0", and a line without a unit goes
    // straight from the number to the "x".
    const struct {
        const char* name;
        const char* quantity;
        double unitPrice;
        double total;
    } cases[] = {{"Masala Tea", "  2.0 x ", 50, 100}, {"Basmati Rice", "  0.5 Kg x ", 1525, 762.5}, {"Loose Sugar", "  1.25 Kg x ", 40, 50}};
    // The count must hold before the loop, which indexes the rows by position.
    ASSERT_EQ(rows.size(), 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString row = rows[static_cast<qsizetype>(i)];
        EXPECT_TRUE(row.startsWith(QString::fromLatin1(cases[i].name))) << row.toStdString();
        EXPECT_TRUE(row.contains(QString::fromLatin1(cases[i].quantity))) << row.toStdString();
        // The quantity and the formatted unit price are looked for as one string, so a row that
        // shows the line total right after the "x" fails even if both numbers appear somewhere in
        // it.
        EXPECT_TRUE(row.contains(QString::fromLatin1(cases[i].quantity) + zt_core::NumberFormatter::price(cases[i].unitPrice, currency)))
            << row.toStdString();
        EXPECT_TRUE(row.endsWith(zt_core::NumberFormatter::price(cases[i].total, currency))) << row.toStdString();
    }
}

TEST_F(PaymentPageRoad, OneCashTenderClosesAtOnceOnAMobileWindow) {
    // Resized before open(), so the page is built in its small layout from the start.
    navigator->resize(420, 820);
    QCoreApplication::processEvents();
    open(sale(100));
    ASSERT_FALSE(page()->isLargeLayout());
    shoot("payment_mobile.png");
    tapTile(QStringLiteral("Cash"));
    // On this layout the accept sheet is not embedded in the page, so it is searched for under the
    // navigator. The page is still looked at for its message if nothing opens.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator->findChild<AcceptPayment*>() != nullptr; }, 2000))
        << pageMessage();
    auto* sheet = navigator->findChild<AcceptPayment*>();
    EXPECT_EQ(sheet->title(), QStringLiteral("Pay via Cash"));
    // The amount is left as preset, the full 100. One cash tender that covers the sale closes the
    // page by itself, with no confirmation step, unlike the two tenders of the first test.
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 5000));
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 1u);
    EXPECT_EQ(success.payments[0].paymentSubID, 1);
    EXPECT_EQ(zt_core::toMinorUnits(success.amount()), 10000);
}

// A sale paid 60 in cash and 40 by card is returned in the same shares. The splits set a cap for
// each mode, 6000 and 4000 in minor units, and together they make the 10000 that can be settled.
TEST_F(PaymentPageRoad, ARefundOf60CashAnd40CardIsPaidBackTenderByTender) {
    zt_core::PaymentRequest refund = sale(100);
    refund.transactionType = QStringLiteral("voidPayment");
    refund.transactionId = QStringLiteral("TXN-1");
    refund.orderStoreId = kStore;
    zt_core::PaymentSplit cash, card;
    cash.paymentId = QStringLiteral("PAYMENT_CASH");
    cash.amount = 60;
    card.paymentId = QStringLiteral("PAYMENT_CARD");
    card.amount = 40;
    card.transactionNumber = QStringLiteral("TN-9");
    refund.paymentSplits = std::vector<zt_core::PaymentSplit>{cash, card};
    refund.paymentIds = {QStringLiteral("PAYMENT_CASH"), QStringLiteral("PAYMENT_CARD")};
    // Switched on to show that a refund ignores it: the chooser that a sale would get is absent,
    // while the remark chooser is there.
    flags << QStringLiteral("showBillingUserOnPayment");
    open(refund);
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("paymentTitle"))->text(), QStringLiteral("Refund Items"));
    EXPECT_EQ(page()->findChild<QWidget*>(QStringLiteral("billingUserChooser")), nullptr);
    EXPECT_NE(page()->findChild<QWidget*>(QStringLiteral("remarkChooser")), nullptr);
    zt_core::Payment cashMode{40, QStringLiteral("Cash"), QStringLiteral("PAYMENT_CASH"), QStringLiteral("Cash"), false};
    zt_core::Payment cardMode{41, QStringLiteral("Card"), QStringLiteral("PAYMENT_CARD"), QStringLiteral("Card"), false};
    EXPECT_EQ(page()->refundCapMinor(cashMode), 6000);
    EXPECT_EQ(page()->refundCapMinor(cardMode), 4000);
    EXPECT_EQ(page()->settleableRefundMinor(), 10000);
    // The tenders come after the page opened: the column grows to show
    // their tiles whole, not under a scroll bar sized to "Loading…".
    auto* tenders = page()->findChild<QScrollArea*>(QStringLiteral("paymentTenders"));
    ASSERT_NE(tenders, nullptr);
    // True when at least two tiles are visible and each lies wholly inside the scroll viewport,
    // measured in the viewport's own coordinates. The minimum count matters: without it the check
    // would pass while no tile has been built yet.
    const auto tilesShown = [&] {
        int shown = 0;
        for (auto* label : page()->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            QWidget* tile = label->parentWidget();
            if (!tile->isVisible()) continue;
            const QRect inViewport(tile->mapTo(tenders->viewport(), QPoint(0, 0)), tile->size());
            if (!tenders->viewport()->rect().contains(inViewport)) return false;
            ++shown;
        }
        return shown >= 2;
    };
    EXPECT_TRUE(zt_testing::spinUntil(tilesShown, 2000)) << tenders->viewport()->height();

    tapTile(QStringLiteral("Cash"));
    ASSERT_NE(page()->embeddedSheet(), nullptr);
    EXPECT_EQ(page()->embeddedSheet()->title(), QStringLiteral("Refund via Cash"));
    // The field starts at the cash share of 60, not at the whole refund of 100.
    EXPECT_EQ(page()->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"))->text(),
              QStringLiteral("60"));
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    // Paying back the 60 in cash leaves the card's own cap untouched at 40, while the total still
    // to be settled falls from 100 to 40.
    EXPECT_EQ(page()->refundCapMinor(cardMode), 4000);
    EXPECT_EQ(page()->settleableRefundMinor(), 4000);
    EXPECT_EQ(asked.count(QStringLiteral("DISABLE_REFUND_EXCEPT_CREDIT")), 2);  // at the tap and at the refund

    tapTile(QStringLiteral("Card"));
    ASSERT_NE(page()->embeddedSheet(), nullptr);
    auto* field = page()->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
    EXPECT_EQ(field->text(), QStringLiteral("40"));
    typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("45"));
    // The cap is applied key by key: "4" is within 40 and stays, then the "5" would make 45 and is
    // refused, which leaves "4". The right amount is typed afterwards.
    EXPECT_EQ(field->text(), QStringLiteral("4"));  // 45 is over the card's cap
    typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("40"));
    shoot("payment_refund.png");
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(tendersReach(2)) << pageMessage();
    auto* confirm = page()->findChild<QPushButton*>(QStringLiteral("confirmPaymentButton"));
    ASSERT_NE(confirm, nullptr);
    // The refund's column is as tall as its rows: "Confirm Refund" is shown
    // whole, not under the tenders' scroll bar.
    const auto confirmShown = [&] {
        // Asks for the whole button within the viewport. isVisible() would not do, since a widget
        // scrolled out of sight still counts as visible.
        return tenders->viewport()->rect().contains(QRect(confirm->mapTo(tenders->viewport(), QPoint(0, 0)), confirm->size()));
    };
    EXPECT_TRUE(zt_testing::spinUntil(confirmShown, 2000)) << tenders->viewport()->height();
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 3000));
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 2u);
    EXPECT_EQ(zt_core::toMinorUnits(success.amount()), 10000);
}

// An automatic payment is handed over with the open request. 100 of the 250 is taken without a
// tap, so the page has to switch to split, stay open for the remaining 150 and not send the tender
// again when its configurations arrive.
TEST_F(PaymentPageRoad, AutomaticCashGoesAfterTheFirstFrameOnlyOnce) {
    PaymentPage::NavigateArgs args;
    args.autoPayment = storedMode("PAYMENT_CASH", 40, "Cash");
    args.autoAcceptModel = zt_core::AcceptPaymentModel::ofAmount(100);
    open(sale(250), args);
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    EXPECT_TRUE(page()->autoPaymentHandled());
    // The configurations' read ends (its progress closes); then a moment in
    // which no second cash tender may come.
    ASSERT_TRUE(zt_testing::spinUntil([] { return !zt_core::ProgressHelper::isShowing(); }));
    // The event loop keeps running for this time so that a second tender would have the chance to
    // appear; without the pause the count of one would prove little.
    zt_testing::spinFor(300);
    EXPECT_EQ(page()->tenders().size(), 1u);
    EXPECT_EQ(page()->payType()->value(), zt_widgets::PayType::split);
    EXPECT_FALSE(finished);
}

// Takes a terminal card tender and removes it twice: the first void is refused and the tender must
// stay, the second succeeds and it goes. The stored configuration makes the page choose the
// terminal provider, while the scripted strategy answers in the terminal's place.
TEST_F(PaymentPageRoad, ATerminalCardTenderGoesOnlyOnceItsVoidSucceeds) {
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
        {{"ID", 1}, {"storeID", kStore}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", "NETWORK_CLOUD"},
         {"aggregatorID", "MID-1"}, {"aggregatorID2", "POS-1"}, {"aggregatorID3", "token"}, {"aggregatorID4", "IMEI-1"},
         {"aggregatorID5", "SALE"}, {"aggregatorProvider", "X"}, {"isActive", true}})}));
    scripted = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    scripted->answers = {zt_payment::testing::blocOutcome(zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-1"), 100))};
    // The list is static and may still hold providers from an earlier test.
    providersUsed().clear();
    PaymentPage::NavigateArgs args;
    args.autoPayment = storedMode("PAYMENT_CARD", 41, "Card");
    args.autoAcceptModel = zt_core::AcceptPaymentModel::ofAmount(100);
    open(sale(250), args);
    // The card waits for the terminal's configuration, then goes once.
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    EXPECT_EQ(scripted->calls, 1);
    ASSERT_FALSE(providersUsed().empty());
    EXPECT_EQ(providersUsed().front(), QStringLiteral("ExternalTerminalProviderType"));

    // The open page shares this strategy object, so swapping its answers decides what the next
    // void returns. This must be done before the removal is asked for.
    scripted->answers = {zt_payment::TxnResource(zt_core::Error<zt_core::Txn>{QStringLiteral("Terminal refused"), -1})};
    page()->handlePaymentRemoval(page()->tenders().front());
    // The void is answered on the event loop, so the message is awaited. Only then does the count
    // below tell that the refused tender was kept, not merely that it had not been removed yet.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->lastMessage().contains(QStringLiteral("could not be voided")); }, 3000));
    EXPECT_EQ(page()->lastMessage(), QStringLiteral("The payment could not be voided, so it stays: Terminal refused"));
    EXPECT_EQ(page()->tenders().size(), 1u);

    scripted->answers = {zt_payment::testing::blocOutcome(zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-1"), 100))};
    page()->handlePaymentRemoval(page()->tenders().front());
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->tenders().empty(); }, 3000));
    // One payment, one refused void and one accepted void.
    EXPECT_EQ(scripted->calls, 3);
    page()->requestBack();  // nothing collected: the page may go
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 2000));
    // A page left with nothing collected closes with an invalid QVariant, which is how the opener
    // tells it from a payment.
    EXPECT_FALSE(result.isValid());
}

// The actions are dispatched by name, so this covers what the page does with them and not which
// keys they are bound to. "split_payment" works as a toggle: split on the first call, full on the
// second.
TEST_F(PaymentPageRoad, ShortcutsTapTheFirstModeOfTheirKeyAndSwitchThePayType) {
    open(sale(80));
    page()->paymentView()->dispatchShortcut(QStringLiteral("split_payment"));
    EXPECT_EQ(page()->payType()->value(), zt_widgets::PayType::split);
    page()->paymentView()->dispatchShortcut(QStringLiteral("split_payment"));
    EXPECT_EQ(page()->payType()->value(), zt_widgets::PayType::full);
    page()->paymentView()->dispatchShortcut(QStringLiteral("pay_wallet"));  // no such shortcut
    EXPECT_FALSE(page()->currentPayment());
    // Ends up where a tap on the tile would: the card becomes the current payment and its sheet
    // opens. The mode is set asynchronously, hence the wait.
    page()->paymentView()->dispatchShortcut(QStringLiteral("pay_card"));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->currentPayment().has_value(); }, 2000));
    EXPECT_EQ(page()->currentPayment()->key, QStringLiteral("PAYMENT_CARD"));
    ASSERT_NE(page()->embeddedSheet(), nullptr);
    EXPECT_EQ(page()->embeddedSheet()->title(), QStringLiteral("Pay via Card"));
    // Pay in full: the whole amount, not to be edited.
    EXPECT_TRUE(page()->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"))->isReadOnly());
}

TEST_F(PaymentPageRoad, ACreditNoteFromItsPagePaysAtMostWhatIsLeft) {
    // The credit-note page reads the customer's notes through the app's use cases.
    await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
    // The session manager is one instance for the whole process, separate from the FixedSession
    // that the payment services get, so the store has to be given to it as well.
    zt_auth::SessionManager::instance().setStoreID(11);
    // The built-in credit note books to account 13.
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertAccountsFromNetwork({zt_core::AccountsInformationDTO::fromJson(
        {{"accountID", 13}, {"accountName", "Credit Note Account"}, {"accountType", "PAYMENT_CREDIT_NOTE"}})}));
    scripted = std::make_shared<zt_payment::testing::ScriptedStrategy>();  // every tender is taken
    // One answer serves both tenders, and its amount of 100 matches neither the 80 in cash nor the
    // 20 on the note. The balance still comes to exactly 0, so the page books the accepted amounts
    // and not the amount in the answer.
    scripted->answers = {zt_payment::testing::blocOutcome(
        zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-2"), 100))};
    open(sale(100));
    page()->payType()->setValue(zt_widgets::PayType::split);
    tapTile(QStringLiteral("Credit Note"));
    // With no customer the tap ends in a message and selects nothing, since a credit note belongs
    // to a customer.
    EXPECT_EQ(page()->lastMessage(), QStringLiteral("Please add customer to proceed."));
    EXPECT_FALSE(page()->currentPayment());

    zt_core::SelectedCustomer walkIn;
    walkIn.firstName = QStringLiteral("Asha Rao");
    walkIn.phone = QStringLiteral("9800000001");
    // Set while the page is open: the page follows the holder and copies the customer's name into
    // its request, which the next line reads back at once.
    customer->emitState(walkIn);
    EXPECT_EQ(page()->request().customerName.value_or(QString()), QStringLiteral("Asha Rao"));
    tapTile(QStringLiteral("Cash"));
    typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("80"));
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    tapTile(QStringLiteral("Credit Note"));
    ASSERT_EQ(page()->currentPayment()->key, QStringLiteral("PAYMENT_CREDIT_NOTE"));
    // The credit-note page sits in the side sheet and lists the customer's notes from the back office;
    // the chosen one comes back here as a tender of no more than is left.
    // The page is pushed beside this one (a side sheet on this wide window).
    const auto shownNamed = [](const QString& prefix) -> QWidget* {
        // Searches the widgets of the whole application, because the credit-note page is not a
        // child of the payment page. Hidden ones are skipped, and the prefix match lets one helper
        // find rows whose names end in a note's id.
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName().startsWith(prefix) && w->isVisible()) return w;
        }
        return nullptr;
    };
    QWidget* row = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (row = shownNamed(QStringLiteral("creditNoteRow_"))) != nullptr; },
                                      5000))
        << pageMessage();
    // The row's object name carries the note's id after the prefix. Keeping it lets the end of the
    // test show that the chosen note, and not merely some note, became the tender.
    const QString noteId = row->objectName().mid(QStringLiteral("creditNoteRow_").size());
    QTest::mouseClick(row, Qt::LeftButton);
    QWidget* confirm = shownNamed(QStringLiteral("creditNoteAction"));
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(tendersReach(2)) << pageMessage();
    EXPECT_DOUBLE_EQ(page()->tenders()[1]->acceptModel.amount(), 20);  // 100 due, 80 paid
    EXPECT_EQ(page()->tenders()[1]->acceptModel.creditNoteId().value_or(QString()), noteId);
    EXPECT_EQ(page()->remainingMinor(), 0);
}

// One hundredth above 50,000 is enough for the cash prompt once the request asks for PAN checks.
// Entering the PAN closes the page with a PanUpdateRequested instead of a payment, so an opener
// has to handle that result type as well.
TEST_F(PaymentPageRoad, ALargeCashSaleInAnIndianStoreAsksForThePanFirst) {
    zt_core::PaymentRequest request = sale(50000.01);
    request.validatePan = true;
    open(request);
    page()->payType()->setValue(zt_widgets::PayType::split);
    tapTile(QStringLiteral("Cash"));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator->findChild<QLineEdit*>(QStringLiteral("panField")) != nullptr; }, 2000));
    auto* pan = navigator->findChild<QLineEdit*>(QStringLiteral("panField"));
    QTest::keyClicks(pan, QStringLiteral("abcde1234f"));
    QTest::keyClick(pan, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 3000));
    ASSERT_TRUE(result.canConvert<PanUpdateRequested>());
    // Typed in lower case and handed back in upper case.
    EXPECT_EQ(result.value<PanUpdateRequested>().pan, QStringLiteral("ABCDE1234F"));
}

// The counterpart of the test above: 50000.01 by card is over the limit for cash but far below the
// 200,000 that applies to any tender, so the sheet opens straight away and no PAN field appears.
TEST_F(PaymentPageRoad, ACardSaleOfTheSameAmountNeedsNoPan) {
    zt_core::PaymentRequest request = sale(50000.01);
    request.validatePan = true;
    open(request);
    tapTile(QStringLiteral("Card"));
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator->findChild<QLineEdit*>(QStringLiteral("panField")), nullptr);
    ASSERT_NE(page()->embeddedSheet(), nullptr);
}

// With the store's flag on, a tender is refused until a billing user is chosen. The chosen user
// then travels back in the result, beside the payments.
TEST_F(PaymentPageRoad, TheBillingUserIsAskedForChosenAndHandedBack) {
    flags << QStringLiteral("showBillingUserOnPayment");
    open(sale(100));
    tapTile(QStringLiteral("Cash"));
    EXPECT_EQ(page()->lastMessage(), QStringLiteral("Please select billing user to proceed"));
    EXPECT_FALSE(page()->isSideSheetOpen());

    auto* chooser = page()->findChild<QWidget*>(QStringLiteral("billingUserChooser"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("billingUserChooserLabel"))->text(), QStringLiteral("Billing User"));
    QTest::mouseClick(chooser, Qt::LeftButton);
    // The sheet reads its users asynchronously, so it can exist while it is still empty. Waiting
    // for all three keeps the search for Anna's row from running too early.
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        auto* sheet = navigator->findChild<BillingUserBottomSheet*>();
        return sheet && sheet->shownUsers().size() == 3;
    }, 3000));
    QPushButton* anna = nullptr;
    for (auto* row : navigator->findChildren<QPushButton*>(QStringLiteral("billingUserRow")))
        if (row->text() == QLatin1String("Anna")) anna = row;
    // The rows share one object name, so the loop above picks by the text shown. A null here means
    // that the list did not contain the name.
    ASSERT_NE(anna, nullptr);
    QTest::mouseClick(anna, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        return page()->findChild<QLabel*>(QStringLiteral("billingUserChooserLabel"))->text() == QLatin1String("Anna");
    }, 2000));

    tapTile(QStringLiteral("Cash"));
    ASSERT_NE(page()->embeddedSheet(), nullptr);
    // The full amount is accepted as preset, so the page closes on this one tender and the user is
    // read from the result.
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 5000)) << pageMessage();
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    EXPECT_EQ(success.billingUser.userName, QStringLiteral("Anna"));
    EXPECT_EQ(success.billingUser.userId, 3);
    ASSERT_EQ(success.payments.size(), 1u);
    EXPECT_EQ(success.payments[0].paymentSubID, 1);
}

// Each paid part adds a row above the tender tiles. On a window of a low
// screen the page keeps within it (a window grown past the screen leaves the
// sheet's "Accept" and the pages after it under the screen's edge): the
// tiles scroll. (A store with five tenders reaches 800 px with one part.)
TEST_F(PaymentPageRoad, PaidPartsKeepThePageWithinItsWindowWithTheSheetsAcceptOnIt) {
    // Lower than the default window, so that two paid rows above the tiles would push the page
    // past it if the tiles did not scroll.
    const QSize screen(1280, 640);
    navigator->resize(screen);
    // The parts of 420 and 200 leave 220.01 unpaid, so the page stays open and the third tap still
    // has something to open the sheet for.
    open(sale(840.01));
    ASSERT_TRUE(page()->isLargeLayout());
    page()->payType()->setValue(zt_widgets::PayType::split);
    for (const char* part : {"420", "200"}) {
        tapTile(QStringLiteral("Cash"));
        ASSERT_NE(page()->embeddedSheet(), nullptr);
        typeInto(page()->embeddedSheet(), "payableAmountField", QString::fromLatin1(part));
        QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    }
    ASSERT_TRUE(tendersReach(2)) << pageMessage();
    tapTile(QStringLiteral("Cash"));
    ASSERT_NE(page()->embeddedSheet(), nullptr);
    zt_testing::spinUntil([] { return false; }, 100);  // the layout settles
    // A window cannot be laid out smaller than its minimum, so a hint above 640 would make it
    // grow. The hint and the actual size are both checked, because either could be wrong without
    // the other showing it.
    EXPECT_LE(navigator->minimumSizeHint().height(), screen.height());
    EXPECT_EQ(navigator->size(), screen);
    auto* accept = page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton"));
    ASSERT_NE(accept, nullptr);
    // Once the sheet has slid in.
    const auto onWindow = [&] { return QRect(accept->mapTo(navigator, QPoint(0, 0)), accept->size()); };
    // The button is mapped to the window's coordinates on every try, since it moves while the
    // sheet slides in. The whole button must end up inside the window, and its last place is
    // printed if it does not.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return navigator->rect().contains(onWindow()); }, 3000))
        << onWindow().x() << "," << onWindow().y() << " " << onWindow().width() << "x" << onWindow().height();
    EXPECT_TRUE(page()->grab().save(screenshotPath(QStringLiteral("payment_split_parts_within_window.png"))));
}

// Narrowing the window swaps the large layout for the small one in the middle of a payment. The 30
// already taken, the chosen mode and the balance of 70 have to survive that.
TEST_F(PaymentPageRoad, ResizingBelowTheLargeClassKeepsTheModeAndTheTenders) {
    open(sale(100));
    page()->payType()->setValue(zt_widgets::PayType::split);
    tapTile(QStringLiteral("Cash"));
    typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("30"));
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(tendersReach(1));
    tapTile(QStringLiteral("Cash"));  // the same mode again reopens the side sheet
    EXPECT_TRUE(page()->isSideSheetOpen());
    navigator->resize(500, 800);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !page()->isLargeLayout(); }, 2000));
    EXPECT_EQ(page()->tenders().size(), 1u);
    ASSERT_TRUE(page()->currentPayment());
    EXPECT_EQ(page()->currentPayment()->key, QStringLiteral("PAYMENT_CASH"));
    // Allows for a view that is missing or still loading after the change of layout. The balance
    // is read once it is ready.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->paymentView() && page()->paymentView()->isLoaded(); }, 3000));
    EXPECT_EQ(page()->remainingMinor(), 7000);
}

// Checks two rules for this wallet: one tender that covers the whole sale does not close the page,
// and its removal gives the money back under the order id it was paid with.
TEST_F(PaymentPageRoad, ALoneNectorTenderWaitsAndItsRemovalRevertsUnderItsOwnOrderId) {
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertAccountsFromNetwork({zt_core::AccountsInformationDTO::fromJson(
        {{"accountID", 50}, {"accountName", "Nector Account"}, {"accountType", "PAYMENT_NECTOR"}})}));
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentsFromNetwork({zt_core::PaymentsDTO::fromJson(
        {{"accountID", 50}, {"key", "PAYMENT_NECTOR"}, {"printName", "Nector"}, {"paymentsUIDisplayText", "Nector"}})}));
    scripted = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    scripted->answers = {zt_payment::testing::blocOutcome(
        zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-3"), 100))};
    customer = std::make_unique<cart::SelectedCustomerCubit>();
    zt_core::SelectedCustomer member;
    member.firstName = QStringLiteral("Ravi");
    member.phone = QStringLiteral("9800000002");
    customer->emitState(member);
    open(sale(100));
    zt_core::Payment nector = storedMode("PAYMENT_NECTOR", 50, "Nector");
    // Called directly instead of through the tile. The amount is then passed to
    // handleNectorProceed below, which stands for the wallet's own sheet.
    page()->handlePaymentTap(nector);
    QCoreApplication::processEvents();
    ASSERT_TRUE(page()->currentPayment());
    page()->handleNectorProceed(100);
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    // Time for the page to close if it were going to. The 100 is fully paid at this point, and a
    // cash tender would have ended the sale.
    QTest::qWait(100);
    EXPECT_FALSE(finished);  // a lone Nector tender waits for the confirmation
    ASSERT_NE(page()->findChild<zt_core::PrimaryButton*>(QStringLiteral("confirmPaymentButton")), nullptr);

    page()->handlePaymentTap(storedMode("PAYMENT_CASH", 40, "Cash"));  // no fresh id for cash
    page()->handlePaymentRemoval(page()->tenders().front());
    ASSERT_TRUE(zt_testing::spinUntil([this] { return !reverted.isEmpty(); }, 2000));
    // Still ORD-1: tapping cash in between generated no new id, and the removal used the tender's
    // own. The suffix shows that the wallet was reverted, not the loyalty points.
    EXPECT_EQ(reverted, QStringList{QStringLiteral("ORD-1 wallet")});
    EXPECT_TRUE(page()->tenders().empty());
}

// Uses the accept sheet without a page. For cash, more than the due is allowed and becomes change:
// 150 given on 100 is taken as 100 with 50 back. For a card the same 150 is over the maximum and
// nothing is accepted.
TEST_F(PaymentSheets, CashChangeAndTheCardMaximum) {
    zt_core::Payment cash{40, QStringLiteral("Cash"), QStringLiteral("PAYMENT_CASH"), QStringLiteral("Cash"), false};
    std::optional<zt_core::AcceptPaymentModel> taken;
    AcceptPaymentConfig config;
    config.tender = cash;
    config.amount = 100;
    config.page = false;
    config.onAccept = [&](const zt_core::AcceptPaymentModel& model) { taken = model; };
    QWidget host;
    new zt_l10n::LocalizationScope(&host);
    // Created with `host` as its parent, which deletes it when the test ends; that is why a plain
    // reference to a new object is enough. The later sheets in these tests are made the same way.
    auto& sheet = *new AcceptPayment(config, &host);
    host.resize(400, 600);
    host.show();
    sheet.show();
    // The preset text is selected, so the first typed key replaces it and the field ends up
    // holding exactly what is typed.
    auto* field = sheet.findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("150"));
    EXPECT_TRUE(sheet.changeLine().startsWith(QStringLiteral("Change back ")));
    EXPECT_TRUE(sheet.changeLine().contains(QStringLiteral("50")));
    sheet.accept();
    ASSERT_TRUE(taken);
    EXPECT_DOUBLE_EQ(taken->amount(), 100);
    EXPECT_DOUBLE_EQ(taken->changeBack(), 50);

    config.tender = {41, QStringLiteral("Card"), QStringLiteral("PAYMENT_CARD"), QStringLiteral("Card"), false};
    // Cleared so that the check below tells a refused card amount from the cash amount left over
    // from before.
    taken.reset();
    auto& card = *new AcceptPayment(config, &host);
    auto* cardField = card.findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
    cardField->selectAll();
    QTest::keyClicks(cardField, QStringLiteral("150"));
    card.accept();
    EXPECT_FALSE(taken);
    EXPECT_TRUE(card.lastMessage().startsWith(QStringLiteral("Amount should be less than or equal to ")));
    EXPECT_TRUE(card.lastMessage().contains(QStringLiteral("100")));
    cardField->selectAll();
    QTest::keyClicks(cardField, QStringLiteral("abc"));
    card.accept();
    // Letters give no amount, so this time it is the lower bound that answers. Had the 150 still
    // been in the field, the message about the maximum would have come again.
    EXPECT_EQ(card.lastMessage(), QStringLiteral("Amount should be greater than 0"));
}

TEST_F(PaymentSheets, ARefundCapRefusesKeystrokesOverIt) {
    AcceptPaymentConfig config;
    config.tender = {40, QStringLiteral("Cash"), QStringLiteral("PAYMENT_CASH"), QStringLiteral("Cash"), false};
    config.amount = 20;
    config.isRefund = true;
    // The tender's own share is 20 while the refund as a whole may still take 70. The 70 typed
    // into this cash sheet stands in the field and is accepted in full, so here the larger total
    // is what bounds the entry.
    config.refundCap = 20;
    config.settleableRefundTotal = 70;
    config.page = false;
    std::optional<zt_core::AcceptPaymentModel> taken;
    config.onAccept = [&](const zt_core::AcceptPaymentModel& model) { taken = model; };
    QWidget host;
    new zt_l10n::LocalizationScope(&host);
    auto& sheet = *new AcceptPayment(config, &host);
    host.show();
    EXPECT_TRUE(sheet.buttonText().startsWith(QStringLiteral("Refund ")));
    auto* field = sheet.findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("70"));
    EXPECT_EQ(field->text(), QStringLiteral("70"));
    sheet.accept();
    ASSERT_TRUE(taken);
    EXPECT_DOUBLE_EQ(taken->amount(), 70);
    // Taking 70 where 20 was preset gives no change: what goes beyond the preset amount in a
    // refund is more money paid back, not an overpayment.
    EXPECT_DOUBLE_EQ(taken->changeBack(), 0);
}

TEST_F(PaymentSheets, BillingUsersFilterAndEmptyTexts) {
    BillingUserBottomSheet sheet([]() -> QCoro::Task<std::vector<zt_core::UserInfo>> {
        co_return std::vector<zt_core::UserInfo>{user(1, "Joanne"), user(2, "Bob"), user(3, "Anna")};
    });
    sheet.resize(400, 500);
    sheet.show();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet.shownUsers().size() == 3; }, 2000));
    sheet.searchField()->setText(QStringLiteral("  ANN  "));
    // The query is trimmed, and it matches anywhere in the name whatever the case: "  ANN  " finds
    // Anna and also Joanne, in the order of the list.
    EXPECT_EQ(sheet.shownUsers(), (QStringList{QStringLiteral("Joanne"), QStringLiteral("Anna")}));
    EXPECT_TRUE(sheet.isClearShown());
    // Blanks alone count as no query: the full list returns and the clear control hides.
    sheet.searchField()->setText(QStringLiteral("   "));
    EXPECT_EQ(sheet.shownUsers().size(), 3);
    EXPECT_FALSE(sheet.isClearShown());
    sheet.searchField()->setText(QStringLiteral(" zz "));
    // The message quotes the text as typed, blanks included, even though the search itself ignores
    // them.
    EXPECT_EQ(sheet.emptyMessage(), QStringLiteral("No users match \" zz \""));
    QCoreApplication::processEvents();  // rows added to a shown sheet show on the next turn
    EXPECT_TRUE(sheet.grab().save(screenshotPath(QStringLiteral("payment_billing_user.png"))));

    BillingUserBottomSheet none([]() -> QCoro::Task<std::vector<zt_core::UserInfo>> { co_return {}; });
    none.show();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !none.emptyMessage().isEmpty(); }, 2000));
    none.searchField()->setText(QStringLiteral("x"));
    // When the store has no billing users at all, a query does not change the message: it still
    // says that none are available rather than that none match.
    EXPECT_EQ(none.emptyMessage(), QStringLiteral("No billing users available"));
}

TEST_F(PaymentSheets, TheSideSheetSlidesAndTurnsRoundHalfWay) {
    auto* content = new QLabel(QStringLiteral("sheet"));
    // The sheet is 300 wide when open and starts closed, which shows as a width of 0.
    BodyWithSideSheet body(new QLabel(QStringLiteral("body")), 300, content, false);
    body.resize(900, 400);
    body.show();
    EXPECT_EQ(body.sheet()->width(), 0);
    body.setOpen(true);
    // Caught on its way, whenever a loaded machine gives the animation its first step.
    double halfWay = 0.0;
    // The first progress above 0 is stored from inside the condition, so the value belongs to the
    // very moment the wait ended. Reading it again afterwards could give a later step of the
    // animation.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (halfWay = body.sheet()->progress()) > 0.0; }, 3000));
    EXPECT_LT(halfWay, 1.0);
    body.setOpen(false);  // back from where it is, not from the end
    QTest::qWait(30);
    // Closing has to start from the point reached. If it ran from the fully open end, the progress
    // after 30 ms could be well above that point; the 0.05 leaves room for a step taken in
    // between.
    EXPECT_LT(body.sheet()->progress(), halfWay + 0.05);
    // Both directions are followed to their end after the reversal, so an interrupted slide may
    // not leave the sheet stuck part of the way.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return body.sheet()->width() == 0; })) << body.sheet()->width();
    body.setOpen(true);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return body.sheet()->width() == 300; })) << body.sheet()->width();
}

namespace {

// Each call written as a line: what the display was told, in order.
class RecordingDisplay : public CustomerDisplayService {
public:
    // Enabled from the start, with no setting read. Each override notes its line and then calls
    // the base class, so tests can check the calls and also the screen and purpose that the real
    // service ends up with.
    RecordingDisplay() { setEnabled(true); }
    QStringList calls;
    // A purpose other than a sale's is written after the line.
    static QString purposeOf(CfdPaymentPurpose purpose) {
        // A sale adds nothing, which keeps its lines short; a refund, for instance, adds " for "
        // and the purpose's name.
        return purpose == CfdPaymentPurpose::sale ? QString() : QStringLiteral(" for ") + cfdPaymentPurposeName(purpose);
    }
    void pushPaymentMethods(std::vector<CustomerPaymentMethod> methods, double amountDue,
                            CfdPaymentPurpose purpose = CfdPaymentPurpose::sale) override {
        QStringList keys;
        // The keys are read before the list is moved into the base call, so the note has to be
        // written first. The same holds for the two methods below.
        for (const auto& m : methods) keys << m.rawKey;
        calls << QStringLiteral("methods %1 due %2").arg(keys.join(',')).arg(amountDue) + purposeOf(purpose);
        CustomerDisplayService::pushPaymentMethods(std::move(methods), amountDue, purpose);
    }
    void pushSelectedPayment(CustomerPaymentMethod method, double amountDue,
                             CfdPaymentPurpose purpose = CfdPaymentPurpose::sale) override {
        calls << QStringLiteral("selected %1 due %2").arg(method.rawKey).arg(amountDue) + purposeOf(purpose);
        CustomerDisplayService::pushSelectedPayment(std::move(method), amountDue, purpose);
    }
    void pushCollectedPayments(std::vector<CustomerCollectedPayment> collected, double amountDue,
                               CfdPaymentPurpose purpose = CfdPaymentPurpose::sale) override {
        QStringList taken;
        // Written as name and amount, so 30 taken in cash reads "Cash:30", and an empty list gives
        // "[]".
        for (const auto& c : collected) taken << QStringLiteral("%1:%2").arg(c.displayName).arg(c.amount);
        calls << QStringLiteral("collected [%1] due %2").arg(taken.join(',')).arg(amountDue) + purposeOf(purpose);
        CustomerDisplayService::pushCollectedPayments(std::move(collected), amountDue, purpose);
    }
    void exitPayment() override {
        calls << QStringLiteral("exit");
        CustomerDisplayService::exitPayment();
    }
};

// A tender that answers only when the test opens the gate.
class GatedStrategy : public zt_payment::PaymentStrategy {
public:
    // Holds back pay() and voidPayment() until a test opens it; the status check and the cancel
    // answer at once. A test can look at the page while a payment is running, with no timing
    // involved.
    zt_testing::CoroutineGate gate;
    // Approves by default. pay() reads it after the gate has opened, so a test may set a different
    // answer up to that moment.
    zt_payment::TxnResource answer = zt_payment::testing::blocOutcome(
        zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-G"), 100));
    QCoro::Task<zt_payment::TxnResource> pay(double, std::optional<zt_payment::PaymentMeta>) override {
        co_await gate.wait();
        co_return answer;
    }
    QCoro::Task<zt_payment::TxnResource> checkStatus(QString, double) override { co_return answer; }
    QCoro::Task<zt_payment::TxnResource> cancelPayment(QString, std::optional<double>, std::optional<QString>) override {
        co_return answer;
    }
    QCoro::Task<zt_payment::TxnResource> voidPayment(QString, std::optional<QString>, double) override {
        co_await gate.wait();
        co_return answer;
    }
    QString className() const override { return QStringLiteral("GatedStrategy"); }
};

zt_core::CartItem soldLine(qint64 id, double price) {
    zt_core::CartItem line;
    line.productId = id;
    line.name = QStringLiteral("Item %1").arg(id);
    line.qty = 1;
    line.price = price;
    line.mrp = price;
    return line;
}

// A refund of an order of this store paid in cash alone.
zt_core::PaymentRequest cashRefund(double total, const char* transactionId) {
    zt_core::PaymentRequest refund;
    refund.amountDetail = zt_core::AmountDetail::amount(total);
    refund.transactionType = QStringLiteral("voidPayment");
    refund.transactionId = QString::fromLatin1(transactionId);
    refund.orderStoreId = kStore;
    // One cash split for the full total and one named mode, so the cash cap equals the whole
    // refund. Other ways of paying back, such as a credit note, are then started by the tests
    // themselves.
    zt_core::PaymentSplit cash;
    cash.paymentId = QStringLiteral("PAYMENT_CASH");
    cash.amount = total;
    refund.paymentSplits = std::vector<zt_core::PaymentSplit>{cash};
    refund.paymentIds = {QStringLiteral("PAYMENT_CASH")};
    return refund;
}

// The shown confirmation's confirm button ("Yes" in the refund dialogs).
QPushButton* shownConfirm() {
    // Searches all widgets, as a dialog need not be a child of the page, and recognises the button
    // by its role property instead of its caption. Returns null while none is shown, so callers
    // spin on it.
    for (QWidget* w : QApplication::allWidgets()) {
        auto* button = qobject_cast<QPushButton*>(w);
        if (button && button->isVisible() && button->property("ztRole") == QLatin1String("confirmConfirm")) return button;
    }
    return nullptr;
}

}  // namespace

TEST_F(PaymentPageRoad, ARequestWithAPhoneBringsThatCustomerFromTheBackOfficeIntoTheCart) {
    await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
    zt_auth::SessionManager::instance().setStoreID(kStore);
    // The cart has to exist before open(), which passes it to the page. Its events are handled
    // asynchronously, so the test waits for the item state before it goes on.
    cartBloc = std::make_unique<cart::CartBloc>();
    cartBloc->add(cart::AddItemEvent(cart::lineOf(soldLine(1, 100)), 1));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return cartBloc->itemState() != nullptr; }, 2000));
    zt_core::PaymentRequest request = sale(100);
    request.customerName = QStringLiteral("Walk-in");
    request.customerPhone = QStringLiteral("9800000003");  // demo customer 3 of the simulator
    open(request);
    // The request brings the name "Walk-in" and a phone. The back office's record for that phone
    // replaces the name, first in the customer holder, then in the cart and in the page's own
    // request.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return customer->state() && customer->state()->id == 3; }, 5000));
    const zt_core::SelectedCustomer& fetched = *customer->state();
    EXPECT_EQ(fetched.phone, QStringLiteral("9800000003"));
    EXPECT_FALSE(fetched.firstName.isEmpty());
    EXPECT_NE(fetched.firstName, QStringLiteral("Walk-in"));
    // Taken without e-mail, PAN or price list.
    EXPECT_FALSE(fetched.email);
    EXPECT_FALSE(fetched.panNumber);
    EXPECT_FALSE(fetched.priceListId);
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        return cartBloc->itemState() && cartBloc->itemState()->customer && cartBloc->itemState()->customer->id == 3;
    }, 2000));
    EXPECT_EQ(page()->request().customerName.value_or(QString()), fetched.firstName);
    auto* card = page()->findChild<QLabel*>(QStringLiteral("customerCard"));
    ASSERT_NE(card, nullptr);
    // The name is compared in its escaped form because the card shows rich text; a name with "&"
    // in it would not match otherwise.
    EXPECT_TRUE(card->text().contains(fetched.firstName.toHtmlEscaped()));
    EXPECT_FALSE(zt_core::ProgressHelper::isShowing());
    shoot("payment_fetched_customer.png");
}

TEST_F(PaymentPageRoad, APhoneTheBackOfficeDoesNotKnowKeepsTheRequestsOwnCustomer) {
    await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
    zt_auth::SessionManager::instance().setStoreID(kStore);
    zt_core::PaymentRequest request = sale(100);
    request.customerName = QStringLiteral("Walk-in");
    request.customerPhone = QStringLiteral("9111111111");
    open(request);
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        // The initial state is also the state before anything has been asked, so on its own it
        // would end the wait too early. The recorded request shows that the question really went
        // out.
        return !office->requests("POST", QStringLiteral("v1/merchant/*/customers")).empty() &&
               std::holds_alternative<GetCustomerInitial>(page()->getCustomerCubit()->state());
    }, 5000));
    QTest::qWait(50);  // the reply has been handled
    EXPECT_TRUE(std::holds_alternative<GetCustomerInitial>(page()->getCustomerCubit()->state()));
    // The holder stays empty: the request's name and phone are kept on the page but do not become
    // a selected customer.
    EXPECT_FALSE(customer->state());
    EXPECT_EQ(page()->request().customerName.value_or(QString()), QStringLiteral("Walk-in"));

    // Without a phone nothing is asked.
    office->clearRequests();
    zt_core::AppNavigator::pop(page());
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 2000));
    finished = false;
    open(sale(100));
    QTest::qWait(50);
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/customers")).empty());
}

// Follows one payment from the customer's side: modes on opening, the tapped mode, each change of
// the tenders and the exit. The recorded lines are cleared before each step, so value(0) is the
// first thing that step told the display.
TEST_F(PaymentPageRoad, TheCustomerDisplayHearsTheModesTheTapEachTenderChangeAndTheClose) {
    display = std::make_unique<RecordingDisplay>();
    // The cast holds because the line above has just made the object. The reference stays good for
    // the whole test, since the fixture owns the display.
    auto& told = static_cast<RecordingDisplay&>(*display).calls;
    open(sale(100));
    ASSERT_FALSE(told.isEmpty());
    // Every loaded mode, not only those the bill offers (no built-in credit note).
    EXPECT_EQ(told.front(), QStringLiteral("methods PAYMENT_CASH,PAYMENT_CARD,PAYMENT_UPI due 100"));
    EXPECT_EQ(display->screen(), CustomerDisplayService::Screen::payment);

    told.clear();
    page()->payType()->setValue(zt_widgets::PayType::split);
    tapTile(QStringLiteral("Cash"));
    EXPECT_EQ(told.value(0), QStringLiteral("selected PAYMENT_CASH due 100"));
    EXPECT_EQ(display->screen(), CustomerDisplayService::Screen::paymentSelected);
    typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("30"));
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    EXPECT_TRUE(told.contains(QStringLiteral("collected [Cash:30] due 70"))) << told.join(" | ").toStdString();
    EXPECT_EQ(display->screen(), CustomerDisplayService::Screen::paymentConfirm);

    // A shortcut's tap is not told.
    told.clear();
    page()->paymentView()->dispatchShortcut(QStringLiteral("pay_card"));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->currentPayment() && page()->currentPayment()->key == QLatin1String("PAYMENT_CARD"); }, 2000));
    EXPECT_FALSE(told.join(' ').contains(QStringLiteral("selected PAYMENT_CARD")));

    told.clear();
    page()->handlePaymentRemoval(page()->tenders().front());
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->tenders().empty(); }, 2000));
    // Removing the one tender is told as an empty list with the full 100 due again, and the
    // display returns from the confirmation to the list of modes.
    EXPECT_EQ(told.value(0), QStringLiteral("collected [] due 100"));
    EXPECT_EQ(display->screen(), CustomerDisplayService::Screen::payment);

    told.clear();
    page()->requestBack();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 2000));
    // Awaited separately from `finished`: the display is told in connection with the page's going,
    // which may come a turn after the result.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return told.contains(QStringLiteral("exit")); }, 2000));
    EXPECT_EQ(display->screen(), CustomerDisplayService::Screen::welcome);  // no cart lines behind it
}

// A refund, a top-up and a settlement tell the display what the money is
// for with the modes, the tapped mode and each tender change, so its header
// names it instead of an amount due; a sale's page after them is a sale's.
TEST_F(PaymentPageRoad, TheCustomerDisplayIsToldWhatThePaymentIsFor) {
    display = std::make_unique<RecordingDisplay>();
    auto& told = static_cast<RecordingDisplay&>(*display).calls;
    // The sale stands last on purpose: it shows that the purpose of the three payments before it
    // does not linger on the display.
    const struct {
        const char* transactionType;
        CfdPaymentPurpose purpose;
    } rows[] = {{"voidPayment", CfdPaymentPurpose::refund},
                {"addBalance", CfdPaymentPurpose::topUp},
                {"creditSettlement", CfdPaymentPurpose::settlement},
                {"payment", CfdPaymentPurpose::sale}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.transactionType);
        told.clear();
        finished = false;
        zt_core::PaymentRequest request = sale(100);
        request.transactionType = QString::fromLatin1(row.transactionType);
        open(request);
        ASSERT_FALSE(told.isEmpty());
        const QString suffix = row.purpose == CfdPaymentPurpose::sale
                                   ? QString()
                                   : QStringLiteral(" for ") + cfdPaymentPurposeName(row.purpose);
        EXPECT_TRUE(told.front().startsWith(QStringLiteral("methods "))) << told.front().toStdString();
        EXPECT_TRUE(told.front().endsWith(QStringLiteral("due 100") + suffix)) << told.front().toStdString();
        EXPECT_EQ(display->paymentPurpose(), row.purpose);
        // Checked in the serialised state as well, because the purpose could be right in the
        // object and still be left out of what is written from it.
        EXPECT_EQ(display->state()->toJson().value("paymentPurpose", ""), cfdPaymentPurposeName(row.purpose).toStdString());
        // A refund pays back through the order's own tenders: no modes to tap.
        if (told.front().contains(QStringLiteral("PAYMENT_CASH"))) {
            tapTile(QStringLiteral("Cash"));
            EXPECT_TRUE(told.contains(QStringLiteral("selected PAYMENT_CASH due 100") + suffix))
                << told.join(" | ").toStdString();
        }
        zt_core::AppNavigator::pop(page());
        // Waits for the page itself to be gone too. The next row's page() takes the first one it
        // finds, and a leftover would be mistaken for the new page.
        ASSERT_TRUE(zt_testing::spinUntil([this] { return finished && navigator->findChild<PaymentPage*>() == nullptr; }, 2000));
        EXPECT_EQ(display->paymentPurpose(), CfdPaymentPurpose::sale) << "leaving the payment ends its purpose";
    }
}

TEST_F(PaymentPageRoad, ALatchedSuccessKeepsTheDisplayWhenThePageCloses) {
    display = std::make_unique<RecordingDisplay>();
    bool cartHasLines = true;
    // The display asks this whenever it needs to know what to go back to. With lines in the cart,
    // leaving the payment shows the cart; without the callback, the earlier test ended on the
    // welcome screen.
    display->setCartHasLines([&] { return cartHasLines; });
    open(sale(100));
    tapTile(QStringLiteral("Cash"));
    QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 5000));
    // The page is gone: the display went back to the cart behind it.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator->findChild<PaymentPage*>() == nullptr; }, 2000));
    EXPECT_EQ(display->screen(), CustomerDisplayService::Screen::cart);

    finished = false;
    open(sale(50));
    // Arrives while the second page is open. Closing that page must not wipe it: the screen stays
    // on success, with the 100 that was paid and not the 50 just abandoned.
    display->notifySuccess(100);  // the last sale's success screen
    zt_core::AppNavigator::pop(page());
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished && navigator->findChild<PaymentPage*>() == nullptr; }, 2000));
    EXPECT_EQ(display->screen(), CustomerDisplayService::Screen::success);
    EXPECT_EQ(display->paidAmount(), 100);
}

TEST_F(PaymentPageRoad, TheProgressDialogShowsWhileAPaymentRunsAndGoesWithItsAnswer) {
    auto gated = std::make_shared<GatedStrategy>();
    heldStrategy = gated;
    open(sale(100));
    // Loading the configurations shows the same progress dialog. It has to be over first, or the
    // checks below could take it for the payment's own.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->paymentConfigs().empty() && !zt_core::ProgressHelper::isShowing(); }, 3000))
        << "the configurations' progress stays up";

    const struct {
        const char* name;
        zt_payment::TxnResource answer;
        bool paid;
    } cases[] = {
        {"declined", zt_payment::TxnResource(zt_core::Error<zt_core::Txn>{QStringLiteral("Card declined"), -1}), false},
        {"paid", zt_payment::testing::blocOutcome(zt_core::Transaction::card(QStringLiteral("412345678901"),
                                                                             QStringLiteral("REF-G"), 100)),
         true},
    };
    // Parts of 40 from 100 keep the page open after the paid case, so its tender can be read from
    // the page. The declined case runs first and must leave no tender behind.
    page()->payType()->setValue(zt_widgets::PayType::split);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round left the gate open, so it is closed again before each payment;
        // otherwise the second one would run through without waiting.
        gated->gate.close();
        gated->answer = c.answer;
        tapTile(QStringLiteral("Card"));
        ASSERT_NE(page()->embeddedSheet(), nullptr);
        typeInto(page()->embeddedSheet(), "payableAmountField", QStringLiteral("40"));
        QTest::mouseClick(page()->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        // One waiter means that the payment has started and is held inside the strategy. From here
        // until the gate opens the progress dialog has to be up.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return gated->gate.waiting() == 1; }, 3000));
        EXPECT_TRUE(zt_core::ProgressHelper::isShowing());
        if (c.paid) shoot("payment_progress.png");
        gated->gate.open();
        ASSERT_TRUE(zt_testing::spinUntil([] { return !zt_core::ProgressHelper::isShowing(); }, 3000));
        if (c.paid) {
            ASSERT_TRUE(tendersReach(1));
        } else {
            EXPECT_EQ(page()->lastMessage(), QStringLiteral("Card declined"));  // reported while feedback is on
            EXPECT_TRUE(page()->tenders().empty());
        }
    }
}

// Issuing a note needs somebody to issue it to, so the confirmation leads to a customer picker.
// The test goes through it twice: once leaving without a choice, which must send nothing, and once
// choosing Kabir, who then becomes the customer of the sale and of the cart.
TEST_F(PaymentPageRoad, ACreditNoteRefundWithoutACustomerAsksForOneFirst) {
    await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
    zt_auth::SessionManager::instance().setStoreID(kStore);
    std::vector<zt_core::CustomerDTO> stored;
    for (int id : {1, 2})
        stored.push_back(zt_core::CustomerDTO::fromJson({{"custID", id},
                                                         {"firstName", id == 1 ? "Meera" : "Kabir"},
                                                         {"phone", QStringLiteral("970000000%1").arg(id).toStdString()}}));
    // Stored in the database for the picker to list. The two differ in name, id and phone, so
    // choosing the wrong row would show in the checks at the end.
    await(lookUp<zt_data_source::CustomerRepository>()->insertCustomers(stored));
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertAccountsFromNetwork({zt_core::AccountsInformationDTO::fromJson(
        {{"accountID", 13}, {"accountName", "Credit Note Account"}, {"accountType", "PAYMENT_CREDIT_NOTE"}})}));
    scripted = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    scripted->answers = {zt_payment::testing::blocOutcome(
        zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-CN"), 50))};
    cartBloc = std::make_unique<cart::CartBloc>();
    cartBloc->add(cart::AddItemEvent(cart::lineOf(soldLine(1, 50)), 1));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return cartBloc->itemState() != nullptr; }, 2000));
    // A refund of 50 in cash on record. The note for the same 50 covers it completely, which is
    // why the page closes by itself after the second round.
    const zt_core::PaymentRequest refund = cashRefund(50, "TXN-CN");
    open(refund);
    const zt_core::Payment note{13, QStringLiteral("Credit Note"), QStringLiteral("PAYMENT_CREDIT_NOTE"),
                                QStringLiteral("Credit Note"), false};

    // Left without a pick: nothing is sent.
    page()->openIssueCreditNote(note, 50);
    QPushButton* yes = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (yes = shownConfirm()) != nullptr; }, 2000));
    QTest::mouseClick(yes, Qt::LeftButton);
    CustomersIssueCreditPage* picker = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (picker = navigator->findChild<CustomersIssueCreditPage*>()) != nullptr; }, 3000));
    zt_core::AppNavigator::pop(picker);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator->findChild<CustomersIssueCreditPage*>() == nullptr; }, 2000));
    // Leaves time for a payment that might still be sent after the picker closed, before the
    // checks that nothing was.
    QTest::qWait(50);
    EXPECT_EQ(scripted->calls, 0);
    EXPECT_TRUE(page()->tenders().empty());
    EXPECT_FALSE(customer->state());

    // Picked: the customer becomes the sale's and the note is issued.
    page()->openIssueCreditNote(note, 50);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (yes = shownConfirm()) != nullptr; }, 2000));
    QTest::mouseClick(yes, Qt::LeftButton);
    CustomerListView* customers = nullptr;
    int kabir = -1;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Picker, list and row are looked up again on each try: the picker of the first round is
        // gone, and the rows of the new one come after it opens. -1 stands for a row not found
        // yet.
        picker = navigator->findChild<CustomersIssueCreditPage*>();
        customers = picker ? picker->listView() : nullptr;
        kabir = customers ? rodi::testing::customerRowWith(customers, QStringLiteral("Kabir")) : -1;
        return kabir >= 0;
    }, 3000));
    shoot("payment_issue_credit_picker.png");
    ASSERT_TRUE(rodi::testing::tapCustomerRow(customers, kabir));
    // The note covers the whole refund, so the page closes with it at once:
    // read the tender from what the page closed with, not from the page.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 8000)) << pageMessage();
    ASSERT_TRUE(result.canConvert<zt_payment::ZTPaymentSuccess>());
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 1u);
    EXPECT_EQ(success.payments[0].accountId, 13);
    EXPECT_EQ(zt_core::toMinorUnits(success.payments[0].amount), 5000);
    ASSERT_TRUE(customer->state());
    EXPECT_EQ(customer->state()->id, 2);
    EXPECT_EQ(customer->state()->firstName, QStringLiteral("Kabir"));
    ASSERT_TRUE(cartBloc->itemState()->customer);
    EXPECT_EQ(cartBloc->itemState()->customer->id, 2);
    // One call for both rounds together, so the first round, left without a choice, sent nothing.
    EXPECT_EQ(scripted->calls, 1);
}

// Pays a cash refund of 30 back into the customer's wallet. The order matters: the permission is
// asked first, then the cashier confirms, and the strategy is called after that.
TEST_F(PaymentPageRoad, ANectorWalletSettlementIsGatedConfirmedAndPaidBackToTheWallet) {
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertAccountsFromNetwork({zt_core::AccountsInformationDTO::fromJson(
        {{"accountID", 50}, {"accountName", "Nector Account"}, {"accountType", "PAYMENT_NECTOR"}})}));
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentsFromNetwork({zt_core::PaymentsDTO::fromJson(
        {{"accountID", 50}, {"key", "PAYMENT_NECTOR"}, {"printName", "Nector"}, {"paymentsUIDisplayText", "Nector"}})}));
    flags << QStringLiteral("enableNectorIntegration");
    scripted = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    scripted->answers = {zt_payment::testing::blocOutcome(
        zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-NW"), 30))};
    chooseCustomer(5, "Ravi", "9800000005");
    const zt_core::PaymentRequest refund = cashRefund(30, "TXN-NW");
    open(refund);
    // The wallet becomes available some time after the page has opened, and the next call
    // dereferences it, so it has to be awaited.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return page()->nectorWalletPayment().has_value(); }, 3000));

    page()->openNectorWalletSettlement(*page()->nectorWalletPayment(), 30);
    QPushButton* yes = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (yes = shownConfirm()) != nullptr; }, 2000));
    // Compares the complete list: at this point one permission has been asked, once, while the
    // confirmation is still on the screen.
    EXPECT_EQ(asked, QStringList{QStringLiteral("DISABLE_REFUND_EXCEPT_CREDIT")});
    EXPECT_EQ(scripted->calls, 0);  // nothing goes before the cashier's yes
    QTest::mouseClick(yes, Qt::LeftButton);
    // The 30 covers the whole refund, yet the page has to be open still for this to succeed. As
    // with a sale, a wallet tender on its own waits for the confirmation.
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    EXPECT_EQ(page()->tenders().front()->payment.key, QStringLiteral("PAYMENT_NECTOR"));
    EXPECT_DOUBLE_EQ(page()->tenders().front()->acceptModel.amount(), 30);
    EXPECT_EQ(scripted->calls, 1);
}

// The PAN prompt names what it wants, for a cash sale over 50,000 and for
// any tender over 200,000.
TEST_F(PaymentPageRoad, ThePanPromptAsksForThePanByItsText) {
    // Each total lies one hundredth above its limit, so a limit set any higher would leave the
    // prompt out and fail the row.
    const struct {
        const char* tile;
        double total;
    } rows[] = {{"Cash", 50000.01}, {"Card", 200000.01}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tile);
        finished = false;
        // Emptied so that the first row's PanUpdateRequested cannot pass for the second row's.
        result = QVariant();
        zt_core::PaymentRequest request = sale(row.total);
        request.validatePan = true;
        open(request);
        page()->payType()->setValue(zt_widgets::PayType::split);
        tapTile(QString::fromLatin1(row.tile));
        QLineEdit* pan = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (pan = navigator->findChild<QLineEdit*>(QStringLiteral("panField"))) != nullptr; }, 2000));
        QStringList texts;
        // Collects the visible labels in the window, because the prompt's text has no object name
        // to look for here.
        for (auto* label : navigator->findChildren<QLabel*>()) {
            if (label->isVisible()) texts << label->text();
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("Please provide PAN to proceed"))) << texts.join(" | ").toStdString();
        if (row.total > 200000) shoot("payment_pan_prompt.png");
        QTest::keyClicks(pan, QStringLiteral("abcde1234f"));
        QTest::keyClick(pan, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 3000));
        ASSERT_TRUE(result.canConvert<PanUpdateRequested>());
    }
}

// With no card configuration stored, the configurations still load (empty)
// and the automatic card tender goes once, not again.
TEST_F(PaymentPageRoad, AutomaticCardGoesOnceWhenTheConfigurationsLoadEmpty) {
    scripted = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    scripted->answers = {zt_payment::testing::blocOutcome(zt_core::Transaction::card(QStringLiteral("412345678901"), QStringLiteral("REF-E"), 100))};
    PaymentPage::NavigateArgs args;
    args.autoPayment = storedMode("PAYMENT_CARD", 41, "Card");
    args.autoAcceptModel = zt_core::AcceptPaymentModel::ofAmount(100);
    // 100 of 250, so the page stays open after the automatic tender and a second one would be
    // seen.
    open(sale(250), args);
    ASSERT_TRUE(tendersReach(1)) << pageMessage();
    EXPECT_TRUE(page()->autoPaymentHandled());
    // A second card tender would have to come from the configurations arriving late, so the test
    // gives them time before it counts the tenders and the calls.
    QTest::qWait(300);
    EXPECT_EQ(page()->tenders().size(), 1u);
    EXPECT_EQ(scripted->calls, 1);
    EXPECT_EQ(page()->tenders().front()->payment.key, QStringLiteral("PAYMENT_CARD"));
    EXPECT_FALSE(finished);
}

// A refund of yesterday's order offers a credit note only with the store's
// "enablePreviousDateVoidThroughCreditNote"; today's always.
TEST_F(PaymentPageRoad, YesterdaysRefundOffersACreditNoteOnlyWithItsFlag) {
    // Written as local time in the form used for the request's orderCreationTimeLocal. Yesterday
    // is the current moment less one day, so the two differ in their date and not in their time of
    // day.
    const QString today = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString yesterday = QDateTime::currentDateTime().addDays(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const struct {
        const char* name;
        QString created;
        bool flag;
        bool offered;
    } rows[] = {
        {"today's order", today, false, true},
        {"yesterday's order", yesterday, false, false},
        {"yesterday's order with the flag", yesterday, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        finished = false;
        // Emptied for each row, as the set belongs to the fixture and a flag would carry over to
        // the rows after it.
        flags.clear();
        if (row.flag) flags << QStringLiteral("enablePreviousDateVoidThroughCreditNote");
        zt_core::PaymentRequest refund = cashRefund(50, "TXN-PD");
        refund.orderCreationTimeLocal = row.created;
        open(refund);
        QCoreApplication::processEvents();
        auto* offer = page()->findChild<QWidget*>(QStringLiteral("issueCreditNoteButton"));
        // The button may be missing or merely hidden; either counts as not offered, so both are
        // tested before comparing with the row.
        EXPECT_EQ(offer != nullptr && offer->isVisible(), row.offered);
        if (row.flag) shoot("payment_previous_date_credit_note.png");
        page()->requestBack();  // nothing collected: the page goes
        ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 2000));
    }
}

// A top-up or a settlement has no cart lines and no remark beside its tenders,
// so the row is only as tall as the tenders ask; once the store's modes have
// loaded (after the page is shown) every tender shows whole, with no scroll
// bar, before any tile is tapped.
TEST_F(PaymentPageRoad, TheTendersOfATopUpOrASettlementShowWholeOnceTheirModesLoad) {
    for (const char* kind : {"addBalance", "creditSettlement"}) {
        SCOPED_TRACE(kind);
        // As the top-up page and the settle dialog ask: their modes named,
        // for the customer chosen.
        zt_core::PaymentRequest request = sale(1500);
        request.transactionType = QString::fromLatin1(kind);
        // Takes the modes from the shared policy instead of listing them here, so the test follows
        // the policy when it changes.
        request.paymentIds = zt_payment::PaymentModePolicy::forAddCustomerBalance();
        request.validatePan = true;
        chooseCustomer(501, "Lotus Traders", "9876500077");
        open(request);
        ASSERT_TRUE(page()->isLargeLayout());
        auto* tenders = page()->findChild<QScrollArea*>(QStringLiteral("paymentTenders"));
        ASSERT_NE(tenders, nullptr);
        const auto tilesWhole = [&] {
            const QList<QLabel*> titles = page()->findChildren<QLabel*>(QStringLiteral("tileTitle"));
            // Three titles at least, so the check cannot pass before the modes have loaded; a
            // scroll bar with a maximum of 0 means that nothing is left to scroll. Hidden tiles
            // are not skipped here, so each one found has to lie inside the viewport.
            if (titles.size() < 3 || tenders->verticalScrollBar()->maximum() != 0) return false;
            for (QLabel* title : titles) {
                QWidget* tile = title->parentWidget();
                const QRect onViewport(tile->mapTo(tenders->viewport(), QPoint(0, 0)), tile->size());
                if (!tenders->viewport()->rect().contains(onViewport)) return false;
            }
            return true;
        };
        EXPECT_TRUE(zt_testing::spinUntil(tilesWhole, 3000))
            << "tenders " << tenders->height() << " high, scrolling " << tenders->verticalScrollBar()->maximum();
        shoot(qPrintable(QStringLiteral("payment_%1_tenders.png").arg(QString::fromLatin1(kind))));
        page()->requestBack();
        ASSERT_TRUE(zt_testing::spinUntil([this] { return finished; }, 3000));
        // Drops the finished task before the next kind is opened.
        running.reset();
        finished = false;
    }
}

// The tender tiles stay where the cashier found them once a first part is
// paid in a split (the paid rows must not push them down the column), and
// each tile's title reads whole, at the till's window sizes.
class PaymentTilesPlace : public PaymentPageRoad, public ::testing::WithParamInterface<QSize> {};

TEST_P(PaymentTilesPlace, TheTilesKeepTheirPlaceAndWholeTitlesAfterAFirstSplitTender) {
    {
        const QSize window = GetParam();
        const std::string at = std::to_string(window.width()) + "x" + std::to_string(window.height());
        navigator->resize(window);
        open(sale(581));
        // Switched to split before the first measurement, so that the places compared differ by
        // the paid part alone and not by the pay type.
        page()->payType()->setValue(zt_widgets::PayType::split);
        zt_testing::spinUntil([] { return false; }, 100);  // the layout settles
        const auto places = [&] {
            // Notes each visible tile's rectangle by its title, in window coordinates. It also
            // checks on each call that the title fits its label in width and height, so the texts
            // are tested before and after the payment.
            std::map<QString, QRect> out;
            for (auto* label : page()->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
                if (!label->isVisible()) continue;
                out[label->text()] = QRect(label->parentWidget()->mapTo(navigator, QPoint(0, 0)), label->parentWidget()->size());
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                    << at << ": " << label->text().toStdString();
                EXPECT_GE(label->height(), label->fontMetrics().height()) << at << ": " << label->text().toStdString();
            }
            return out;
        };
        const std::map<QString, QRect> before = places();
        // A lower bound, since the comparison at the end walks through these tiles and would pass
        // without checking anything if there were none.
        ASSERT_GE(before.size(), 3u) << at;
        EXPECT_TRUE(navigator->grab().save(screenshotPath(QString::fromStdString("payment_tiles_before_split_" + at + ".png"))));
        tapTile(QStringLiteral("Cash"));
        QWidget* sheet = page()->isLargeLayout() ? page()->embeddedSheet() : nullptr;
        // On a large window the amount field is inside the embedded sheet; on a small one the
        // sheet is elsewhere under the navigator. Choosing the scope here lets the rest of the
        // test run unchanged for both layouts.
        QWidget* scope = sheet ? sheet : static_cast<QWidget*>(navigator);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QLineEdit*>(QStringLiteral("payableAmountField")); }, 3000)) << at;
        typeInto(scope, "payableAmountField", QStringLiteral("100"));
        QTest::mouseClick(scope->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        ASSERT_TRUE(tendersReach(1)) << at << pageMessage();
        // The paid row is added and the sheet may still be moving, so the places are read again
        // after a pause.
        zt_testing::spinUntil([] { return false; }, 300);
        const std::map<QString, QRect> after = places();
        EXPECT_TRUE(navigator->grab().save(screenshotPath(QString::fromStdString("payment_tiles_after_split_" + at + ".png"))));
        for (const auto& [title, rect] : before) {
            const auto found = after.find(title);
            ASSERT_NE(found, after.end()) << at << ": " << title.toStdString();
            // Corner and size are compared exactly, to the pixel: the paid rows may take room
            // below the tiles but must not move or squeeze them.
            EXPECT_EQ(found->second.topLeft(), rect.topLeft()) << at << ": " << title.toStdString();
            EXPECT_EQ(found->second.size(), rect.size()) << at << ": " << title.toStdString();
        }
    }
}

// Runs each test of this fixture once for each of the four windows.
INSTANTIATE_TEST_SUITE_P(TillWindows, PaymentTilesPlace,
                         ::testing::Values(QSize(800, 720), QSize(1280, 720), QSize(1366, 720), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             // The size becomes part of the test's name, for example 1280x720. The
                             // letter "x" is used because such names may hold only letters, digits
                             // and underscores.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// With one and with three parts paid: each paid part's amount and the
// remaining balance end on one right edge, as a column of figures; on a
// large window the page uses its width while the amount sheet is closed
// (the payment column once ended at two thirds, the rest left empty), and
// gives the sheet its room again when it opens.
TEST_P(PaymentTilesPlace, PaidAmountsAndTheBalanceStandInOneColumnAndTheWidthIsUsed) {
    const QSize window = GetParam();
    const std::string at = std::to_string(window.width()) + "x" + std::to_string(window.height());
    navigator->resize(window);
    open(sale(581));
    page()->payType()->setValue(zt_widgets::PayType::split);
    zt_testing::spinUntil([] { return false; }, 100);
    // The right edge in window coordinates, so widgets with different parents can be compared with
    // each other.
    const auto rightEdge = [&](QWidget* w) { return w->mapTo(navigator, QPoint(w->width(), 0)).x(); };
    if (page()->isLargeLayout()) {
        QWidget* column = page()->findChild<QWidget*>(QStringLiteral("paymentColumn"));
        ASSERT_NE(column, nullptr) << at;
        // With the sheet closed the column has to reach at least 95% of the width: 1216 on a
        // window of 1280.
        EXPECT_GE(rightEdge(column), static_cast<int>(0.95 * window.width())) << at << ": the right part is empty";
    }
    const struct Part {
        const char* tile;
        // The amounts have different lengths, so figures that are not aligned on the right would
        // end at different places. Together they come to 131.75 of 581, which keeps the sale open
        // throughout.
        const char* amount;
    } parts[] = {{"Cash", "100"}, {"Cash", "1.5"}, {"Cash", "30.25"}};
    std::size_t paid = 0;
    for (const Part& part : parts) {
        tapTile(QString::fromLatin1(part.tile));
        QWidget* sheet = page()->isLargeLayout() ? page()->embeddedSheet() : nullptr;
        QWidget* scope = sheet ? sheet : static_cast<QWidget*>(navigator);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QLineEdit*>(QStringLiteral("payableAmountField")); }, 3000))
            << at;
        if (page()->isLargeLayout() && paid == 0) {
            // The sheet open beside the column: both whole within the window.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->isVisible() && rightEdge(sheet) <= window.width(); }, 3000)) << at;
            zt_testing::spinUntil([] { return false; }, 400);  // the slide ends
            QWidget* column = page()->findChild<QWidget*>(QStringLiteral("paymentColumn"));
            // The column has to end where the sheet begins or before it, so that neither covers
            // the other.
            EXPECT_LE(rightEdge(column), sheet->mapTo(navigator, QPoint(0, 0)).x()) << at << ": the column under the sheet";
            // Beside the sheet the column keeps about 30% of the window, 384 of 1280; the one
            // pixel less allows for rounding.
            EXPECT_GE(column->width(), static_cast<int>(0.30 * window.width()) - 1) << at;
            EXPECT_TRUE(navigator->grab().save(screenshotPath(QString::fromStdString("payment_sheet_open_" + at + ".png"))));
        }
        typeInto(scope, "payableAmountField", QString::fromLatin1(part.amount));
        QTest::mouseClick(scope->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        ASSERT_TRUE(tendersReach(++paid)) << at << pageMessage();
        // The layout is measured after the first and the third part; the second is paid just to
        // get there.
        if (paid != 1 && paid != 3) continue;
        zt_testing::spinUntil([] { return false; }, 400);
        auto* box = page()->findChild<QWidget*>(QStringLiteral("paidParts"));
        ASSERT_NE(box, nullptr) << at;
        QWidget* remaining = box->findChild<QWidget*>(QStringLiteral("remainingAmount"));
        ASSERT_NE(remaining, nullptr) << at;
        const QList<QWidget*> rows = box->findChildren<QWidget*>(QStringLiteral("tenderRow"));
        ASSERT_EQ(static_cast<std::size_t>(rows.size()), paid) << at;
        for (QWidget* row : rows) {
            // The amount is the row's price text: the widget beside the remove control.
            QWidget* amount = nullptr;
            // Looks at the row's direct children alone and picks the price text by its class name,
            // so labels nested deeper are not mistaken for it.
            for (QWidget* child : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (child->inherits("zt_widgets::PriceTextWrapper")) amount = child;
            }
            ASSERT_NE(amount, nullptr) << at;
            // Compared exactly: a single pixel of difference would break the column of figures.
            EXPECT_EQ(rightEdge(amount), rightEdge(remaining)) << at << " with " << paid << " parts";
        }
        if (page()->isLargeLayout()) {
            QWidget* column = page()->findChild<QWidget*>(QStringLiteral("paymentColumn"));
            // Accepting closes the sheet, and the column must take back the width it had given up.
            EXPECT_GE(rightEdge(column), static_cast<int>(0.95 * window.width())) << at << ": the sheet closed again";
        }
        EXPECT_TRUE(navigator->grab().save(
            screenshotPath(QString::fromStdString("payment_paid_" + std::to_string(paid) + "_" + at + ".png"))));
    }
}

// Three parts paid of a split at the till's smallest windows: every paid row
// and the remaining balance under the tiles can be read whole (scrolled to
// if the column is taller than the window), and the balance shown is the
// one the page will book.
TEST_P(PaymentTilesPlace, ThreePaidPartsAndTheRemainingBalanceReadWholeUnderTheTiles) {
    const QSize window = GetParam();
    const std::string at = std::to_string(window.width()) + "x" + std::to_string(window.height());
    navigator->resize(window);
    open(sale(581));
    page()->payType()->setValue(zt_widgets::PayType::split);
    zt_testing::spinUntil([] { return false; }, 100);
    const struct Part {
        const char* tile;
        const char* amount;
        // Marks the part whose sheet also asks for a transaction number and the last four digits,
        // which are filled in below.
        bool card;
    } parts[] = {{"Cash", "100", false}, {"Card", "150.25", true}, {"Cash", "30.5", false}};
    std::size_t paid = 0;
    for (const Part& part : parts) {
        tapTile(QString::fromLatin1(part.tile));
        QWidget* sheet = page()->isLargeLayout() ? page()->embeddedSheet() : nullptr;
        QWidget* scope = sheet ? sheet : static_cast<QWidget*>(navigator);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QLineEdit*>(QStringLiteral("payableAmountField")); }, 3000))
            << at << " " << part.tile;
        typeInto(scope, "payableAmountField", QString::fromLatin1(part.amount));
        if (part.card) {
            typeInto(scope, "transactionNumberField", QStringLiteral("TN-7"));
            typeInto(scope, "lastFourDigitsField", QStringLiteral("4242"));
        }
        QTest::mouseClick(scope->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        ASSERT_TRUE(tendersReach(++paid)) << at << " " << part.tile << pageMessage();
    }
    zt_testing::spinUntil([] { return false; }, 300);
    // 581 less 100, 150.25 and 30.5 leaves 300.25. The same figure is then looked for on the
    // screen, so the balance shown and the one booked cannot differ.
    EXPECT_EQ(page()->remainingMinor(), 30025) << at;
    auto* box = page()->findChild<QWidget*>(QStringLiteral("paidParts"));
    ASSERT_NE(box, nullptr) << at;
    auto* remaining = box->findChild<QWidget*>(QStringLiteral("remainingAmount"));
    ASSERT_NE(remaining, nullptr) << at;
    QStringList remainingTexts;
    for (QLabel* label : remaining->findChildren<QLabel*>()) remainingTexts << label->text();
    // The labels are joined with nothing between them, because the amount may be spread over
    // several of them.
    EXPECT_TRUE(remainingTexts.join(QString()).contains(QStringLiteral("300.25"))) << at << ": " << remainingTexts.join('|').toStdString();
    const QList<QWidget*> rows = box->findChildren<QWidget*>(QStringLiteral("tenderRow"));
    EXPECT_EQ(rows.size(), 3) << at;
    // Where the column scrolls, the box is brought into view as a cashier
    // would scroll to it.
    for (QWidget* up = box->parentWidget(); up; up = up->parentWidget()) {
        // Goes on up through all the parents instead of stopping at the first scroll area, so that
        // nested ones are scrolled as well. The margins of 0 ask for the box itself and nothing
        // around it.
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(box, 0, 0);
    }
    zt_testing::spinUntil([] { return false; }, 100);
    const QRect seen = navigator->rect();
    // The rows and the balance are checked one by one, both against the window and against what
    // their parents leave visible of them: a widget can lie inside the window and still be cut off
    // by a viewport.
    for (QWidget* part : rows + QList<QWidget*>{remaining}) {
        const QRect shown(part->mapTo(navigator, QPoint(0, 0)), part->size());
        EXPECT_TRUE(part->isVisible()) << at;
        EXPECT_TRUE(seen.contains(shown)) << at << ": " << part->objectName().toStdString() << " at " << shown.y()
                                          << "+" << shown.height() << " in " << seen.height();
        // Not cut by what holds it either (a scroll area's viewport).
        EXPECT_EQ(part->visibleRegion().boundingRect().size(), part->size()) << at << ": " << part->objectName().toStdString();
    }
    for (QLabel* label : box->findChildren<QLabel*>()) {
        // A text wider than its label would be cut even though the label itself is fully visible,
        // so the width is checked separately.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << at << ": " << label->text().toStdString();
    }
    EXPECT_TRUE(navigator->grab().save(screenshotPath(QString::fromStdString("payment_three_parts_" + at + ".png"))));
}
