/*
 * Turns text into the bytes of one of two single-byte code pages. encode first swaps five
 * characters for ASCII look-alikes, then maps what remains by table or range and puts "?" for a
 * character the page lacks. isAscii applies the same swap, so both judge the same text.
 */
#include "tillprint/render/code_pages.h"

#include <array>

#include <QHash>

namespace tillprint {

namespace {

// Code page 437, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kPc437High{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x00B2, 0x25A0, 0x00A0,
};

// Windows-1252, bytes 0x80 to 0x9F (0 where the byte is unassigned).
constexpr std::array<char16_t, 32> kCp1252Specials{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

QString substitutePrintCharacters(const QString& text) {
    // The swaps are one for one, so the length does not change. They apply under both pages:
    // U+2019 becomes an apostrophe even though 1252 has a byte for it.
    QString out = text;
    out.replace(QChar(0x2019), QLatin1Char('\''));
    out.replace(QChar(0x00B4), QLatin1Char('\''));
    out.replace(QChar(0x00BB), QLatin1Char('"'));
    out.replace(QChar(0x00A0), QLatin1Char(' '));
    out.replace(QChar(0x2022), QLatin1Char('.'));
    return out;
}

// An empty text counts as ASCII, and so does one whose only non-ASCII characters are among those
// replaced.
bool CodePage::isAscii(const QString& text) {
    const QString prepared = substitutePrintCharacters(text);
    for (const QChar c : prepared) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

QByteArray CodePage::encode(const QString& text) const {
    const QString prepared = substitutePrintCharacters(text);
    QByteArray out;
    out.reserve(prepared.size());
    // Number 0 selects the 437 table; any other number is encoded by the 1252 rules.
    const bool is437 = number == 0;
    for (qsizetype i = 0; i < prepared.size(); ++i) {
        const char16_t c = prepared.at(i).unicode();
        // c keeps the high half, which neither table contains, so U+1F600 gives a single "?"
        // instead of two.
        if (QChar::isHighSurrogate(c) && i + 1 < prepared.size()) ++i;  // one "?" per character
        if (c < 0x80) {
            out.append(static_cast<char>(c));
            continue;
        }
        int byte = -1;
        if (is437) {
            for (std::size_t k = 0; k < kPc437High.size(); ++k) {
                // The byte is the table position plus 0x80: U+00E9 at position 2 gives 0x82.
                if (kPc437High[k] == c) byte = 0x80 + static_cast<int>(k);
            }
        } else {
            // From 0xA0 up the byte equals the code point, so U+00E9 stays 0xE9. The table covers
            // the rest: U+20AC at position 0 gives 0x80. U+0080 to U+009F are in neither and
            // become "?".
            if (c >= 0xA0 && c <= 0xFF) byte = c;
            for (std::size_t k = 0; k < kCp1252Specials.size() && byte < 0; ++k) {
                if (kCp1252Specials[k] != 0 && kCp1252Specials[k] == c) byte = 0x80 + static_cast<int>(k);
            }
        }
        out.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

const CodePage& CodePage::pc437() {
    static const CodePage page{QStringLiteral("CP437"), 0};
    return page;
}

const CodePage& CodePage::wpc1252() {
    static const CodePage page{QStringLiteral("WPC1252"), 16};
    return page;
}

std::optional<CodePage> CodePage::byName(const QString& name) {
    if (name == pc437().name) return pc437();
    // Names must match exactly, case included. "CP1252" is accepted too, but the page returned is
    // named "WPC1252".
    if (name == wpc1252().name || name == QLatin1String("CP1252")) return wpc1252();
    return std::nullopt;
}

}  // namespace tillprint
