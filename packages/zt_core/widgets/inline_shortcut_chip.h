#pragma once

#include <QLabel>

namespace zt_core {

// A key combination shown inside a button, before its caption.
class InlineShortcutChip : public QLabel {
    Q_OBJECT
public:
    explicit InlineShortcutChip(const QString& label, QWidget* parent = nullptr);
};

}  // namespace zt_core
