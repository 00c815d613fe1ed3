/*
 * A line edit that is tapped rather than typed in, and the small building blocks the inventory
 * forms share. Mouse and keyboard both end in the one callback given at construction; the field
 * itself chooses nothing, and its text changes only when code sets it.
 */
#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace rodi {

InventoryChooserField::InventoryChooserField(const QString& placeholder, const QString& iconName,
                                             std::function<void()> onTap, QWidget* parent)
    : QLineEdit(parent), onTap_(std::move(onTap)) {
    setReadOnly(true);
    setPlaceholderText(placeholder);
    setCursor(Qt::PointingHandCursor);
    // Focus by Tab as well as by click, since keyPressEvent is the way in without a mouse.
    setFocusPolicy(Qt::StrongFocus);
    addAction(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/%1.svg").arg(iconName)),
              QLineEdit::TrailingPosition);
    setMinimumHeight(40);
}

void InventoryChooserField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
}

void InventoryChooserField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // A held key calls onTap_ once, as its repeats go to QLineEdit. Accepting the event keeps
    // Enter from travelling on to the parent widget.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat() && onTap_) {
        event->accept();
        onTap_();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace inventory_form {

// Gives back two things: the box, which the caller places in its own layout, and through body the
// layout that takes the rows.
QWidget* card(QVBoxLayout*& body, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("inventoryFormCard"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#inventoryFormCard { background: white; border-radius: 10px; }"));
    body = new QVBoxLayout(box);
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(6);
    return box;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 12px; color: #52606D;"));
    return label;
}

// Starts hidden and takes no room in a layout until showError gives it a message.
QLabel* errorLine(const QString& objectName, QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(objectName);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("font-size: 12px; color: #DC2626;"));
    line->hide();
    return line;
}

// An empty message hides the line, so one call both reports and clears. The line must not be null;
// a caller whose row has no error line tests that first.
void showError(QLabel* line, const QString& message) {
    line->setText(message);
    line->setVisible(!message.isEmpty());
}

}  // namespace inventory_form

}  // namespace rodi
