/*
 * Builds a fixed widget picture of one order: the constructor lays out the labels from the order's
 * data and from the look that ongoingCardLook gives for it. A changed order therefore needs a new
 * card, and lookKey gives the text by which a caller can tell whether the old one would still do.
 * The look's colour runs through the card, as a tint behind it, in its border and in full in the
 * footer. A left click released inside the card calls the handler given at construction, which may
 * destroy the card.
 */
#include "rodi/app/ui/orders/ongoing/ongoing_order_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "rodi/app/ui/orders/ongoing/ongoing_order_rules.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/widgets/flow_layout.h"

namespace rodi {

namespace {

// Plain text shows a name such as "<b>A" as typed, where QLabel would otherwise detect markup in
// it. The font starts from the one inherited from the parent, so only the weight changes here.
QLabel* ongoingCardLabel(const QString& text, const char* name, QWidget* parent, bool bold = false,
                         const QString& style = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

QLabel* ongoingPaymentPill(bool paid, const char* name, QWidget* parent) {
    QLabel* pill = ongoingCardLabel(paid ? QStringLiteral("Charged") : QStringLiteral("Not Charged"), name, parent, true,
                            paid ? QStringLiteral("color:#166534;background:#DCFCE7;border-radius:8px;padding:1px 6px;")
                                 : QStringLiteral("color:#F68E1E;background:rgba(246,142,30,0.12);border-radius:8px;"
                                                  "padding:1px 6px;"));
    pill->setAlignment(Qt::AlignCenter);
    return pill;
}

// QColor::name() leaves the alpha out, so the colour is spelled out for the style sheet: red 246,
// green 142, blue 30 at 0.3 becomes rgba(246,142,30,0.3).
QString ongoingRgba(const QColor& colour, double alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

}  // namespace

// A value the card newly draws must join these parts, or orders that draw differently would share
// a key. A missing reference or table name counts the same as an empty one, since both draw alike.
// The amount has four decimals, so 12.5 is written 12.5000.
QString OngoingOrderCard::lookKey(const zt_core::OngoingOrderDTO& o, bool isSelected) {
    QStringList parts{o.order.orderID,
                      o.order.paymentStatus.value_or(QString()),
                      o.order.orderType,
                      o.order.creationTimeLocal,
                      o.order.orderRefID.value_or(QString()),
                      QString::number(o.order.totalAmount, 'f', 4),
                      o.order.tableName.value_or(QString()),
                      o.order.customerDetails,
                      o.table.currentTableStatus,
                      QString::number(o.items.size()),
                      isSelected ? QStringLiteral("1") : QStringLiteral("0")};
    // The statuses follow in line order, so a single line moving on changes the key even though
    // the count stays the same.
    for (const auto& line : o.items) parts << line.itemStatus;
    // The separator keeps neighbouring fields apart: without it "12" beside "3" and "1" beside
    // "23" would read the same.
    return parts.join(QChar(0x1F));
}

OngoingOrderCard::OngoingOrderCard(zt_core::OngoingOrderDTO order, bool isSelected, bool mobile,
                                   std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), order_(std::move(order)), isSelected_(isSelected), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("ongoingOrderCard"));
    setCursor(Qt::PointingHandCursor);
    // The parameter has been moved from by now, so the look and all the labels read order_
    // instead.
    const OngoingCardLook look = ongoingCardLook(order_);
    colour_ = look.colour;
    const zt_core::OrderDTO& o = order_.order;
    // Unselected, the border has the same translucent tint as the background; selected, it is
    // opaque and darker: darker(135) takes an HSV value of 200 to about 148.
    setStyleSheet(QStringLiteral("QFrame#ongoingOrderCard{background:%1;border:%2px solid %3;border-radius:10px;}"
                                 "QFrame#ongoingOrderCard QLabel{border:none;}")
                      .arg(ongoingRgba(colour_, 0.3), QString::number(mobile ? 1.2 : 1.6),
                           isSelected_ ? colour_.darker(135).name() : ongoingRgba(colour_, 0.3)));
    if (!mobile) setMinimumHeight(160);
    // The grid gives the width; long texts are cut rather than widen the card.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Set before any label exists, because labels start from the font they inherit: a base of 10
    // points gives 9 here, and 7.5 in the type row after its further cut of 1.5.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    setFont(small);

    // The outer layout has no margins, so the footer reaches the card's edges; the padding belongs
    // to the inner column, which also takes the spare height and keeps the footer at the bottom.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(10, 10, 10, 8);
    column->setSpacing(6);
    outer->addLayout(column, 1);

    auto* head = new QHBoxLayout;
    QLabel* id = ongoingCardLabel(QStringLiteral("#") + o.orderID, "ongoingCardId", this, true);
    id->setMinimumWidth(40);
    head->addWidget(id, 1);
    head->addWidget(ongoingPaymentPill(look.paid, "ongoingCardPaymentPill", this));
    column->addLayout(head);

    // Type, payment and time as whole pills that wrap onto a second line
    // when four columns leave the card too narrow: a pill cut to "ot Charg"
    // says nothing, and the time is the first to move down.
    auto* kindRow = new QWidget(this);
    kindRow->setObjectName(QStringLiteral("ongoingCardKindRow"));
    auto* kind = new zt_widgets::FlowLayout(kindRow, 4);
    if (!ongoingIsQuickService(o.orderType)) {
        kind->addWidget(ongoingCardLabel(ongoingDisplayType(o.orderType), "ongoingCardType", kindRow, false,
                                         QStringLiteral("background:white;border-radius:8px;padding:1px 6px;")));
    }
    kind->addWidget(ongoingPaymentPill(look.paid, "ongoingCardPaymentPillRow", kindRow));
    const QDateTime created = ongoingCreationTime(o.creationTimeLocal);
    QLabel* time = ongoingCardLabel(created.isValid() ? zt_core::DateTimeUtils::displayOrderTime(created) : QString(),
                                    "ongoingCardTime", kindRow, false, QStringLiteral("color:#475467;padding:1px 0;"));
    time->setVisible(!time->text().isEmpty());
    kind->addWidget(time);
    // Runs once the row is filled, as a label added later would keep the larger font. An item
    // without a widget is passed over.
    for (int i = 0; i < kind->count(); ++i) {
        if (QWidget* w = kind->itemAt(i)->widget()) {
            QFont f = w->font();
            f.setPointSizeF(f.pointSizeF() - 1.5);
            w->setFont(f);
        }
    }
    column->addWidget(kindRow);

    if (o.orderRefID && !o.orderRefID->isEmpty()) {
        auto* ref = ongoingCardLabel(QStringLiteral("Ref: ") + *o.orderRefID, "ongoingCardRef", this, false,
                                     QStringLiteral("background:white;border-radius:8px;padding:1px 6px;"));
        auto* row = new QHBoxLayout;
        row->addWidget(ref);
        row->addStretch(1);
        column->addLayout(row);
    }

    auto* money = new QHBoxLayout;
    money->addWidget(ongoingCardLabel(QString::number(order_.items.size()) + QStringLiteral(" Items"),
                                      "ongoingCardItems", this));
    money->addStretch(1);
    auto* total = new zt_widgets::PriceTextWrapper(o.totalAmount, {}, this);
    total->setObjectName(QStringLiteral("ongoingCardTotal"));
    money->addWidget(total);
    column->addLayout(money);

    auto* who = new QHBoxLayout;
    if (!look.takeawayLike) {
        who->addWidget(ongoingCardLabel(o.tableName.value_or(QString()), "ongoingCardTable", this, true));
    }
    // A first name of blanks alone counts as no customer.
    if (const auto customer = ongoingCustomerOf(o); customer && !customer->firstName.trimmed().isEmpty()) {
        QLabel* name = ongoingCardLabel(customer->firstName, "ongoingCardCustomer", this);
        name->setMinimumWidth(20);
        // The ignored width hint lets the layout squeeze a long name down to 20 pixels; the text
        // itself is cut at 160 pixels with an ellipsis.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setText(name->fontMetrics().elidedText(customer->firstName, Qt::ElideRight, 160));
        who->addWidget(name, 1);
    }
    who->addStretch(1);
    column->addLayout(who);
    column->addStretch(1);

    footer_ = ongoingCardLabel(look.footer, "ongoingCardFooter", this, true,
                               QStringLiteral("background:%1;padding:6px;border-bottom-left-radius:10px;"
                                              "border-bottom-right-radius:10px;")
                                   .arg(colour_.name()));
    footer_->setAlignment(Qt::AlignCenter);
    outer->addWidget(footer_);
}

QString OngoingOrderCard::footerText() const { return footer_->text(); }

// A press dragged off the card and released outside does nothing. The base class is called first
// and the handler last, on a local copy, since neither the card nor onTap_ can be relied on once
// the handler has run.
void OngoingOrderCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        // The handler may rebuild the grid, this card included.
        std::function<void()> tap = onTap_;
        tap();
    }
}

}  // namespace rodi

#include "moc_ongoing_order_card.cpp"
