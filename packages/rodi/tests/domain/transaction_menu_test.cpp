// The transactions page's rules without a widget: which entries the gate
// lists, the route name with its query, which list the body shows for a
// label (and whether the opening id goes along), the title and the menu tap.

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

#include "rodi/domain/sales_documents/transactions/transaction_menu.h"

using namespace rodi;

namespace {

using E = TransactionEntry;

// Uses the default labels, which are the English ones that the expected lists spell out.
QStringList labelsOf(const std::vector<E>& entries) {
    const TransactionEntryLabels labels;
    QStringList out;
    for (E entry : entries) out << labels.of(entry);
    return out;
}

// The flags are filled in by position and are all booleans, so swapping two would still compile.
// Their order here, orders, quotations, proforma, is not the menu's order, where proforma comes
// first of the three.
SalesGenerationGateState gateOf(bool orders, bool quotations, bool proforma) {
    return SalesGenerationGateState{orders, quotations, proforma};
}

}  // namespace

TEST(TransactionMenu, TheGateListsItsEntriesInTheMenusOrder) {
    struct Case {
        const char* why;
        SalesGenerationGateState gate;
        QStringList listed;
    };
    // The four entries that no gate flag affects. Gated entries are slotted in between "All
    // Orders" and "On Hold" rather than added at the end, so the others keep their relative order.
    const QStringList always{"All Orders", "On Hold", "On Credit", "Transaction History"};
    const Case cases[] = {
        {"still loading: the gated three stay hidden", {}, always},
        {"everything allowed: the full table in order",
         gateOf(true, true, true),
         {"All Orders", "Proforma Invoice", "Sales Orders", "Sales Quotations", "On Hold", "On Credit",
          "Transaction History"}},
        {"proforma invoices alone", gateOf(false, false, true),
         {"All Orders", "Proforma Invoice", "On Hold", "On Credit", "Transaction History"}},
        {"quotations without sales orders keep their place", gateOf(false, true, false),
         {"All Orders", "Sales Quotations", "On Hold", "On Credit", "Transaction History"}},
        {"sales orders alone", gateOf(true, false, false),
         {"All Orders", "Sales Orders", "On Hold", "On Credit", "Transaction History"}},
    };
    for (const Case& c : cases) EXPECT_EQ(labelsOf(transactionEntries(c.gate)), c.listed) << c.why;
}

TEST(TransactionMenu, TheRouteNameEncodesEachValueAsAUriComponent) {
    struct Case {
        // Unset and empty differ: an unset key leaves out the pair, while an empty one still
        // writes "key=".
        std::optional<QString> key;
        std::optional<QString> id;
        const char* route;
    };
    // A space becomes %20 and not a plus sign, and a real plus becomes %2B, so a reader that takes
    // plus for a space still gets the right text. The percent sign is encoded too, as %25;
    // otherwise "x%y" could be mistaken for an escape.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "/transactions"},
        {QStringLiteral("Sales Orders"), QStringLiteral("SO 12"), "/transactions?key=Sales%20Orders&id=SO%2012"},
        {QStringLiteral("All Orders"), std::nullopt, "/transactions?key=All%20Orders"},
        {std::nullopt, QStringLiteral("42"), "/transactions?id=42"},
        // An empty value is still a pair.
        {QString(), std::nullopt, "/transactions?key="},
        // What would split the query or start another pair is encoded; the
        // marks a URI component keeps stay as they are.
        {QStringLiteral("a&b=c#d?e/f+g"), QStringLiteral("x%y"),
         "/transactions?key=a%26b%3Dc%23d%3Fe%2Ff%2Bg&id=x%25y"},
        {QStringLiteral("-_.!~*'()"), std::nullopt, "/transactions?key=-_.!~*'()"},
        // Letters beyond ASCII go as their UTF-8 bytes.
        {QStringLiteral("Bestellungen \u00fc"), QStringLiteral("\u20ac1"),
         "/transactions?key=Bestellungen%20%C3%BC&id=%E2%82%AC1"},
    };
    for (const Case& c : cases) {
        const QString route = transactionsRouteName(c.key, c.id);
        EXPECT_EQ(route, QString::fromUtf8(c.route));
        // Read back as the router reads a location: the values come back whole.
        const QUrlQuery query{QUrl(route)};
        // FullyDecoded is needed because Qt's default decoding leaves some escapes in place, such
        // as %25, and the value would then differ from the one put in. A null QString equals an
        // empty one, so the row with an empty key passes here too.
        if (c.key) EXPECT_EQ(query.queryItemValue("key", QUrl::FullyDecoded), *c.key) << c.route;
        if (c.id) EXPECT_EQ(query.queryItemValue("id", QUrl::FullyDecoded), *c.id) << c.route;
    }
}

TEST(TransactionMenu, TheBodyShowsTheChosenListedEntryAndHandsTheOpeningIdOnlyToItsOwnList) {
    struct Case {
        const char* why;
        // The label picked in the menu right now; key and id are what the route was opened with
        // and do not change when another entry is picked.
        std::optional<QString> chosen;
        std::optional<QString> key;
        std::optional<QString> id;
        SalesGenerationGateState gate;
        // The id is handed on when three things hold: the chosen label equals the key, its entry
        // is listed by the gate, and that entry's list takes an id, as those of all orders and
        // sales orders do. "On Hold" chosen after opening with "Sales Orders" fails the first, so
        // "SO 12" is dropped.
        TransactionBody body;
    };
    const auto all = gateOf(true, true, true);
    const QString so = QStringLiteral("Sales Orders");
    const QString ao = QStringLiteral("All Orders");
    const QString id = QStringLiteral("SO 12");
    // A label that is unknown or hidden by the gate falls back to all orders, and the id is
    // dropped with it. Keeping it would look for the sales order "SO 12" in the list of another
    // kind of document.
    const Case cases[] = {
        {"nothing chosen yet", std::nullopt, std::nullopt, std::nullopt, all, {E::allOrders, std::nullopt}},
        {"opened on a sales order", so, so, id, all, {E::salesOrders, id}},
        {"the sales orders hidden while the gate loads", so, so, id, {}, {E::allOrders, std::nullopt}},
        {"sales orders not allowed", so, so, id, gateOf(false, true, true), {E::allOrders, std::nullopt}},
        {"another label than the one opened with", QStringLiteral("On Hold"), so, id, all, {E::onHold, std::nullopt}},
        {"opened on an order", ao, ao, QStringLiteral("7"), all, {E::allOrders, QStringLiteral("7")}},
        {"a key naming no entry: the orders list, without the id", QStringLiteral("Nonsense"),
         QStringLiteral("Nonsense"), QStringLiteral("7"), all, {E::allOrders, std::nullopt}},
        {"proforma hidden", QStringLiteral("Proforma Invoice"), std::nullopt, std::nullopt, gateOf(true, true, false),
         {E::allOrders, std::nullopt}},
        {"proforma enabled; its list takes no id", QStringLiteral("Proforma Invoice"),
         QStringLiteral("Proforma Invoice"), QStringLiteral("PI1"), gateOf(false, false, true),
         {E::proformaInvoice, std::nullopt}},
        {"quotations", QStringLiteral("Sales Quotations"), std::nullopt, std::nullopt, all,
         {E::salesQuotations, std::nullopt}},
        {"on credit", QStringLiteral("On Credit"), std::nullopt, std::nullopt, {}, {E::onCredit, std::nullopt}},
        {"history", QStringLiteral("Transaction History"), std::nullopt, std::nullopt, {},
         {E::transactionHistory, std::nullopt}},
        {"labels are compared exactly", QStringLiteral("sales orders"), QStringLiteral("sales orders"), id, all,
         {E::allOrders, std::nullopt}},
    };
    const TransactionEntryLabels labels;
    for (const Case& c : cases) {
        const TransactionBody body = transactionBodyFor(c.chosen, c.key, c.id, c.gate, labels);
        // The entry and the id are checked apart, so a failure tells a wrong list from a wrongly
        // kept id.
        EXPECT_EQ(body.entry, c.body.entry) << c.why;
        EXPECT_EQ(body.selectedId, c.body.selectedId) << c.why;
    }
}

TEST(TransactionMenu, TheTitleNamesTheChosenEntryAndTheMenuTapFollowsTheWindow) {
    TransactionEntryLabels labels;
    // With nothing chosen the title names all orders, the same entry that the body falls back to.
    EXPECT_EQ(transactionsTitle("Transactions", std::nullopt, labels), "Transactions (All Orders)");
    EXPECT_EQ(transactionsTitle("Transactions", QStringLiteral("Sales Orders"), labels), "Transactions (Sales Orders)");
    // A route's key is only compared, never shown.
    EXPECT_EQ(transactionsTitle("Transactions", QStringLiteral("<b>x</b>"), labels), "Transactions (All Orders)");
    // Another language's labels name the entries in it.
    labels.onHold = QStringLiteral("En espera");
    EXPECT_EQ(transactionsTitle("Transacciones", QStringLiteral("En espera"), labels), "Transacciones (En espera)");
    // Matching goes by the labels in use, so once the entry is renamed its English label finds
    // nothing. A key written under one language is therefore unknown under another.
    EXPECT_EQ(labels.entryOf(QStringLiteral("On Hold")), std::nullopt);

    // The table uses the labels changed above, which is why "En espera" finds the on hold entry.
    struct Case {
        const char* label;
        bool large;
        TransactionMenuTap tap;
    };
    // In a large window the result is true with no entry, even though the label is a known one.
    // Otherwise it is false together with the entry that the label names. An unknown label gives
    // false and no entry, so a caller has to check the entry before using it.
    const Case cases[] = {
        {"Sales Orders", true, {true, std::nullopt}},
        {"Sales Orders", false, {false, E::salesOrders}},
        {"En espera", false, {false, E::onHold}},
        {"Transaction History", false, {false, E::transactionHistory}},
        {"All Orders", false, {false, E::allOrders}},
        {"Nothing", false, {false, std::nullopt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transactionMenuTap(QString::fromUtf8(c.label), c.large, labels), c.tap) << c.label << " " << c.large;
    }
}
