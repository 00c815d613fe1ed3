// The balance top-up against the simulator on loopback, a real SQLite file,
// the real outbox and the counter printer: the page opened from the
// customer's balance card, the amount and PAN rules, the one-time code, a
// cash payment on the real payment page, one "Advance Payment" receipt, and
// a taken payment that is never lost: a refused or unanswered post waits in
// the outbox and is credited once under its one key, after a SIGKILL too.

#include <csignal>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "cash_payment_fixture.h"
#include "killed_till_run.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/customer/balance/add_customer_balance_page.h"
#include "rodi/app/ui/customer/detail/customer_detail_view.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/domain/customers/add_balance_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "till_checkout_fixture.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_data_source/implementation/handlers/add_balance_sync_handler.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_data_source/tests/order_test_fixture.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/outbox/logout_guard.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/numpad/numpad.h"

namespace {

using zt_testing::await;
using zt_testing::spinUntil;

constexpr qint64 kTopUpCustomer = 2;  // "9800000002", no credit notes of its own
const QString kTopUpPhone = QStringLiteral("9800000002");
const char* const kTopUpAdvancePath = "v1/merchant/*/postAdvancePayment";

// A top-up's answer is lost: the back office books the post and holds its
// answer far longer than the till waits for it. Only the post is cut, and
// with a margin a loaded machine keeps on both sides: every other request
// keeps its own limit.
std::shared_ptr<zt_data_source::testing::ShortReceiveLimit> lostAnswerLimit() {
    return zt_data_source::testing::lostAnswerLimit(QStringLiteral("postAdvancePayment"));
}

// The code typed as a cashier does: one digit in each box of the dialog.
void topUpTypeCode(QWidget* dialog, const QString& code) {
    for (int i = 0; i < code.size(); ++i) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("otpBox_%1").arg(i));
        ASSERT_NE(box, nullptr) << i;
        QTest::keyClicks(box, code.mid(i, 1));
    }
    QCoreApplication::processEvents();
}

// The simulator's answer to the store's customer search, as the detail reads it.
double topUpSearchedBalance(zt_network::ApiService& api) {
    zt_core::CustomerSearchRequest search;
    search.mobile = kTopUpPhone;
    const auto answer = await(api.searchCustomer(11, search));
    if (!answer.data || answer.data->customers.empty()) return -1;
    return answer.data->customers.front().balance;
}

// The holder's post straight over this client, as the outbox handler sends.
std::function<QCoro::Task<zt_core::Resource<zt_core::CreditInvoiceResponse>>(zt_core::CreditInvoicePayment, QString)>
postOver(std::shared_ptr<zt_network::ApiService> api) {
    return [api](zt_core::CreditInvoicePayment p, QString key) -> QCoro::Task<zt_core::Resource<zt_core::CreditInvoiceResponse>> {
        const auto answer = co_await api->advancePaymentRaw(3, p.toJson(), key);
        if (answer.succeeded && answer.data) co_return zt_core::Result<zt_core::CreditInvoiceResponse>{*answer.data};
        co_return zt_core::Error<zt_core::CreditInvoiceResponse>{
            answer.errorResponse ? answer.errorResponse->message : QStringLiteral("no answer")};
    };
}

class AddBalanceTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        rodi_testing::storeCashAndCardTenders();
        QString error;
        ASSERT_TRUE(printer.start(&error)) << error.toStdString();
        // The customer read from the back office, as the customers page stores it.
        rodi::GetCustomerCubit lookup;
        await(lookup.getCustomerOnline(kTopUpPhone));
        ASSERT_TRUE(std::holds_alternative<rodi::GetCustomerResult>(lookup.state()));
        customer = std::get<rodi::GetCustomerResult>(lookup.state()).customer;
        // What the ready step registers: the top-up's handler in the outbox.
        rodi::registerOutboxHandlers({});
    }

    std::vector<backoffice_sim::RecordedRequest> posts() const { return office->requests("POST", QString::fromLatin1(kTopUpAdvancePath)); }
    std::size_t credits() const {
        const auto it = office->state().advanceCreditNotes.find(kTopUpCustomer);
        return it == office->state().advanceCreditNotes.end() ? 0 : it->second.size();
    }
    QStringList receipts() const { return printer.printedText().filter(QStringLiteral("Advance Payment")); }
    std::optional<zt_database::SyncOutboxRecord> task(const QString& key) {
        return await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(key));
    }
    bool synced(const QString& key) {
        const auto row = task(key);
        return row && row->isSynced;
    }

    // Page services whose payment page answers `paid` (or what `answer` gives) and records each request.
    rodi::AddCustomerBalanceServices stubbedPayment(std::function<QVariant(const zt_core::PaymentRequest&)> answer) {
        auto services = rodi::AddCustomerBalanceServices::fromLocator();
        services.pay = [this, answer](QWidget*, zt_core::PaymentRequest request,
                                      rodi::cart::SelectedCustomerCubit* selected) -> QCoro::Task<QVariant> {
            asked.push_back(request);
            if (selected && selected->state()) payingCustomer = selected->state()->firstName;
            co_return answer(request);
        };
        return services;
    }
    // The page pushed on a stand-in home of that width.
    rodi::AddCustomerBalancePage* openPage(rodi::AddCustomerBalanceServices services, int width = 1280,
                                           QString pan = {}) {
        showScope({}, homeStandIn(), width, 800);
        auto* home = scope->findChild<QWidget*>(QStringLiteral("homeStandIn"));
        auto* page = new rodi::AddCustomerBalancePage(customer.info, customer.accountDetail.accountId, std::move(pan),
                                                      kTopUpPhone, std::move(services));
        zt_core::Navigator::of(home)->pushPage(page, QStringLiteral("addBalance"));
        settle(100);
        page->numpad()->setFocus();
        return page;
    }
    // The PAN typed into the dialog's field and submitted.
    void submitPan(QLineEdit* field, const char* pan) {
        QTest::keyClicks(field, pan);
        QPushButton* submit = nullptr;
        for (auto* b : scope->findChildren<QPushButton*>(QStringLiteral("primaryButton"))) {
            if (b->property("ztRole").toString() == QLatin1String("panSubmit") && b->isVisible()) submit = b;
        }
        ASSERT_NE(submit, nullptr);
        QTest::mouseClick(submit, Qt::LeftButton);
    }
    static void type(QWidget* into, const QString& keys) {
        for (const QChar c : keys) QTest::keyClick(into, c.toLatin1());
        QCoreApplication::processEvents();
    }

    // A top-up of `amount` credited straight over `api` by a holder whose
    // failed post leaves it in the outbox; its key, empty unless it waits.
    // The outbox's send is the next start's alone: two engines over one file
    // would race for the task.
    QString queuedTopUp(std::shared_ptr<zt_network::ApiService> api, double amount, const QString& phone) {
        auto services = rodi::AddBalanceServices::fromLocator();
        services.post = postOver(api);
        services.queue = nullptr;
        rodi::AddBalanceCubit holder(services);
        await(holder.addBalance(customer.accountDetail.accountId, kTopUpCustomer,
                                rodi_testing::cashPaymentOf(amount, 0).payments, amount, std::nullopt, phone));
        const auto* queued = std::get_if<rodi::AddBalanceQueued>(&holder.state());
        if (!queued) ADD_FAILURE() << "the top-up does not wait in the outbox";
        return queued ? queued->idempotencyKey : QString();
    }

    rodi_testing::CounterPrinter printer{QStringLiteral("127.0.0.1")};
    zt_core::CustomerDetail customer;
    std::vector<zt_core::PaymentRequest> asked;
    QString payingCustomer;
};

// A new user's road: the detail's balance card, 1500 typed, Enter, cash on
// the real payment page, the success view, one receipt, the raised balance.
TEST_F(AddBalanceTest, ACashTopUpOnThePaymentPageIsCreditedOncePrintedOnceAndTheDetailShowsIt) {
    saleHostPage(1280, 800);
    auto* detail = new rodi::CustomerDetailPage(kTopUpCustomer);
    navigator().pushPage(detail, QStringLiteral("/customer-detail"));
    // On a large window the account section is behind its chip.
    auto* chip = shown<QPushButton>("accountDetailChip", 10000);
    ASSERT_NE(chip, nullptr);
    QTest::mouseClick(chip, Qt::LeftButton);
    QPushButton* add = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        add = shown<QPushButton>("addBalanceButton", 100);
        return add && add->isEnabled();
    }, 10000)) << "on once the back office's account is read";
    QTest::mouseClick(add, Qt::LeftButton);
    auto* page = shown<rodi::AddCustomerBalancePage>("addCustomerBalancePage");
    ASSERT_NE(page, nullptr);
    settle(100);
    shoot("add_balance_empty_1280.png");
    page->numpad()->setFocus();
    type(page->numpad(), QStringLiteral("1500"));
    EXPECT_EQ(page->amountField()->text(), "1500");
    shoot("add_balance_amount_1280.png");
    QTest::keyClick(page->numpad(), Qt::Key_Return);
    auto* payment = shown<rodi::PaymentPage>("paymentPage", 10000);
    ASSERT_NE(payment, nullptr) << "Enter opens the payment page";
    ASSERT_TRUE(rodi_testing::payCashOn(payment, scope));
    auto* success = shown<QWidget>("orderSuccessRoute", 30000);
    ASSERT_NE(success, nullptr);
    ASSERT_TRUE(spinUntil([&] { return receipts().size() == 1; }, 15000)) << printer.printedText().join("\n").toStdString();
    shoot("add_balance_success_1280.png");
    EXPECT_TRUE(success->findChild<QLabel*>() != nullptr);
    ASSERT_EQ(posts().size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(posts()[0].body.toStdString());
    EXPECT_EQ(body["totalAmountPaid"], 1500.0);
    EXPECT_EQ(body["customerID"], kTopUpCustomer);
    EXPECT_EQ(body["paymentList"][0]["paymentType"], "PAYMENT_CASH");
    EXPECT_FALSE(posts()[0].header("Idempotency-Key").isEmpty());
    EXPECT_EQ(credits(), 1u);
    const QString text = printer.printedText().join(QStringLiteral("\n"));
    EXPECT_TRUE(text.contains(QStringLiteral("90001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(customer.info.phone)) << text.toStdString();
    EXPECT_TRUE(synced(QString::fromUtf8(posts()[0].header("Idempotency-Key")))) << "acknowledged: marked synced";

    QTest::mouseClick(shown<QPushButton>("orderSuccessMainButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !scope->findChild<rodi::AddCustomerBalancePage*>(); }, 10000))
        << "the page closes with the view";
    if (auto* again = shown<QPushButton>("accountDetailChip", 3000)) QTest::mouseClick(again, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        auto* card = child<rodi::CustomerBalanceCard>(scope, QStringLiteral("customerBalanceCard"));
        return card && card->balanceText().contains(QStringLiteral("1,500"));
    }, 15000));
    EXPECT_EQ(receipts().size(), 1u) << "one receipt per top-up";
    // Cash was taken: the drawer opens after the receipt, as for a sale.
    EXPECT_TRUE(spinUntil([&] {
        return printer.pulsed() && printer.loopback().closedCount() == printer.connections();
    }, 15000));
    shoot("add_balance_detail_after_1280.png");
}

// Another terminal gives the customer's phone to a new customer: the phone
// change of the customer, then a creation under the old phone.
void movePhoneToNewcomer(backoffice_sim::BackOffice& office, zt_network::ApiService& api, const QString& newPhone) {
    zt_core::UpdateCustomerPhoneRequest change;
    change.oldPhone = kTopUpPhone;
    change.phone = newPhone;
    ASSERT_TRUE(await(api.updateCustomerPhone(3, change)).succeeded);
    office.state().createdCustomers[kTopUpPhone] = {{"customerID", 9001}, {"firstName", "Yara"},
                                                    {"lastName", "Newcomer"}, {"phone", kTopUpPhone.toStdString()}};
}

TEST_F(AddBalanceTest, APhoneGivenToAnotherCustomerLeavesTheDetailAndItsTopUpsOnTheCustomerOpened) {
    saleHostPage(1280, 800);
    auto* detail = new rodi::CustomerDetailPage(kTopUpCustomer);
    navigator().pushPage(detail, QStringLiteral("/customer-detail"));
    QTest::mouseClick(shown<QPushButton>("accountDetailChip", 10000), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        auto* add = shown<QPushButton>("addBalanceButton", 100);
        return add && add->isEnabled();
    }, 10000)) << "on once the back office's account is read";
    movePhoneToNewcomer(*office, *use<zt_network::ApiService>(), QStringLiteral("9811111112"));

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(shown<QPushButton>("addBalanceButton", 10000), Qt::LeftButton);
        auto* page = shown<rodi::AddCustomerBalancePage>("addCustomerBalancePage");
        ASSERT_NE(page, nullptr);
        settle(100);
        page->numpad()->setFocus();
        type(page->numpad(), QStringLiteral("1500"));
        QTest::keyClick(page->numpad(), Qt::Key_Return);
        auto* payment = shown<rodi::PaymentPage>("paymentPage", 10000);
        ASSERT_NE(payment, nullptr);
        ASSERT_TRUE(rodi_testing::payCashOn(payment, scope));
        ASSERT_NE(shown<QWidget>("orderSuccessRoute", 30000), nullptr);
        ASSERT_TRUE(spinUntil([&] { return static_cast<int>(receipts().size()) == round; }, 15000));
        QTest::mouseClick(shown<QPushButton>("orderSuccessMainButton"), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return !scope->findChild<rodi::AddCustomerBalancePage*>(); }, 10000));
        ASSERT_TRUE(spinUntil([&] { return printer.loopback().closedCount() == printer.connections(); }, 15000));
        // The refresh after the top-up finds only the newcomer by the phone:
        // the detail keeps its customer and says that it is not refreshed.
        ASSERT_NE(shown<QLabel>("customerDetailNotice", 10000), nullptr);
        EXPECT_EQ(shown<QLabel>("customerDetailName")->text(), customer.info.fullName());
        if (auto* chip = shown<QPushButton>("accountDetailChip", 3000)) QTest::mouseClick(chip, Qt::LeftButton);
    }
    shoot("add_balance_phone_moved_1280.png");
    const auto sent = posts();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& post : sent) {
        const zt_core::Json body = zt_core::Json::parse(post.body.toStdString());
        EXPECT_EQ(body["customerID"], kTopUpCustomer) << body.dump();
        EXPECT_EQ(body["customerAccountID"], 5000 + kTopUpCustomer) << body.dump();
        EXPECT_EQ(post.status, 200);
    }
    EXPECT_EQ(credits(), 2u);
    EXPECT_TRUE(office->state().advanceCreditNotes[9001].empty()) << "the newcomer is credited nothing";
    const auto repository = use<zt_data_source::CustomerRepository>();
    EXPECT_FALSE(await(repository->getCustomerById(9001)).has_value()) << "nor stored here";
    const auto stored = await(repository->getCustomerById(kTopUpCustomer));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->info.fullName(), customer.info.fullName());
}

// Until the back office's account is read the card holds "Add Balance" and
// says why; a back office that finds nobody leaves it off with the reason.
TEST_F(AddBalanceTest, AddBalanceWaitsForTheBackOfficesAccountAndStaysOffWithoutOne) {
    saleHostPage(1280, 800);
    office->addFault(QStringLiteral("POST v1/merchant/*/customers=delay:4000"));
    auto* detail = new rodi::CustomerDetailPage(kTopUpCustomer);
    navigator().pushPage(detail, QStringLiteral("/customer-detail"));
    QTest::mouseClick(shown<QPushButton>("accountDetailChip", 10000), Qt::LeftButton);
    auto* card = shown<rodi::CustomerBalanceCard>("customerBalanceCard", 10000);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->heldText(), "Waiting for the customer's account from the back office…");
    auto* add = shown<QPushButton>("addBalanceButton");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->isEnabled());
    shoot("add_balance_waiting_account_1280.png");
    QTest::mouseClick(add, Qt::LeftButton);
    settle(100);
    EXPECT_EQ(scope->findChild<rodi::AddCustomerBalancePage*>(), nullptr);
    ASSERT_TRUE(spinUntil([&] {
        auto* now = shown<QPushButton>("addBalanceButton", 100);
        return now && now->isEnabled();
    }, 10000));
    EXPECT_TRUE(shown<rodi::CustomerBalanceCard>("customerBalanceCard")->heldText().isEmpty());
    office->clearFaults();
    navigator().pop();

    // The phone now answers for nobody: the local record stays, held.
    zt_core::UpdateCustomerPhoneRequest change;
    change.oldPhone = kTopUpPhone;
    change.phone = QStringLiteral("9811111113");
    ASSERT_TRUE(await(use<zt_network::ApiService>()->updateCustomerPhone(3, change)).succeeded);
    auto* again = new rodi::CustomerDetailPage(kTopUpCustomer);
    navigator().pushPage(again, QStringLiteral("/customer-detail"));
    ASSERT_NE(shown<QLabel>("customerDetailNotice", 10000), nullptr);
    if (auto* chip = shown<QPushButton>("accountDetailChip", 3000)) QTest::mouseClick(chip, Qt::LeftButton);
    card = shown<rodi::CustomerBalanceCard>("customerBalanceCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->heldText(), "The back office has not given this customer's account; no top-up can be taken.");
    EXPECT_FALSE(shown<QPushButton>("addBalanceButton")->isEnabled());
    shoot("add_balance_no_account_1280.png");
    EXPECT_TRUE(posts().empty());

    // A top-up page handed no account takes no payment.
    auto services = stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(500, 0)); });
    services.sendsOtp = [] { return true; };
    showScope({}, homeStandIn(), 800, 800);
    auto* home = scope->findChild<QWidget*>(QStringLiteral("homeStandIn"));
    for (const qint64 account : {qint64(0), qint64(-1)}) {
        auto* page = new rodi::AddCustomerBalancePage(customer.info, account, {}, kTopUpPhone, services);
        zt_core::Navigator::of(home)->pushPage(page, QStringLiteral("addBalance"));
        settle(100);
        page->numpad()->setFocus();
        type(page->numpad(), QStringLiteral("500"));
        QTest::keyClick(page->numpad(), Qt::Key_Return);
        settle(100);
        EXPECT_EQ(page->amountErrorText(), QString::fromLatin1(rodi::kAddBalanceNoAccount)) << account;
        zt_core::Navigator::of(home)->pop();
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/sendCreditNoteOTP")).empty());
    EXPECT_TRUE(posts().empty());
}

// The session is read before the payment page opens: without one the page
// says "Session Expired" and takes no money.
TEST_F(AddBalanceTest, WithoutASessionThePaymentPageNeverOpens) {
    auto services = stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(1500, 0)); });
    services.sendsOtp = [] { return false; };
    services.balance.session = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return std::nullopt; };
    auto* page = openPage(services, 800);
    type(page->numpad(), QStringLiteral("1500"));
    QTest::keyClick(page->numpad(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("Session Expired")); }, 5000))
        << snackBars().join(" | ").toStdString();
    EXPECT_TRUE(asked.empty()) << "no payment taken";
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(await(use<zt_database::SyncOutboxDao>()->getPendingCount()), 0);
}

TEST_F(AddBalanceTest, AnAmountThatIsNotAboveZeroSendsNoCodeAndOpensNoPaymentPage) {
    auto services = stubbedPayment([](const auto&) { return QVariant(); });
    services.sendsOtp = [] { return false; };
    auto* page = openPage(services, 800);
    for (const char* keys : {"", "0", "."}) {
        page->amountField()->clear();
        type(page->numpad(), QString::fromLatin1(keys));
        QTest::keyClick(page->numpad(), Qt::Key_Return);
        EXPECT_EQ(page->amountErrorText(), "Amount should be greater than 0") << keys;
    }
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/sendCreditNoteOTP")).empty());
    shoot("add_balance_invalid_800.png");
    // A quick key then pays that amount for the customer.
    QTest::mouseClick(page->numpad()->key(QStringLiteral("1500")), Qt::LeftButton);
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].transactionType, "addBalance");
    EXPECT_DOUBLE_EQ(asked[0].amountDetail.total(), 1500);
    EXPECT_TRUE(asked[0].validatePan);
    EXPECT_FALSE(asked[0].paymentIds.contains(QStringLiteral("PAYMENT_CREDIT")));
    EXPECT_EQ(payingCustomer, customer.info.fullName());
    EXPECT_TRUE(page->amountErrorText().isEmpty());
}

TEST_F(AddBalanceTest, AboveFiftyThousandAnIndianStoreAsksForAPanWhichTakesASecondAndGoesWithThePayment) {
    auto services = stubbedPayment([](const zt_core::PaymentRequest& r) {
        // The first time the payment page asks for another PAN itself.
        return r.panNumber == std::optional<QString>(QStringLiteral("ABCDE1234F"))
                   ? QVariant::fromValue(rodi::PanUpdateRequested{QStringLiteral("PQRST6789Z")})
                   : QVariant();
    });
    services.indiaMarket = [] { return true; };
    services.sendsOtp = [] { return false; };
    // The second of "Updating PAN..." runs on the test's clock.
    const auto timers = std::make_shared<zt_testing::ManualTimers>();
    services.timers = timers;
    auto* page = openPage(services, 1280);
    type(page->numpad(), QStringLiteral("60000"));
    EXPECT_EQ(page->amountErrorText(), "A PAN number is required for cash payments over 50000.0.");
    EXPECT_TRUE(page->updatePanButton()->isVisible());
    shoot("add_balance_pan_needed_1280.png");
    QTest::keyClick(page->numpad(), Qt::Key_Backspace);
    EXPECT_TRUE(page->amountErrorText().isEmpty()) << "6000";
    page->amountField()->setText(QStringLiteral("50000"));
    EXPECT_TRUE(page->amountErrorText().isEmpty());
    EXPECT_FALSE(page->updatePanButton()->isVisible());
    page->amountField()->setText(QStringLiteral("60000"));

    // Dismissed: the PAN is required.
    QTest::mouseClick(page->updatePanButton(), Qt::LeftButton);
    auto* pan = shown<QLineEdit>("panField");
    ASSERT_NE(pan, nullptr);
    zt_core::AppNavigator::pop(pan);
    ASSERT_TRUE(spinUntil([&] { return page->amountErrorText() == "A PAN number is required for this transaction."; }, 3000))
        << page->amountErrorText().toStdString();
    EXPECT_TRUE(asked.empty());

    // With a PAN: a second of "Updating PAN...", then the payment page with it.
    page->amountField()->setText(QStringLiteral("60000"));
    QTest::mouseClick(page->updatePanButton(), Qt::LeftButton);
    pan = shown<QLineEdit>("panField");
    ASSERT_NE(pan, nullptr);
    ASSERT_NO_FATAL_FAILURE(submitPan(pan, "abcde1234f"));
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::UpdatePanLoading>(page->panHolder().state()); }, 3000));
    shoot("add_balance_updating_pan_1280.png");
    timers->advance(std::chrono::milliseconds(999));
    settle(50);
    EXPECT_TRUE(asked.empty()) << "not before the second is up";
    timers->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(spinUntil([&] { return asked.size() == 1; }, 10000)) << asked.size();
    // The payment page's own PAN request: the same second again.
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::UpdatePanLoading>(page->panHolder().state()); }, 3000));
    timers->advance(std::chrono::seconds(1));
    ASSERT_TRUE(spinUntil([&] { return asked.size() >= 2; }, 10000)) << asked.size();
    EXPECT_EQ(asked[0].panNumber, std::optional<QString>(QStringLiteral("ABCDE1234F")));
    // The payment page's own PAN request ran the same step and opened it again.
    EXPECT_EQ(asked[1].panNumber, std::optional<QString>(QStringLiteral("PQRST6789Z")));
    EXPECT_FALSE(page->updatePanButton()->isVisible());

    // A customer with a valid PAN never sees the rule, a stored one in
    // lower case or with blanks too.
    for (const char* stored : {"ABCDE1234F", " abcde1234f ", "AbCdE1234f"}) {
        auto* valid = openPage(services, 1280, QString::fromLatin1(stored));
        type(valid->numpad(), QStringLiteral("90000"));
        EXPECT_TRUE(valid->amountErrorText().isEmpty()) << stored;
        EXPECT_FALSE(valid->updatePanButton()->isVisible()) << stored;
    }
}

// "Update Pan" with codes on: the PAN step, then the code step; the payment
// page opens only after the code, with the PAN entered.
TEST_F(AddBalanceTest, WithCodesOnUpdatePanAsksForTheCodeBeforeThePaymentPage) {
    auto services = stubbedPayment([](const auto&) { return QVariant(); });
    services.indiaMarket = [] { return true; };
    services.sendsOtp = [] { return true; };
    const auto timers = std::make_shared<zt_testing::ManualTimers>();
    services.timers = timers;
    auto* page = openPage(services, 1280);
    type(page->numpad(), QStringLiteral("60000"));
    ASSERT_TRUE(page->updatePanButton()->isVisible());
    QTest::mouseClick(page->updatePanButton(), Qt::LeftButton);
    auto* pan = shown<QLineEdit>("panField");
    ASSERT_NE(pan, nullptr);
    ASSERT_NO_FATAL_FAILURE(submitPan(pan, "abcde1234f"));
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::UpdatePanLoading>(page->panHolder().state()); }, 3000));
    timers->advance(std::chrono::seconds(1));
    auto* dialog = shown<QWidget>("otpDialog", 10000);
    ASSERT_NE(dialog, nullptr) << "the code is asked for after the PAN";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/sendCreditNoteOTP")).size(), 1u);
    settle(100);
    EXPECT_TRUE(asked.empty()) << "no payment page before the code";
    shoot("add_balance_pan_then_code_1280.png");
    topUpTypeCode(dialog, QStringLiteral("7315"));
    ASSERT_TRUE(spinUntil([&] { return asked.size() == 1; }, 5000)) << asked.size();
    EXPECT_EQ(asked[0].panNumber, std::optional<QString>(QStringLiteral("ABCDE1234F")));
}

TEST_F(AddBalanceTest, WithCodesOnThePaymentPageOpensOnlyAfterTheDemoCodeAndAFailedRequestSaysWhy) {
    auto services = stubbedPayment([](const auto&) { return QVariant(); });
    services.sendsOtp = [] { return true; };
    auto* page = openPage(services, 1280);
    type(page->numpad(), QStringLiteral("1500"));
    QTest::keyClick(page->numpad(), Qt::Key_Return);
    auto* dialog = shown<QWidget>("otpDialog", 10000);
    ASSERT_NE(dialog, nullptr);
    shoot("add_balance_otp_1280.png");
    topUpTypeCode(dialog, QStringLiteral("1111"));
    settle(100);
    EXPECT_TRUE(asked.empty()) << "a wrong code opens nothing";
    auto* wrong = child<QLabel>(dialog, QStringLiteral("otpCallerError"));
    ASSERT_NE(wrong, nullptr);
    EXPECT_FALSE(wrong->text().isEmpty());
    EXPECT_TRUE(child<QWidget>(scope, QStringLiteral("otpDialog")) != nullptr) << "the dialog stays for another try";
    // Resend asks for a new code.
    auto* resend = child<QWidget>(scope, QStringLiteral("otpResend"));
    ASSERT_NE(resend, nullptr);
    QPointer<QWidget> first(dialog);
    QTest::mouseClick(resend, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return office->requests("POST", QStringLiteral("v1/merchant/*/sendCreditNoteOTP")).size() == 2; }, 10000));
    ASSERT_TRUE(spinUntil([&] {
        dialog = shown<QWidget>("otpDialog", 100);
        return dialog && dialog != first.data();
    }, 10000)) << "a new code, a new dialog";
    topUpTypeCode(dialog, QStringLiteral("7315"));
    ASSERT_TRUE(spinUntil([&] { return asked.size() == 1; }, 5000)) << asked.size();

    office->addFault(QStringLiteral("POST v1/merchant/*/sendCreditNoteOTP=status:500"));
    asked.clear();
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::CreditNoteSendOtpError>(page->otpHolder().state()); }, 10000));
    EXPECT_FALSE(snackBars().isEmpty());
    EXPECT_TRUE(asked.empty());
}

// The success view of a credited top-up at both widths (a dialog over the
// side panel at 1280, a page of its own at 800): it names the credited
// amount, and closing it closes the top-up page. One receipt each.
TEST_F(AddBalanceTest, TheSuccessViewNamesTheCreditedAmountAtBothWidthsAndClosingItClosesThePage) {
    int topUps = 0;
    for (const int width : {1280, 800}) {
        auto* page = openPage(stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(500, 0)); }),
                              width);
        QPointer<rodi::AddCustomerBalancePage> alive(page);
        QTest::mouseClick(page->numpad()->key(QStringLiteral("500")), Qt::LeftButton);
        QTest::keyClick(page->numpad(), Qt::Key_Return);
        auto* success = shown<QWidget>("orderSuccessRoute", 15000);
        ASSERT_NE(success, nullptr) << width;
        ++topUps;
        ASSERT_TRUE(spinUntil([&] { return static_cast<int>(receipts().size()) == topUps; }, 15000)) << width;
        QStringList texts;
        for (auto* label : success->findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.join(QStringLiteral(" ")).contains(QStringLiteral("500.00"))) << texts.join(" | ").toStdString();
        shoot(QStringLiteral("add_balance_success_%1.png").arg(width).toLatin1().constData());
        QTest::mouseClick(shown<QPushButton>("orderSuccessMainButton"), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return alive.isNull(); }, 10000)) << "the page closes with the view, " << width;
        EXPECT_EQ(credits(), static_cast<std::size_t>(topUps));
        // The receipt and the drawer's pulse are done before the next root.
        ASSERT_TRUE(spinUntil([&] { return printer.loopback().closedCount() == printer.connections(); }, 15000));
    }
}

// The post refused with 500: the payment waits in the outbox (the page and
// the card say so), the receipt prints without a credit note, the page takes
// no second payment; the outbox sends the same body under the same key and
// the balance rises once.
TEST_F(AddBalanceTest, ARefusedPostWaitsShownAndTheOutboxCreditsItOnceUnderTheSameKey) {
    office->addFault(QStringLiteral("POST v1/merchant/*/postAdvancePayment=status:500"));
    auto* page = openPage(stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(1500, 0)); }), 800);
    type(page->numpad(), QStringLiteral("1500"));
    QTest::keyClick(page->numpad(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::AddBalanceQueued>(page->balance().state()); }, 15000));
    auto* waiting = shown<QLabel>("addBalanceWaiting");
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->text(), "Payment received; the top-up is waiting to be sent.");
    ASSERT_TRUE(spinUntil([&] { return receipts().size() == 1; }, 15000));
    shoot("add_balance_waiting_800.png");
    QTest::keyClick(page->numpad(), Qt::Key_Return);
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    settle(200);
    EXPECT_EQ(asked.size(), 1u) << "the payment page is not opened again";
    const QString key = std::get<rodi::AddBalanceQueued>(page->balance().state()).idempotencyKey;
    ASSERT_TRUE(task(key).has_value());
    EXPECT_FALSE(synced(key));
    EXPECT_EQ(task(key)->taskType, zt_data_source::kAddBalanceTaskType);
    EXPECT_EQ(credits(), 0u);
    // The master logout's warning counts it.
    EXPECT_TRUE(zt_sync::LogoutGuard::warningFor(await(use<zt_database::SyncOutboxDao>()->getPendingCount())).has_value());

    // The customer's balance card shows the top-up waiting, with the refusal.
    {
        auto* card = new rodi::CustomerBalanceCard(0, {}, scope, kTopUpCustomer);
        card->resize(600, 120);
        card->show();
        ASSERT_TRUE(spinUntil([&] { return !card->waitingText().isEmpty(); }, 5000));
        EXPECT_TRUE(card->waitingText().contains(QStringLiteral("1,500"))) << card->waitingText().toStdString();
        card->grab().save(screenshotPath(QStringLiteral("add_balance_card_waiting.png")));
        delete card;
    }

    office->clearFaults();
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }),
                                  [later] { return later; });
    nextStart.registerHandlers(rodi::customerOutboxHandlers());
    await(nextStart.flush());
    ASSERT_TRUE(spinUntil([&] { return credits() == 1; }, 15000));
    await(nextStart.flush());
    EXPECT_EQ(credits(), 1u) << "the balance rises once";
    EXPECT_TRUE(synced(key));
    const auto sent = posts();
    ASSERT_GE(sent.size(), 2u);
    for (const auto& request : sent) {
        EXPECT_EQ(request.body, sent[0].body) << "the same body every time";
        EXPECT_EQ(QString::fromUtf8(request.header("Idempotency-Key")), key);
    }
    EXPECT_DOUBLE_EQ(topUpSearchedBalance(*use<zt_network::ApiService>()), 1500);
}

// The session read late (the first top-up after a start): the payment kept
// beside the task is still the one the payment page handed over, with its
// change and its cashier.
TEST_F(AddBalanceTest, ThePaymentKeptBesideTheTaskIsTheOneTakenWhenTheSessionIsReadLate) {
    office->addFault(QStringLiteral("POST v1/merchant/*/postAdvancePayment=status:500"));
    auto services = stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(2000, 500)); });
    auto gate = std::make_shared<zt_testing::CoroutineGate>();
    gate->close();
    services.balance.session = [gate]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        co_await gate->wait();
        co_return zt_auth::SessionManager::instance().cachedMeta();
    };
    auto* page = openPage(services, 800);
    type(page->numpad(), QStringLiteral("1500"));
    QTest::keyClick(page->numpad(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return gate->waiting() == 1; }, 10000));
    settle(50);  // the frames of the payment's hand-over are gone
    gate->open();
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::AddBalanceQueued>(page->balance().state()); }, 15000));
    const QString key = std::get<rodi::AddBalanceQueued>(page->balance().state()).idempotencyKey;
    const auto row = task(key);
    ASSERT_TRUE(row.has_value());
    const zt_core::Json payload = zt_core::Json::parse(row->payloadJson.toStdString());
    EXPECT_EQ(payload["payment"]["changeBack"], 500.0) << payload.dump();
    EXPECT_EQ(payload["payment"]["billingUser"]["userName"], "Anna") << payload.dump();
    EXPECT_EQ(payload["request"]["totalAmountPaid"], 2000.0) << "the paid sum is what is credited";
    ASSERT_TRUE(spinUntil([&] { return printer.loopback().closedCount() == printer.connections() && receipts().size() == 1; }, 15000));
}

// The answer lost after the commit: the resend under the same key gets the
// first answer and credits nothing twice.
TEST_F(AddBalanceTest, ALateAnswerIsRepairedByTheSameKeyAndTheBalanceRisesOnce) {
    const auto api = use<zt_network::ApiService>();
    api->client().addInterceptor(lostAnswerLimit());
    office->addFault(QStringLiteral("POST v1/merchant/*/postAdvancePayment=commit-timeout:30000"));
    auto services = rodi::AddBalanceServices::fromLocator();
    services.post = postOver(api);
    rodi::AddBalanceCubit holder(services);
    await(holder.addBalance(customer.accountDetail.accountId, kTopUpCustomer, rodi_testing::cashPaymentOf(700, 0).payments, 700));
    ASSERT_TRUE(std::holds_alternative<rodi::AddBalanceQueued>(holder.state()));
    const QString key = std::get<rodi::AddBalanceQueued>(holder.state()).idempotencyKey;
    EXPECT_EQ(credits(), 1u) << "booked, its answer lost";
    office->clearFaults();
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }),
                                  [later] { return later; });
    nextStart.registerHandler(std::make_shared<zt_data_source::AddBalanceSyncHandler>([api] { return api; }));
    await(nextStart.flush());
    ASSERT_TRUE(spinUntil([&] { return synced(key); }, 15000));
    EXPECT_EQ(credits(), 1u);
    const auto sent = posts();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back().header("Idempotency-Key"), sent.front().header("Idempotency-Key"));
    EXPECT_EQ(sent.back().body, sent.front().body);
    EXPECT_DOUBLE_EQ(topUpSearchedBalance(*use<zt_network::ApiService>()), 700);
}

// Against a back office that credits every repeat of a top-up: the answer
// lost past the receive limit (booked) or the post dropped unseen (not
// booked). The outbox's send looks the top-up up among the customer's credit
// notes first: the booked one is taken as credited and not sent again, the
// unseen one is sent. Each is credited once.
struct IgnoredKeyCut {
    const char* fault;
    bool bookedByTheFirstPost;
    // Each its own sum: a top-up is known by its local time (to the second)
    // and its amount, and the two run within one second.
    double amount;
};

TEST_F(AddBalanceTest, AgainstABackOfficeThatIgnoresTheKeyALostAnswerIsCreditedOnce) {
    office->state().advancePaymentIgnoresIdempotencyKey = true;
    const auto api = use<zt_network::ApiService>();
    api->client().addInterceptor(lostAnswerLimit());
    const IgnoredKeyCut cuts[] = {
        {"POST v1/merchant/*/postAdvancePayment=commit-timeout:30000", true, 700},
        {"POST v1/merchant/*/postAdvancePayment=drop", false, 800},
    };
    double credited = 0;
    for (const IgnoredKeyCut& cut : cuts) {
        SCOPED_TRACE(cut.fault);
        const std::size_t creditsBefore = credits();
        const std::size_t postsBefore = posts().size();
        ASSERT_TRUE(office->addFault(QString::fromLatin1(cut.fault)));
        const QString key = queuedTopUp(api, cut.amount, kTopUpPhone);
        ASSERT_FALSE(key.isEmpty());
        EXPECT_EQ(credits() - creditsBefore, cut.bookedByTheFirstPost ? 1u : 0u);
        office->clearFaults();
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }),
                                      [later] { return later; });
        nextStart.registerHandler(std::make_shared<zt_data_source::AddBalanceSyncHandler>([api] { return api; }));
        await(nextStart.flush());
        ASSERT_TRUE(spinUntil([&] { return synced(key); }, 15000));
        await(nextStart.flush());
        EXPECT_EQ(credits() - creditsBefore, 1u) << "credited once";
        const auto sent = posts();
        const std::size_t reached = static_cast<std::size_t>(std::count_if(
            sent.begin() + static_cast<std::ptrdiff_t>(postsBefore), sent.end(),
            [](const auto& post) { return post.status == 200; }));
        EXPECT_EQ(reached, 1u) << "one post booked it";
        credited += cut.amount;
        EXPECT_DOUBLE_EQ(topUpSearchedBalance(*api), credited);
    }
}

// A top-up booked with its answer lost, and before the outbox sends it
// again the customer's phone goes to a newcomer or to nobody: the search by
// that phone no longer answers for the customer, so it cannot tell whether
// the top-up is booked. Against a back office that credits every repeat, a
// resend would credit it twice; the task waits with the reason instead.
TEST_F(AddBalanceTest, ALostAnswerWhoseCustomerThePhoneNoLongerFindsIsNotSentAgain) {
    office->state().advancePaymentIgnoresIdempotencyKey = true;
    const auto api = use<zt_network::ApiService>();
    api->client().addInterceptor(lostAnswerLimit());
    struct PhoneCut {
        const char* name;
        QString newPhone;
        bool newcomer;
        double amount;
    };
    const PhoneCut cuts[] = {{"to a newcomer", QStringLiteral("9811111121"), true, 700},
                             {"to nobody", QStringLiteral("9811111122"), false, 800}};
    QString oldPhone = kTopUpPhone;
    for (const PhoneCut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const std::size_t creditsBefore = credits();
        const std::size_t postsBefore = posts().size();
        ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/postAdvancePayment=commit-timeout:30000")));
        const QString key = queuedTopUp(api, cut.amount, oldPhone);
        ASSERT_FALSE(key.isEmpty());
        ASSERT_EQ(credits() - creditsBefore, 1u) << "booked, its answer lost";
        office->clearFaults();

        zt_core::UpdateCustomerPhoneRequest change;
        change.oldPhone = oldPhone;
        change.phone = cut.newPhone;
        ASSERT_TRUE(await(api->updateCustomerPhone(3, change)).succeeded);
        if (cut.newcomer) {
            office->state().createdCustomers[oldPhone] = {{"customerID", 9001}, {"firstName", "Yara"},
                                                          {"lastName", "Newcomer"},
                                                          {"phone", oldPhone.toStdString()}};
        }

        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }),
                                      [later] { return later; });
        nextStart.registerHandler(std::make_shared<zt_data_source::AddBalanceSyncHandler>([api] { return api; }));
        await(nextStart.flush());
        await(nextStart.flush());
        EXPECT_EQ(credits() - creditsBefore, 1u) << "credited once";
        const auto sent = posts();
        EXPECT_EQ(sent.size(), postsBefore + 1) << "not sent again";
        const auto row = task(key);
        ASSERT_TRUE(row.has_value());
        EXPECT_FALSE(row->isSynced) << "it waits: nobody can tell yet that it was booked";
        EXPECT_TRUE(row->lastError.has_value() && !row->lastError->isEmpty());
        EXPECT_TRUE(office->state().advanceCreditNotes[9001].empty()) << "the newcomer is credited nothing";
        oldPhone = cut.newPhone;
    }
}

TEST_F(AddBalanceTest, NoSessionDataSendsNothing) {
    rodi::AddBalanceServices services = rodi::AddBalanceServices::fromLocator();
    services.session = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return std::nullopt; };
    rodi::AddBalanceCubit holder(services);
    await(holder.addBalance(1, kTopUpCustomer, rodi_testing::cashPaymentOf(100, 0).payments, 100));
    ASSERT_TRUE(std::holds_alternative<rodi::AddBalanceError>(holder.state()));
    EXPECT_EQ(std::get<rodi::AddBalanceError>(holder.state()).message, "Session Expired");
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(await(use<zt_database::SyncOutboxDao>()->getPendingCount()), 0);
}

// The simulator answers as the back office reads a top-up: a wrong sum is
// refused with 400, a repeated key gets its first answer.
TEST_F(AddBalanceTest, TheSimulatorRefusesAWrongSumAndAnswersARepeatedKeyWithItsFirstAnswer) {
    const auto api = use<zt_network::ApiService>();
    zt_core::Json body{{"totalAmountPaid", 900.0}, {"paymentList", {{{"paymentType", "PAYMENT_CASH"}, {"amount", 500.0}},
                                                                   {{"paymentType", "PAYMENT_CARD"}, {"amount", 300.0}}}},
                       {"userName", "Anna"}, {"userID", 2}, {"deviceID", "7"}, {"storeID", 11}, {"chainID", 3},
                       {"timezone", ""}, {"billSettledTimeLocal", "2026-12-19 10:00:00"}, {"customerAccountID", 5002},
                       {"posDate", "2026-12-19"}, {"customerID", kTopUpCustomer}};
    const auto refused = await(api->advancePaymentRaw(3, body, QStringLiteral("K-1")));
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(posts().back().status, 400);
    body["totalAmountPaid"] = 800.0;
    const auto first = await(api->advancePaymentRaw(3, body, QStringLiteral("K-2")));
    const auto again = await(api->advancePaymentRaw(3, body, QStringLiteral("K-2")));
    ASSERT_TRUE(first.succeeded && again.succeeded);
    EXPECT_EQ(first.data->toJson(), again.data->toJson());
    EXPECT_EQ(credits(), 1u);
    ASSERT_TRUE(first.data->updateCustomerAccount.has_value());
    EXPECT_DOUBLE_EQ(first.data->updateCustomerAccount->balance, 800);
    ASSERT_TRUE(first.data->creditPaymentSummaryArray.has_value());
    EXPECT_DOUBLE_EQ(first.data->creditPaymentSummaryArray->amount, 800);
    EXPECT_FALSE(first.data->creditPaymentSummaryArray->creditNoteExpiryDate.isEmpty());
    EXPECT_DOUBLE_EQ(topUpSearchedBalance(*api), 800);
}

// The back office refuses the top-up for good, at the page's own post:
// inside a 200 ("status" false) or with a 400. The money was taken, so the
// cashier is told so, with the back office's words as plain text, and is
// offered giving it back; the task is stopped, not sent again (a later
// flush credits nothing), and "Money Given Back" removes it.
TEST_F(AddBalanceTest, ATopUpRefusedForGoodAtItsPostIsStoppedShownAndGivenBack) {
    struct Refusal {
        const char* name;
        int status;
        const char* body;
        const char* message;
    };
    const Refusal refusals[] = {
        {"inside a 200", 200, R"({"status":false,"message":"The store is closed for billing <b>now</b>"})",
         "The store is closed for billing <b>now</b>"},
        {"a 400", 400, R"({"status":400,"message":"customerAccountID is not the account of this customer"})",
         "customerAccountID is not the account of this customer"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        office->clearFaults();
        office->clearRequests();
        office->addFault(backoffice_sim::Fault::answer("POST", QString::fromLatin1(kTopUpAdvancePath), refusal.status,
                                                       refusal.body)
                             .forNext(1));
        auto* page = openPage(stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(700, 0)); }), 800);
        type(page->numpad(), QStringLiteral("700"));
        QTest::keyClick(page->numpad(), Qt::Key_Return);
        QWidget* dialog = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            for (auto* d : scope->findChildren<QWidget*>(QStringLiteral("confirmDialog"))) {
                auto* title = d->findChild<QLabel*>(QStringLiteral("confirmTitle"));
                if (d->isVisible() && title && title->text() == QLatin1String("Top-Up Refused")) dialog = d;
            }
            return dialog != nullptr;
        }, 15000)) << "a refused top-up is told as refused";
        auto* message = dialog->findChild<QLabel*>(QStringLiteral("confirmMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->textFormat(), Qt::PlainText);
        EXPECT_TRUE(message->text().contains(QString::fromLatin1(refusal.message))) << message->text().toStdString();
        EXPECT_TRUE(message->text().contains(QStringLiteral("700"))) << message->text().toStdString();
        auto* waiting = page->findChild<QLabel*>(QStringLiteral("addBalanceWaiting"));
        ASSERT_NE(waiting, nullptr);
        EXPECT_FALSE(waiting->isVisible() && waiting->text().contains(QStringLiteral("waiting to be sent")))
            << "a refusal is not shown as a top-up on its way";
        const auto* refused = std::get_if<rodi::AddBalanceQueued>(&page->balance().state());
        ASSERT_NE(refused, nullptr);
        const QString key = refused->idempotencyKey;
        ASSERT_TRUE(task(key).has_value());
        EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*task(key))) << "refused for good, not retried";

        // A later start's flush with the back office willing sends nothing.
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }),
                                      [later] { return later; });
        nextStart.registerHandlers(rodi::customerOutboxHandlers());
        await(nextStart.flush());
        EXPECT_EQ(posts().size(), 1u) << "the refused top-up is not sent again";
        EXPECT_EQ(credits(), 0u);

        // The dialog's confirm is "Money Given Back"; it removes the stopped task.
        QPushButton* givenBack = nullptr;
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->property("ztRole").toString() == QLatin1String("confirmConfirm")) givenBack = b;
        }
        ASSERT_NE(givenBack, nullptr);
        auto* caption = qobject_cast<zt_core::PrimaryButton*>(givenBack);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->caption(), QStringLiteral("Money Given Back"));
        if (refusal.status == 200) shoot("add_balance_refused_800.png");
        QTest::mouseClick(givenBack, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return !task(key).has_value(); }, 5000)) << "given back, the task goes";
        EXPECT_EQ(credits(), 0u);
        zt_core::AppNavigator::pop(page);
        settle(100);
    }
}

// A top-up kept by a failed post whose resend the back office refuses for
// good (inside a 200) is stopped with the reason: the outbox does not send
// it again and again, and it never credits what the back office refused.
TEST_F(AddBalanceTest, AKeptTopUpRefusedForGoodOnItsResendIsStoppedNotRetried) {
    const auto api = use<zt_network::ApiService>();
    office->addFault(QStringLiteral("POST v1/merchant/*/postAdvancePayment=status:500"));
    const QString key = queuedTopUp(api, 400, kTopUpPhone);
    ASSERT_FALSE(key.isEmpty());
    office->clearFaults();
    office->addFault(backoffice_sim::Fault::answer("POST", QString::fromLatin1(kTopUpAdvancePath), 200,
                                                   R"({"status":false,"message":"The store is closed for billing"})"));
    QDateTime now = QDateTime::currentDateTime().addSecs(3600);
    zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [&now] { return now; }),
                                  [&now] { return now; });
    nextStart.registerHandlers(rodi::customerOutboxHandlers());
    await(nextStart.flush());
    const std::size_t sent = posts().size();
    ASSERT_TRUE(task(key).has_value());
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*task(key))) << "refused for good, stopped";
    EXPECT_EQ(task(key)->lastError.value_or(QString()), QStringLiteral("The store is closed for billing"));
    office->clearFaults();
    now = now.addSecs(24 * 3600);
    await(nextStart.flush());
    EXPECT_EQ(posts().size(), sent) << "not sent again";
    EXPECT_EQ(credits(), 0u);
}

// ---- the till stopped with SIGKILL ----

const char* const kTillFolder = "ZT_TOPUP_TILL_FOLDER";
const char* const kTillUrl = "ZT_TOPUP_TILL_URL";
const char* const kTillPays = "ZT_TOPUP_TILL_PAYS";

// The till as a process of its own over the given folder: with the pay flag
// it takes a 1500 cash top-up while the back office cannot be reached, says
// "QUEUED" on its output and waits to be killed; without it, it starts its
// outbox with the top-up handler and sends until nothing is left. The parent
// test runs this binary again with the variables set.
TEST(TopUpTillProcess, TakesATopUpOrSendsItsOutbox) {
    const QString folder = qEnvironmentVariable(kTillFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the SIGKILL test only";
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kTillUrl), /*anHourLater=*/false);
    const auto& api = till.api;
    const auto& dao = till.dao;
    if (qEnvironmentVariableIsSet(kTillPays)) {
        rodi::AddBalanceServices services;
        services.session = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
            zt_core::SessionMeta m;
            m.chain.chainId = 3;
            m.store.storeId = 11;
            m.device.deviceId = QStringLiteral("7");
            m.user.userId = 2;
            m.user.userName = QStringLiteral("Anna");
            co_return m;
        };
        services.posDate = [] { return QString(); };
        services.now = [] { return QDateTime::currentDateTime(); };
        services.newKey = [](const zt_core::SessionMeta&) { return QStringLiteral("TOPUP-7-KILLED"); };
        services.post = postOver(api);
        services.outbox = dao;
        rodi::AddBalanceCubit holder(services);
        // The simulator's account of the customer: 5000 + its id.
        await(holder.addBalance(5000 + kTopUpCustomer, kTopUpCustomer, rodi_testing::cashPaymentOf(1500, 0).payments, 1500));
        ASSERT_TRUE(std::holds_alternative<rodi::AddBalanceQueued>(holder.state()));
        std::printf("QUEUED\n");
        std::fflush(stdout);
        zt_testing::spinFor(600000);  // until the parent kills it
        return;
    }
    till.engine->registerHandler(std::make_shared<zt_data_source::AddBalanceSyncHandler>([api] { return api; }));
    ASSERT_TRUE(till.sendsAllThatWaits());
}

TEST(TopUpKillTest, ATopUpTakenWhileOfflineAndKilledIsCreditedOnceAfterTheRestart) {
    backoffice_sim::BackOfficeOptions options;
    options.products = 10;
    backoffice_sim::BackOffice office(options);
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    zt_testing::TempFolder folder;
    {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("preferences.json")));
        zt_core::SharedPrefImpl preferences;
        const QString token = QStringLiteral("tok-killed-till");
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences.putString(QStringLiteral("token"), token);
        zt_core::SharedPrefImpl::close();
    }
    QProcessEnvironment environment = zt_testing::childTestEnvironment();
    environment.insert(QString::fromLatin1(kTillFolder), folder.path());
    const QStringList arguments{QStringLiteral("--gtest_filter=TopUpTillProcess.*")};

    // The network gone: nothing listens where the till posts.
    QProcess first;
    QProcessEnvironment paying = environment;
    paying.insert(QString::fromLatin1(kTillUrl), QStringLiteral("http://127.0.0.1:9/"));
    paying.insert(QString::fromLatin1(kTillPays), QStringLiteral("1"));
    first.setProcessEnvironment(paying);
    first.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(first.waitForStarted(zt_testing::kPatientGuardMs));
    QByteArray said;
    ASSERT_TRUE(spinUntil([&] {
        said += first.readAllStandardOutput();
        return said.contains("QUEUED") || first.state() == QProcess::NotRunning;
    }, 60000));
    ASSERT_TRUE(said.contains("QUEUED")) << said.toStdString() << first.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(zt_testing::kPatientGuardMs));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(office.requests("POST", QString::fromLatin1(kTopUpAdvancePath)).empty());

    // Started again with the network back.
    QProcess second;
    QProcessEnvironment sending = environment;
    sending.insert(QString::fromLatin1(kTillUrl), office.baseUrl().toString());
    second.setProcessEnvironment(sending);
    second.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(second.waitForStarted(zt_testing::kPatientGuardMs));
    ASSERT_TRUE(spinUntil([&] { return second.state() == QProcess::NotRunning; }, 90000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
    const auto sent = office.requests("POST", QString::fromLatin1(kTopUpAdvancePath));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Idempotency-Key"), "TOPUP-7-KILLED");
    ASSERT_EQ(office.state().advanceCreditNotes[kTopUpCustomer].size(), 1u) << "the balance rises once";
    EXPECT_EQ(office.state().advanceCreditNotes[kTopUpCustomer][0]["amount"], 1500.0);
    backoffice_sim::testing::expectNoFindings(office);
}

}  // namespace

namespace {

// A top-up refused for good and left for "Later" on its dialog is no
// top-up on its way: the customer's balance card says it was refused and
// that its money is owed back, not that it waits to be sent; beside it, a
// top-up whose post only failed still waits. Both taken through the real
// page against the simulator.
TEST_F(AddBalanceTest, ARefusedTopUpLeftForLaterIsShownOnTheCardAsOwedBackNotAsWaiting) {
    office->addFault(backoffice_sim::Fault::answer("POST", QString::fromLatin1(kTopUpAdvancePath), 200,
                                                   R"({"status":false,"message":"The store is closed for billing"})")
                         .forNext(1));
    auto* page = openPage(stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(700, 0)); }), 800);
    type(page->numpad(), QStringLiteral("700"));
    QTest::keyClick(page->numpad(), Qt::Key_Return);
    QPushButton* later = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (auto* d : scope->findChildren<QWidget*>(QStringLiteral("confirmDialog"))) {
            auto* title = d->findChild<QLabel*>(QStringLiteral("confirmTitle"));
            if (!d->isVisible() || !title || title->text() != QLatin1String("Top-Up Refused")) continue;
            later = d->findChild<QPushButton*>(QStringLiteral("confirmCancel"));
        }
        return later != nullptr;
    }, 15000));
    const auto* refused = std::get_if<rodi::AddBalanceQueued>(&page->balance().state());
    ASSERT_NE(refused, nullptr);
    const QString refusedKey = refused->idempotencyKey;
    QTest::mouseClick(later, Qt::LeftButton);
    settle(200);
    ASSERT_TRUE(task(refusedKey).has_value()) << "left for later, the stopped task stays";
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*task(refusedKey)));
    zt_core::AppNavigator::pop(page);
    settle(100);

    const auto price = [](double amount) {
        return zt_core::NumberFormatter::price(amount, zt_auth::SessionManager::instance().currencyCode());
    };
    const QString owedBack = QStringLiteral("A top-up of %1 was refused by the back office").arg(price(700));
    const QString waits = QStringLiteral("A top-up of %1 is paid and waiting to be sent.").arg(price(1500));
    struct Row {
        const char* what;
        bool alsoWaiting;  // a second top-up whose post failed with 500
    };
    const Row rows[] = {{"the refused one alone", false}, {"beside one that waits", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.alsoWaiting) {
            office->addFault(QStringLiteral("POST v1/merchant/*/postAdvancePayment=status:500"));
            auto* second =
                openPage(stubbedPayment([](const auto&) { return QVariant::fromValue(rodi_testing::cashPaymentOf(1500, 0)); }), 800);
            type(second->numpad(), QStringLiteral("1500"));
            QTest::keyClick(second->numpad(), Qt::Key_Return);
            ASSERT_TRUE(spinUntil([&] {
                const auto* queued = std::get_if<rodi::AddBalanceQueued>(&second->balance().state());
                return queued && !queued->refused;
            }, 15000));
            zt_core::AppNavigator::pop(second);
            settle(100);
        }
        auto* card = new rodi::CustomerBalanceCard(0, {}, scope, kTopUpCustomer);
        card->resize(600, 160);
        card->show();
        ASSERT_TRUE(spinUntil([&] { return !card->waitingText().isEmpty(); }, 5000));
        const QString text = card->waitingText();
        EXPECT_TRUE(text.contains(owedBack)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("give the customer the money back"))) << text.toStdString();
        if (row.alsoWaiting) {
            EXPECT_TRUE(text.contains(waits)) << text.toStdString();
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral("waiting to be sent"))) << "a refused top-up is not on its way: "
                                                                              << text.toStdString();
        }
        card->grab().save(screenshotPath(row.alsoWaiting ? QStringLiteral("add_balance_card_refused_and_waiting.png")
                                                         : QStringLiteral("add_balance_card_refused.png")));
        delete card;
    }
    EXPECT_EQ(credits(), 0u);
}

}  // namespace
