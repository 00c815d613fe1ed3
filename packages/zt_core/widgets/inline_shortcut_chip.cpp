#include "zt_core/widgets/inline_shortcut_chip.h"

namespace zt_core {

InlineShortcutChip::InlineShortcutChip(const QString& label, QWidget* parent) : QLabel(label, parent) {
    setObjectName(QStringLiteral("inlineShortcutChip"));
    setStyleSheet(QStringLiteral("QLabel#inlineShortcutChip { color: white; font-size: 10px; font-weight: 700;"
                                 " background: rgba(255,255,255,46); border: 1px solid rgba(255,255,255,115);"
                                 " border-radius: 6px; padding: 2px 6px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace zt_core
