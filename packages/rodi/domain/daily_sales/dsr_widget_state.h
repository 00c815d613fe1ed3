#pragma once

// The day's figures of the daily sales window: the one thing the till sends
// to it, as JSON.

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace rodi {

struct DsrWidgetState {
    QString storeName;
    QString posDate;      // the session's business date, "yyyy-MM-dd"
    QString lastUpdated;  // local time of the refresh, "yyyy-MM-dd HH:mm:ss"
    double netSales = 0;
    double grossSales = 0;
    double totalTax = 0;
    double totalDiscount = 0;
    double totalRefund = 0;  // the day's void amount; carried, not shown
    qint64 transactionCount = 0;
    double cashSales = 0;
    double cardSales = 0;
    double upiSales = 0;
    double otherSales = 0;  // net sales not paid by cash, card or UPI, never below 0

    // The thirteen keys in the order above; the count as an integer.
    zt_core::Json toJson() const;
    // Written by hand: a missing key or null is "" or 0, but a value of
    // another type throws (a std::exception), so a damaged push is refused
    // whole instead of showing zeros. A real count is truncated toward zero.
    static DsrWidgetState fromJson(const zt_core::Json& object);
    // What the till shows before its first refresh: "Sellory" and zeros.
    static DsrWidgetState hostPlaceholder();

    bool operator==(const DsrWidgetState&) const = default;
};

}  // namespace rodi
