#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace tillprint {

// The character code tables of the "default" printer profile: the number
// ESC t selects and how a text becomes that table's bytes.
struct CodePage {
    QString name;
    int number = 0;

    // The generator's substitutions (typographic quotes, no-break space,
    // bullet), then one byte per character; a character the table cannot
    // carry becomes "?" so that one odd name never costs a sale its receipt.
    QByteArray encode(const QString& text) const;
    // Whether every character of the text is plain ASCII after the substitutions.
    static bool isAscii(const QString& text);

    // None for a table the profile does not know.
    static std::optional<CodePage> byName(const QString& name);
    static const CodePage& pc437();
    // Windows-1252: Latin-1 in A0 to FF, so Latin-1 text prints as written.
    static const CodePage& wpc1252();
};

// The five characters the generator replaces before encoding.
QString substitutePrintCharacters(const QString& text);

}  // namespace tillprint
