// The balance top-up's rules and holders headless: the amount and PAN rules,
// the advance-payment request, the reading of its reply, the holder's
// session, success and refusal paths without an outbox, and the PAN step on
// a hand-moved clock.

#include <cmath>

#include <gtest/gtest.h>

#include <QDate>

#include "rodi/domain/customers/add_balance_cubit.h"
#include "zt_data_source/implementation/handlers/add_balance_sync_handler.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

// Uses the one type string for both paymentType and paymentName. Card and digits default to empty
// strings, so a cash payment needs only a type and an amount.
zt_core::OrderPayment topUpPayment(const char* type, double amount, const char* card = "", const char* digits = "") {
    zt_core::OrderPayment p;
    p.paymentType = QString::fromLatin1(type);
    p.paymentName = QString::fromLatin1(type);
    p.amount = amount;
    p.cardType = QString::fromLatin1(card);
    p.lastFourDigits = QString::fromLatin1(digits);
    return p;
}

// These ids reappear literally in the request body expected further down (chain 3, store 11,
// device "7" as a string, user 2), so changing one here breaks that comparison. Passing "" as the
// time zone stands for a store that has none.
zt_core::SessionMeta topUpSession(const char* timezone = "Asia/Kolkata") {
    zt_core::SessionMeta m;
    m.chain.chainId = 3;
    m.store.storeId = 11;
    m.store.timezone = QString::fromLatin1(timezone);
    m.device.deviceId = QStringLiteral("7");
    m.user.userId = 2;
    m.user.userName = QStringLiteral("Anna");
    return m;
}

TEST(AddBalanceRules, TheAmountTextIsReadWithTheCLocaleAndOnlyAFiniteNumberAboveZeroPays) {
    struct Case {
        const char* text;
        double amount;
        bool payable;
    };
    // Text that can't be read as a finite number comes back as 0, which covers an empty field, a
    // comma as decimal or thousands mark, the words inf and nan, and 1e400, which is too large for
    // a double. A readable negative keeps its value: "-5" gives -5 and is turned down only by
    // isPayable. Blanks around " 50.5 " are ignored.
    const Case cases[] = {
        {"", 0, false},       {".", 0, false},        {"0", 0, false},          {"0.00", 0, false},
        {"1500", 1500, true}, {" 50.5 ", 50.5, true}, {"-5", -5, false},        {"12,5", 0, false},
        {"1,500", 0, false},  {"inf", 0, false},      {"nan", 0, false},        {"1e400", 0, false},
        {"abc", 0, false},    {"0.01", 0.01, true},   {"60000", 60000, true},
    };
    for (const Case& c : cases) {
        const double amount = rodi::AddBalanceRules::amountOf(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.text;
        EXPECT_EQ(rodi::AddBalanceRules::isPayable(amount), c.payable) << c.text;
    }
    // amountOf turns "nan" into 0, so the table never hands isPayable a real NaN. This call checks
    // that isPayable rejects one by itself.
    EXPECT_FALSE(rodi::AddBalanceRules::isPayable(std::nan("")));
}

TEST(AddBalanceRules, APanIsNeededAboveFiftyThousandInAnIndianStoreWithoutAValidPan) {
    struct Case {
        double amount;
        const char* pan;
        bool india;
        bool needed;
    };
    // The limit is exclusive: 50000 needs no PAN, 50000.01 does. A valid PAN is five capital
    // letters, four digits and a capital letter, so the lower-case one fails, and so does
    // "ABCDE12345", which ends in a digit. Outside India the amount doesn't matter.
    const Case cases[] = {
        {60000, "", true, true},
        {50000, "", true, false},
        {50000.01, "", true, true},
        {60000, "ABCDE1234F", true, false},
        {60000, "abcde1234f", true, true},  // not a valid PAN
        {60000, "ABCDE12345", true, true},
        {60000, "", false, false},
        {0, "", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rodi::AddBalanceRules::needsPan(c.amount, QString::fromLatin1(c.pan), c.india), c.needed)
            << c.amount << " " << c.pan << " " << c.india;
    }
}

TEST(AddBalanceRules, DiagnosticsShowAMaskedPanAndOfACardItsTypeAndLastFourOnly) {
    // The first two characters and the last one stay readable and the seven between become stars,
    // so the length is kept.
    EXPECT_EQ(rodi::AddBalanceRules::maskedPan(QStringLiteral("ABCDE1234F")), "AB*******F");
    // With two characters, keeping the first two would reveal the whole text, so a short value is
    // starred completely.
    EXPECT_EQ(rodi::AddBalanceRules::maskedPan(QStringLiteral("AB")), "**");
    EXPECT_EQ(rodi::AddBalanceRules::paymentLogText(topUpPayment("PAYMENT_CASH", 1500)), "PAYMENT_CASH 1500.00");
    // A terminal that hands back more than four digits still shows four.
    const QString card = rodi::AddBalanceRules::paymentLogText(topUpPayment("PAYMENT_CARD", 500, "VISA", "4111111111111234"));
    EXPECT_EQ(card, "PAYMENT_CARD 500.00 VISA ****1234");
    // The separators and the X placeholders are dropped along with the earlier part, leaving just
    // the closing four digits.
    EXPECT_EQ(rodi::AddBalanceRules::lastFour(topUpPayment("PAYMENT_CARD", 1, "VISA", "XXXX-XXXX-9876")), "9876");
}

TEST(AddBalanceRules, ThePosDateIsTheSessionsUpToItsFirstBlankOrTElseToday) {
    // A fixed clock whose day differs from both session dates below, so the result shows which
    // source was used.
    const QDateTime now(QDate(2026, 12, 19), QTime(14, 5, 9));
    EXPECT_EQ(rodi::AddBalanceRules::posDateOf(QStringLiteral("2026-12-18 00:00:00"), now), "2026-12-18");
    EXPECT_EQ(rodi::AddBalanceRules::posDateOf(QStringLiteral("2026-12-17T10:00:00"), now), "2026-12-17");
    // A text of blanks counts as no date, like the null string below it. Cutting at the first
    // blank alone would have left an empty date.
    EXPECT_EQ(rodi::AddBalanceRules::posDateOf(QStringLiteral("  "), now), "2026-12-19");
    EXPECT_EQ(rodi::AddBalanceRules::posDateOf(QString(), now), "2026-12-19");
}

TEST(AddBalanceRules, TheRequestCarriesTheSumThePaymentsTheSessionAndTheFixedTime) {
    const QDateTime now(QDate(2026, 12, 19), QTime(14, 5, 9));
    // The total isn't passed in; it is added up from the payments, here 1000 + 500 = 1500. The
    // account id 41 comes before the customer id 5, and as both are plain numbers a swap would
    // show only in the body checked below.
    const auto request = rodi::AddBalanceRules::buildRequest(
        topUpSession(), QStringLiteral("2026-12-18"), now, 41, 5,
        {topUpPayment("PAYMENT_CASH", 1000), topUpPayment("PAYMENT_CARD", 500, "VISA", "1234")});
    zt_core::Json body = request.toJson();
    // The nested list is taken out so that the text comparison covers just the flat fields. The
    // list is checked separately afterwards.
    body.erase("paymentList");
    // Comparing the dumped text pins the order of the keys and the number format as well as the
    // values: the total is written as 1500.0, the ids as integers, and the device id as a string.
    // The settled time is the local clock with a blank between date and time.
    EXPECT_EQ(body.dump(),
              R"({"totalAmountPaid":1500.0,"userName":"Anna","userID":2,"deviceID":"7","storeID":11,"chainID":3,)"
              R"("timezone":"Asia/Kolkata","billSettledTimeLocal":"2026-12-19 14:05:09","customerAccountID":41,)"
              R"("posDate":"2026-12-18","customerID":5})")
        << body.dump();
    EXPECT_EQ(request.toJson()["paymentList"].size(), 2u);
    EXPECT_EQ(request.toJson()["paymentList"][1]["lastFourDigits"], "1234");
    // A store without a time zone sends "".
    const auto bare = rodi::AddBalanceRules::buildRequest(topUpSession(""), QStringLiteral("2026-12-18"), now, 41, 5, {});
    // The key stays in the body with an empty value instead of being left out. With no payments
    // the total is likewise sent as 0.0.
    EXPECT_EQ(bare.toJson()["timezone"], "");
    EXPECT_EQ(bare.toJson()["totalAmountPaid"], 0.0);
}

TEST(AddBalanceRules, AReplyIsReadWithItsSummaryOrWithoutItAsTheSumOfThePayments) {
    const std::vector<zt_core::OrderPayment> paid{topUpPayment("PAYMENT_CASH", 1000), topUpPayment("PAYMENT_UPI", 500)};
    // One reply and what must be read from it. The missing list names the absent reply sections in
    // the order the reader reports them, and an expiry of nullopt means none was given, which is
    // distinct from an empty text.
    struct Case {
        const char* name;
        zt_core::Json reply;
        double amount;
        const char* orderId;
        qint64 creditNoteId;
        std::optional<QString> expiry;
        double balance;
        QStringList missing;
    };
    const zt_core::Json account{{"customerID", 5}, {"customerAccountID", 41}, {"amountPaid", 1500}, {"balance", 2100}};
    const zt_core::Json summary{{"creditNoteID", 90001}, {"orderID", "ADV-3-90001"}, {"amount", 1500},
                                {"creditNoteExpiryDate", "2027-12-19"}};
    // The summary wins where it exists: in "no expiry" the amount is its 1400, not the 1500 paid,
    // and the order and note ids come from it because the reply has none at top level. Without a
    // summary the amount is 1000 + 500 = 1500 and the ids are the top-level ones. "bare" also
    // lacks the account, so the balance reads 0.
    const Case cases[] = {
        {"whole", {{"status", true}, {"orderID", "ADV-3-90001"}, {"creditNoteID", 90001},
                   {"updateCustomerAccount", account}, {"creditPaymentSummaryArray", summary}},
         1500, "ADV-3-90001", 90001, QStringLiteral("2027-12-19"), 2100, {}},
        {"no expiry", {{"status", true}, {"updateCustomerAccount", account},
                       {"creditPaymentSummaryArray", {{"creditNoteID", 7}, {"orderID", "A-7"}, {"amount", 1400}}}},
         1400, "A-7", 7, std::nullopt, 2100, {}},
        {"no summary", {{"status", true}, {"orderID", "ADV-1"}, {"creditNoteID", 12}, {"updateCustomerAccount", account}},
         1500, "ADV-1", 12, std::nullopt, 2100, {"creditPaymentSummaryArray"}},
        {"bare", {{"status", true}, {"orderID", "ADV-2"}, {"creditNoteID", 13}},
         1500, "ADV-2", 13, std::nullopt, 0, {"updateCustomerAccount", "creditPaymentSummaryArray"}},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so names reported for one reply can't carry over into the next
        // comparison.
        QStringList missing;
        const auto result = rodi::AddBalanceCubit::resultOf(zt_core::CreditInvoiceResponse::fromJson(c.reply), 41, 5,
                                                            paid, &missing);
        EXPECT_DOUBLE_EQ(result.amount, c.amount) << c.name;
        EXPECT_EQ(result.orderId, QString::fromLatin1(c.orderId)) << c.name;
        EXPECT_EQ(result.creditNoteId, c.creditNoteId) << c.name;
        EXPECT_EQ(result.creditNoteExpiryDate, c.expiry) << c.name;
        // Holds for "bare" too, whose reply has no account section: there the ids 5 and 41 can
        // come only from the arguments of the call.
        EXPECT_EQ(result.accountUpdate.customerID, 5) << c.name;
        EXPECT_EQ(result.accountUpdate.customerAccountID, 41) << c.name;
        EXPECT_DOUBLE_EQ(result.accountUpdate.balance, c.balance) << c.name;
        EXPECT_EQ(missing, c.missing) << c.name;
        EXPECT_EQ(result.payments.size(), 2u) << c.name;
    }
}

// The holder over fakes of the session and the post, no outbox.
struct HolderRun {
    std::optional<zt_core::SessionMeta> meta = topUpSession();
    // Must be set before a top-up reaches the post, because the fake dereferences it without a
    // check.
    std::optional<zt_core::Resource<zt_core::CreditInvoiceResponse>> answer;
    int posts = 0;
    std::optional<zt_core::Json> posted;
    QString postedKey;

    rodi::AddBalanceServices services() {
        rodi::AddBalanceServices s;
        s.session = [this]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return meta; };
        // Carries a time part on purpose: the posted body must show only 2026-12-18, which proves
        // that the date is cut on its way from the session to the request.
        s.posDate = [] { return QStringLiteral("2026-12-18 00:00:00"); };
        s.now = [] { return QDateTime(QDate(2026, 12, 19), QTime(9, 0, 0)); };
        s.newKey = [](const zt_core::SessionMeta&) { return QStringLiteral("TOPUP-7-1"); };
        // Both parameters are taken by value, so the coroutine frame owns them for as long as the
        // task runs. The body is kept as JSON for the test to read once the call has ended.
        s.post = [this](zt_core::CreditInvoicePayment p,
                        QString key) -> QCoro::Task<zt_core::Resource<zt_core::CreditInvoiceResponse>> {
            ++posts;
            posted = p.toJson();
            postedKey = key;
            co_return *answer;
        };
        return s;
    }
};

TEST(AddBalanceHolder, SessionSuccessAndRefusalWithoutAnOutbox) {
    using zt_core::CreditInvoiceResponse;
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<zt_core::Resource<CreditInvoiceResponse>> answer;
        int posts;
        const char* state;  // "result", "error"
        const char* message;
    };
    const CreditInvoiceResponse credited = CreditInvoiceResponse::fromJson(
        {{"status", true}, {"orderID", "ADV-3-9"}, {"creditNoteID", 9},
         {"updateCustomerAccount", {{"customerID", 5}, {"customerAccountID", 41}, {"amountPaid", 1500}, {"balance", 1500}}},
         {"creditPaymentSummaryArray", {{"creditNoteID", 9}, {"orderID", "ADV-3-9"}, {"amount", 1500}}}});
    // "no session" is given a successful answer as well, so an error state with zero posts shows
    // that the holder stopped before posting. The refused row expects the message of the error
    // unchanged.
    const Case cases[] = {
        {"no session", false, zt_core::Result<CreditInvoiceResponse>{credited}, 0, "error", "Session Expired"},
        {"credited", true, zt_core::Result<CreditInvoiceResponse>{credited}, 1, "result", ""},
        // Nowhere to keep it: the failure is reported as it is.
        {"refused", true, zt_core::Error<CreditInvoiceResponse>{QStringLiteral("Invalid account"), 400}, 1, "error",
         "Invalid account"},
    };
    for (const Case& c : cases) {
        HolderRun run;
        if (!c.signedIn) run.meta.reset();
        run.answer = c.answer;
        rodi::AddBalanceCubit holder(run.services());
        await(holder.addBalance(41, 5, {topUpPayment("PAYMENT_CASH", 1500)}, 1500));
        EXPECT_EQ(run.posts, c.posts) << c.name;
        // Wrapped in std::string because comparing two const char* would compare addresses, not
        // text.
        if (std::string(c.state) == "result") {
            const auto* result = std::get_if<rodi::AddBalanceResult>(&holder.state());
            // The pointer is null when the state holds another alternative. ASSERT leaves the test
            // at once, so the dereferences below are never reached with null, though the remaining
            // rows are then skipped.
            ASSERT_NE(result, nullptr) << c.name;
            EXPECT_DOUBLE_EQ(result->amount, 1500);
            EXPECT_EQ(result->creditNoteId, 9);
            EXPECT_EQ(run.postedKey, "TOPUP-7-1");
            EXPECT_EQ((*run.posted)["posDate"], "2026-12-18");
            EXPECT_EQ((*run.posted)["billSettledTimeLocal"], "2026-12-19 09:00:00");
        } else {
            const auto* error = std::get_if<rodi::AddBalanceError>(&holder.state());
            ASSERT_NE(error, nullptr) << c.name;
            EXPECT_EQ(error->message, QString::fromLatin1(c.message)) << c.name;
        }
    }
}

TEST(AddBalanceHolder, ATaskPayloadReadsBackAndNamesWhatIsMissing) {
    zt_data_source::AddBalanceTask task;
    task.chainId = 3;
    task.idempotencyKey = QStringLiteral("TOPUP-7-1");
    task.customerId = 5;
    task.amount = 1500;
    task.request = {{"totalAmountPaid", 1500}};
    const auto back = zt_data_source::AddBalanceTask::fromJson(task.toJson());
    EXPECT_EQ(back.toJson(), task.toJson());
    // Each key is removed alone from an otherwise complete payload, so the error has to come from
    // that key and its text has to contain the name.
    for (const char* key : {"chainId", "idempotencyKey", "customerId", "amount", "request"}) {
        zt_core::Json broken = task.toJson();
        broken.erase(key);
        try {
            zt_data_source::AddBalanceTask::fromJson(broken);
            // Reached only when the incomplete payload was accepted. An exception that isn't a
            // std::runtime_error passes the catch below and fails the test as well.
            ADD_FAILURE() << key;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
    }
}

TEST(UpdatePanHolder, OneSecondOfLoadingThenThePanAndASecondCallRestartsTheSecond) {
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    rodi::UpdatePanCubit holder(timers);
    EXPECT_TRUE(std::holds_alternative<rodi::UpdatePanInitial>(holder.state()));
    holder.updatePan(QStringLiteral("ABCDE1234F"));
    EXPECT_TRUE(std::holds_alternative<rodi::UpdatePanLoading>(holder.state()));
    // One millisecond short of the second, so the state must still be loading.
    timers->advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(std::holds_alternative<rodi::UpdatePanLoading>(holder.state()));
    holder.updatePan(QStringLiteral("PQRST6789Z"));
    // By now 1998 ms have passed since the first call but only 999 since the second. Had the first
    // timer survived, it would have fired at 1000 ms and ended the loading, so this shows that the
    // second call replaced it.
    timers->advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(std::holds_alternative<rodi::UpdatePanLoading>(holder.state()));
    // Completes the second call's 1000 ms. The number reported must be the one from that call, not
    // from the first.
    timers->advance(std::chrono::milliseconds(1));
    const auto* done = std::get_if<rodi::UpdatePanSuccess>(&holder.state());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->panNumber, "PQRST6789Z");
}

}  // namespace
