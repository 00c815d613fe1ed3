#include "rodi/app/ui/catalog/catalog_texts.h"

namespace rodi::catalog_ui {

QLabel* text(const QString& value, int pixelSize, int weight, QColor color, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* centred(const QString& value, const QString& objectName, QWidget* parent) {
    auto* label = text(value, 14, 500, QColor(kDark), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace rodi::catalog_ui
