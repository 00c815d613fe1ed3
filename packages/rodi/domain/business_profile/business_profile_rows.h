#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/catalogue/industry.h"
#include "zt_core/models/store/chain_detail.h"
#include "zt_core/models/store/store_detail.h"

namespace zt_l10n {
class AppLocalizations;
}

namespace rodi {

// One line of a detail list: the label (the catalogue's text) and the value
// as shown, which the user may select and copy.
struct DetailRow {
    QString label;
    QString value;

    bool operator==(const DetailRow&) const = default;
};

// This till's own counters, kept in the preferences: the last order id and
// invoice number ("-" before the first sale) and the last refund number (0).
struct TillCounters {
    QString lastOrderId = QStringLiteral("-");
    QString lastInvoiceId = QStringLiteral("-");
    qint64 lastRefundNumber = 0;

    // Read from the preferences now.
    static TillCounters current();
};

// The store's nine rows: id, name, phone, e-mail, address, TIN, CIN, GST and
// FSSAI numbers. In both lists a value that is empty after trimming reads "-".
std::vector<DetailRow> storeDetailRows(const zt_core::StoreDetail& store, const zt_l10n::AppLocalizations& texts);

// The chain's sixteen rows: its id and ten texts, this till's three counters,
// then the industry and sub-industry names in normal case ("retail" reads
// "Retail").
std::vector<DetailRow> chainDetailRows(const zt_core::ChainDetail& chain, const TillCounters& counters,
                                       const zt_core::Industry& industry, const zt_l10n::AppLocalizations& texts);

}  // namespace rodi
