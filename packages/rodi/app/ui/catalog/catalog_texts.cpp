/*
 * Gives the catalogue screens their labels, the look of their filter chips and one Escape rule,
 * keeping no state between calls. centred() builds on text(), and styleFilterChip() rewrites a
 * chip's whole look in place, so the same chip can be styled again when the choice changes.
 */
#include "rodi/app/ui/catalog/catalog_texts.h"

#include <QKeyEvent>

#include "rodi/app/ui/common/plain_label.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_widgets/buttons/buttons.h"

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

void styleFilterChip(zt_widgets::ZtChoiceChip* chip, const QString& label, bool selected, const QString& labelColor,
                     int labelWeight) {
    chip->setSelectedLook(selected);
    // No check mark; a button reads "&" as a mnemonic, and a name from the
    // back office is shown as it is ("Tea & Coffee", not "Tea  Coffee").
    chip->setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The given colour and weight fill only the unselected sheet; a selected chip ignores them.
    // Both sheets widen the border from 1px to 2px on focus, so the keyboard position shows on
    // either look.
    chip->setStyleSheet(
        selected ? QStringLiteral("QPushButton { background: #F68E1E; color: white; font-weight: 600; font-size: 14px;"
                                  " border: 1px solid #F68E1E; border-radius: 8px; padding: 6px 12px; }"
                                  "QPushButton:focus { border: 2px solid #161747; }")
                 : QStringLiteral("QPushButton { background: white; color: %1; font-weight: %2; font-size: 14px;"
                                  " border: 1px solid #D0D1DA; border-radius: 8px; padding: 6px 12px; }"
                                  "QPushButton:focus { border: 2px solid #2A6AB4; }")
                       .arg(labelColor)
                       .arg(labelWeight));
}

// On any key but Escape the event is left untouched and false comes back, so the caller still has
// to hand it to its base class.
bool closeOnEscape(QWidget* widget, QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return false;
    zt_core::AppNavigator::pop(widget);
    event->accept();
    return true;
}

}  // namespace rodi::catalog_ui
