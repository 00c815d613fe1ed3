#include "zt_app_shell/src/network_inspector/network_inspector_style.h"

#include <algorithm>
#include <vector>

#include <QStringList>

namespace zt_app_shell {

namespace {

const QColor kGreen(0x15, 0x80, 0x3D);
const QColor kRed(0xDC, 0x26, 0x26);
const QColor kAmber(0xA1, 0x62, 0x07);

bool isPending(const zt_core::NetworkCall& call) { return !call.statusCode && !call.error; }
bool isFailure(const zt_core::NetworkCall& call) { return call.error || (call.statusCode && *call.statusCode > 399); }

QString headersMapText(const zt_core::HttpHeaders& headers, bool valuesAsLists) {
    return QLatin1Char('{') + headerEntries(headers, valuesAsLists).join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

CallState NetworkInspectorStyle::status(const zt_core::NetworkCall& call) {
    if (isPending(call)) {
        return {CallState::Kind::pending, QColor(0xFE, 0xF9, 0xC3), kAmber, QStringLiteral("\u2022\u2022\u2022")};
    }
    if (isFailure(call)) {
        return {CallState::Kind::failure, QColor(0xFE, 0xF2, 0xF2), kRed,
                call.statusCode ? QString::number(*call.statusCode) : QStringLiteral("ERR")};
    }
    return {CallState::Kind::success, QColor(0xDC, 0xFC, 0xE7), kGreen, QString::number(*call.statusCode)};
}

QColor NetworkInspectorStyle::methodColor(const QString& method) {
    const QString m = method.toUpper();
    if (m == QLatin1String("GET")) return QColor(0x25, 0x63, 0xEB);
    if (m == QLatin1String("POST")) return kGreen;
    if (m == QLatin1String("PUT")) return QColor(0xD9, 0x77, 0x06);
    if (m == QLatin1String("PATCH")) return QColor(0x7C, 0x3A, 0xED);
    if (m == QLatin1String("DELETE")) return kRed;
    return QColor(0x6B, 0x72, 0x80);
}

QString NetworkInspectorStyle::timeOfDay(const QDateTime& time) {
    return time.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString NetworkInspectorStyle::size(const std::optional<QString>& text) {
    const qsizetype n = text ? text->size() : 0;
    if (n < 1) return QStringLiteral("\u2014");
    if (n < 1024) return QString::number(n) + QStringLiteral(" B");
    if (n >= 1048576) return QString::number(static_cast<double>(n) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(static_cast<double>(n) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

QString NetworkInspectorStyle::duration(std::optional<double> milliseconds) {
    if (!milliseconds) return QStringLiteral("\u2014");
    const auto m = static_cast<qint64>(*milliseconds);  // the fraction dropped
    if (m > 999) return QString::number(static_cast<double>(m) / 1000.0, 'f', 2) + QStringLiteral(" s");
    return QString::number(m) + QStringLiteral(" ms");
}

QString NetworkInspectorStyle::duration(const zt_core::NetworkCall& call) {
    const std::optional<qint64> ms = call.durationMs();
    return duration(ms ? std::optional<double>(static_cast<double>(*ms)) : std::nullopt);
}

QStringList headerEntries(const zt_core::HttpHeaders& headers, bool valuesAsLists) {
    std::vector<std::pair<QString, QStringList>> grouped;
    for (const auto& [name, value] : headers) {
        auto it = std::find_if(grouped.begin(), grouped.end(), [&name = name](const auto& g) { return g.first == name; });
        if (it == grouped.end()) {
            grouped.push_back({name, {value}});
        } else if (valuesAsLists) {
            it->second << value;
        } else {
            it->second = QStringList{value};
        }
    }
    QStringList entries;
    for (const auto& [name, values] : grouped) {
        const QString value = valuesAsLists ? QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']')
                                            : values.value(0);
        entries << name + QStringLiteral(": ") + value;
    }
    return entries;
}

QString callFilterLabel(CallFilter filter) {
    switch (filter) {
    case CallFilter::all: return QStringLiteral("All");
    case CallFilter::success: return QStringLiteral("Success");
    case CallFilter::failed: return QStringLiteral("Failed");
    case CallFilter::pending: return QStringLiteral("Pending");
    }
    return {};
}

bool callFilterMatches(CallFilter filter, const zt_core::NetworkCall& call) {
    switch (filter) {
    case CallFilter::all: return true;
    case CallFilter::success: return call.statusCode && *call.statusCode >= 200 && *call.statusCode <= 299;
    case CallFilter::failed: return call.error || (call.statusCode && *call.statusCode >= 400);
    case CallFilter::pending: return isPending(call);
    }
    return false;
}

std::optional<QColor> callFilterColor(CallFilter filter) {
    switch (filter) {
    case CallFilter::all: return std::nullopt;
    case CallFilter::success: return kGreen;
    case CallFilter::failed: return kRed;
    case CallFilter::pending: return kAmber;
    }
    return std::nullopt;
}

QString callFullText(const zt_core::NetworkCall& call) {
    QString out;
    const auto line = [&out](const QString& text) { out += text + QLatin1Char('\n'); };
    line(call.method + QLatin1Char(' ') + call.uri());
    line(QStringLiteral("Status: ") + (call.statusCode ? QString::number(*call.statusCode) : QStringLiteral("-")));
    const std::optional<qint64> ms = call.durationMs();
    line(QStringLiteral("Duration: ") + (ms ? QString::number(*ms) : QStringLiteral("-")) + QStringLiteral(" ms"));
    line(QStringLiteral("\n--- Request Headers ---\n") + headersMapText(call.requestHeaders, false));
    line(QStringLiteral("\n--- Request Body ---\n") + call.requestBody.value_or(QStringLiteral("(none)")));
    line(QStringLiteral("\n--- Response Headers ---\n") + headersMapText(call.responseHeaders, true));
    line(QStringLiteral("\n--- Response Body ---\n") + call.responseBody.value_or(QStringLiteral("(none)")));
    if (call.error) line(QStringLiteral("\n--- Error ---\n") + *call.error);
    return out;
}

QString peekLabel(const zt_core::NetworkCall& call) {
    if (call.statusCode) return QString::number(*call.statusCode);
    if (call.error) return QStringLiteral("ERR");
    return QStringLiteral("\u00B7\u00B7\u00B7");
}

QColor peekDotColor(const zt_core::NetworkCall& call) {
    if (isPending(call)) return kAmber;
    if (isFailure(call)) return kRed;
    return kGreen;
}

}  // namespace zt_app_shell
