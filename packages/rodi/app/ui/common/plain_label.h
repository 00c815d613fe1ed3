#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace rodi {

// A label of one style: plain text (a product or store name from the back
// office is never read as markup), its pixel size, weight and colour.
QLabel* plainLabel(const QString& text, const QString& objectName, int pixelSize, int weight, QColor color,
                   QWidget* parent);

// A plain-text label styled by a style sheet, named when a name is given.
QLabel* plainStyledLabel(const QString& text, const QString& style, QWidget* parent, const QString& objectName = {});

}  // namespace rodi
