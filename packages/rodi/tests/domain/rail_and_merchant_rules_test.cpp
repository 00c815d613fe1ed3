/*
 * Pins the payment rail page rules and the merchant transaction rules through tables of literal
 * inputs and expected texts, then drives the history cubit against a repository whose replies are
 * held back. The rule tests call free functions with the clock or date passed in, so they share no
 * state. The last test does share some: it registers a use case in the service locator, which has
 * to happen before the cubit asks for anything, and resets the locator when it is done.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "rodi/domain/payment/rail_page_rules.h"
#include "rodi/domain/tavoro/merchant_transactions.h"
#include "rodi/domain/usecases/reports/merchant_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/tavoro_repositories.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// Rows are built from JSON text rather than field by field, so a key left out of the text tests
// what fromJson makes of an absent value, such as a row with no "credit" or no "payedAmount".
zt_core::TransactionHistories transaction(const char* json) {
    return zt_core::TransactionHistories::fromJson(zt_core::Json::parse(json));
}

}  // namespace

// Below 86400 seconds the text is a bare clock: 545 is 9 * 60 + 5, so "00:09:05". From 86400 on,
// the whole days are split off and the rest stays a clock: 86405 leaves 5 seconds, so "1 days
// 00:00:05". The word "days" does not change for one day.
TEST(RailPageRules, TheTimeLeftReadsAsAClockAndDaysFromAWholeDayOn) {
    const struct {
        qint64 seconds;
        const char* shown;
    } cases[] = {{545, "00:09:05"},       {95, "00:01:35"},          {0, "00:00:00"},
                 {86399, "23:59:59"},     {86405, "1 days 00:00:05"}, {93600, "1 days 02:00:00"},
                 {3 * 86400 + 61, "3 days 00:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(payment::formatExpiryTime(c.seconds), QString(c.shown)) << c.seconds;

    // The expiry arrives as text holding epoch milliseconds. The difference is cut toward zero,
    // not rounded: 95'999 ms gives 95, and -1'500 ms gives -1, so an expiry already past comes
    // back negative. Text that is no number gives 0, the same as an empty one.
    const qint64 now = 1'765'000'000'000;
    const struct {
        QString expiry;
        qint64 seconds;
    } expiries[] = {{QString::number(now + 95'000), 95}, {QString::number(now + 95'999), 95},
                    {QString::number(now - 1'500), -1},  {QString::number(now + 86'405'000), 86405},
                    {QStringLiteral("soon"), 0},         {QString(), 0}};
    for (const auto& e : expiries) EXPECT_EQ(payment::secondsUntilExpiry(e.expiry, now), e.seconds) << e.expiry.toStdString();
}

// 500 - 7.5 - 0.56 = 491.94. An absent fee or tax takes nothing off, so the merchant receives the
// full 500.
TEST(RailPageRules, TheMerchantReceivesTheAmountLessFeeAndTax) {
    EXPECT_DOUBLE_EQ(payment::youReceive(500, 7.5, 0.56), 491.94);
    EXPECT_DOUBLE_EQ(payment::youReceive(500, std::nullopt, std::nullopt), 500);
}

// An empty optional means the payment may proceed. The minimum is inclusive: 22.99 is refused and
// 23 passes. With both the amount and the id wrong, the amount's message wins, so the user sees
// one refusal at a time. An id of three spaces counts as entered because nothing trims it here.
TEST(RailPageRules, TheDuroStartChecksTheAmountBeforeTheIdAndTakesBlanksAsTyped) {
    const QString minimum = QStringLiteral("Minimum Amount should be 23");
    const QString noId = QStringLiteral("A customer account ID is needed to continue. Enter the account ID.");
    const struct {
        double amount;
        const char* id;
        std::optional<QString> refusal;
    } cases[] = {{22.99, "", minimum}, {22.99, "ada@duro", minimum}, {23, "", noId},
                 {23, "   ", std::nullopt}, {500, "0801", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(payment::duroProceedRefusal(c.amount, QString::fromLatin1(c.id)), c.refusal) << c.amount << c.id;
}

// The match is a substring test that keeps the list's order, so "PLC" finds both names ending in
// "Plc" and "trust" finds one in mid-name. An empty search filters nothing out, and an empty list
// gives an empty result.
TEST(RailPageRules, TheBankSearchIgnoresCaseAnywhereInTheName) {
    std::vector<zt_core::Bank> banks(3);
    banks[0].bankName = QStringLiteral("Demo Bank");
    banks[1].bankName = QStringLiteral("Guaranty Trust Bank Plc");
    banks[2].bankName = QStringLiteral("Zenith Bank Plc");
    auto names = [](const std::vector<zt_core::Bank>& shown) {
        QStringList out;
        for (const auto& b : shown) out << b.bankName;
        return out.join(QLatin1Char('|'));
    };
    EXPECT_EQ(names(payment::filterBanks(banks, QStringLiteral("PLC"))), QString("Guaranty Trust Bank Plc|Zenith Bank Plc"));
    EXPECT_EQ(names(payment::filterBanks(banks, QStringLiteral("trust"))), QString("Guaranty Trust Bank Plc"));
    EXPECT_EQ(names(payment::filterBanks(banks, QString())), QString("Demo Bank|Guaranty Trust Bank Plc|Zenith Bank Plc"));
    EXPECT_TRUE(payment::filterBanks({}, QStringLiteral("demo")).empty());
}

// Underscores turn into spaces, then each word gets a capital and its remaining letters go to
// lower case, so "BANK_TRANSFER" becomes "Bank Transfer". The separators are kept one for one:
// "a__b" has two underscores and comes out with two spaces.
TEST(MerchantRules, WordsAreCapitalisedAcrossCommasAndUnderscores) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"BANK_TRANSFER", "Bank Transfer"}, {"ussd, qr_code", "Ussd, Qr Code"}, {"card", "Card"},
                 {"PAY WITH duro", "Pay With Duro"}, {"", ""},                         {"a__b", "A  B"}};
    for (const auto& c : cases) EXPECT_EQ(tavoro::capitalizeWords(QString::fromLatin1(c.in)), QString(c.out)) << c.in;
}

TEST(MerchantRules, TheHistoryRequestFollowsTheFilterAndTheSearch) {
    const QDate today(2026, 12, 17);
    // With no filter the window runs from 90 days before the given day: 17 December back to 18
    // September. The whole JSON text is compared, so key order, the empty strings and the empty
    // lists are part of what is pinned.
    EXPECT_EQ(tavoro::historyRequest(std::nullopt, QString(), 1, today).toJson().dump(),
              std::string(R"({"fromDate":"2026-09-18","toDate":"2026-12-17","terminalId":"","transactionId":"",)"
                          R"("transactionGroupType":"","paymentMethodTypes":[],"moneyTransferTypes":[],"pageNumber":1})"));

    tavoro::TransactionFilterChoice billing;
    billing.setChecked(tavoro::filterOptions(QStringLiteral("Billing")).back(), true);  // "All Types"
    // Checking "All Types" checks the entire category. The choice then holds six options, the five
    // payment modes plus "All Types" itself, while the request below carries the five modes alone,
    // since "All Types" is no mode of its own.
    EXPECT_EQ(billing.data().selectedOptions.size(), 6u);
    for (const auto& option : billing.currentCategoryItems()) EXPECT_TRUE(billing.isChecked(option));
    // The search text is trimmed and sent as the transaction id.
    auto request = tavoro::historyRequest(billing.data(), QStringLiteral("  TX-9 "), 2, today);
    EXPECT_EQ(request.transactionGroupType, QString("PAYMENT"));
    EXPECT_EQ(*request.paymentMethodTypes, QStringList({"CARD", "BANK_TRANSFER", "PAY_WITH_DURO", "QR", "USSD"}));
    EXPECT_TRUE(request.moneyTransferTypes->isEmpty());
    EXPECT_EQ(request.transactionId, QString("TX-9"));
    EXPECT_EQ(request.pageNumber, 2);

    // Unchecking one leaves "All Types" checked; the category stays while anything is.
    billing.setChecked(tavoro::filterOptions(QStringLiteral("Billing"))[0], false);
    EXPECT_TRUE(billing.isChecked(tavoro::filterOptions(QStringLiteral("Billing")).back()));
    // selectCategory answers with the message to show when it refuses, and with an empty optional
    // when it switches. A refusal leaves the current category in place; clearAll has to run first,
    // as the next steps do.
    EXPECT_EQ(billing.selectCategory(QStringLiteral("Bank Account")),
              QString("Please clear selected payment modes before switching categories."));
    EXPECT_EQ(billing.data().selectedCategory, QString("Billing"));
    billing.clearAll();
    EXPECT_EQ(billing.selectCategory(QStringLiteral("Bank Account")), std::nullopt);
    billing.setChecked(tavoro::filterOptions(QStringLiteral("Bank Account"))[0], true);  // "Money Sent"
    // Dates set on the filter replace the 90-day window. The start here lies after the end, and
    // the pair is neither swapped nor rejected.
    billing.setStartDate(QDate(2026, 12, 10));
    billing.setEndDate(QDate(2026, 12, 1));  // sent as chosen
    request = tavoro::historyRequest(billing.data(), QString(), 1, today);
    EXPECT_EQ(request.transactionGroupType, QString("MONEY_TRANSFER"));
    EXPECT_EQ(*request.moneyTransferTypes, QStringList({"SEND_MONEY"}));
    EXPECT_TRUE(request.paymentMethodTypes->isEmpty());
    EXPECT_EQ(request.fromDate, QString("2026-12-10"));
    EXPECT_EQ(request.toDate, QString("2026-12-01"));

    // A category without options can still be chosen. It yields an empty group type and no payment
    // modes.
    tavoro::TransactionFilterChoice vas;
    EXPECT_EQ(vas.selectCategory(QStringLiteral("VAS")), std::nullopt);
    EXPECT_TRUE(vas.currentCategoryItems().empty());
    request = tavoro::historyRequest(vas.data(), QString(), 1, today);
    EXPECT_EQ(request.transactionGroupType, QString());
    EXPECT_TRUE(request.paymentMethodTypes->isEmpty());
}

// Sign and tone are separate answers and can differ: the failed row with "credit" true shows no
// minus yet has the debit tone. A minus appears for "credit" false with a nonzero amount, while a
// zero or absent amount reads "₦0.00" with the zero tone. Status matching ignores case, and an
// unknown status such as "REVERSAL_DONE" is shown as it came, with kind other. The last
// BANK_TRANSFER row has neither amount nor "credit" and keeps its raw method name as title.
TEST(MerchantRules, ARowReadsItsAmountStatusTitleAndDate) {
    const struct {
        const char* json;
        const char* amount;
        tavoro::AmountTone tone;
        const char* chip;
        tavoro::StatusKind kind;
        const char* title;
    } cases[] = {
        {R"({"payedAmount":120,"credit":false,"status":"payment_success","paymentMethod":"CARD"})", "-₦120.00",
         tavoro::AmountTone::debit, "Successful", tavoro::StatusKind::successful, "CARD"},
        {R"({"payedAmount":0,"credit":false,"status":"Consumed","paymentMethod":"QR"})", "₦0.00", tavoro::AmountTone::zero,
         "Successful", tavoro::StatusKind::successful, "QR"},
        {R"({"payedAmount":250,"status":"REVERSAL_DONE","paymentMethod":"USSD"})", "₦250.00", tavoro::AmountTone::credit,
         "REVERSAL_DONE", tavoro::StatusKind::other, "USSD"},
        {R"({"payedAmount":250,"credit":true,"status":"failed","paymentMethod":"USSD"})", "₦250.00",
         tavoro::AmountTone::debit, "Failed", tavoro::StatusKind::failed, "USSD"},
        {R"({"payedAmount":1500,"credit":false,"status":"pending","paymentMethod":"BANK_TRANSFER"})", "-₦1500.00",
         tavoro::AmountTone::debit, "Pending", tavoro::StatusKind::pending, "Transfer Payment"},
        {R"({"status":"PENDING","paymentMethod":"BANK_TRANSFER"})", "₦0.00", tavoro::AmountTone::zero, "Pending",
         tavoro::StatusKind::pending, "BANK_TRANSFER"},
        {R"({"payedAmount":5,"status":"CANCELED"})", "₦5.00", tavoro::AmountTone::credit, "Cancelled",
         tavoro::StatusKind::cancelled, ""},
        {R"({"payedAmount":5,"status":"expired"})", "₦5.00", tavoro::AmountTone::credit, "Expired",
         tavoro::StatusKind::expired, ""},
    };
    for (const auto& c : cases) {
        // Names the JSON row in each failure below, since the checks themselves do not say which
        // case they belong to.
        SCOPED_TRACE(c.json);
        const auto t = transaction(c.json);
        EXPECT_EQ(tavoro::amountText(t), QString::fromUtf8(c.amount));
        EXPECT_EQ(tavoro::amountTone(t), c.tone);
        EXPECT_EQ(tavoro::statusChip(t.status).label, QString(c.chip));
        EXPECT_EQ(tavoro::statusChip(t.status).kind, c.kind);
        EXPECT_EQ(tavoro::rowTitle(t), QString(c.title));
    }
    // The milliseconds are made from a local date and time, so the expected text holds whatever
    // time zone the machine is set to.
    const qint64 millis = QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7)).toMSecsSinceEpoch();
    EXPECT_EQ(tavoro::rowSubtitle(transaction(("{\"lastPaymentDate\":\"" + std::to_string(millis) + "\"}").c_str())),
              QString("2026-12-01 09:05:07"));
    // The date must be written as a plain whole number of milliseconds. Exponent notation does not
    // read, and the subtitle is then empty rather than a wrong date.
    EXPECT_EQ(tavoro::rowSubtitle(transaction(R"({"lastPaymentDate":"1.5e12"})")), QString());
    EXPECT_EQ(tavoro::avatarLetter(transaction(R"({"partPayments":[{"customerName":"Ada"}]})")), QString("A"));
    // With no part payment to take a customer's name from, the avatar falls back to "T".
    EXPECT_EQ(tavoro::avatarLetter(transaction(R"({"partPayments":[]})")), QString("T"));
}

TEST(MerchantRules, APartPaymentCardShowsOnlyWhatIsThere) {
    // The part payment lacks an amount, so the card takes 300 from the transaction. Its teller
    // "NULL" and blank processedBy count as absent and give no row. Its name is trimmed, and its
    // own referenceNumber is shown as the Ref ID in place of transactionReference.
    const auto t = transaction(R"({"payedAmount":300,"bankName":"Demo Bank","referenceNumber":"","paymentRequestFee":"x",
        "partPayments":[{"depositorName":" Ada Obi ","transactionShortCode":"SC-1","transactionReference":"TR-1",
        "bankAccountNumber":"0123","fee":1.5,"paymentMethod":"BANK_TRANSFER","processChannel":"ussd, qr_code",
        "teller":"NULL","processedBy":" ","referenceNumber":"PP-REF"}]})");
    const auto rows = tavoro::partPaymentRows(t.partPayments->front(), t);
    QStringList shown;
    for (const auto& [label, value] : rows) shown << label + QStringLiteral("=") + value;
    EXPECT_EQ(shown.join(QLatin1Char('|')),
              QString::fromUtf8("Customer Name=Ada Obi|Amount=₦ 300.00|Transaction ID=SC-1|Ref ID=PP-REF|Bank=0123|"
                                "Fee=₦ 1.50|Payment Method=Bank Transfer|Channel=Ussd, Qr Code"));
    // The transaction's own reference is empty, so the part payment's is used. A fee that does not
    // read as a number counts as 0.00, and a missing date shows as a dash.
    EXPECT_EQ(tavoro::detailReference(t), QString("PP-REF"));
    EXPECT_EQ(tavoro::detailFee(t), QString::fromUtf8("Fee : ₦ 0.00"));
    EXPECT_EQ(tavoro::detailPayer(t), QString("Ada Obi"));
    EXPECT_EQ(tavoro::detailDate(t), QString("-"));
}

TEST(MerchantRules, OnlyAnAbsoluteHttpsExportAddressOpens) {
    const struct {
        const char* path;
        bool opens;
    } cases[] = {{"https://files.example.test/exports/h.csv", true}, {"http://files.example.test/h.csv", false},
                 {"exports/history-2026-09-18.csv", false},          {"/tmp/h.csv", false},
                 {"file:///etc/passwd", false},                      {"javascript:alert(1)", false},
                 {"https://", false},                                {"", false}};
    for (const auto& c : cases) EXPECT_EQ(tavoro::isOpenableExportPath(QString::fromLatin1(c.path)), c.opens) << c.path;
}

TEST(MerchantRules, AVerticalDividerDashesSixOnSixOffCutAtTheBottom) {
    using Spans = std::vector<std::pair<int, int>>;
    // Dashes start every 12 units and run for 6, so a height of 30 ends on a full dash from 24 to
    // 30. At 28 that last dash is cut to 24..28. The list holds dashes alone, not the gaps, and a
    // height of 0 has none.
    EXPECT_EQ(tavoro::dashSpans(30), (Spans{{0, 6}, {12, 18}, {24, 30}}));
    EXPECT_EQ(tavoro::dashSpans(28), (Spans{{0, 6}, {12, 18}, {24, 28}}));
    EXPECT_EQ(tavoro::dashSpans(0), Spans{});
}

namespace {

// Answers each history call when the test opens its gate, in the order asked.
class GatedHistory : public zt_data_source::MerchantTransactionRepository {
public:
    // The request is taken by value because the coroutine suspends: its frame keeps its own copy
    // after the caller's object has gone.
    QCoro::Task<zt_core::MerchantTransactionResponse> getMerchantTransactionHistory(
        qint64, zt_core::MerchantTransactionHistoryRequest request) override {
        requests.push_back(request);
        const std::string id = request.transactionId.value_or(QString()).toStdString();
        co_await gate.wait();
        // The search text comes back as the row's reference, which lets the test tell whose reply
        // it sees. It is spliced into the JSON unescaped, so searches must be plain words without
        // quotes. The total of 2 pages is what makes page 1 not the last and page 2 the last.
        co_return zt_core::MerchantTransactionResponse::fromJson(zt_core::Json::parse(
            R"({"status":true,"data":{"totalNumberOfPages":2,"transactionHistories":[{"referenceNumber":")" + id +
            R"(","lastPaymentDate":")" + id + R"("}]}})"));
    }
    zt_testing::CoroutineGate gate;
    std::vector<zt_core::MerchantTransactionHistoryRequest> requests;
};

}  // namespace

TEST(MerchantRules, AReplyOfAnOlderSearchNeverReplacesANewerOne) {
    auto repository = std::make_shared<GatedHistory>();
    // The gate must be closed before the first question, so that both searches are still
    // unanswered when the second one starts.
    repository->gate.close();
    zt_core::CoreDependencyInjection::registerSingleton<MerchantTransactionHistoryUseCase>(
        std::make_shared<MerchantTransactionHistoryUseCase>(repository));
    // The cubit is given nothing here, so its use case has to be in the locator by now.
    tavoro::TransactionHistoryCubit cubit;
    // The day is fixed, so two questions differ in nothing but search text and page.
    auto ask = [&](const char* search, qint64 page) {
        zt_core::MerchantTransactionHistoryRequest r = tavoro::historyRequest(std::nullopt, QString::fromLatin1(search),
                                                                             page, QDate(2026, 12, 17));
        cubit.loadTransactionHistory(r);
    };
    auto references = [&] {
        QStringList out;
        for (const auto& t : cubit.loaded()) out << t.referenceNumber;
        return out.join(QLatin1Char(','));
    };
    ask("old", 1);
    ask("new", 1);
    // Both searches must be waiting at this point; otherwise the releases below would not answer
    // old first and new second.
    ASSERT_EQ(repository->gate.waiting(), 2u);
    repository->gate.releaseOne();  // the old search answers last but one: dropped
    EXPECT_TRUE(std::holds_alternative<tavoro::TransactionHistoryLoading>(cubit.state()));
    repository->gate.releaseOne();
    ASSERT_TRUE(std::holds_alternative<tavoro::TransactionHistoryInfo>(cubit.state()));
    EXPECT_EQ(references(), QString("new"));
    EXPECT_FALSE(std::get<tavoro::TransactionHistoryInfo>(cubit.state()).lastPage);
    // A later page of the same search appends; page 2 of 2 is the last.
    ask("new", 2);
    // Loading a later page is told apart from loading a first one, and the rows already held are
    // kept, as the joined references show afterwards.
    EXPECT_FALSE(std::get<tavoro::TransactionHistoryLoading>(cubit.state()).firstPage);
    repository->gate.releaseOne();
    EXPECT_EQ(references(), QString("new,new"));
    EXPECT_TRUE(std::get<tavoro::TransactionHistoryInfo>(cubit.state()).lastPage);
    // Empties the locator, so that the registered use case does not leak into another test of the
    // same process.
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
}
