/*
 * Turns what the scale layer handles into shared forms: ids, weight texts, byte dumps and checks
 * on packets and names. The functions keep no state except the diagnostic sink, one process-wide
 * function object that scaleDiagnostic calls with each line. The polling code tests a packet with
 * isPrintableAscii before handing its text to parseScaleWeight, which looks for a number and
 * ignores the rest.
 */
#include "zt_data_source/platform/weighing_scale/scale_protocol.h"

#include <cmath>

#include <QDebug>
#include <QRegularExpression>

namespace zt_data_source {

QString buildScaleId(const QString& identifier, zt_core::ScaleTransportType transport,
                     const std::optional<QString>& vendorId, const std::optional<QString>& productId) {
    if (transport == zt_core::ScaleTransportType::usb) {
        return QStringLiteral("usb|") + vendorId.value_or(QString()) + u':' + productId.value_or(QString()) + u':' +
               identifier.trimmed();
    }
    return QStringLiteral("bluetooth|") + identifier.trimmed();
}

std::optional<QString> parseScaleWeight(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    // Group 1 is the sign or empty, group 2 the number; a unit in the text is not read.
    static const QRegularExpression number(QStringLiteral("(-?)(\\d+\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const double magnitude = match.captured(2).toDouble(&ok);
    if (!ok) return std::nullopt;
    const bool negative = !match.captured(1).isEmpty();
    if (magnitude >= 1) {
        return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude, 'f', 3) + QStringLiteral(" kg");
    }
    const auto grams = static_cast<qint64>(std::round(magnitude * 1000));  // halves away from zero
    // The sign goes when rounding leaves nothing: "-0.0004" gives "0 g", while "-0.5" gives "-500
    // g".
    return (negative && grams != 0 ? QStringLiteral("-") : QString()) + QString::number(grams) + QStringLiteral(" g");
}

bool isPrintableAscii(const QByteArray& packet) {
    for (const char c : packet) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 9 || b == 10 || b == 13) continue;
        if (b < 32 || b > 126) return false;
    }
    return true;
}

QString bytesJoined(const QByteArray& bytes) {
    QStringList parts;
    // Without the cast a byte of 200 would print as -56 where char is signed.
    for (const char c : bytes) parts << QString::number(static_cast<unsigned char>(c));
    return parts.join(u',');
}

QString bytesListed(const QByteArray& bytes) {
    QStringList parts;
    for (const char c : bytes) parts << QString::number(static_cast<unsigned char>(c));
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

bool isLikelyWeighingScale(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return true;
    static const char* const others[] = {"airpods", "earbuds", "buds",   "headphone", "headphones", "speaker",
                                         "audio",   "jbl",     "phone",  "iphone",    "ipad",       "macbook",
                                         "galaxy",  "pixel",   "watch",  "tv",        "samsung",    "oneplus",
                                         "redmi",   "realme",  "vivo",   "oppo",      "thermal"};
    const QString lower = name.toLower();
    for (const char* word : others) {
        // Matches inside longer words too, so "phone" alone already rejects "My Headphones".
        if (lower.contains(QLatin1String(word))) return false;
    }
    return true;
}

ScaleDiagnosticSink& scaleDiagnosticSink() {
    static ScaleDiagnosticSink sink = [](const QString& line) { qDebug().noquote() << line; };
    return sink;
}

void scaleDiagnostic(const QString& line) {
    // Calling an empty std::function throws, so the check lets an emptied sink mean silence.
    if (scaleDiagnosticSink()) scaleDiagnosticSink()(line);
}

}  // namespace zt_data_source
