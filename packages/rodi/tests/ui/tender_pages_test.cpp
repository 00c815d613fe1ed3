// The credit-note, voucher and Nector tender pages offscreen over the
// simulator on loopback, with the database in a real SQLite file: each page
// is opened as the payment screen opens it (pushed on a sale's page, or
// embedded in it) and what it hands back is checked, with the requests the
// back office saw. Screenshots go to "screenshots/" beside the binary.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/customer/detail/customer_account_tile.h"
#include "rodi/app/ui/nector/nector_balances_section.h"
#include "rodi/app/ui/nector/nector_payment_page.h"
#include "rodi/app/ui/payment/credit_note/credit_note_page.h"
#include "rodi/app/ui/payment/voucher/voucher_payment_page.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "use_cases_fixture.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;
using zt_testing::spinUntil;

namespace {

// One call of the credit-note page's callback. Tests collect these in a vector, so a second,
// unwanted call shows up in its size.
struct Selected {
    QString id;
    double amount = 0;
};

// One call of the Nector page's callback: the redemption request that was sent and the amount to
// tender. The two are kept apart because the amounts can differ, as the loyalty test shows with 90
// sent and 40 tendered.
struct Redeemed {
    zt_core::NectorRedemptionRequest request;
    double amount = 0;
};

// A missing phone (nullopt) and an empty one ("") are different inputs to the pages, which is why
// both parameters are optional.
zt_core::PaymentRequest saleFor(std::optional<QString> phone, std::optional<QString> name) {
    zt_core::PaymentRequest request;
    request.customerPhone = std::move(phone);
    request.customerName = std::move(name);
    return request;
}

// Waits for a navigate's answer; shared so a test that stops early leaves
// nothing dead to write to.
QCoro::Task<void> keepVoucher(QCoro::Task<std::optional<zt_payment::VoucherPaymentMeta>> opening,
                              std::shared_ptr<std::optional<std::optional<zt_payment::VoucherPaymentMeta>>> out) {
    // Both parameters are taken by value and so live in the coroutine's frame across the wait. The
    // outer optional stays empty until the page has answered; the inner one is empty when the
    // answer holds no voucher.
    auto answer = co_await std::move(opening);
    *out = std::move(answer);
}

}  // namespace

class TenderPagesTest : public UseCaseTest {
protected:
    // Nector is switched on for the whole fixture; the balances test turns it off itself near its
    // end to check that the sections vanish.
    void SetUp() override {
        UseCaseTest::SetUp();
        prefs()->putInt(QStringLiteral("enableNectorIntegration"), 1);
    }
    // The pages are closed before the base class takes down what they work on. The multiplier goes
    // back to 1 because a test that sets it to 2 would otherwise distort the balances shown in
    // later ones.
    void TearDown() override {
        closeRoot();
        use<zt_core::AppConfig>()->customerBalanceMultiplier = 1;
        UseCaseTest::TearDown();
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() { return use<zt_core::AppPreference>(); }

    // Looks again until the child exists or the time is up, and then returns null, so callers
    // assert the result. It is meant for widgets that appear once a reply has arrived; child()
    // alone looks just once.
    template <typename W = QWidget>
    W* waitChild(QWidget* in, const QString& name, int ms = 5000) {
        W* found = nullptr;
        spinUntil([&] { return (found = child<W>(in, name)) != nullptr; }, ms);
        return found;
    }
    // Every visible label text under the widget, joined.
    static QString textsUnder(QWidget* in) {
        // The line break after each label keeps neighbouring texts from running together into a
        // match that no single label shows.
        QString all;
        for (QLabel* label : in->findChildren<QLabel*>()) {
            if (label->isVisible()) all += label->text() + QLatin1Char('\n');
        }
        return all;
    }
    // The whole message has to match, not a part of it. A message shown earlier in the test also
    // satisfies this, so repeated messages have to be counted instead.
    bool snackSays(const QString& text) {
        return spinUntil([&] { return snackBars().contains(text); }, 5000);
    }
    // Holds the whole test's requests for this path, oldest first, including refused ones. Tests
    // therefore take a count beforehand and compare against it when they want to know what one
    // click caused.
    std::vector<backoffice_sim::RecordedRequest> posts(const char* path) {
        return office->requests("POST", QString::fromLatin1(path));
    }
    static zt_core::Json bodyOf(const backoffice_sim::RecordedRequest& r) { return zt_core::Json::parse(r.body.toStdString()); }
    // The reply keeps applying to matching requests until clearFaults() is called. Tests that want
    // a different answer on the same path clear first and then add the new one.
    void answer(const char* path, int status, const zt_core::Json& body) {
        office->addFault(backoffice_sim::Fault::answer("POST", QString::fromLatin1(path), status,
                                                       QByteArray::fromStdString(body.dump())));
    }
    // The dialog's boxes cleared, then filled with the code (one digit each).
    static void typeCode(QWidget* dialog, const QString& code) {
        // A second attempt would otherwise start with the digits of the first still in the boxes.
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) box->clear();
        for (int i = 0; i < code.size(); ++i) {
            // The boxes are found by their number, not by the order of the children. A code longer
            // than the dialog has boxes fails here, and as ASSERT leaves just this helper, the
            // calling test still goes on.
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("otpBox_%1").arg(i));
            ASSERT_NE(box, nullptr);
            QTest::keyClicks(box, code.mid(i, 1));
        }
        QCoreApplication::processEvents();
    }
    // Puts the page into the sale's page the way the payment screen embeds it. A layout already on
    // the host is reused, since a widget can have just one. Adding the page makes the host its
    // parent, so it goes with the host unless a test deletes it earlier.
    QWidget* embed(QWidget* host, QWidget* page) {
        auto* column = qobject_cast<QVBoxLayout*>(host->layout());
        if (!column) {
            column = new QVBoxLayout(host);
            column->setContentsMargins(0, 0, 0, 0);
        }
        column->addWidget(page);
        page->show();
        QCoreApplication::processEvents();
        return page;
    }
};

// ---- credit notes ----

TEST_F(TenderPagesTest, CreditNoteWithoutPhoneOrNameFindsNoCustomerAndAsksNothing) {
    // Three incomplete customers: no phone, no name, and a phone that is present but empty. Each
    // must end in the same message, which shows that an empty phone counts as a missing one.
    struct Case {
        std::optional<QString> phone;
        std::optional<QString> name;
    } cases[] = {{std::nullopt, QStringLiteral("Anna Demo")}, {QStringLiteral("9800000001"), std::nullopt},
                 {QStringLiteral(""), QStringLiteral("Anna Demo")}};
    QWidget* host = saleHostPage();
    for (const Case& c : cases) {
        auto* page = CreditNotePage::withBlocProvider(saleFor(c.phone, c.name), {}, 100);
        zt_core::AppNavigator::openAdaptivePush(host, page);
        ASSERT_NE(waitChild<QLabel>(page, QStringLiteral("creditNoteNoCustomer")), nullptr);
        EXPECT_EQ(child<QLabel>(page, QStringLiteral("creditNoteNoCustomer"))->text(), QStringLiteral("No Customer Found"));
        // Gives a search that was wrongly started the time to reach the simulator, so that the
        // final check for no requests means something.
        settle(60);
        // Each page is popped before the next is pushed, so the names looked up in the next round
        // cannot be found on an earlier page.
        zt_core::AppNavigator::pop(page);
        settle(30);
    }
    EXPECT_TRUE(posts("v1/merchant/11/customers").empty());
}

TEST_F(TenderPagesTest, CreditNoteWithACodeRedeemsTheChosenNoteUpToTheDueAfterTheSentCode) {
    // This preference turns the page's button from "Confirm" into "Send OTP" and puts the code
    // dialog between the choice and the callback.
    prefs()->putInt(QStringLiteral("sendOTPOnCreditNoteRedemption"), 1);
    use<zt_core::AppConfig>()->customerBalanceMultiplier = 2;
    // The expected ids and amounts are read through the same use case instead of being written
    // down here. If the call ends in a failure, std::get finds no Result and throws, which fails
    // the test.
    const auto notes = std::get<zt_core::Result<std::vector<CreditNoteList>>>(
                           zt_testing::await(use<CreditNoteUseCase>()->call(QStringLiteral("9800000001"))))
                           .data;
    ASSERT_EQ(notes.size(), 2u) << "the demo customer 1 holds two notes";
    ASSERT_TRUE(notes[1].creditNoteBalance.has_value());
    // One below the second note's balance, so the due is the smaller of the two: with a balance of
    // 100 the due would be 99, and 99 is what both the code request and the callback must carry.
    const double due = *notes[1].creditNoteBalance - 1;  // less than what the second note holds

    QWidget* host = saleHostPage();
    std::vector<Selected> results;
    CreditNotePage::navigate(host, saleFor(QStringLiteral("9800000001"), QStringLiteral("Anna Demo")),
                             [&](const QString& id, double amount) { results.push_back({id, amount}); }, due);
    auto* page = shown<CreditNotePage>("creditNotePage");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(waitChild<QRadioButton>(page, QStringLiteral("creditNoteRow_") + notes[1].id), nullptr);
    // The balance is doubled by the multiplier set above, while the amounts of the notes and the
    // due are compared without it.
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("creditNoteBalance"))->text(),
              zt_core::NumberFormatter::price(2 * notes[0].customerBalance, QStringLiteral("INR")))
        << "the balance goes through the multiplier";
    EXPECT_TRUE(textsUnder(page).contains(QStringLiteral("ID: ") + notes[1].transactionId));
    auto* action = child(page, QStringLiteral("creditNoteAction"));
    EXPECT_EQ(action->text(), QStringLiteral("Send OTP"));
    EXPECT_FALSE(action->isEnabled()) << "nothing chosen yet";
    click(page, QStringLiteral("creditNoteRow_") + notes[1].id);
    EXPECT_TRUE(action->isEnabled());
    // Asserted first because the next line reads through the optional.
    ASSERT_TRUE(page->selected());
    EXPECT_EQ(page->selected()->id, notes[1].id);
    shoot("credit_note_list_large.png");

    click(page, QStringLiteral("creditNoteAction"));
    QWidget* dialog = shown<QWidget>("otpDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(posts("v1/merchant/3/sendCreditNoteOTP").size(), 1u);
    EXPECT_DOUBLE_EQ(bodyOf(posts("v1/merchant/3/sendCreditNoteOTP")[0])["amount"].get<double>(), due)
        << "the code is asked for the smaller of note and due";
    // These are the digits the dialog accepts further down, so a label holding them anywhere under
    // the root would give the code away to whoever stands at the till.
    EXPECT_FALSE(textsUnder(scope).contains(QStringLiteral("7315"))) << "the code is shown nowhere";
    EXPECT_EQ(child(page, QStringLiteral("creditNoteAction"))->text(), QStringLiteral("Send OTP"));
    shoot("credit_note_code_dialog_large.png");

    // Nothing clicks a submit button here: the fourth digit is what sets off the check.
    typeCode(dialog, QStringLiteral("1111"));
    EXPECT_TRUE(snackSays(QStringLiteral("The one-time code you entered is incorrect.")));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(dialog->isVisible()) << "a wrong code keeps the dialog for another try";
    // Five misses use the code up: the right one is refused after them.
    for (const char* wrong : {"2222", "3333", "4444", "5555"}) typeCode(dialog, QString::fromLatin1(wrong));
    // "1111" and the four codes above make five misses, so this sixth entry is refused although
    // its digits are right.
    typeCode(dialog, QStringLiteral("7315"));
    // Leaves time for a wrong hand-back to arrive; an immediate check would pass even if one were
    // on its way.
    settle(50);
    EXPECT_TRUE(results.empty()) << "a spent code redeems nothing";

    // Sending again closes this dialog; the next one expects the new code.
    click(dialog, QStringLiteral("otpResend"));
    // The second request is awaited on its own first, so a failure tells whether the resend or the
    // new dialog is missing.
    ASSERT_TRUE(spinUntil([&] { return posts("v1/merchant/3/sendCreditNoteOTP").size() == 2; }, 5000));
    QWidget* second = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // A short wait per look, so that the surrounding poll keeps turning. The old dialog may
        // still be found for a while, which is why the pointer is compared too.
        second = shown<QWidget>("otpDialog", 50);
        return second && second != dialog;
    }, 5000));
    // The same digits that were refused a moment ago are accepted now: the misses count against
    // the code that was sent, not against its digits.
    typeCode(second, QStringLiteral("7315"));
    ASSERT_TRUE(spinUntil([&] { return !results.empty(); }, 5000));
    EXPECT_EQ(results[0].id, notes[1].id);
    EXPECT_DOUBLE_EQ(results[0].amount, due);
    // The dialog goes after the callback has run, so its closing has to be awaited separately.
    ASSERT_TRUE(spinUntil([&] { return !shown<QWidget>("otpDialog", 10); }, 3000));
    EXPECT_TRUE(page->isVisible()) << "the payment page decides what follows";
}

TEST_F(TenderPagesTest, CreditNoteWithoutACodeHandsBackTheWholeSelectedNote) {
    // No preference is set in this test, so the page works without a code. The due passed below is
    // 1, far under a usual note, to show that it does not limit the amount in this mode.
    const auto notes = std::get<zt_core::Result<std::vector<CreditNoteList>>>(
                           zt_testing::await(use<CreditNoteUseCase>()->call(QStringLiteral("9800000001"))))
                           .data;
    ASSERT_EQ(notes.size(), 2u);
    QWidget* host = saleHostPage();
    std::vector<Selected> results;
    auto* page = CreditNotePage::withBlocProvider(saleFor(QStringLiteral("9800000001"), QStringLiteral("Anna Demo")),
                                                  [&](const QString& id, double amount) { results.push_back({id, amount}); },
                                                  1);
    embed(host, page);
    ASSERT_NE(waitChild<QRadioButton>(page, QStringLiteral("creditNoteRow_") + notes[0].id), nullptr);
    EXPECT_EQ(child(page, QStringLiteral("creditNoteAction"))->text(), QStringLiteral("Confirm"));
    // Choosing one note and then the other checks that the last choice counts and that the first
    // leaves nothing behind: exactly one result, with the id of notes[0].
    click(page, QStringLiteral("creditNoteRow_") + notes[1].id);
    click(page, QStringLiteral("creditNoteRow_") + notes[0].id);
    click(page, QStringLiteral("creditNoteAction"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].id, notes[0].id);
    EXPECT_DOUBLE_EQ(results[0].amount, notes[0].amount) << "the whole note, not limited to the due";
    EXPECT_TRUE(posts("v1/merchant/3/sendCreditNoteOTP").empty());

    // The title asks again.
    const auto searches = posts("v1/merchant/11/customers").size();
    // The count was taken just before because the use case and the opening of the page have
    // already asked for the customer. Exactly one more search may follow this click.
    click(page, QStringLiteral("creditNoteTitle"));
    ASSERT_TRUE(spinUntil([&] { return posts("v1/merchant/11/customers").size() == searches + 1; }, 5000));
}

// A note pays what the back office says is left of it: a part-redeemed note
// its balance, a note spent whole nothing (said, nothing handed back), and a
// note answered without a balance (or with none a note can have) its amount
// as before; with a code the same, never more than is due.
TEST_F(TenderPagesTest, CreditNotePaysNoMoreThanItsBalanceWhenTheBackOfficeGivesOne) {
    using Json = zt_core::Json;
    // Without a balance the key is left out of the note altogether, which is a different case from
    // a balance of 0: the first pays the face amount, the second nothing.
    const auto note = [](int id, double amount, std::optional<Json> balance) {
        Json n{{"ID", id}, {"creditTransactionID", "CN-" + std::to_string(id)}, {"amount", amount},
               {"creditPaymentTimeLocal", "2026-12-01 10:00:00"}, {"customerID", 2}, {"status", "ACTIVE"}};
        if (balance) n["creditNoteBalance"] = *balance;
        return n;
    };
    // Written into the simulator's state before the page is opened, since the page reads the notes
    // when it loads. The key 2 is the customer found under the phone number used below.
    office->state().advanceCreditNotes[2] = {note(901, 500, Json(200.5)), note(902, 300, Json(300)),
                                             note(903, 250, std::nullopt), note(904, 150, Json(0)),
                                             note(905, 90, Json(-1))};
    // Five notes, five rules. Note 901 has a face amount of 500 and 200.5 left, so both its row
    // and the callback must say 200.5; note 905 reports -1, which is ignored in favour of its
    // amount of 90. The figure in the row and the one handed back are separate fields because 904
    // shows 0 but hands back nothing.
    struct Case {
        int id;
        double handedBack;  // -1: nothing handed back
        double shown;  // the row's figure: what the note pays, never its face amount
        const char* why;
    } cases[] = {{901, 200.5, 200.5, "part redeemed: what is left"},
                 {902, 300, 300, "never redeemed: the whole note"},
                 {903, 250, 250, "no balance given: the amount, as before"},
                 {904, -1, 0, "spent whole: nothing"},
                 {905, 90, 90, "a balance no note can have: the amount"}};
    QWidget* host = saleHostPage();
    std::vector<Selected> results;
    // The due of 1000 lies above each note, so a smaller amount can come from the note's balance
    // alone.
    auto* page = CreditNotePage::withBlocProvider(saleFor(QStringLiteral("9800000002"), QStringLiteral("Ben Demo")),
                                                  [&](const QString& id, double amount) { results.push_back({id, amount}); },
                                                  1000);
    embed(host, page);
    // Waiting for the last of the five rows means the list is in place before the loop starts
    // clicking.
    ASSERT_NE(waitChild<QRadioButton>(page, QStringLiteral("creditNoteRow_905")), nullptr);
    for (const Case& c : cases) {
        // The rounds share one page and one callback, so the results are emptied each time to let
        // the size check speak for the current note.
        results.clear();
        EXPECT_EQ(child<QRadioButton>(page, QStringLiteral("creditNoteRow_%1").arg(c.id))->text(),
                  zt_core::NumberFormatter::price(c.shown, QStringLiteral("INR")))
            << c.why;
        click(page, QStringLiteral("creditNoteRow_%1").arg(c.id));
        click(page, QStringLiteral("creditNoteAction"));
        if (c.handedBack < 0) {
            EXPECT_TRUE(snackSays(QStringLiteral("Credit note CN-%1 has no balance left").arg(c.id))) << c.why;
            // The message appears first; the pause catches an amount that might still be handed
            // back after it.
            settle(30);
            EXPECT_TRUE(results.empty()) << c.why;
            continue;
        }
        ASSERT_EQ(results.size(), 1u) << c.why;
        EXPECT_EQ(results[0].id, QString::number(c.id)) << c.why;
        EXPECT_DOUBLE_EQ(results[0].amount, c.handedBack) << c.why;
    }
    // The first page has to go before the second opens, as both use the same row names under the
    // same host.
    delete page;

    // With a code: the code is asked for, and the note pays, its balance
    // when that is less than the due; a note spent whole asks no code.
    prefs()->putInt(QStringLiteral("sendOTPOnCreditNoteRedemption"), 1);
    // The last round left the result of note 905 in here; with it still present, the wait for a
    // result at the end would be over at once.
    results.clear();
    page = CreditNotePage::withBlocProvider(saleFor(QStringLiteral("9800000002"), QStringLiteral("Ben Demo")),
                                            [&](const QString& id, double amount) { results.push_back({id, amount}); },
                                            400);
    // The second page has a due of 400. For note 901 the smaller of 200.5 and 400 is 200.5, so the
    // balance decides and not the due.
    embed(host, page);
    ASSERT_NE(waitChild<QRadioButton>(page, QStringLiteral("creditNoteRow_904")), nullptr);
    click(page, QStringLiteral("creditNoteRow_904"));
    click(page, QStringLiteral("creditNoteAction"));
    EXPECT_TRUE(snackSays(QStringLiteral("Credit note CN-904 has no balance left")));
    settle(30);
    // The balance is checked before the code is asked for, so the refused note leaves no request
    // behind. The single request counted further down therefore belongs to note 901.
    EXPECT_TRUE(posts("v1/merchant/3/sendCreditNoteOTP").empty()) << "no code for a note that pays nothing";
    click(page, QStringLiteral("creditNoteRow_901"));
    click(page, QStringLiteral("creditNoteAction"));
    QWidget* dialog = shown<QWidget>("otpDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(posts("v1/merchant/3/sendCreditNoteOTP").size(), 1u);
    EXPECT_DOUBLE_EQ(bodyOf(posts("v1/merchant/3/sendCreditNoteOTP")[0])["amount"].get<double>(), 200.5);
    // The fourth digit completes the code, and the same 200.5 that was announced in the code
    // request must arrive in the callback.
    typeCode(dialog, QStringLiteral("7315"));
    ASSERT_TRUE(spinUntil([&] { return !results.empty(); }, 5000));
    EXPECT_EQ(results[0].id, QStringLiteral("901"));
    EXPECT_DOUBLE_EQ(results[0].amount, 200.5);
}

// Three pages follow one another on the same host, each deleted before the next so that its
// widgets cannot be mistaken for the new ones. They cover a customer without notes, a customer who
// is not found, and a code request that succeeds without delivering a code.
TEST_F(TenderPagesTest, CreditNoteFailuresAndACustomerWithoutNotes) {
    prefs()->putInt(QStringLiteral("sendOTPOnCreditNoteRedemption"), 1);
    QWidget* host = saleHostPage();
    // Customer 2 holds no note: balance 0, the empty view, nothing to confirm.
    auto* page = CreditNotePage::withBlocProvider(saleFor(QStringLiteral("9800000002"), QStringLiteral("Ben Demo")),
                                                  {}, 100);
    embed(host, page);
    ASSERT_NE(waitChild(page, QStringLiteral("creditNoteEmpty")), nullptr);
    EXPECT_TRUE(textsUnder(page).contains(QStringLiteral("No Data Available")));
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("creditNoteBalance"))->text(),
              zt_core::NumberFormatter::price(0, QStringLiteral("INR")));
    EXPECT_FALSE(child(page, QStringLiteral("creditNoteAction"))->isEnabled());
    shoot("credit_note_empty_large.png");
    delete page;

    // Nobody found is an error in place of the list.
    page = CreditNotePage::withBlocProvider(saleFor(QStringLiteral("9999999999"), QStringLiteral("Nobody")), {}, 100);
    embed(host, page);
    // The error label takes the place of the list, so waiting for it also covers the time the
    // search needs.
    auto* error = waitChild<QLabel>(page, QStringLiteral("creditNoteError"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("Customer not found"));
    delete page;

    // A code reply without "OTP": its error in a snack bar, and no dialog.
    answer("v1/merchant/*/sendCreditNoteOTP", 200, {{"message", "OTP sent"}});
    // The reply set above stays in force for this page. It has status 200, so the page has to look
    // into the body to notice that no code came.
    page = CreditNotePage::withBlocProvider(saleFor(QStringLiteral("9800000005"), QStringLiteral("Eve Demo")), {}, 100);
    embed(host, page);
    QRadioButton* row = nullptr;
    // This customer's note ids are not known to the test, so it takes a visible radio button of
    // whatever id. The pointer is reset on each look so that a row removed in between is not kept.
    ASSERT_TRUE(spinUntil([&] {
        row = nullptr;
        for (QRadioButton* r : page->findChildren<QRadioButton*>()) {
            if (r->isVisible()) row = r;
        }
        return row != nullptr;
    }, 5000));
    QTest::mouseClick(row, Qt::LeftButton);
    click(page, QStringLiteral("creditNoteAction"));
    EXPECT_TRUE(snackSays(QStringLiteral("The back office sent no one-time code")));
    // A dialog opened in error could come after the message; the pause gives it time before the
    // test looks for one.
    settle(100);
    EXPECT_EQ(shown<QWidget>("otpDialog", 50), nullptr);
    // The button must return to its first state and stay enabled, or the customer could not ask
    // for a code again.
    EXPECT_EQ(child(page, QStringLiteral("creditNoteAction"))->text(), QStringLiteral("Send OTP"));
    EXPECT_TRUE(child(page, QStringLiteral("creditNoteAction"))->isEnabled());
}

// ---- vouchers ----

TEST_F(TenderPagesTest, VoucherWithoutValidationTakesAnyCodeForTheDueAndClosesThePushedPage) {
    // With validation off the page never asks the back office: whatever is typed is accepted for
    // the full due, here 240.
    prefs()->putInt(QStringLiteral("enableVoucherValidationAtStore"), 0);
    QWidget* host = saleHostPage();
    auto answerSlot = std::make_shared<std::optional<std::optional<zt_payment::VoucherPaymentMeta>>>();
    // The waiting coroutine is started and left running, because the test itself has to work the
    // page before navigate can answer. Waiting for it here would block for good.
    zt_logging::runGuarded(keepVoucher(VoucherPaymentPage::navigate(host, saleFor(std::nullopt, std::nullopt), 240),
                                       answerSlot));
    auto* page = shown<VoucherPaymentPage>("voucherPaymentPage");
    ASSERT_NE(page, nullptr);
    // An empty field: from the button and from Enter alike.
    const QString required = QStringLiteral("A voucher code is required.");
    click(page, QStringLiteral("voucherAction"));
    EXPECT_TRUE(snackSays(required));
    page->codeField()->setFocus();
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    // Counted instead of searched for, since the message from the button click is already in the
    // list and would satisfy a plain search.
    EXPECT_TRUE(spinUntil([&] { return snackBars().count(required) == 2; }, 3000)) << "Enter says so too";
    QTest::keyClicks(page->codeField(), QStringLiteral("ANY-CODE"));
    click(page, QStringLiteral("voucherAction"));
    ASSERT_TRUE(spinUntil([&] { return answerSlot->has_value(); }, 5000));
    // The outer optional says that the page has closed; this inner one says that it closed with a
    // voucher and not empty-handed.
    ASSERT_TRUE(answerSlot->value().has_value());
    EXPECT_DOUBLE_EQ(answerSlot->value()->amount, 240);
    EXPECT_EQ(answerSlot->value()->voucherCode, QStringLiteral("ANY-CODE"));
    EXPECT_TRUE(posts("v1/merchant/3/validateVoucher").empty());
}

TEST_F(TenderPagesTest, VoucherValidatedIsHeldUntilReleasedAndTheEmbeddedPageStays) {
    // With validation on, the code goes to the back office, which then holds the voucher until it
    // is released. The test follows one code through that cycle: accepted, refused while held,
    // released, accepted again.
    prefs()->putInt(QStringLiteral("enableVoucherValidationAtStore"), 1);
    QWidget* host = saleHostPage();
    std::vector<zt_payment::VoucherPaymentMeta> accepted;
    auto* page = VoucherPaymentPage::withBlocProvider(saleFor(QStringLiteral("9800000001"), QStringLiteral("Anna Demo")),
                                                      150,
                                                      [&](const zt_payment::VoucherPaymentMeta& m) { accepted.push_back(m); });
    embed(host, page);
    // The spaces around the code are there on purpose: both the request and the callback must
    // carry "GV-150" without them.
    QTest::keyClicks(page->codeField(), QStringLiteral(" GV-150 "));
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return accepted.size() == 1; }, 5000));
    EXPECT_TRUE(snackSays(QStringLiteral("Voucher Applied")));
    EXPECT_DOUBLE_EQ(accepted[0].amount, 150);
    EXPECT_EQ(accepted[0].voucherCode, QStringLiteral("GV-150"));
    const zt_core::Json sent = bodyOf(posts("v1/merchant/3/validateVoucher").at(0));
    EXPECT_EQ(sent["voucherCode"], "GV-150");
    EXPECT_EQ(sent["phone"], "9800000001");
    EXPECT_DOUBLE_EQ(sent["amount"].get<double>(), 150);
    // The button now offers the accepted amount, and pressing it hands the result over again
    // instead of validating anew.
    EXPECT_EQ(child(page, QStringLiteral("voucherAction"))->text(), QStringLiteral("Accept 150.0"));
    EXPECT_TRUE(page->isVisible());
    shoot("voucher_applied_large.png");

    // Accept again hands the same again; validating again is refused while held.
    click(page, QStringLiteral("voucherAction"));
    // No waiting is needed: with the voucher already applied, the callback has run by the time
    // click() returns.
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_EQ(accepted[1].voucherCode, QStringLiteral("GV-150"));
    page->codeField()->setFocus();
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    // Enter validates even while the voucher is applied, and the simulator answers 409 because the
    // first validation still holds it. The field is emptied, but the applied mark stays, as the
    // voucher from the first validation is still held.
    ASSERT_TRUE(spinUntil([&] { return page->codeField()->text().isEmpty(); }, 5000))
        << "a refusal clears the field";
    EXPECT_EQ(posts("v1/merchant/3/validateVoucher").back().status, 409);
    EXPECT_TRUE(snackSays(QStringLiteral("Voucher is already in use")));
    EXPECT_TRUE(page->isApplied()) << "a refusal leaves the applied mark";
    EXPECT_EQ(accepted.size(), 2u);

    // Clearing releases it: "Releasing Voucher", "Voucher Released", "Apply Voucher".
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/unblockVoucher=delay:400")));
    // The refusal emptied the field, so the code is typed again before the clear button is
    // pressed.
    QTest::keyClicks(page->codeField(), QStringLiteral("GV-150"));
    click(page, QStringLiteral("voucherClear"));
    // The delay set on the release keeps it pending long enough for the progress text to be seen;
    // without it the label could be gone before the test looks.
    auto* progress = shown<QLabel>("progressText", 3000);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->text(), QStringLiteral("Releasing Voucher"));
    EXPECT_TRUE(snackSays(QStringLiteral("Voucher Released")));
    // Comparing the whole serialised body also proves that nothing besides the code is sent.
    EXPECT_EQ(bodyOf(posts("v1/merchant/3/unblockVoucher").at(0)).dump(), R"({"voucherCode":"GV-150"})");
    EXPECT_FALSE(page->isApplied());
    EXPECT_TRUE(page->codeField()->text().isEmpty());
    EXPECT_EQ(child(page, QStringLiteral("voucherAction"))->text(), QStringLiteral("Apply Voucher"));
    // The progress display may outlast the change of the button's text, and the next steps work
    // the page again, so its end is awaited.
    ASSERT_TRUE(spinUntil([] { return !zt_core::ProgressHelper::isShowing(); }, 3000));
    office->clearFaults();

    // Released, it validates again.
    QTest::keyClicks(page->codeField(), QStringLiteral("GV-150"));
    click(page, QStringLiteral("voucherAction"));
    ASSERT_TRUE(spinUntil([&] { return accepted.size() == 3; }, 5000));
    // A status of 200 shows that the release reached the back office: had the voucher still been
    // held, this request would have been answered with 409 as before.
    EXPECT_EQ(posts("v1/merchant/3/validateVoucher").back().status, 200);
}

TEST_F(TenderPagesTest, VoucherServerAmountsOfNothingPayNothing) {
    prefs()->putInt(QStringLiteral("enableVoucherValidationAtStore"), 1);
    // Four successful replies with awkward amounts: zero, negative, missing, and more than the due
    // of 150. The first three count as 0, and 900 is passed on unchanged, because limiting it is
    // left to the payment page.
    const zt_core::Json replies[] = {{{"status", true}, {"amount", 0}},
                                     {{"status", true}, {"amount", -5}},
                                     {{"status", true}},
                                     {{"status", true}, {"amount", 900}}};
    const double expected[] = {0, 0, 0, 900};
    QWidget* host = saleHostPage();
    // One layout serves all rounds; each page is added to it and deleted again before the next.
    auto* column = new QVBoxLayout(host);
    for (std::size_t i = 0; i < std::size(replies); ++i) {
        // Without this the reply of the previous round would still be in force on the same path.
        office->clearFaults();
        answer("v1/merchant/*/validateVoucher", 200, replies[i]);
        // Declared inside the loop so that each round starts without a result. The page's callback
        // refers to it, so the page is deleted before the round ends.
        std::optional<zt_payment::VoucherPaymentMeta> got;
        auto* page = VoucherPaymentPage::withBlocProvider(saleFor(std::nullopt, std::nullopt), 150,
                                                          [&](const zt_payment::VoucherPaymentMeta& m) { got = m; });
        column->addWidget(page);
        page->show();
        QTest::keyClicks(page->codeField(), QStringLiteral("GV-%1").arg(i));
        click(page, QStringLiteral("voucherAction"));
        ASSERT_TRUE(spinUntil([&] { return got.has_value(); }, 5000)) << i;
        EXPECT_DOUBLE_EQ(got->amount, expected[i]) << replies[i].dump() << " (the payment page limits it)";
        // The key is sent even without a customer, with an empty string as its value.
        EXPECT_EQ(bodyOf(posts("v1/merchant/3/validateVoucher").back())["phone"], "") << "no customer: an empty phone";
        delete page;
    }
}

// A check refused inside a success answer (a false "status", or an inner
// "error") is a refusal: its message shown, the code cleared, nothing
// handed back for the payment page to take.
TEST_F(TenderPagesTest, VoucherRefusedInsideASuccessAnswerPaysNothing) {
    prefs()->putInt(QStringLiteral("enableVoucherValidationAtStore"), 1);
    // Both replies have status 200 and an amount of 150, so a page that looked at the amount alone
    // would accept them. The first gives its reason at the top level, the second inside "error".
    const zt_core::Json replies[] = {{{"status", false}, {"message", "Voucher GV-1 has expired"}, {"amount", 150}},
                                     {{"status", false}, {"error", {{"message", "Voucher GV-2 is not valid here"}}},
                                      {"amount", 150}}};
    const char* shown[] = {"Voucher GV-1 has expired", "Voucher GV-2 is not valid here"};
    QWidget* host = saleHostPage();
    auto* column = new QVBoxLayout(host);
    for (std::size_t i = 0; i < std::size(replies); ++i) {
        office->clearFaults();
        answer("v1/merchant/*/validateVoucher", 200, replies[i]);
        std::optional<zt_payment::VoucherPaymentMeta> got;
        auto* page = VoucherPaymentPage::withBlocProvider(saleFor(std::nullopt, std::nullopt), 150,
                                                          [&](const zt_payment::VoucherPaymentMeta& m) { got = m; });
        column->addWidget(page);
        page->show();
        // Counted from 1 to match the codes "GV-1" and "GV-2" named in the replies.
        QTest::keyClicks(page->codeField(), QStringLiteral("GV-%1").arg(i + 1));
        click(page, QStringLiteral("voucherAction"));
        EXPECT_TRUE(snackSays(QString::fromLatin1(shown[i]))) << replies[i].dump() << "\n" << snackBars().join(QLatin1Char('|')).toStdString();
        // The message comes first; the pause makes sure that no voucher is handed over after it.
        settle(50);
        EXPECT_FALSE(got.has_value()) << replies[i].dump();
        EXPECT_TRUE(page->codeField()->text().isEmpty()) << replies[i].dump();
        delete page;
    }
}

// ---- Nector ----

TEST_F(TenderPagesTest, NectorWalletPrefillsTheDueRedeemsOnceWithTheCodeAndKeepsItsReversal) {
    QWidget* host = saleHostPage();
    std::vector<Redeemed> redeemed;
    // The false asks for the wallet form, whose page is named "nector_wallet"; true gives the
    // loyalty form. The due is 80 against a wallet balance of 120, so the prefilled amount is the
    // smaller one, 80.
    NectorPaymentPage::navigate(host, false,
                                [&](const zt_core::NectorRedemptionRequest& r, double amount) { redeemed.push_back({r, amount}); },
                                saleFor(QStringLiteral("9800000001"), QStringLiteral("Anna")),
                                QStringLiteral("ORD-NW-1"), 80);
    auto* page = shown<NectorPaymentPage>("nector_wallet");
    ASSERT_NE(page, nullptr);
    auto* field = waitChild<QLineEdit>(page, QStringLiteral("nectorAmountField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("80")) << "a balance of 120 above the due prefills the due";
    EXPECT_EQ(page->redeemAmount(), 80);
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("nectorWalletBalance"))->text(),
              zt_core::NumberFormatter::price(120, QStringLiteral("INR")));
    field->clear();
    // The limit works on each key: "1" and "10" are within the due of 80, and the last "0" would
    // make 100, so it is dropped and "10" stays.
    QTest::keyClicks(field, QStringLiteral("100"));
    EXPECT_EQ(field->text(), QStringLiteral("10")) << "more than the due is refused";
    field->clear();
    QTest::keyClicks(field, QStringLiteral("75.5"));
    EXPECT_EQ(page->redeemAmount(), 75.5);
    shoot("nector_wallet_large.png");

    click(page, QStringLiteral("nectorConfirm"));
    QWidget* dialog = shown<QWidget>("otpDialog");
    ASSERT_NE(dialog, nullptr);
    // The code is requested for the edited 75.5 and not for the prefilled 80, and it names the
    // order it belongs to.
    const zt_core::Json otp = bodyOf(posts("v1/merchant/3/nector-send-otp").at(0));
    EXPECT_EQ(otp["reference_order_id"], "ORD-NW-1");
    EXPECT_DOUBLE_EQ(otp["amount"].get<double>(), 75.5);
    // One digit short of the six this dialog expects, so pressing submit must not send a
    // redemption.
    typeCode(dialog, QStringLiteral("12345"));
    click(dialog, QStringLiteral("otpSubmit"));
    settle(100);
    EXPECT_TRUE(posts("v1/merchant/3/nector-redemption").empty()) << "five digits do nothing";
    typeCode(dialog, QStringLiteral("123456"));
    shoot("nector_wallet_code_large.png");
    // A refused redemption shows inside the open dialog, which stays for another try.
    answer("v1/merchant/*/nector-redemption", 400, {{"message", "Invalid OTP"}});
    // The refusal was put in place before this click, which is what sends the redemption. The same
    // six digits stay in the boxes for the second try.
    click(dialog, QStringLiteral("otpSubmit"));
    auto* refused = waitChild<QLabel>(dialog, QStringLiteral("otpCallerError"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->text(), QStringLiteral("Invalid OTP"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(redeemed.empty());
    office->clearFaults();
    // The refused try has been recorded as well, so the count starts from here and the next click
    // must add exactly one.
    const auto tries = posts("v1/merchant/3/nector-redemption").size();
    click(dialog, QStringLiteral("otpSubmit"));
    ASSERT_TRUE(spinUntil([&] { return !redeemed.empty(); }, 5000));
    ASSERT_EQ(posts("v1/merchant/3/nector-redemption").size(), tries + 1);
    EXPECT_TRUE(snackSays(QStringLiteral("Redeem Successful")));
    EXPECT_DOUBLE_EQ(redeemed[0].amount, 75.5);
    EXPECT_EQ(redeemed[0].request.referenceOrderId, QStringLiteral("ORD-NW-1"));
    // The wallet form leaves the wallet type out, both here and in the body compared below,
    // whereas the loyalty form sends "coins".
    EXPECT_FALSE(redeemed[0].request.walletType.has_value());
    // The whole text is compared, which fixes the order of the keys and rules out extra ones.
    EXPECT_EQ(bodyOf(posts("v1/merchant/3/nector-redemption").back()).dump(),
              R"({"mobile":"9800000001","amount":75.5,"action":"perform","otp":"123456","reference_order_id":"ORD-NW-1"})");
    ASSERT_TRUE(spinUntil([&] { return !shown<NectorPaymentPage>("nector_wallet", 10); }, 3000)) << "pushed: it closes";

    // The reversal row: the order's credit kind, "nector", the request without its code.
    const auto row = zt_testing::await(
        use<zt_database::PendingPaymentDao>()->getPendingPaymentByReferenceId(QStringLiteral("ORD-NW-1:credit")));
    // A wallet redemption is filed under the order's id with ":credit" added, for example
    // "ORD-NW-1:credit"; the loyalty form uses ":coins". Code that looks the row up has to build
    // the same key.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->paymentType, QStringLiteral("nector"));
    ASSERT_TRUE(row->requestPayload);
    const zt_core::Json kept = zt_core::Json::parse(row->requestPayload->toStdString());
    // What is kept is a ready request to undo the redemption, with "revert" in place of "perform".
    // The one-time code is left out, so it does not end up in the database.
    EXPECT_EQ(kept["action"], "revert");
    EXPECT_FALSE(kept.contains("otp"));
    EXPECT_EQ(kept["reference_order_id"], "ORD-NW-1");
}

TEST_F(TenderPagesTest, NectorLoyaltyRedeemsTheLonePromotionForTheDueInCoins) {
    QWidget* host = saleHostPage();
    std::vector<Redeemed> redeemed;
    auto* page = NectorPaymentPage::withBlocProvider(
        true, [&](const zt_core::NectorRedemptionRequest& r, double amount) { redeemed.push_back({r, amount}); },
        saleFor(QStringLiteral("9800000001"), QStringLiteral("Anna")), false, QStringLiteral("ORD-NL-1"), 90, 3);
    // Embedded this time, with a due of 90 and the seed 3. The seed decides further down whether a
    // rebuild fetches again.
    embed(host, page);
    EXPECT_EQ(page->objectName(), QStringLiteral("nector_loyalty"));
    auto* lone = waitChild<QCheckBox>(page, QStringLiteral("nectorPromotion_0"));
    ASSERT_NE(lone, nullptr);
    EXPECT_TRUE(lone->isChecked());
    EXPECT_EQ(page->redeemAmount(), 40) << "the promotion's redeemable value";
    // The click goes near the left edge at half height, where the box is drawn, because the
    // widget's centre may lie beside its clickable part.
    QTest::mouseClick(lone, Qt::LeftButton, {}, QPoint(8, lone->height() / 2));
    EXPECT_TRUE(lone->isChecked()) << "a lone promotion stays chosen";
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("nectorTotalCoins"))->text(), QStringLiteral("40"));
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("nectorRedeemableCoins"))->text(), QStringLiteral("40"));
    EXPECT_TRUE(textsUnder(page).contains(QStringLiteral("• 10 % off")));
    // Listing the promotions and redeeming one use the same path and differ by "action". The first
    // request recorded is therefore the listing, made for the due of 90.
    const zt_core::Json list = bodyOf(posts("v1/merchant/3/nector-redemption").at(0));
    EXPECT_EQ(list["action"], "list");
    EXPECT_EQ(list["wallet_type"], "coins");
    EXPECT_DOUBLE_EQ(list["amount"].get<double>(), 90);
    shoot("nector_loyalty_large.png");

    // The same seed fetches nothing; a new one fetches both again.
    const auto searches = posts("v1/merchant/3/nector-search-customer").size();
    page->rebuild(90, 3);
    // A fetch started in error needs a moment to be recorded; without the pause the two counts
    // below would prove nothing.
    settle(150);
    EXPECT_EQ(posts("v1/merchant/3/nector-search-customer").size(), searches);
    EXPECT_EQ(posts("v1/merchant/3/nector-redemption").size(), 1u);

    click(page, QStringLiteral("nectorConfirm"));
    QWidget* dialog = shown<QWidget>("otpDialog");
    ASSERT_NE(dialog, nullptr);
    // The code is asked for the promotion's value of 40, although the listing was made for 90.
    EXPECT_DOUBLE_EQ(bodyOf(posts("v1/merchant/3/nector-send-otp").at(0))["amount"].get<double>(), 40);
    // Sending again closes this dialog and the new code opens a new one.
    click(dialog, QStringLiteral("otpResend"));
    ASSERT_TRUE(spinUntil([&] { return posts("v1/merchant/3/nector-send-otp").size() == 2; }, 5000));
    // Kept so that the new dialog can be told from the one being closed, which may still be found
    // during the first looks.
    QWidget* first = dialog;
    ASSERT_TRUE(spinUntil([&] {
        dialog = shown<QWidget>("otpDialog", 50);
        return dialog && dialog != first;
    }, 5000));
    typeCode(dialog, QStringLiteral("654321"));
    click(dialog, QStringLiteral("otpSubmit"));
    ASSERT_TRUE(spinUntil([&] { return !redeemed.empty(); }, 5000));
    const zt_core::Json perform = bodyOf(posts("v1/merchant/3/nector-redemption").back());
    EXPECT_EQ(perform["action"], "perform");
    EXPECT_EQ(perform["wallet_type"], "coins");
    // Three amounts meet in this flow: the listing and the redemption carry the due of 90, while
    // the code request and the tender carry the promotion's 40. Replacing one by the other would
    // change what the customer is charged.
    EXPECT_DOUBLE_EQ(perform["amount"].get<double>(), 90) << "perform sends the due";
    EXPECT_DOUBLE_EQ(redeemed[0].amount, 40) << "the tender is the promotion's value";
    EXPECT_TRUE(page->isVisible()) << "embedded: it stays";
    const auto row = zt_testing::await(
        use<zt_database::PendingPaymentDao>()->getPendingPaymentByReferenceId(QStringLiteral("ORD-NL-1:coins")));
    ASSERT_TRUE(row);
    EXPECT_FALSE(zt_core::Json::parse(row->requestPayload->toStdString()).contains("otp"));

    // One redemption per page.
    const auto performs = posts("v1/merchant/3/nector-redemption").size();
    // Called directly, since the dialog that would pass the code on has done its work. The page
    // itself must refuse a second redemption, or the customer's coins would be spent twice.
    page->submitCode(QStringLiteral("654321"));
    settle(150);
    EXPECT_EQ(posts("v1/merchant/3/nector-redemption").size(), performs);
    EXPECT_EQ(redeemed.size(), 1u);

    // A new seed and a new due. One search and one listing must follow, the listing for 50; the
    // search count it is compared with was taken before the rebuild with the old seed, which added
    // none.
    page->rebuild(50, 4);
    ASSERT_TRUE(spinUntil([&] { return posts("v1/merchant/3/nector-search-customer").size() == searches + 1; }, 5000));
    ASSERT_TRUE(spinUntil([&] { return posts("v1/merchant/3/nector-redemption").size() == performs + 1; }, 5000));
    EXPECT_DOUBLE_EQ(bodyOf(posts("v1/merchant/3/nector-redemption").back())["amount"].get<double>(), 50);
}

TEST_F(TenderPagesTest, NectorPromotionsUntitledOrSeveralAndTheAnswersWithoutAnItem) {
    QWidget* host = saleHostPage();
    // Wraps a list of promotions in the shape of a listing reply, so the cases below differ in
    // nothing but the promotions themselves.
    const auto promotions = [](zt_core::Json list) {
        return zt_core::Json{{"status", true},
                             {"data", {{"item", {{"action", "list"}, {"promotions", std::move(list)},
                                                 {"offers", zt_core::Json::array()}, {"points_balance", 500}}}}}};
    };
    // Untitled promotions: no section, and still the first one's value.
    answer("v1/merchant/*/nector-redemption", 200,
           promotions({{{"title", ""}, {"description", ""}, {"delta_redeemable", 25}},
                       {{"title", ""}, {"description", ""}, {"delta_redeemable", 60}}}));
    auto* page = NectorPaymentPage::withBlocProvider(true, {}, saleFor(QStringLiteral("9800000001"), std::nullopt), false,
                                                     QStringLiteral("ORD-NL-2"), 90);
    embed(host, page);
    // The box with the payable amount shows that the reply has been worked in; looking for the
    // promotions earlier would find none for the wrong reason.
    ASSERT_NE(waitChild(page, QStringLiteral("nectorPayableBox")), nullptr);
    EXPECT_EQ(child(page, QStringLiteral("nectorPromotions")), nullptr);
    // The first promotion counts even though nothing is listed to choose from: 25, not 60 and not
    // the sum of the two.
    EXPECT_EQ(page->redeemAmount(), 25);
    delete page;

    // Two listed: tapping the second chooses its value.
    office->clearFaults();
    answer("v1/merchant/*/nector-redemption", 200,
           promotions({{{"title", "Small"}, {"description", ""}, {"delta_redeemable", 25}},
                       {{"title", "Large"}, {"description", "All coins"}, {"delta_redeemable", 60}}}));
    page = NectorPaymentPage::withBlocProvider(true, {}, saleFor(QStringLiteral("9800000001"), std::nullopt), false,
                                               QStringLiteral("ORD-NL-3"), 90);
    embed(host, page);
    auto* second = waitChild<QCheckBox>(page, QStringLiteral("nectorPromotion_1"));
    ASSERT_NE(second, nullptr);
    // Choosing the second moves the amount from 25 to 60 and takes the mark off the first, so one
    // promotion at a time is chosen. The index reported by the page counts from 0.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(8, second->height() / 2));
    EXPECT_EQ(page->selectedPromotion(), 1);
    EXPECT_EQ(page->redeemAmount(), 60);
    EXPECT_FALSE(child<QCheckBox>(page, QStringLiteral("nectorPromotion_0"))->isChecked());
    delete page;

    // The preview without an item: nothing to redeem.
    office->clearFaults();
    // A successful reply whose "data" is there but holds no item. The page has to say so and keep
    // its button disabled instead of offering an amount of 0.
    answer("v1/merchant/*/nector-redemption", 200, {{"status", true}, {"data", zt_core::Json::object()}});
    page = NectorPaymentPage::withBlocProvider(true, {}, saleFor(QStringLiteral("9800000001"), std::nullopt), false,
                                               QStringLiteral("ORD-NL-4"), 90);
    embed(host, page);
    auto* unavailable = waitChild<QLabel>(page, QStringLiteral("nectorUnavailable"));
    ASSERT_NE(unavailable, nullptr);
    EXPECT_EQ(unavailable->text(), QStringLiteral("No Nector redemption available for this customer"));
    EXPECT_FALSE(child(page, QStringLiteral("nectorConfirm"))->isEnabled());
    delete page;

    // A wallet redemption answered without an item ends the pushed flow.
    std::vector<Redeemed> redeemed;
    // The reply without an item is still in force on the redemption path. The wallet form opens
    // all the same, because it does not list promotions first, and meets that reply when the code
    // is submitted.
    NectorPaymentPage::navigate(host, false,
                                [&](const zt_core::NectorRedemptionRequest& r, double amount) { redeemed.push_back({r, amount}); },
                                saleFor(QStringLiteral("9800000001"), std::nullopt), QStringLiteral("ORD-NW-2"), 30);
    auto* wallet = shown<NectorPaymentPage>("nector_wallet");
    ASSERT_NE(wallet, nullptr);
    ASSERT_NE(waitChild<QLineEdit>(wallet, QStringLiteral("nectorAmountField")), nullptr);
    click(wallet, QStringLiteral("nectorConfirm"));
    QWidget* dialog = shown<QWidget>("otpDialog");
    ASSERT_NE(dialog, nullptr);
    typeCode(dialog, QStringLiteral("123456"));
    click(dialog, QStringLiteral("otpSubmit"));
    EXPECT_TRUE(snackSays(QStringLiteral("No Nector redemption available for this customer")));
    ASSERT_TRUE(spinUntil([&] { return !shown<NectorPaymentPage>("nector_wallet", 10); }, 3000));
    EXPECT_TRUE(redeemed.empty());
    // Without a redemption there is nothing to undo, so no reversal row may be left for this
    // order.
    EXPECT_FALSE(zt_testing::await(
        use<zt_database::PendingPaymentDao>()->getPendingPaymentByReferenceId(QStringLiteral("ORD-NW-2:credit"))));
}

TEST_F(TenderPagesTest, NectorMembersNotRegisteredOrWithAnEmptyWallet) {
    QWidget* host = saleHostPage();
    // The search itself succeeds; it is the missing item that marks the customer as not
    // registered.
    answer("v1/merchant/*/nector-search-customer", 200, {{"status", true}, {"data", zt_core::Json::object()}});
    auto* page = NectorPaymentPage::withBlocProvider(false, {}, saleFor(QStringLiteral("9800000003"), std::nullopt), false,
                                                     QStringLiteral("ORD-NW-3"), 90);
    embed(host, page);
    auto* none = waitChild<QLabel>(page, QStringLiteral("nectorNotRegistered"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("Customer is not registered on Nector"));
    delete page;

    office->clearFaults();
    // A registered member with nothing in either balance. The prefilled amount is the smaller of 0
    // and the due of 90, so the field starts at "0" and the button stays disabled.
    answer("v1/merchant/*/nector-search-customer", 200,
           {{"status", true},
            {"data", {{"item", {{"name", "Zero"}, {"creditwallet", {{"available_credit", 0}}}, {"wallet", {{"available", 0}}}}}}}});
    page = NectorPaymentPage::withBlocProvider(false, {}, saleFor(QStringLiteral("9800000003"), std::nullopt), false,
                                               QStringLiteral("ORD-NW-4"), 90);
    embed(host, page);
    auto* field = waitChild<QLineEdit>(page, QStringLiteral("nectorAmountField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("0"));
    EXPECT_FALSE(child(page, QStringLiteral("nectorConfirm"))->isEnabled());
    QTest::keyClicks(field, QStringLiteral("5"));
    EXPECT_FALSE(child(page, QStringLiteral("nectorConfirm"))->isEnabled()) << "nothing above the balance of 0";
}

// ---- balances ----

TEST_F(TenderPagesTest, NectorBalancesCompactFullAndWhereTheyShow) {
    // The two figures come from different objects: "available_credit" in "creditwallet" is money
    // and is shown as a price, 1250.5, while "available" in "wallet" is a number of coins, 120.
    // Swapping them would show coins as currency.
    answer("v1/merchant/*/nector-search-customer", 200,
           {{"status", true},
            {"data", {{"item", {{"name", "Anna"}, {"creditwallet", {{"available_credit", 1250.5}}},
                                {"wallet", {{"available", 120}}}}}}}});
    QWidget* host = saleHostPage();
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(16, 16, 16, 16);
    auto* slot = new NectorBalancesSlot(true, host);
    slot->setMaximumWidth(380);
    column->addWidget(slot);
    // The slot starts without a customer, then gets an empty phone, then a real one. A section,
    // and with it a search, may appear at the last step only.
    slot->setCustomerPhone(std::nullopt);
    EXPECT_EQ(slot->section(), nullptr) << "a customer without phone: no section";
    slot->setCustomerPhone(QStringLiteral(""));
    EXPECT_EQ(slot->section(), nullptr);
    slot->setCustomerPhone(QStringLiteral("9800000001"));
    ASSERT_NE(slot->section(), nullptr);
    ASSERT_NE(waitChild(slot, QStringLiteral("nectorChipCard")), nullptr);
    EXPECT_EQ(child<QLabel>(slot, QStringLiteral("nectorChipWalletValue"))->text(),
              zt_core::NumberFormatter::price(1250.5, QStringLiteral("INR")));
    EXPECT_EQ(child<QLabel>(slot, QStringLiteral("nectorChipLoyaltyValue"))->text(), QStringLiteral("120 coins"));
    EXPECT_TRUE(child<QLabel>(slot, QStringLiteral("nectorChipWalletCaption"))->toolTip() == QStringLiteral("Nector Wallet"));

    // The same phone keeps its section; another builds a new one and searches.
    const auto searches = posts("v1/merchant/3/nector-search-customer").size();
    // The pointer shows whether the section was kept or rebuilt: the same phone must leave it
    // alone, so that refreshing the customer does not search again.
    NectorBalancesSection* first = slot->section();
    slot->setCustomerPhone(QStringLiteral("9800000001"));
    EXPECT_EQ(slot->section(), first);
    slot->setCustomerPhone(QStringLiteral("9800000005"));
    EXPECT_NE(slot->section(), first);
    // Exactly one search more than before both calls, which also proves that repeating the first
    // phone sent none.
    ASSERT_TRUE(spinUntil([&] { return posts("v1/merchant/3/nector-search-customer").size() == searches + 1; }, 5000));
    EXPECT_EQ(bodyOf(posts("v1/merchant/3/nector-search-customer").back())["mobile"], "9800000005");
    ASSERT_NE(waitChild(slot, QStringLiteral("nectorChipCard")), nullptr);

    // The full form in the customer's account details: two tiles.
    zt_core::CustomerDetail customer;
    customer.info.phone = QStringLiteral("9800000001");
    customer.accountDetail.balance = 300;
    customer.accountDetail.availablePoints = 1500;
    // The account details build their own Nector section, separate from the slot above, and this
    // one uses the full form with tiles instead of chips.
    auto* details = new CustomerAccountDetailWidget(customer, host);
    details->setMaximumWidth(380);
    column->addWidget(details);
    details->show();
    // Reads the values once all eight tiles are there, the two from Nector among them, since those
    // depend on a search that is still under way when the widget is shown.
    ASSERT_TRUE(spinUntil([&] {
        return details->findChildren<CustomerAccountTile*>().size() == 8;
    }, 5000));
    QStringList tiles;
    for (CustomerAccountTile* tile : details->findChildren<CustomerAccountTile*>()) tiles << tile->valueText();
    EXPECT_TRUE(tiles.contains(zt_core::NumberFormatter::price(1250.5, QStringLiteral("INR"))));
    // The full form shows the bare number, where the compact chip says "120 coins".
    EXPECT_TRUE(tiles.contains(QStringLiteral("120"))) << tiles.join(QStringLiteral(", ")).toStdString();
    // The account's loyalty points are an amount there; only the order count is a plain number.
    EXPECT_TRUE(tiles.contains(zt_core::NumberFormatter::price(1500, QStringLiteral("INR"))))
        << tiles.join(QStringLiteral(", ")).toStdString();
    column->addStretch(1);
    shoot("nector_balances_large.png");

    // A failed search says why, in place of the figures.
    office->clearFaults();
    answer("v1/merchant/*/nector-search-customer", 500, {{"message", "Nector is down"}});
    // Created after the failing reply is in place, because the section's search has to meet it.
    // The back office's own message is what the user gets to read.
    auto* failing = new NectorBalancesSection(QStringLiteral("9800000009"), true, host);
    column->addWidget(failing);
    auto* why = waitChild<QLabel>(failing, QStringLiteral("nectorBalancesMessage"));
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->text(), QStringLiteral("Nector is down"));

    // Nector off: no section anywhere.
    prefs()->putInt(QStringLiteral("enableNectorIntegration"), 0);
    // Switched off, the factory function returns null instead of an empty section, so callers have
    // to check its result before adding it to a layout.
    EXPECT_EQ(NectorBalancesSection::whereEnabled(QStringLiteral("9800000001"), true), nullptr);
    // A phone not used before, so the slot cannot simply keep its section; it must drop the old
    // one and build none.
    slot->setCustomerPhone(QStringLiteral("9800000007"));
    EXPECT_EQ(slot->section(), nullptr);
    // Built without a parent, so nothing else would free it and the test deletes it itself. The
    // preference is looked at while the widget is being built, which is why the details made
    // earlier are of no use for this check.
    auto* without = new CustomerAccountDetailWidget(customer);
    EXPECT_EQ(without->findChild<NectorBalancesSection*>(), nullptr);
    delete without;
}
