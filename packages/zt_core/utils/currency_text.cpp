/*
 * Finds dirham codes in a text and pairs each with the icon that replaces it. splitCurrencyText()
 * cuts the text at the matches and asks getCurrency() for the icon, so the codes in the pattern
 * and in that lookup must stay in step.
 */
#include "zt_core/utils/currency_text.h"

#include <QRegularExpression>

namespace zt_core {

QString CustomCurrencyHelper::iconPath(const QString& assetName) {
    return QStringLiteral(":/assets/currency/") + assetName + QStringLiteral(".svg");
}

std::optional<CustomCurrencyData> CustomCurrencyHelper::getCurrency(const QString& code) {
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("AED") || c == QLatin1String("DH") || c == QLatin1String("DHS")) {
        return CustomCurrencyData{iconPath(QStringLiteral("AED")), CurrencyRowPosition::prefix};
    }
    return std::nullopt;
}

std::vector<CurrencyTextPiece> splitCurrencyText(const QString& text) {
    // "dhs" is still found although "dh" is tried first: in "DHS" neither a word boundary nor a
    // digit follows "DH", so the match moves on to the longer code.
    static const QRegularExpression pattern(QStringLiteral("\\b(dh|dhs|aed)(?:\\b|(?=\\d))"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<CurrencyTextPiece> pieces;
    qsizetype last = 0;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // "Pay AED100" gives "Pay ", then "AED" with its icon, then "100"; no empty piece is added
        // between adjacent matches.
        if (m.capturedStart() > last) pieces.push_back({text.mid(last, m.capturedStart() - last), std::nullopt});
        pieces.push_back({m.captured(0), CustomCurrencyHelper::getCurrency(m.captured(1))});
        last = m.capturedEnd();
    }
    // An empty text still yields one empty piece, while a text ending in a code gets no empty
    // tail.
    if (last < text.size() || pieces.empty()) pieces.push_back({text.mid(last), std::nullopt});
    return pieces;
}

}  // namespace zt_core
