/*
 * Builds a small rounded label whose text, fill and border all derive from one colour, fixed in
 * the constructor by a style sheet that selects on the object name.
 */
#include "zt_core/widgets/inline_shortcut_chip.h"

namespace zt_core {

namespace {
QString chipRgba(const QColor& c, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}
}  // namespace

InlineShortcutChip::InlineShortcutChip(const QString& label, QWidget* parent, const QColor& color)
    : QLabel(label, parent) {
    setObjectName(QStringLiteral("inlineShortcutChip"));
    // Fill at 18 % and border at 40 % of the text colour.
    setStyleSheet(QStringLiteral("QLabel#inlineShortcutChip { color: %1; font-size: 11px; font-weight: 700;"
                                 " background: %2; border: 1px solid %3;"
                                 " border-radius: 6px; padding: 3px 8px; }")
                      .arg(color.name(), chipRgba(color, 46), chipRgba(color, 102)));
    // Presses on the chip reach the button it sits on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace zt_core

#include "moc_inline_shortcut_chip.cpp"
