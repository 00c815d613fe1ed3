/*
 * Builds the tappable cards of the sales-order lists and the card of one bundle with its lines.
 * SalesTapCard turns mouse and key events into calls of tap; SalesEntryCard adds a selected look
 * that depends on the width of its window, watched through an event filter; the order and
 * fulfilment tiles fill that card with labels in their constructors. The order tile also turns its
 * time row when room runs out. An action may take its card away, so the handlers touch nothing of
 * the card after tap has run.
 */
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"

namespace rodi {

using namespace sales_elements;

namespace {

QHBoxLayout* rowIn(QVBoxLayout* column) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    column->addLayout(row);
    return row;
}

}  // namespace

SalesTapCard::SalesTapCard(const QString& name, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    // Strong focus lets both Tab and a click give the card the focus that keyPressEvent needs. The
    // fixed vertical policy below holds the card at the height its layout asks for, so a list with
    // spare room does not stretch its entries.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SalesTapCard::tap() {
    // The action may take this card away (a chooser closing, a list making
    // its entries again), so it runs from a copy of its own.
    const std::function<void()> action = onTap_;
    if (action) action();
}

void SalesTapCard::mousePressEvent(QMouseEvent* event) {
    secondPress_ = false;
    QFrame::mousePressEvent(event);
}

void SalesTapCard::mouseDoubleClickEvent(QMouseEvent* event) {
    // Delivered in place of the second press of a double tap (the widget's
    // own handling passes it on as a press); the first one tapped already.
    QFrame::mouseDoubleClickEvent(event);
    // Set after the base call on purpose: the base handler calls mousePressEvent, which clears the
    // flag.
    if (event->button() == Qt::LeftButton) secondPress_ = true;
}

void SalesTapCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // A double tap arrives as press, release, double click, release: the first release taps, the
    // second finds the flag set and only clears it, so the next single tap works again. A release
    // outside the card cancels the tap.
    const bool second = std::exchange(secondPress_, false);
    if (!second && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void SalesTapCard::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // A held key taps once. Its repeats end here too, and returning without the base call
        // keeps the event from going on to the parent.
        if (!event->isAutoRepeat()) tap();
        return;
    }
    QFrame::keyPressEvent(event);
}

SalesEntryCard::SalesEntryCard(const QString& name, bool selected, std::function<void()> onTap, QWidget* parent)
    : SalesTapCard(name, std::move(onTap), parent), selected_(selected) {
    applyLook();
}

void SalesEntryCard::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The mark follows the window's width, so a window made narrower shows
    // every entry alike.
    QWidget* top = window();
    // The window at show time can differ from the one at construction, or from the one at the last
    // show if the card was moved, so the filter goes over to the current one. A card that is
    // itself the window watches nothing and counts as width 0 in applyLook.
    if (top != watchedWindow_.data()) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top != this ? top : nullptr;
        if (watchedWindow_) watchedWindow_->installEventFilter(this);
    }
    applyLook();
}

bool SalesEntryCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_.data() && event->type() == QEvent::Resize) applyLook();
    return QFrame::eventFilter(watched, event);
}

void SalesEntryCard::applyLook() {
    const QWidget* top = window();
    const int width = top && top != this ? top->width() : 0;
    const SalesEntryLook look = salesEntryLook(selected_, width);
    // Read back from the look rather than from selected_, because the width has a say too: a
    // selected entry can come out unmarked.
    const bool marked = look.background == sales_colours::kSelectedEntry;
    // Resize events come in bursts while a window is dragged, so the style sheet is set again only
    // when the mark changes. styled_ lets the very first call through, whatever marked_ holds.
    if (styled_ && marked == marked_) return;
    styled_ = true;
    marked_ = marked;
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"
                                 "QFrame#%1:focus { border: 2px solid %4; }")
                      .arg(objectName(), zt_widgets::cssColor(colourOf(look.background)),
                           zt_widgets::cssColor(colourOf(look.border)), zt_widgets::cssColor(zt_widgets::themePrimary())));
}

SalesOrderTile::SalesOrderTile(const zt_core::SalesOrderSummary& order, bool selected, std::function<void()> onTap,
                               QWidget* parent)
    : SalesEntryCard(QStringLiteral("salesOrderTile"), selected, std::move(onTap), parent) {
    const SalesOrderEntryTexts texts = salesOrderEntryTexts(order);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    QHBoxLayout* first = rowIn(column);
    orderId_ = plainTextLabel(texts.orderId, kInk, 700, 14, this);
    orderId_->setObjectName(QStringLiteral("salesOrderTileId"));
    first->addWidget(orderId_, 1);
    amount_ = new zt_widgets::PriceTextWrapper(texts.payableAmount, zt_widgets::PriceTextOptions{.fontSize = 14}, this);
    first->addWidget(amount_);

    customer_ = plainTextLabel(texts.customer, kMuted, 400, 12, this);
    customer_->setObjectName(QStringLiteral("salesOrderTileCustomer"));
    column->addWidget(customer_);

    // The time and the two chips share a row where the pane is wide enough
    // for all three whole; in a narrower list pane the chips go under the
    // time, so the date is read whole rather than cut to "31 Dec 20…".
    timeRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    timeRow_->setContentsMargins(0, 0, 0, 0);
    timeRow_->setSpacing(8);
    column->addLayout(timeRow_);
    time_ = plainTextLabel(texts.time, kMuted, 400, 12, this);
    time_->setObjectName(QStringLiteral("salesOrderTileTime"));
    // Its width never widens the row beyond its pane: the row's arrangement
    // below makes room for it instead.
    time_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    timeRow_->addWidget(time_, 1);
    chips_ = new QHBoxLayout();
    chips_->setContentsMargins(0, 0, 0, 0);
    chips_->setSpacing(8);
    if (texts.paymentStatus) {
        paymentChip_ = new zt_widgets::StatusChip(*texts.paymentStatus, kSalesChipFontSize,
                                                  QStringLiteral("assets/svg/currency_rupee.svg"), this);
        chips_->addWidget(paymentChip_);
    }
    invoiceChip_ = new SalesInvoiceStatusChip(order.invoiceStatus, kSalesChipFontSize, this);
    chips_->addWidget(invoiceChip_);
    timeRow_->addLayout(chips_);
    // Matters once the row is turned: without an alignment the chips' layout would get the whole
    // width below the time, and could stretch the chips instead of keeping them at the left.
    timeRow_->setAlignment(chips_, Qt::AlignLeft | Qt::AlignVCenter);
}

void SalesOrderTile::resizeEvent(QResizeEvent* event) {
    SalesEntryCard::resizeEvent(event);
    arrangeTimeRow();
}

bool SalesOrderTile::event(QEvent* event) {
    // The chips' sizes settle when their style is applied, after the first
    // resize: the row is arranged again then.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) arrangeTimeRow();
    return SalesEntryCard::event(event);
}

void SalesOrderTile::arrangeTimeRow() {
    if (!timeRow_) return;
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int room = width() - margins.left() - margins.right();
    // Compares what both parts need whole with what the margins leave. A tile 320 wide has 292 of
    // room: a time of 130, the spacing of 8 and chips of 150 make 288 and stay side by side; at
    // 310 the room is 282 and the chips go below. An exact fit counts as fitting.
    const int needed = time_->fontMetrics().horizontalAdvance(time_->text()) + timeRow_->spacing() +
                       chips_->sizeHint().width();
    const auto direction = needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Turning the row asks for a new layout, which comes back here through event. None of the
    // figures compared above depends on the direction, so the next pass gets the same answer and
    // the row settles.
    if (timeRow_->direction() != direction) timeRow_->setDirection(direction);
}

FulfillmentTile::FulfillmentTile(const zt_core::SalesOrderFulfillment& fulfillment, bool selected,
                                 std::function<void()> onTap, QWidget* parent)
    : SalesEntryCard(QStringLiteral("fulfillmentTile"), selected, std::move(onTap), parent) {
    const FulfillmentEntryTexts texts = fulfillmentEntryTexts(fulfillment);
    const auto l10n = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    QHBoxLayout* first = rowIn(column);
    fulfillmentId_ = plainTextLabel(texts.fulfillmentId, kInk, 700, 14, this);
    fulfillmentId_->setObjectName(QStringLiteral("fulfillmentTileId"));
    first->addWidget(fulfillmentId_, 1);
    value_ = plainTextLabel(texts.value, kInk, 600, 14, this);
    value_->setObjectName(QStringLiteral("fulfillmentTileValue"));
    first->addWidget(value_);

    QString quantity = l10n->splitBillQty(texts.quantity);
    // The billing user shares the label with the quantity; without one the quantity stands alone,
    // with no dangling dot.
    if (texts.billingUser) quantity += QStringLiteral("  •  ") + *texts.billingUser;
    quantity_ = plainTextLabel(quantity, kMuted, 400, 12, this);
    quantity_->setObjectName(QStringLiteral("fulfillmentTileQuantity"));
    column->addWidget(quantity_);

    QHBoxLayout* third = rowIn(column);
    time_ = plainTextLabel(texts.time, kMuted, 400, 12, this);
    time_->setObjectName(QStringLiteral("fulfillmentTileTime"));
    third->addWidget(time_, 1);
    if (texts.returned) {
        returnedChip_ = new SalesStatusChip(l10n->returned_value(*texts.returned), sales_colours::kPartial,
                                            kSalesChipFontSize, this);
        returnedChip_->setObjectName(QStringLiteral("fulfillmentReturnedChip"));
        third->addWidget(returnedChip_);
    }
}

// The rows are made by the caller's function, with this card as their parent, and only during
// construction: lineRow is not stored, so it need not outlive the call.
SalesBundleGroupCard::SalesBundleGroupCard(const zt_core::SalesOrderItemGroup& group, const LineRow& lineRow,
                                           QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("salesBundleGroupCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(6);

    QHBoxLayout* head = rowIn(column);
    head->addWidget(zt_widgets::widgetIcon(QStringLiteral("layers"), 18, 18, zt_widgets::themePrimary(), this));
    title_ = plainTextLabel(bundleGroupTitle(group), kInk, 700, 14, this);
    title_->setObjectName(QStringLiteral("salesBundleGroupTitle"));
    head->addWidget(title_, 1);
    zt_widgets::PriceTextOptions price;
    price.fontSize = 14;
    price.amountColor = zt_widgets::themePrimary();
    total_ = new zt_widgets::PriceTextWrapper(group.totalValue(), price, this);
    head->addWidget(total_);

    auto* body = new QHBoxLayout();
    body->setContentsMargins(8, 0, 0, 0);
    body->setSpacing(10);
    // Only the width is fixed: beside the lines in one row layout, the rule grows with them and
    // marks how far the bundle reaches.
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("salesBundleGroupRule"));
    rule->setFixedWidth(2);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("QFrame#salesBundleGroupRule { background: #BFDBFE; }"));
    body->addWidget(rule);
    auto* lines = new QVBoxLayout();
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    for (const zt_core::SalesOrderItem& line : group.lines) {
        // An empty function leaves the card with its head alone, and a null row drops just that
        // line. The total above comes from the group, not from the rows shown.
        if (QWidget* row = lineRow ? lineRow(line, this) : nullptr) lines->addWidget(row);
    }
    body->addLayout(lines, 1);
    column->addLayout(body);
}

}  // namespace rodi
