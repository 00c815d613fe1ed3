/*
 * Translates between Qt key events, 64-bit key ids and label text. The conversions search one
 * shared table, named, for keys that type no character and work out character keys from their code
 * point. The number pad's Enter is handled apart from the table, so each function that must tell
 * it from the main Enter tests for it.
 */
#include "zt_core/shortcuts/logical_key.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace zt_core::LogicalKey {

namespace {

constexpr quint64 plane1 = 0x100000000ULL;

// One table row, read in both directions. The searches stop at the first match, so a Qt code or an
// id repeated in a later row would never be found.
struct Named {
    int qtKey;
    quint64 id;
};

// Keys that type no character. Function and navigation keys take their Qt
// code's low bits inside the 0x100000000 plane.
constexpr Named named[] = {
    {Qt::Key_Return, enter},         {Qt::Key_Escape, escape},         {Qt::Key_Tab, tab},
    {Qt::Key_Backspace, backspace},  {Qt::Key_Delete, del},            {Qt::Key_Control, controlLeft},
    {Qt::Key_Shift, shiftLeft},      {Qt::Key_Alt, altLeft},           {Qt::Key_Meta, metaLeft},
    {Qt::Key_Left, plane1 + 0x302},  {Qt::Key_Right, plane1 + 0x303},  {Qt::Key_Up, plane1 + 0x304},
    {Qt::Key_Down, plane1 + 0x301},  {Qt::Key_Home, plane1 + 0x306},   {Qt::Key_End, plane1 + 0x305},
    {Qt::Key_PageUp, plane1 + 0x308}, {Qt::Key_PageDown, plane1 + 0x307}, {Qt::Key_Insert, plane1 + 0x407},
    {Qt::Key_F1, plane1 + 0x801},    {Qt::Key_F2, plane1 + 0x802},     {Qt::Key_F3, plane1 + 0x803},
    {Qt::Key_F4, plane1 + 0x804},    {Qt::Key_F5, plane1 + 0x805},     {Qt::Key_F6, plane1 + 0x806},
    {Qt::Key_F7, plane1 + 0x807},    {Qt::Key_F8, plane1 + 0x808},     {Qt::Key_F9, plane1 + 0x809},
    {Qt::Key_F10, plane1 + 0x80a},   {Qt::Key_F11, plane1 + 0x80b},    {Qt::Key_F12, plane1 + 0x80c},
};

// What Shift with a digit types on the common layout, back to the digit.
char unshiftDigit(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Exclam: return '1';
        case Qt::Key_At: return '2';
        case Qt::Key_NumberSign: return '3';
        case Qt::Key_Dollar: return '4';
        case Qt::Key_Percent: return '5';
        case Qt::Key_AsciiCircum: return '6';
        case Qt::Key_Ampersand: return '7';
        case Qt::Key_Asterisk: return '8';
        case Qt::Key_ParenLeft: return '9';
        case Qt::Key_ParenRight: return '0';
        default: return 0;
    }
}

}  // namespace

quint64 fromEvent(const QKeyEvent& event) {
    const int key = event.key();
    // Qt reports the main Enter as Key_Return, which the table covers, and the number pad's as
    // Key_Enter. Key_Enter without the keypad flag counts as the main one.
    if (key == Qt::Key_Enter) return (event.modifiers() & Qt::KeypadModifier) ? numpadEnter : enter;
    for (const auto& n : named) {
        if (n.qtKey == key) return n.id;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<quint64>('a' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<quint64>(key);
    // Has to come before the code point range below, which would turn Key_Exclam into 0x21 instead
    // of 0x31, the key 1.
    if (const char d = unshiftDigit(key)) return static_cast<quint64>(d);
    // Qt codes of character keys are code points, so Key_Adiaeresis (0xC4) becomes 0xE4. Qt's
    // special keys start at 0x01000000, beyond this range, and end as unknown unless the table
    // lists them.
    if (key >= Qt::Key_Space && key < 0x110000) return QChar::toLower(static_cast<char32_t>(key));
    return unknown;
}

// Gives 0 for an id it cannot place. An event built from the result for numpadEnter also needs
// Qt::KeypadModifier, or fromEvent reads it back as enter.
int toQtKey(quint64 keyId) {
    if (keyId == numpadEnter) return Qt::Key_Enter;
    for (const auto& n : named) {
        if (n.id == keyId) return n.qtKey;
    }
    if (keyId >= 'a' && keyId <= 'z') return Qt::Key_A + static_cast<int>(keyId - 'a');
    if (keyId > 0 && keyId < 0x110000) return static_cast<int>(QChar::toUpper(static_cast<char32_t>(keyId)));
    return 0;
}

bool isKnown(quint64 keyId) {
    if (keyId == numpadEnter) return true;
    for (const auto& n : named) {
        if (n.id == keyId) return true;
    }
    // Refuses control characters, DEL and surrogates, which are no characters on their own;
    // unknown (0) falls out here too.
    return keyId >= 0x20 && keyId < 0x110000 && keyId != 0x7F && !(keyId >= 0xD800 && keyId <= 0xDFFF);
}

QString label(quint64 keyId) {
    if (keyId == escape) return QStringLiteral("Esc");
    if (keyId == enter || keyId == numpadEnter) return QStringLiteral("Enter");
    if (keyId == space) return QStringLiteral("Space");
    if (keyId == tab) return QStringLiteral("Tab");
    if (keyId == del) return QStringLiteral("Del");
    if (keyId == backspace) return QStringLiteral("Backspace");
    if (keyId > 0x20 && keyId < 0x110000) {
        const char32_t c = static_cast<char32_t>(keyId);
        return QString::fromUcs4(&c, 1).toUpper();
    }
    // Reached by keys without a printable character: 0x100000805 becomes Qt::Key_F5 and then "F5".
    const int qtKey = toQtKey(keyId);
    if (qtKey == 0) return QStringLiteral("?");
    const QString text = QKeySequence(qtKey).toString(QKeySequence::PortableText);
    return text.isEmpty() ? QStringLiteral("?") : text.toUpper();
}

}  // namespace zt_core::LogicalKey
