#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace zt_core {

enum class CurrencyRowPosition { prefix, suffix };

// The icon of a currency drawn in place of its code, and where it stands.
struct CustomCurrencyData {
    QString iconAsset;  // resource path of the vector image
    CurrencyRowPosition position = CurrencyRowPosition::prefix;
};

// Currencies whose code is drawn as an icon: the dirham codes.
struct CustomCurrencyHelper {
    // The code is trimmed and upper-cased; none for a code without an icon.
    static std::optional<CustomCurrencyData> getCurrency(const QString& code);
    static QString iconPath(const QString& assetName);
};

// One piece of a text in which the dirham codes become icons.
struct CurrencyTextPiece {
    QString text;                                 // plain text, or the matched code
    std::optional<CustomCurrencyData> currency;  // set for a code drawn as an icon
};

// Splits a text at every DH, DHS or AED standing as a word of its own or
// directly followed by a digit ("AED100" matches, "DHAKA" does not), case
// insensitive. A text without a match is one plain piece.
std::vector<CurrencyTextPiece> splitCurrencyText(const QString& text);

}  // namespace zt_core
