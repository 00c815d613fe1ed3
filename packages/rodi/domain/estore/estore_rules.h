#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "zt_core/models/store/estore_records.h"

namespace rodi {

// The web store's figures are asked for the days of this range, both ends counted.
struct EStoreDateRange {
    QDateTime start;
    QDateTime end;
};

// The store link as it is opened, shown in the in-app browser and encoded in
// the QR code, one rule for all three: trimmed; kept when it begins with
// "http://" or "https://" (in any letter case), else "https://" in front
// ("shop.example" is "https://shop.example", "httpbin.example" is
// "https://httpbin.example"); a character a browser would encode (a space)
// is sent encoded. None for a blank link, and for any result that
// is not an http(s) address with a host: a link of another scheme
// ("ftp://shop.example", "file:///etc") is never opened.
std::optional<QString> eStoreLink(const QString& link);

// The date chip's text: `todayText` without a range or for one that starts
// and ends at the same moment of `today` (the page opens on now to now),
// else "01-06-2024 to 05-06-2024". A picked single day other than today is
// "01-06-2024 to 01-06-2024": the picker gives both ends at midnight, which
// is one moment too, and calling that day "Today" would be wrong.
QString eStoreRangeLabel(const std::optional<EStoreDateRange>& range, const QString& todayText, const QDate& today);

// The figures' request of the store: without a range "fromDate" and "toDate"
// travel as null (the back office answers today), with one as "yyyy-MM-dd".
zt_core::EStoreStatsRequest eStoreStatsRequest(const QString& storeId, const std::optional<EStoreDateRange>& range);

}  // namespace rodi
