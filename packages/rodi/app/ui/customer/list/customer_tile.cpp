#include "rodi/app/ui/customer/list/customer_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "zt_core/utils/name_utils.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

CustomerTypeBadge::CustomerTypeBadge(zt_core::CustomerType type, QWidget* parent)
    : QLabel(getBadgeText(parent, type), parent) {
    setObjectName(QStringLiteral("customerTypeBadge"));
    const QColor colour(type == zt_core::CustomerType::company ? QStringLiteral("#2A6AB4") : QStringLiteral("#F68E1E"));
    setStyleSheet(QStringLiteral("QLabel#customerTypeBadge { color: %1; background: rgba(%2, %3, %4, 20);"
                                 " border-radius: 10px; padding: 2px 10px; font-size: 12px; }")
                      .arg(colour.name())
                      .arg(colour.red())
                      .arg(colour.green())
                      .arg(colour.blue()));
}

QString CustomerTypeBadge::getBadgeText(const QObject* context, zt_core::CustomerType type) {
    const auto texts = zt_widgets::textsOf(context);
    return type == zt_core::CustomerType::company ? texts->company() : texts->individual();
}

CustomerTile::CustomerTile(const zt_core::CustomerInfo& customer, std::function<void()> onTap, bool isSelected,
                           QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)), selected_(isSelected) {
    setObjectName(QStringLiteral("customerTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    selected_ = !isSelected;
    setSelected(isSelected);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* name = new QLabel(zt_core::buildFullName(customer.firstName, customer.middleName.value_or(QString()),
                                                   customer.lastName.value_or(QString())),
                            this);
    name->setObjectName(QStringLiteral("customerTileName"));
    // Names, phones and e-mails come from outside: plain text, never markup.
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(name);
    auto* phone = new QLabel(customer.phone, this);
    phone->setObjectName(QStringLiteral("customerTilePhone"));
    phone->setTextFormat(Qt::PlainText);
    column->addWidget(phone);
    const QString email = customer.email.value_or(QString());
    auto* mail = new QLabel(email.isEmpty() ? zt_widgets::textsOf(this)->email_not_available() : email, this);
    mail->setObjectName(QStringLiteral("customerTileEmail"));
    mail->setTextFormat(Qt::PlainText);
    if (email.isEmpty()) mail->setStyleSheet(QStringLiteral("color: #9AA5B1;"));
    column->addWidget(mail);
    row->addLayout(column, 1);
    row->addWidget(new CustomerTypeBadge(customer.customerType, this), 0, Qt::AlignTop);
}

void CustomerTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void CustomerTile::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat() && onTap_) {
        onTap_();
        return;
    }
    QFrame::keyPressEvent(event);
}

void CustomerTile::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    setStyleSheet(QStringLiteral("QFrame#customerTile { background: white; border-radius: 8px; border: %1; }"
                                 " QFrame#customerTile:focus { border: 2px solid #2A6AB4; }")
                      .arg(selected ? QStringLiteral("1px solid #C4E9FF") : QStringLiteral("none")));
}

}  // namespace rodi

#include "moc_customer_tile.cpp"
