#include "soak_shared_table_books.h"

#include <QByteArray>
#include <QString>

#include "soak_books.h"

namespace rodi_soak {

// A till reads a status text trimmed, upper-cased, blanks as "_", and any
// text that names none of the taken states as free: "AVAILABLE", as the
// store's snapshot gives a till starting afresh, is free.
bool tableReadsFree(const std::string& status) {
    QString text = QString::fromStdString(status).trimmed().toUpper();
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (text.isEmpty()) return false;  // no status at all: the till never heard of the table
    return text != u"OCCUPIED" && text != u"ORDER_RUNNING" && text != u"BILL_PRINTED";
}

bool ticketNamesTable(const QByteArray& ticket, const QString& tableName) {
    const QString name = tableName.trimmed();
    if (name.isEmpty()) return false;
    const QString centred = QStringLiteral("  ") + name;
    for (const QByteArray& line : ticket.split('\n')) {
        // The printer's codes dropped, the header's line is the name alone
        // after a run of blanks; a dish's line goes on with its quantity.
        QString text;
        for (char c : line) {
            if (c >= 32 && c < 127) text += QLatin1Char(c);
        }
        for (qsizetype at = text.indexOf(centred); at >= 0; at = text.indexOf(centred, at + 1)) {
            if (text.mid(at + centred.size()).trimmed().isEmpty()) return true;
        }
    }
    return false;
}

std::vector<std::string> SharedTableBooks::violations() const {
    std::vector<std::string> found;
    for (const SeenByOther& s : seen) {
        const bool free = s.wanted.empty();
        if (free && tableReadsFree(s.status) && s.ordersLeft > 0) {
            found.push_back(violationText(seed, s.step, "a table settled on one till still holds its order on the other",
                                          "table " + std::to_string(s.table) + ": settled on " + s.settledOn,
                                          s.seenOn + " lists it " + s.status + " with " + std::to_string(s.ordersLeft) +
                                              " running order(s) stored"));
            continue;
        }
        if (free ? tableReadsFree(s.status) : s.status == s.wanted) continue;
        found.push_back(violationText(seed, s.step,
                                      free ? "a table settled on one till is still taken on the other"
                                           : "a bill printed on one till is not listed so on the other",
                                      "table " + std::to_string(s.table) + (free ? ": settled on " : ": billed on ") +
                                          s.settledOn,
                                      s.seenOn + " lists it " + (s.status.empty() ? std::string("unknown") : s.status)));
    }
    for (const SettledAgain& a : again) {
        if (a.chargedOrder.empty() && a.charged == 0) continue;
        found.push_back(violationText(seed, a.step, "a table settled on one till was charged again on the other",
                                      "table " + std::to_string(a.table) + ": settled as " + a.settledOrder,
                                      "charged again as " + (a.chargedOrder.empty() ? std::string("?") : a.chargedOrder) +
                                          ": " + std::to_string(a.charged)));
    }
    for (const FramesLeft& f : unsent) {
        if (f.queued <= 0) continue;
        found.push_back(violationText(seed, f.step, "a till's table frames never reached the store",
                                      f.device + ": " + std::to_string(f.queued) + " frame(s) still queued at the end",
                                      "the store's tables without that work"));
    }
    return found;
}

}  // namespace rodi_soak
