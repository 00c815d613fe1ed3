// The proforma invoice list without widgets: the list and delete holders,
// the selection after a result or a delete, the customer summary of an
// invoice, the search over the loaded list, today's range and the
// inventory hubs of the store holder.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/new_proforma_form.h"
#include "rodi/domain/sales_documents/proforma_invoices.h"
#include "zt_core/models/catalogue/today_date.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_testing::await;

namespace {

// Leaving out customers gives a JSON null, not an empty text. The summary treats that as absent
// and falls back to billingUser, so a test that wants the fallback simply omits the argument.
ProformaData invoice(const char* id, zt_core::Json customers = nullptr, double grossBill = 0,
                     const char* billingUser = "") {
    ProformaData d;
    d.summary.proformaInvoiceID = QString::fromUtf8(id);
    d.summary.customersIDs = std::move(customers);
    d.summary.grossBill = grossBill;
    d.summary.billingUsername = QString::fromUtf8(billingUser);
    return d;
}

// The order of the ids is the order of the list, which matters because the tests below look for
// the row before or after a deleted one.
std::vector<ProformaData> invoices(std::initializer_list<const char*> ids) {
    std::vector<ProformaData> out;
    for (const char* id : ids) out.push_back(invoice(id));
    return out;
}

// Turns a missing selection into a visible text, so one string comparison covers both outcomes and
// a failure prints which id was chosen.
QString idOf(const std::optional<ProformaData>& d) { return d ? d->summary.proformaInvoiceID : QStringLiteral("<none>"); }

}  // namespace

// Walks the order of preference of onResult: a still listed current invoice, the opening id on the
// first result, the neighbour noted by a delete, and otherwise the first row.
TEST(ProformaListSelection, TheOpeningIdOnceThenTheCurrentOneThenTheNeighbourOfADelete) {
    const auto three = invoices({"PI1", "PI2", "PI3"});

    // No current invoice is passed in, so the opening id decides and PI2 wins over the first row.
    ProformaListSelection opened(QStringLiteral("PI2"));
    std::optional<ProformaData> selected = opened.onResult(three, std::nullopt);
    EXPECT_EQ(idOf(selected), QStringLiteral("PI2"));
    selected = three[2];  // the cashier opens another one; a reload keeps it
    EXPECT_EQ(idOf(opened.onResult(three, selected)), QStringLiteral("PI3"));
    // With no current invoice the choice falls to the first row. PI2 was used up by the first
    // result, otherwise every reload without a selection would jump back to it.
    EXPECT_EQ(idOf(opened.onResult(three, std::nullopt)), QStringLiteral("PI1"))
        << "the opening id counts once only";

    // An opening id that is not in the list must not leave the pane empty: PI9 is not found, so
    // the first row is taken.
    ProformaListSelection unknown(QStringLiteral("PI9"));
    EXPECT_EQ(idOf(unknown.onResult(three, std::nullopt)), QStringLiteral("PI1"));
    ProformaListSelection plain;
    EXPECT_EQ(idOf(plain.onResult({}, std::nullopt)), QStringLiteral("<none>"));

    // One delete followed by a reload. The neighbour has to be worked out from before, because the
    // deleted id has no position in after any more.
    struct Case {
        const char* deleted;
        std::vector<ProformaData> before;
        std::vector<ProformaData> after;  // the reloaded list
        const char* selectedAfter;
    };
    const Case cases[] = {
        {"PI2", three, invoices({"PI1", "PI3"}), "PI3"},        // the middle: the one after it
        {"PI3", three, invoices({"PI1", "PI2"}), "PI2"},        // the last: the one before it
        {"PI1", invoices({"PI1"}), {}, "<none>"},               // the only one: nothing, the empty list
        {"PI7", three, three, "PI2"},                           // not listed: the selection stays
    };
    // Each case gets its own holder, since a pending neighbour from one delete would leak into the
    // next. The order matters: a first result, then the delete with the old list, then the result
    // with the reloaded one.
    for (const Case& c : cases) {
        ProformaListSelection s;
        s.onResult(c.before, std::nullopt);
        s.onDeleted(c.before, QString::fromUtf8(c.deleted));
        // The detail selection is cleared on a delete; a kept current one
        // (the last row) shows a delete that did not touch it.
        const std::optional<ProformaData> current =
            std::string_view(c.deleted) == "PI7" ? std::optional<ProformaData>(c.before[1]) : std::nullopt;
        // For PI2 the old list holds it at index 1, so index 2 gives PI3. PI3 sits at the end, so
        // the choice steps back to PI2.
        EXPECT_EQ(idOf(s.onResult(c.after, current)), QString::fromUtf8(c.selectedAfter)) << c.deleted;
        // The noted neighbour is spent by the reload. If it stayed, a later reload could move the
        // selection again.
        EXPECT_FALSE(s.nextId().has_value()) << c.deleted;
    }
}

// A plain literal as value becomes a JSON string, so those rows test text that has to be decoded
// first, while the Json::parse rows hand over a structure that is already decoded.
TEST(ProformaCustomerSummary, JsonTextJsonAndPlainTextWithTheBillingUserAsFallback) {
    struct Case {
        const char* name;
        zt_core::Json value;
        const char* expected;
    };
    // Tokens are joined with a comma and a space, and numbers count as text: mobile 98450 becomes
    // "98450". In the last row the null name and the blank phone add nothing, so only the id 7 is
    // left. A bare number such as 41 is no customer at all and yields the fallback.
    const Case cases[] = {
        {"json text: a repeated name once",
         R"([{"name":"Asha","phone":"9876543210","extra":{"name":"Asha"}}])", "Asha, 9876543210"},
        {"a json list", zt_core::Json::parse(R"([{"customerName":"Ravi","mobile":98450}])"), "Ravi, 98450"},
        {"a json object, keys in order, any depth",
         zt_core::Json::parse(R"({"email":"a@b.in","list":[{"fullName":"Meera"}],"note":"x"})"), "a@b.in, Meera"},
        {"the text null", "null", "Cashier One"},
        {"the text NULL", " NULL ", "Cashier One"},
        {"an empty list text", "[]", "Cashier One"},
        {"an empty object", zt_core::Json::object(), "Cashier One"},
        {"json without customer keys", R"([{"city":"Pune"}])", "Cashier One"},
        {"plain text, trimmed", "  Walk-in Guest  ", "Walk-in Guest"},
        {"text that starts like json but is not", " [Asha ", "[Asha"},
        {"a number", 41, "Cashier One"},
        {"absent", nullptr, "Cashier One"},
        {"a null token adds nothing", R"([{"name":null,"phone":"  "},{"id":7}])", "7"},
    };
    // The fallback is passed with blanks around it and expected without them, so each row that
    // ends in "Cashier One" also checks that the billing user is trimmed.
    for (const Case& c : cases) {
        EXPECT_EQ(ProformaCustomerSummary::extractCustomerSummary(c.value, QStringLiteral(" Cashier One ")),
                  QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST(ProformaCustomerSummary, AHostileValueStopsAtItsDepthAndTokenLimits) {
    // Deeper than the walk goes: the name at the bottom is never reached.
    zt_core::Json deep = zt_core::Json::object({{"name", "Bottom"}});
    // Every pass wraps the value in one more array, which puts the name below 200 levels.
    for (int i = 0; i < 200; ++i) deep = zt_core::Json::array({deep});
    EXPECT_TRUE(ProformaCustomerSummary::collectCustomerTokens(deep).isEmpty());
    zt_core::Json shallow = zt_core::Json::object({{"name", "Top"}});
    // Twenty levels are still walked. The two loops only bracket the depth limit, they do not pin
    // its exact number.
    for (int i = 0; i < 20; ++i) shallow = zt_core::Json::array({shallow});
    EXPECT_EQ(ProformaCustomerSummary::collectCustomerTokens(shallow), QStringList{QStringLiteral("Top")});

    zt_core::Json many = zt_core::Json::array();
    // The inner braces form a key and value pair, so each entry is an object with one name and
    // gives exactly one distinct token.
    for (int i = 0; i < 5000; ++i) many.push_back({{"name", "Guest " + std::to_string(i)}});
    const QStringList tokens = ProformaCustomerSummary::collectCustomerTokens(many);
    // The size is asserted first because front and back need a filled list. With one token per
    // entry, Guest 0 to Guest 49 means the first 50 are kept and the walk stops there.
    ASSERT_EQ(tokens.size(), ProformaCustomerSummary::kMaxTokens);
    EXPECT_EQ(tokens.front(), QStringLiteral("Guest 0"));
    EXPECT_EQ(tokens.back(), QStringLiteral("Guest 49"));

    // A text nested past the reader's own limit does not decode: shown as typed.
    const std::string bomb = std::string(5000, '[') + std::string(5000, ']');
    // 5000 opening and 5000 closing brackets make 10000 characters. The full length shows that the
    // text was neither shortened nor replaced by the seven letters of the fallback.
    EXPECT_EQ(ProformaCustomerSummary::extractCustomerSummary(bomb, QStringLiteral("Cashier")).size(), 10000);
}

TEST(ProformaSearchIndex, MatchesIdOrCustomerInListOrderWithTwoDecimals) {
    // The three invoices cover the three sources of a summary: JSON text, plain text, and no
    // customer with the billing user in its place.
    const ProformaSearchIndex index({invoice("PI71700001", R"([{"name":"Asha"}])", 1180, "Cashier"),
                                     invoice("PI71700002", "Ravi Kumar", 99.5, "Cashier"),
                                     invoice("PI71700003", nullptr, 12.345, "Cashier")});
    struct Case {
        const char* query;
        std::vector<const char*> ids;
    };
    // All three invoices have the billing user "Cashier", yet only the third is found by it, since
    // the search reads the summary and the first two have a customer. A blank query suggests
    // nothing instead of the whole list.
    const Case cases[] = {{"pi717", {"PI71700001", "PI71700002", "PI71700003"}},
                          {"  ravi ", {"PI71700002"}},
                          {"asha", {"PI71700001"}},
                          {"cashier", {"PI71700003"}},  // its summary is the billing user
                          {"   ", {}},
                          {"zz", {}}};
    for (const Case& c : cases) {
        const std::vector<ProformaSuggestion> found = index.suggestions(QString::fromUtf8(c.query));
        // The ids are collected in the order they come back, so the vector comparison checks the
        // order as well as the matches.
        std::vector<QString> ids;
        for (const ProformaSuggestion& s : found) ids.push_back(s.proformaInvoiceId);
        std::vector<QString> expected;
        for (const char* id : c.ids) expected.push_back(QString::fromUtf8(id));
        EXPECT_EQ(ids, expected) << c.query;
    }
    const std::vector<ProformaSuggestion> one = index.suggestions(QStringLiteral("pi71700001"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].customerSummary, QStringLiteral("Asha"));
    EXPECT_EQ(one[0].amount, QStringLiteral("1180.00"));
    // The query matches the end of an id, so it need not be a prefix. The amount is rounded, not
    // cut: 12.345 becomes 12.35.
    EXPECT_EQ(index.suggestions(QStringLiteral("00003"))[0].amount, QStringLiteral("12.35"));
    EXPECT_EQ(index.customerSummaryOf(QStringLiteral("PI71700002")), QStringLiteral("Ravi Kumar"));
}

TEST(ProformaHolders, TheListAndTheDeleteReportEachOutcome) {
    std::vector<zt_core::PIRequest> asked;
    // The fetch captures this flag by reference and reads it on every call, so changing it later
    // makes the same holder fail on its next load.
    bool fail = false;
    GetProformaInvoicesCubit list([&](zt_core::PIRequest r) -> QCoro::Task<zt_core::Resource<std::vector<ProformaData>>> {
        asked.push_back(r);
        if (fail) co_return zt_core::Error<std::vector<ProformaData>>{QStringLiteral("Server unreachable")};
        co_return zt_core::Result<std::vector<ProformaData>>{invoices({"PI1", "PI2"})};
    });
    EXPECT_TRUE(std::holds_alternative<GetProformaInvoicesInitial>(list.state()));
    // Records the index of the state variant at each signal. The connection is made after
    // construction, so the initial state does not appear in the list.
    std::vector<std::size_t> seen;
    QObject::connect(&list, &zt_core::StateNotifier::stateChanged, &list, [&] { seen.push_back(list.state().index()); });
    const zt_core::TodayDate today;
    await(list.getProformaInvoices(zt_core::PIRequest::forRange(today)));
    ASSERT_TRUE(std::holds_alternative<GetProformaInvoicesResult>(list.state()));
    EXPECT_EQ(std::get<GetProformaInvoicesResult>(list.state()).invoices.size(), 2u);
    // A request built from a range alone names no device and carries "ALL". The default passed to
    // value turns a missing key into an empty text, which fails the comparison.
    EXPECT_EQ(asked.at(0).toJson().value("deviceID", std::string()), "ALL");
    fail = true;
    await(list.getProformaInvoices(zt_core::PIRequest::forRange(today)));
    ASSERT_TRUE(std::holds_alternative<GetProformaInvoicesError>(list.state()));
    EXPECT_EQ(std::get<GetProformaInvoicesError>(list.state()).message, QStringLiteral("Server unreachable"));
    // Each load publishes two states: 1 before the answer, then 2 for a result or 3 for an error.
    // The second load passes through 1 again and does not go straight from 2 to 3.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 1, 3}));

    // A refusal is a call that succeeds with status false. It must end in the same error state as
    // a failed call, or the invoice would be shown as deleted.
    struct Case {
        const char* name;
        std::optional<bool> status;  // none: the call fails
        bool deleted;
    };
    const Case cases[] = {{"deleted", true, true}, {"refused", false, false}, {"failed", std::nullopt, false}};
    for (const Case& c : cases) {
        QString sentId;
        const std::optional<bool> status = c.status;
        DeleteProformaInvoiceCubit remove([&sentId, status](zt_core::DeleteProformaInvoiceRequest r)
                                              -> QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> {
            sentId = r.proformaInvoiceID;
            if (!status) co_return zt_core::Error<zt_core::GenericApiResponse>{QStringLiteral("offline")};
            zt_core::GenericApiResponse reply;
            reply.status = *status;
            co_return zt_core::Result<zt_core::GenericApiResponse>{reply};
        });
        await(remove.deleteProforma(QStringLiteral("PI2")));
        // The id is checked in all three cases, so a holder that reported an error without sending
        // the request would fail here.
        EXPECT_EQ(sentId, QStringLiteral("PI2")) << c.name;
        if (c.deleted) {
            ASSERT_TRUE(std::holds_alternative<ProformaInvoiceDeleted>(remove.state())) << c.name;
            EXPECT_EQ(std::get<ProformaInvoiceDeleted>(remove.state()).proformaInvoiceId, QStringLiteral("PI2"));
        } else {
            EXPECT_TRUE(std::holds_alternative<DeleteProformaInvoiceError>(remove.state())) << c.name;
        }
    }
}

TEST(ProformaHolders, TodayIsReadAtEachAskAndTheHubsAreAskedWithAParsedUser) {
    const zt_core::TodayDate today;
    const QDateTime first = today.getFromDate();
    const QDateTime second = today.getToDate();
    EXPECT_LE(first, second);
    EXPECT_LE(second, QDateTime::currentDateTime());
    EXPECT_EQ(first.date(), QDate::currentDate());
    EXPECT_EQ(second.date(), QDate::currentDate());
    // The clock is passed in so its reads can be counted. A value kept from the first read would
    // leave a screen that is open past midnight asking for yesterday.
    int clockReads = 0;
    const zt_core::TodayDate counted([&] {
        ++clockReads;
        return QDateTime::currentDateTime();
    });
    (void)counted.getFromDate();
    (void)counted.getFromDate();
    EXPECT_EQ(clockReads, 2) << "each read asks the clock";

    // A user id that is not a number is sent as no user, not as 0, and an empty text is treated
    // the same way.
    struct Case {
        const char* userId;
        bool isTransfer;
        std::optional<qint64> sent;
    };
    const Case cases[] = {{"42", false, 42}, {"abc", true, std::nullopt}, {"", false, std::nullopt}};
    for (const Case& c : cases) {
        // Both variables start with a value the case does not expect, so the checks below fail if
        // the hub call never reaches the lambda.
        std::optional<qint64> sentUser = -99;
        bool sentTransfer = !c.isTransfer;
        GetStoresCubit hubs({}, [&](std::optional<qint64> user, bool transfer)
                                    -> QCoro::Task<zt_core::Resource<std::vector<zt_core::InventoryHub>>> {
            sentUser = user;
            sentTransfer = transfer;
            co_return zt_core::Result<std::vector<zt_core::InventoryHub>>{
                {zt_core::InventoryHub{7, QStringLiteral("Main Warehouse"), QStringLiteral("WAREHOUSE")}}};
        });
        await(hubs.getInventoryHub(c.isTransfer, QString::fromUtf8(c.userId)));
        EXPECT_EQ(sentUser, c.sent) << c.userId;
        EXPECT_EQ(sentTransfer, c.isTransfer) << c.userId;
        ASSERT_TRUE(std::holds_alternative<GetInventoryHubResult>(hubs.state())) << c.userId;
        EXPECT_EQ(std::get<GetInventoryHubResult>(hubs.state()).hubs.front().name, QStringLiteral("Main Warehouse"));
    }
    // A failed hub call ends in GetStoresError, and its message is passed on unchanged.
    GetStoresCubit failing({}, [](std::optional<qint64>, bool) -> QCoro::Task<zt_core::Resource<std::vector<zt_core::InventoryHub>>> {
        co_return zt_core::Error<std::vector<zt_core::InventoryHub>>{QStringLiteral("Hubs could not be read")};
    });
    await(failing.getInventoryHub());
    ASSERT_TRUE(std::holds_alternative<GetStoresError>(failing.state()));
    EXPECT_EQ(std::get<GetStoresError>(failing.state()).message, QStringLiteral("Hubs could not be read"));
}
