#pragma once

#include <QLabel>
#include <QString>

namespace rodi {

// A label of the order screens, named for tests and styled by a sheet body.
inline QLabel* orderLabel(const QString& text, const char* name, const QString& style, QWidget* parent,
                          bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    label->setWordWrap(wrap);
    return label;
}

}  // namespace rodi
