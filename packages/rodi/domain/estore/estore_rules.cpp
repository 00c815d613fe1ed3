#include "rodi/domain/estore/estore_rules.h"

#include <QRegularExpression>
#include <QUrl>

namespace rodi {

std::optional<QString> eStoreLink(const QString& link) {
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QString address = trimmed;
    const bool web = trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                     trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (!web) {
        // A scheme of its own ("ftp://", "file://") is not a web store: putting
        // "https://" in front would only hide it.
        static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
        if (otherScheme.match(trimmed).hasMatch()) return std::nullopt;
        address = QStringLiteral("https://") + trimmed;
    }
    const auto isWeb = [](const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
    };
    if (isWeb(QUrl(address, QUrl::StrictMode))) return address;
    // A link typed in the back office with a space or another character a
    // browser would encode itself ("shop.example/demo retail") is still the
    // store's: it travels encoded, so the QR code holds one unbroken address.
    const QUrl tolerant(address, QUrl::TolerantMode);
    if (!isWeb(tolerant)) return std::nullopt;
    return tolerant.toString(QUrl::FullyEncoded);
}

QString eStoreRangeLabel(const std::optional<EStoreDateRange>& range, const QString& todayText, const QDate& today) {
    if (!range || (range->start == range->end && range->start.date() == today)) return todayText;
    const QString format = QStringLiteral("dd-MM-yyyy");
    return range->start.date().toString(format) + QStringLiteral(" to ") + range->end.date().toString(format);
}

zt_core::EStoreStatsRequest eStoreStatsRequest(const QString& storeId, const std::optional<EStoreDateRange>& range) {
    zt_core::EStoreStatsRequest request;
    request.storeID = storeId;
    if (range) {
        const QString format = QStringLiteral("yyyy-MM-dd");
        request.fromDate = range->start.date().toString(format);
        request.toDate = range->end.date().toString(format);
    }
    return request;
}

}  // namespace rodi
