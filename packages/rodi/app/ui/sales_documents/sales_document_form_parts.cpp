#include "rodi/app/ui/sales_documents/sales_document_form_parts.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi::sales_form {

QWidget* card(const QString& title, QVBoxLayout*& body, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("salesFormCard"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#salesFormCard { background: white; border-radius: 10px; }"));
    body = new QVBoxLayout(box);
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(6);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, box);
        heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #1F2933;"));
        body->addWidget(heading);
    }
    return box;
}

FormPage buildFormPage(QWidget* page, const QString& objectName, const QString& title, const QString& subtitle,
                       const QString& saveName, std::function<void()> onSave) {
    page->setObjectName(objectName);
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#%1 { background: #F5F7FA; }").arg(objectName));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::SideSheetHeaderAppBar(title, subtitle, true, false, page));
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    FormPage frame;
    frame.content = new QWidget(scroll);
    frame.column = new QVBoxLayout(frame.content);
    frame.column->setContentsMargins(16, 12, 16, 12);
    frame.column->setSpacing(12);
    scroll->setWidget(frame.content);
    outer->addWidget(scroll, 1);
    auto* bar = new QWidget(page);
    frame.bar = new QVBoxLayout(bar);
    frame.bar->setContentsMargins(16, 8, 16, 12);
    auto* save = new zt_widgets::PrimaryFilledButton(QStringLiteral("Save"), std::move(onSave), {}, bar);
    save->setObjectName(saveName);
    frame.save = save;
    frame.bar->addWidget(save);
    outer->addWidget(bar);
    return frame;
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 12px; color: #52606D;"));
    return label;
}

QLabel* errorLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setStyleSheet(QStringLiteral("font-size: 11px; color: #D64545;"));
    line->hide();
    return line;
}

void showError(QLabel* line, const std::optional<QString>& message) {
    line->setText(message.value_or(QString()));
    line->setVisible(message.has_value());
}

TapDateField::TapDateField(const QString& placeholder, std::function<void()> onTap, QWidget* parent)
    : QLineEdit(parent), onTap_(std::move(onTap)) {
    setReadOnly(true);
    setPlaceholderText(placeholder);
    setCursor(Qt::PointingHandCursor);
    addAction(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")), QLineEdit::TrailingPosition);
    setMinimumHeight(40);
}

void TapDateField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
}

void TapDateField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat() && onTap_) {
        event->accept();
        onTap_();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace rodi::sales_form

#include "moc_sales_document_form_parts.cpp"
