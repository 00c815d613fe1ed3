/*
 * Makes labels that show markup characters as typed, styled by font and palette or by a style
 * sheet.
 */
#include "rodi/app/ui/common/plain_label.h"

#include <QLabel>

#include "zt_widgets/common/plain_text_label.h"

namespace rodi {

QLabel* plainLabel(const QString& text, const QString& objectName, int pixelSize, int weight, QColor color,
                   QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // By default QLabel guesses the format, so a text like "<b>Tea</b>" would turn bold and lose
    // its tags.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    // The number is used as a QFont weight, where 400 is normal and 700 bold.
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* plainStyledLabel(const QString& text, const QString& style, QWidget* parent, const QString& objectName) {
    return zt_widgets::plainStyledLabel(text, style, parent, objectName);
}

}  // namespace rodi
