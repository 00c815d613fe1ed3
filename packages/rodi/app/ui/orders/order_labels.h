#pragma once

#include <QLabel>
#include <QString>

namespace rodi {

// A label of the order screens, named for tests and styled by a sheet body.
// Plain text: what it shows (a product's, a unit's, a customer's name, the
// remarks) comes from the back office or was typed at a till.
inline QLabel* orderLabel(const QString& text, const char* name, const QString& style, QWidget* parent,
                          bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    label->setWordWrap(wrap);
    return label;
}

}  // namespace rodi
