/*
 * Builds a label whose format is fixed to plain text before the text goes in, so tags show as
 * typed characters.
 */
#include "zt_widgets/common/plain_text_label.h"

#include <QLabel>

namespace zt_widgets {

QLabel* plainStyledLabel(const QString& text, const QString& style, QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(style);
    if (!objectName.isEmpty()) label->setObjectName(objectName);
    return label;
}

}  // namespace zt_widgets
