#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "rodi/domain/common/sales_generation_gate.h"

namespace rodi {

// The kinds of past transactions the transactions page lists, in its menu's order.
enum class TransactionEntry { allOrders, proformaInvoice, salesOrders, salesQuotations, onHold, onCredit, transactionHistory };

// The entries' labels in the screen's language (English by default). A label
// is also the entry's key: the route's "key" and the drawer name an entry by it.
struct TransactionEntryLabels {
    QString allOrders = QStringLiteral("All Orders");
    QString proformaInvoice = QStringLiteral("Proforma Invoice");
    QString salesOrders = QStringLiteral("Sales Orders");
    // The same text in every language.
    QString salesQuotations = QStringLiteral("Sales Quotations");
    QString onHold = QStringLiteral("On Hold");
    QString onCredit = QStringLiteral("On Credit");
    QString transactionHistory = QStringLiteral("Transaction History");

    QString of(TransactionEntry entry) const;
    // The entry whose label is exactly `label`, listed or not.
    std::optional<TransactionEntry> entryOf(const QString& label) const;
};

// The entries listed for the gate, in menu order: the proforma invoices only
// once they are enabled, the sales orders and quotations only once their
// creation is allowed (nothing of the three while the gate loads).
std::vector<TransactionEntry> transactionEntries(const SalesGenerationGateState& gate);
bool isListed(TransactionEntry entry, const SalesGenerationGateState& gate);

// A value as a URI component: UTF-8, every byte percent-encoded except
// A-Z a-z 0-9 and - _ . ! ~ * ' ( ) ("SO 12" is "SO%2012", "a&b=c" is "a%26b%3Dc").
QString encodeUriComponent(const QString& value);

// The page's route name: "/transactions", then, when either is given, "?" and
// "key=<key>" and "id=<id>" in that order joined by "&", each value encoded.
QString transactionsRouteName(const std::optional<QString>& selectedKey, const std::optional<QString>& selectedId);

// What a large window's body shows for the chosen label: a label that names
// no listed entry (unknown, hidden by the gate, or none yet) shows the orders
// list. The document id the page opened with goes along only while the chosen
// label is the one it opened with, and only to the orders list (when that
// label is the all-orders one) and the sales orders list.
struct TransactionBody {
    TransactionEntry entry = TransactionEntry::allOrders;
    std::optional<QString> selectedId;
    bool operator==(const TransactionBody&) const = default;
};
TransactionBody transactionBodyFor(const std::optional<QString>& chosen, const std::optional<QString>& selectedKey,
                                   const std::optional<QString>& selectedId, const SalesGenerationGateState& gate,
                                   const TransactionEntryLabels& labels);

// The title of a large window: "<transactions> (" + the chosen entry's label
// + ")". Only an entry's own label is shown: a chosen text that names no
// entry, or none chosen yet, reads as the all-orders label.
QString transactionsTitle(const QString& transactions, const std::optional<QString>& chosen,
                          const TransactionEntryLabels& labels);

// What a tap on a menu label does: on a large window it selects the label
// (the body follows); on any other it opens the matching entry's own page.
struct TransactionMenuTap {
    bool select = false;
    std::optional<TransactionEntry> open;
    bool operator==(const TransactionMenuTap&) const = default;
};
TransactionMenuTap transactionMenuTap(const QString& label, bool largeWindow, const TransactionEntryLabels& labels);

}  // namespace rodi
