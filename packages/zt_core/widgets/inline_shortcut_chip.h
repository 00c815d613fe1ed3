#pragma once

#include <QColor>
#include <QLabel>

namespace zt_core {

// A key combination shown inside a button, before its caption, in the
// caption's colour on a tint of it.
class InlineShortcutChip : public QLabel {
    Q_OBJECT
public:
    explicit InlineShortcutChip(const QString& label, QWidget* parent = nullptr, const QColor& color = Qt::white);
};

}  // namespace zt_core
