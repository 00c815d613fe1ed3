/*
 * Decides what the transactions page lists, shows, titles and opens, as plain functions of the
 * labels, the gate and the chosen text. A label arrives as text, is matched back to its entry, and
 * that entry is then checked against the gate before the body shows it. Labels therefore work as
 * keys: the label set used for matching must be in the same language as the chosen text, or the
 * match fails and the all-orders fallback applies.
 */
#include "rodi/domain/sales_documents/transactions/transaction_menu.h"

#include <array>

#include <QUrl>

namespace rodi {

namespace {

// Both the menu's order and the set that label lookup searches. An enumerator left out of this
// array is neither listed nor found by its label.
constexpr std::array kAllEntries{TransactionEntry::allOrders,       TransactionEntry::proformaInvoice,
                                 TransactionEntry::salesOrders,     TransactionEntry::salesQuotations,
                                 TransactionEntry::onHold,          TransactionEntry::onCredit,
                                 TransactionEntry::transactionHistory};

}  // namespace

QString TransactionEntryLabels::of(TransactionEntry entry) const {
    switch (entry) {
        case TransactionEntry::allOrders: return allOrders;
        case TransactionEntry::proformaInvoice: return proformaInvoice;
        case TransactionEntry::salesOrders: return salesOrders;
        case TransactionEntry::salesQuotations: return salesQuotations;
        case TransactionEntry::onHold: return onHold;
        case TransactionEntry::onCredit: return onCredit;
        case TransactionEntry::transactionHistory: return transactionHistory;
    }
    return allOrders;
}

std::optional<TransactionEntry> TransactionEntryLabels::entryOf(const QString& label) const {
    // The comparison is exact, case and spaces included. If two entries had the same label, the
    // one earlier in menu order would win.
    for (TransactionEntry entry : kAllEntries) {
        if (of(entry) == label) return entry;
    }
    return std::nullopt;
}

bool isListed(TransactionEntry entry, const SalesGenerationGateState& gate) {
    switch (entry) {
        case TransactionEntry::proformaInvoice: return gate.proformaInvoiceEnabled;
        case TransactionEntry::salesOrders: return gate.salesOrdersAllowed;
        case TransactionEntry::salesQuotations: return gate.salesQuotationsAllowed;
        // An entry without a case of its own is listed whatever the gate says, so a new gated
        // entry needs its case above.
        default: return true;
    }
}

std::vector<TransactionEntry> transactionEntries(const SalesGenerationGateState& gate) {
    std::vector<TransactionEntry> listed;
    for (TransactionEntry entry : kAllEntries) {
        if (isListed(entry, gate)) listed.push_back(entry);
    }
    return listed;
}

QString encodeUriComponent(const QString& value) {
    // Qt leaves the unreserved set (letters, digits, "-._~") as it is; a URI
    // component also keeps "!*'()".
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!*'()")));
}

QString transactionsRouteName(const std::optional<QString>& selectedKey, const std::optional<QString>& selectedId) {
    QStringList pairs;
    // A given but empty value still writes its pair, "key=". With key "Sales Orders" and id "SO
    // 12" the route is "/transactions?key=Sales%20Orders&id=SO%2012".
    if (selectedKey) pairs << QStringLiteral("key=") + encodeUriComponent(*selectedKey);
    if (selectedId) pairs << QStringLiteral("id=") + encodeUriComponent(*selectedId);
    const QString route = QStringLiteral("/transactions");
    return pairs.isEmpty() ? route : route + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

TransactionBody transactionBodyFor(const std::optional<QString>& chosen, const std::optional<QString>& selectedKey,
                                   const std::optional<QString>& selectedId, const SalesGenerationGateState& gate,
                                   const TransactionEntryLabels& labels) {
    TransactionBody body;
    const std::optional<TransactionEntry> named = chosen ? labels.entryOf(*chosen) : std::nullopt;
    if (named && isListed(*named, gate)) body.entry = *named;
    const bool openedOnIt = chosen && selectedKey && *chosen == *selectedKey;
    // The all-orders entry is also the fallback, so the entry alone does not prove that it was
    // chosen; the label is compared as well. Opened on "Sales Orders" with id "SO-12" while the
    // gate hides that entry, the body falls back to all orders and the id is dropped.
    const bool takesId = body.entry == TransactionEntry::salesOrders ||
                         (body.entry == TransactionEntry::allOrders && chosen && *chosen == labels.allOrders);
    if (openedOnIt && takesId) body.selectedId = selectedId;
    return body;
}

QString transactionsTitle(const QString& transactions, const std::optional<QString>& chosen,
                          const TransactionEntryLabels& labels) {
    // The gate plays no part here, so the title names the entry the text matches whether or not it
    // is listed.
    const std::optional<TransactionEntry> named = chosen ? labels.entryOf(*chosen) : std::nullopt;
    return transactions + QStringLiteral(" (") + labels.of(named.value_or(TransactionEntry::allOrders)) +
           QLatin1Char(')');
}

TransactionMenuTap transactionMenuTap(const QString& label, bool largeWindow, const TransactionEntryLabels& labels) {
    if (largeWindow) return TransactionMenuTap{true, std::nullopt};
    // A label that matches no entry leaves `open` empty, so the tap then neither selects nor
    // opens.
    return TransactionMenuTap{false, labels.entryOf(label)};
}

}  // namespace rodi
