/*
 * Shows one purchase order as a scrolling column of header, pills, details, items, price breakdown
 * and payments, either as a widget or as a page of its own. The widget keeps its copy of the order
 * and build() makes the whole column from it, using buildMeta(), itemList() and paymentSummary()
 * for the larger sections. resizeEvent() calls build() again when the window passes between large
 * and not large. The edit button passes the order on through the editHandOver() hook, which opens
 * the purchase order form unless it has been replaced. The page adds an app bar and Escape
 * handling around the widget.
 */
#include "rodi/app/ui/inventory/purchase_orders/purchase_order_detail_widget.h"

#include "rodi/app/ui/inventory/purchase_orders/create_purchase_order_form_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/plain_label.h"
#include "rodi/app/ui/inventory/inventory_page_front.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/domain/inventory/purchase_orders/purchase_order_detail_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/flow_layout.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QColor kPoInk(0xFF111827u);
const QColor kPoMuted(0xFF6B7280u);
const QColor kPoDivider(0xFFD1D5DBu);

// A rounded pill with one text in the primary colour.
QWidget* detailPill(const QString& text, QWidget* parent) {
    auto* pill = new QFrame(parent);
    pill->setObjectName(QStringLiteral("purchaseOrderPill"));
    // The rule names the pill's own object name, so the label inside does not take on the
    // background and rounding.
    pill->setStyleSheet(QStringLiteral("QFrame#purchaseOrderPill { background: #EAF3FC; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 4, 10, 4);
    row->addWidget(rodi::plainLabel(text, QStringLiteral("purchaseOrderPillText"), 12, 600, QColor(0xFF2A6AB4u), pill));
    return pill;
}

// A label in bold followed by its value, both plain text.
QWidget* metaText(const QString& label, const QString& value, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("purchaseOrderMeta"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rodi::plainLabel(label, QStringLiteral("purchaseOrderMetaLabel"), 13, 700, kPoInk, line), 0, Qt::AlignTop);
    auto* shown = rodi::plainLabel(value, QStringLiteral("purchaseOrderMetaValue"), 13, 400, kPoInk, line);
    shown->setWordWrap(true);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The value takes the remaining width and wraps within it; top alignment on both labels keeps
    // the bold one level with the value's first line.
    row->addWidget(shown, 1, Qt::AlignTop);
    return line;
}

// Formats an amount in the currency of the current session, read afresh on each call.
QString poMoney(double amount) {
    return zt_core::NumberFormatter::price(amount, zt_auth::SessionManager::instance().currencyCode());
}

}  // namespace

// Gives a reference to one function shared by all these widgets, so assigning to it changes what
// their edit buttons do. The default opens the purchase order form; an empty function makes the
// button do nothing.
std::function<void(QWidget*, CreatePurchaseOrderMode)>& PurchaseOrderDetailWidget::editHandOver() {
    static std::function<void(QWidget*, CreatePurchaseOrderMode)> hook = [](QWidget* context,
                                                                             CreatePurchaseOrderMode order) {
        CreatePurchaseOrderFormPage::navigate(context, std::move(order));
    };
    return hook;
}

PurchaseOrderDetailWidget::PurchaseOrderDetailWidget(zt_core::PurchaseOrder order, QWidget* parent)
    : QWidget(parent), order_(std::move(order)) {
    setObjectName(QStringLiteral("purchaseOrderDetail"));
    // The widget fills itself with the white Window colour set in the palette below, so what lies
    // behind does not show through around the scroll area.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The width class read this early may differ from the one the widget ends up with;
    // resizeEvent() then rebuilds.
    build();
}

void PurchaseOrderDetailWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the width class changes. An ordinary resize keeps the existing widgets,
    // and with them the scroll position.
    if (zt_core::ContextExt::isLarge(this) != builtLarge_) build();
}

// Builds the content from order_, replacing what an earlier call made. It needs the layout set by
// the constructor, to which the scroll area is added at the end.
void PurchaseOrderDetailWidget::build() {
    // Recorded first, because buildMeta() picks its arrangement by it and resizeEvent() compares
    // against it.
    builtLarge_ = zt_core::ContextExt::isLarge(this);
    if (scroll_) {
        // The old content is deleted later, from the event loop, so nothing is destroyed in the
        // middle of an event it may be handling. Hiding it at once keeps it from sharing the
        // layout with the new one until then.
        scroll_->hide();
        scroll_->deleteLater();
    }
    const zt_core::PurchaseOrderSummary& s = order_.summary;
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("purchaseOrderDetailScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea#purchaseOrderDetailScroll, QWidget#purchaseOrderDetailBody"
                                          " { background: white; }"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("purchaseOrderDetailBody"));
    // The body is made without a parent; the scroll area takes ownership here, so deleting scroll_
    // on a rebuild deletes the whole content.
    scroll_->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);

    // 1. Header.
    auto* header = new QHBoxLayout;
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(rodi::plainLabel(PurchaseOrderDetailRules::creationDateTimeText(s.orderCreationTimeLocal),
                                  QStringLiteral("purchaseOrderCreatedAt"), 13, 400, kPoMuted, body));
    heading->addWidget(rodi::plainLabel(s.purchaseOrderID, QStringLiteral("purchaseOrderTitle"), 22, 700, kPoInk, body));
    zt_widgets::PriceTextOptions amount;
    amount.fontSize = 18;
    auto* gross = new zt_widgets::PriceTextWrapper(s.grossBill, amount, body);
    gross->setObjectName(QStringLiteral("purchaseOrderAmount"));
    heading->addWidget(gross, 0, Qt::AlignLeft);
    // The stretch gives the heading all the spare width and pushes the edit button to the right
    // edge.
    header->addLayout(heading, 1);
    QPointer<PurchaseOrderDetailWidget> self(this);
    auto* edit = new zt_widgets::SvgIconButton(QStringLiteral("ic_customer_edit"), 40, [self] {
        if (!self) return;
        // The hook is read at the click, not while building, so one set after this widget was made
        // still counts.
        if (auto& handOver = editHandOver()) {
            handOver(self, PurchaseOrderDetailRules::toCreatePurchaseOrderMode(self->order_));
        }
    }, body);
    edit->setObjectName(QStringLiteral("purchaseOrderEdit"));
    edit->setAccessibleName(QStringLiteral("Edit purchase order"));
    header->addWidget(edit, 0, Qt::AlignTop);
    column->addLayout(header);

    // 2. Pills.
    auto* pills = new QWidget(body);
    pills->setObjectName(QStringLiteral("purchaseOrderPills"));
    auto* flow = new zt_widgets::FlowLayout(pills, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // A source name of spaces alone counts as missing and gets no pill; the two statuses below are
    // tested the same way.
    if (!s.sourceName.trimmed().isEmpty()) flow->addWidget(detailPill(s.sourceName, pills));
    if (!s.paymentStatus.trimmed().isEmpty()) {
        const QString money = zt_core::doDoreroRir() ? QStringLiteral("assets/tavoro/currency_naira.svg")
                                                     : QStringLiteral("assets/svg/currency_rupee.svg");
        auto* chip = new zt_widgets::StatusChip(s.paymentStatus, 12, money, pills);
        chip->setObjectName(QStringLiteral("purchaseOrderPaymentStatus"));
        flow->addWidget(chip);
    }
    if (!s.fulfillmentStatus.trimmed().isEmpty()) {
        auto* chip = new zt_widgets::StatusChip(s.fulfillmentStatus, 12, QStringLiteral("assets/svg/currency_rupee.svg"),
                                                pills);
        chip->setObjectName(QStringLiteral("purchaseOrderFulfilmentStatus"));
        flow->addWidget(chip);
    }
    // With no pill at all the container stays out of the column, which would otherwise spend its
    // 12 px spacing on an empty row. It is already a child of the body, so it also has to be
    // hidden, or it would sit unplaced in the top left corner.
    if (flow->count() > 0) column->addWidget(pills); else pills->hide();

    // 3. Meta.
    if (QWidget* meta = buildMeta(body)) column->addWidget(meta);

    // 4, 5. Items.
    column->addWidget(rodi::plainLabel(PurchaseOrderDetailRules::itemCountText(order_.items.size()),
                                 QStringLiteral("purchaseOrderItemCount"), 15, 700, kPoInk, body));
    column->addWidget(itemList(body));

    // 6. Price breakdown.
    auto* breakdown = new PriceDetailWidgetWrapper(PurchaseOrderDetailRules::orderAmountDetail(order_), QMargins(), body);
    breakdown->setObjectName(QStringLiteral("purchaseOrderBreakdown"));
    column->addWidget(breakdown);

    // 7. Payments.
    if (QWidget* payments = paymentSummary(body)) {
        // The divider belongs to the payments and is added only with them, so an order without
        // payments does not end in a loose line.
        column->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, kPoDivider, body));
        column->addWidget(payments);
    }
    // Takes up the spare height when the content is shorter than the window, so the sections stay
    // together at the top instead of spreading out.
    column->addStretch(1);
    layout()->addWidget(scroll_);
    // On a rebuild the parent may already be on screen, and a child created then starts out
    // hidden. During construction this only marks the area to appear together with its parent.
    scroll_->show();
}

// Gives the block of label and value lines, or null when the rules return none; the caller must
// test for that.
QWidget* PurchaseOrderDetailWidget::buildMeta(QWidget* parent) {
    const auto lines =
        PurchaseOrderDetailRules::metaLines(order_.summary, zt_widgets::textsOf(this)->terms_and_conditions());
    if (lines.empty()) return nullptr;
    auto* meta = new QWidget(parent);
    meta->setObjectName(QStringLiteral("purchaseOrderMetaBlock"));
    if (builtLarge_) {
        // In rows of 300 px columns, 32 apart.
        auto* flow = new zt_widgets::FlowLayout(meta, 32);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const auto& [label, value] : lines) {
            QWidget* line = metaText(label, value, meta);
            // One fixed width makes the columns line up from row to row. Three lines side by side
            // need 3 x 300 + 2 x 32 = 964 px, so a block 700 px wide holds two (632 px) and puts
            // the third below.
            line->setFixedWidth(300);
            flow->addWidget(line);
        }
    } else {
        auto* column = new QVBoxLayout(meta);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        // On narrower windows the lines stand one under another at full width, where long values
        // can wrap.
        for (const auto& [label, value] : lines) column->addWidget(metaText(label, value, meta));
    }
    return meta;
}

// Lists the items in the order's own sequence, with name, MRP and quantity by price on the left
// and the line's value on the right. An order without items gives an empty widget, not null.
QWidget* PurchaseOrderDetailWidget::itemList(QWidget* parent) {
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("purchaseOrderItems"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    for (std::size_t i = 0; i < order_.items.size(); ++i) {
        const zt_core::PurchaseOrderItem& item = order_.items[i];
        // The divider goes before each item but the first, so three items get two lines and none
        // follows the last.
        if (i > 0) column->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, kPoDivider, list));
        auto* entry = new QWidget(list);
        entry->setObjectName(QStringLiteral("purchaseOrderItem"));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        auto* name = rodi::plainLabel(item.productName, QStringLiteral("purchaseOrderItemName"), 14, 700, kPoInk, entry);
        name->setWordWrap(true);
        left->addWidget(name);
        left->addWidget(rodi::plainLabel(QStringLiteral("MRP ") + poMoney(item.mrp), QStringLiteral("purchaseOrderItemMrp"), 12,
                                   400, kPoMuted, entry));
        // Quantity and unit price are the order's display figures, shown side by side as text;
        // nothing is multiplied here.
        left->addWidget(rodi::plainLabel(zt_core::NumberFormatter::qty(item.displayQuantityOrdered) + QStringLiteral(" x ") +
                                       zt_core::NumberFormatter::price(item.displayProductActualPrice, currency),
                                   QStringLiteral("purchaseOrderItemQuantity"), 12, 400, kPoMuted, entry));
        row->addLayout(left, 1);
        // The line's value comes from the order as it stands, so it need not equal the quantity
        // times the price shown on the left.
        row->addWidget(rodi::plainLabel(poMoney(item.productValue), QStringLiteral("purchaseOrderItemValue"), 14, 600, kPoInk,
                                  entry),
                       0, Qt::AlignTop);
        column->addWidget(entry);
    }
    return list;
}

// Gives one row for each entry that mergePayments() returns, with its kind and sum, or null when
// there is none. Unlike the item list, a divider follows each row, the last included.
QWidget* PurchaseOrderDetailWidget::paymentSummary(QWidget* parent) {
    const auto lines = PurchaseOrderDetailRules::mergePayments(order_.payments);
    if (lines.empty()) return nullptr;
    auto* summary = new QWidget(parent);
    summary->setObjectName(QStringLiteral("purchaseOrderPayments"));
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const auto& [kind, sum] : lines) {
        auto* row = new QHBoxLayout;
        row->addWidget(rodi::plainLabel(kind, QStringLiteral("purchaseOrderPaymentKind"), 14, 500, kPoInk, summary), 1);
        row->addWidget(rodi::plainLabel(poMoney(sum), QStringLiteral("purchaseOrderPaymentSum"), 14, 600, kPoInk, summary));
        column->addLayout(row);
        column->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, kPoDivider, summary));
    }
    return summary;
}

PurchaseOrderDetailPage::PurchaseOrderDetailPage(zt_core::PurchaseOrder order, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("purchaseOrderDetailPage"));
    // A plain QWidget takes no keyboard focus by default; with this policy the page can have it by
    // click or Tab, and Escape reaches keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(zt_widgets::textsOf(this)->purchase_orders(), {}, true, this);
    bar->setObjectName(QStringLiteral("purchaseOrderDetailBar"));
    column->addWidget(bar);
    // The order is moved on into the widget, which is its owner from here; the stretch gives it
    // all the height below the bar.
    column->addWidget(new PurchaseOrderDetailWidget(std::move(order), this), 1);
}

// Opens the order as a page on its own route. The task finishes when the push answers, and passes
// that answer on to the caller.
QCoro::Task<QVariant> PurchaseOrderDetailPage::navigate(QWidget* context, zt_core::PurchaseOrder order) {
    zt_core::PushOptions options;
    options.routeName = QStringLiteral("/purchase-orders/detail");
    // Made under the context, so that its breakdown finds the catalogue of
    // the window's localisation scope; the push moves it into its route.
    auto opening = zt_core::AppNavigator::push(context, new PurchaseOrderDetailPage(std::move(order), context), options);
    co_return co_await std::move(opening);
}

// Escape is offered to the shared helper first, and a true result means the key is dealt with.
// Other keys go to QWidget, which ignores them so that the parent gets a chance.
void PurchaseOrderDetailPage::keyPressEvent(QKeyEvent* event) {
    if (popInventoryPageOnEscape(this, event)) return;
    QWidget::keyPressEvent(event);
}

}  // namespace rodi

#include "moc_purchase_order_detail_widget.cpp"
