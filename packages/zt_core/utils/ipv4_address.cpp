/*
 * Rewrites dotted IPv4 texts in plain decimal, part by part, and can do so for the host in front
 * of a port.
 */
#include "zt_core/utils/ipv4_address.h"

#include <QStringList>

namespace zt_core {

std::optional<QString> normalizedIpv4Address(const QString& text) {
    // Empty parts are kept by the split, so "1..2.3" has four parts and is refused below for the
    // empty one.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    QStringList decimal;
    for (const QString& part : parts) {
        // At most three digits also keeps the value at 999 or less, far from overflowing.
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        int value = 0;
        for (const QChar c : part) {
            // ASCII digits only: QString::toInt would also take a sign.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255) return std::nullopt;
        decimal << QString::number(value);
    }
    return decimal.join(QLatin1Char('.'));
}

QString withNormalizedIpv4Address(const QString& text) {
    if (const auto whole = normalizedIpv4Address(text)) return *whole;
    // A network printer's address may carry its own port: "host:port".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Needs exactly one colon, and not at the start; the port is copied back unchecked.
    if (colon > 0 && text.indexOf(QLatin1Char(':'), colon + 1) < 0) {
        if (const auto host = normalizedIpv4Address(text.left(colon))) return *host + text.mid(colon);
    }
    return text;
}

}  // namespace zt_core
