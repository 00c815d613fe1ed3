/*
 * Draws one employee as a clickable card of up to two text lines above a dotted line. Selection
 * and the keyboard mark are independent flags; a change of either ends in restyle(), which works
 * out the card's look from both. A click changes neither flag: it only runs the callback, and the
 * owner sets the flags in response.
 */
#include "rodi/app/ui/catalog/employees/employee_tile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "rodi/app/ui/catalog/catalog_texts.h"
#include "rodi/domain/catalog/employee_texts.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

EmployeeTile::EmployeeTile(zt_core::UserDetail employee, std::function<void()> onTap, bool selected, QWidget* parent)
    : QWidget(parent), employee_(std::move(employee)), onTap_(std::move(onTap)), selected_(selected) {
    setObjectName(QStringLiteral("employeeTile_%1").arg(employee_.id));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 0);
    column->setSpacing(6);
    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("employeeTileCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    auto* text = new QVBoxLayout(card_);
    text->setContentsMargins(16, 12, 16, 12);
    text->setSpacing(2);
    // Names come from the back office: plain text.
    title_ = catalog_ui::text(employee_texts::tileTitle(employee_), 14, 600, QColor(catalog_ui::kDark), card_);
    title_->setObjectName(QStringLiteral("employeeTileTitle"));
    title_->setWordWrap(true);
    // An empty line is hidden so that the layout gives it neither height nor spacing.
    title_->setVisible(!title_->text().isEmpty());
    text->addWidget(title_);
    subtitle_ = catalog_ui::text(employee_texts::tileSubtitle(employee_), 12, 400, QColor(0x45, 0x45, 0x6C), card_);
    subtitle_->setObjectName(QStringLiteral("employeeTileSubtitle"));
    subtitle_->setWordWrap(true);
    subtitle_->setVisible(!subtitle_->text().isEmpty());
    text->addWidget(subtitle_);
    column->addWidget(card_);
    auto* dots = new QWidget(this);
    auto* dotsRow = new QHBoxLayout(dots);
    dotsRow->setContentsMargins(16, 0, 0, 0);
    dotsRow->addWidget(new zt_widgets::HorizontalDottedLine(-1, 2, 2, QColor(0xE8, 0xE8, 0xED), dots));
    column->addWidget(dots);
    // The first styling has to be done here, because the setters return early when their flag does
    // not change.
    restyle();
}

void EmployeeTile::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    restyle();
}

void EmployeeTile::setCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    restyle();
}

void EmployeeTile::restyle() {
    const QString fill = selected_ ? QStringLiteral("#C4E9FF") : QStringLiteral("white");
    // The keyboard mark wins over the selection for the border, while the fill still shows the
    // selection: a tile with both flags is C4E9FF inside a 2px blue ring.
    const QString border = current_ ? QStringLiteral("2px solid #2A6AB4")
                                    : (selected_ ? QStringLiteral("1px solid #C4E9FF") : QStringLiteral("1px solid white"));
    card_->setStyleSheet(QStringLiteral("QWidget#employeeTileCard { background: %1; border: %2; border-radius: 12px; }")
                             .arg(fill, border));
}

void EmployeeTile::tap() {
    if (onTap_) onTap_();
}

void EmployeeTile::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // the position test lets the user cancel a click by dragging off the tile.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

}  // namespace rodi

#include "moc_employee_tile.cpp"
