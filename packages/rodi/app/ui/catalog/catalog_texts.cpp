#include "rodi/app/ui/catalog/catalog_texts.h"

#include "rodi/app/ui/common/plain_label.h"

namespace rodi::catalog_ui {

QLabel* text(const QString& value, int pixelSize, int weight, QColor color, QWidget* parent) {
    return plainLabel(value, QString(), pixelSize, weight, color, parent);
}

QLabel* centred(const QString& value, const QString& objectName, QWidget* parent) {
    auto* label = text(value, 14, 500, QColor(kDark), parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace rodi::catalog_ui
