/*
 * Builds a UPI payment link from a bare id, or completes a link that is already there. An existing
 * link is first cut out of its surrounding text, then taken apart into head, parameters and
 * fragment, given what it lacks and joined again. Both paths share the same parameter list and
 * form encoding, so parameter order is kept throughout.
 */
#include "zt_core/utils/upi_qr_builder.h"

#include <QUrl>
#include <utility>
#include <vector>

#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

using Params = std::vector<std::pair<QString, QString>>;

// Form encoding of a query component: UTF-8, unreserved characters kept,
// a space as "+", everything else as %XX.
QString formEncode(const QString& text) {
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += QChar(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // Padding keeps two hex digits: a line feed gives "%0A", not "%A".
            out += '%' + QString::number(c, 16).toUpper().rightJustified(2, '0');
        }
    }
    return out;
}

QString formDecode(QString text) {
    // This must come before percent decoding, so that an encoded plus, "%2B", still ends up as a
    // plus and not as a space.
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString joinParams(const Params& params) {
    QStringList parts;
    for (const auto& [name, value] : params) parts << formEncode(name) + "=" + formEncode(value);
    return parts.join('&');
}

bool hasParam(const Params& params, const QString& name) {
    return std::any_of(params.begin(), params.end(), [&name](const auto& p) { return p.first == name; });
}

QString amountText(double amount) { return QString::fromStdString(toStringAsFixed(amount, 2)); }

}  // namespace

std::optional<QString> UpiQrBuilder::buildPaymentUri(const std::optional<QString>& upiIdOrLink, double amount,
                                                     const QString& currencyCode) {
    const QString upi = upiIdOrLink.value_or(QString()).trimmed();
    if (upi.isEmpty()) return std::nullopt;
    const QString trimmedCurrency = currencyCode.trimmed();
    const QString currency = trimmedCurrency.isEmpty() ? QStringLiteral("INR") : trimmedCurrency;
    if (upi.toLower().contains(QStringLiteral("upi://"))) return augmentExistingLink(upi, amount, currency);
    Params params{{"pa", upi}};
    if (amount > 0) params.emplace_back("am", amountText(amount));
    params.emplace_back("cu", currency);
    return "upi://pay?" + joinParams(params);
}

QString UpiQrBuilder::firstUpiLink(const QString& text) {
    const QString lower = text.toLower();
    const qsizetype start = lower.indexOf(QStringLiteral("upi://"));
    if (start < 0) return text;
    const qsizetype next = lower.indexOf(QStringLiteral("upi://"), start + 6);
    // Links pasted one after another are often separated by blanks.
    return (next < 0 ? text.mid(start) : text.mid(start, next - start)).trimmed();
}

QString UpiQrBuilder::augmentExistingLink(const QString& text, double amount, const QString& currency) {
    const QString link = firstUpiLink(text);
    // Written as a negation so that NaN also returns the link untouched; the currency is not added
    // then either.
    if (!(amount > 0)) return link;
    if (!QUrl(link, QUrl::StrictMode).isValid()) return link;

    // Split by hand: the link's own encoding of the parameters is form
    // encoding ("+" for a space), which QUrl does not decode.
    QString head = link;
    QString fragment;
    // The fragment goes first, because a "?" after the "#" belongs to it and must not start the
    // query.
    if (const qsizetype hash = head.indexOf('#'); hash >= 0) {
        fragment = head.mid(hash);
        head.truncate(hash);
    }
    QString query;
    if (const qsizetype mark = head.indexOf('?'); mark >= 0) {
        query = head.mid(mark + 1);
        head.truncate(mark);
    }
    Params params;
    for (const QString& part : query.split('&', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf('=');
        // A part without "=" becomes a name with an empty value and is written back as "name=".
        params.emplace_back(formDecode(eq < 0 ? part : part.left(eq)), eq < 0 ? QString() : formDecode(part.mid(eq + 1)));
    }
    // An amount already in the link wins, even when it differs from the one passed in. Names are
    // compared case-sensitively.
    if (!hasParam(params, "am")) params.emplace_back("am", amountText(amount));
    if (!hasParam(params, "cu")) params.emplace_back("cu", currency);
    return head + "?" + joinParams(params) + fragment;
}

}  // namespace zt_core
