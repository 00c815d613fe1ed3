/*
 * Draws one online order and redraws it whole on each change. The constructor, setOrder,
 * setTrackerConfirmed and a resize across the width limit store their new state first and then
 * call rebuild, which reads the members, asks the build methods for fresh widgets and puts them in
 * a new scroll area. No child is updated in place, so a value reaches the screen through a member
 * and a rebuild. The action buttons come from a builder function, the hosting page's own or a
 * shared one, which is handed the view to read. OrderStatusTimeline is filled once in its
 * constructor and is replaced with the rest.
 */
#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QIcon>
#include <QVBoxLayout>

#include "rodi/app/ui/common/dashed_divider.h"
#include "rodi/app/utils/helpers/table_order_access_gate.h"
#include "rodi/domain/orders/online_order_view_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Compared with the width of the top-level window, not of this widget: 1200 is already large, 1199
// is not.
constexpr int kOnlineDetailLargeWidth = 1200;

// Texts of the order are the aggregator's or the web store's: never markup.
QLabel* onlineDetailLabel(const QString& text, const char* name, const QString& style, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    // By default QLabel guesses the format and would render text that looks like HTML; this shows
    // it character for character.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

// The code used for modifier prices; a session without a currency falls back to INR, so the
// formatter is not given an empty code.
QString onlineDetailCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

// Only the test trims: text of spaces alone becomes N/A, while other text is returned with its
// spaces kept.
QString onlineDetailOrNa(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("N/A") : text;
}

// Tries the form "2024-05-01 14:30:00" first, which names no zone and is read as local time, then
// ISO such as "2024-05-01T14:30:00Z". Blank or unreadable text gives nullopt, so callers must have
// a fallback.
std::optional<QDateTime> onlineDetailMoment(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QDateTime moment = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid()) moment = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!moment.isValid()) return std::nullopt;
    return moment;
}

// The two-line block of a card: bold first line, grey second, each elided.
QWidget* onlineInfoTextBlock(const QString& first, const QString& second, const char* name) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* top = onlineDetailLabel(onlineDetailOrNa(first), name, QStringLiteral("font-weight: 600; color: #101828;"));
    // The second label gets the name with "Second" added, as in onlineOrderCustomerSecond, so the
    // two can be found apart. The temporary byte array lives until the call returns, and the label
    // keeps its own copy of the name.
    QLabel* bottom = onlineDetailLabel(onlineDetailOrNa(second), (QByteArray(name) + "Second").constData(),
                                       QStringLiteral("color: #667085;"));
    for (QLabel* label : {top, bottom}) {
        // Ignored drops the text's own width from the layout, so a long name or phone cannot push
        // the card wider; the minimum of 40 keeps the label from shrinking to nothing.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(40);
        column->addWidget(label);
    }
    return block;
}

// Frames a body with an icon on its left and, when given, a corner widget on its right. The card
// is returned without a parent; body and corner become its children through the layout, and the
// caller's layout then takes the card.
QWidget* onlineInfoCardShell(const char* name, const QString& iconPath, QWidget* body, QWidget* corner = nullptr) {
    auto* card = new QFrame;
    card->setObjectName(QString::fromLatin1(name));
    // The selector carries the object name because QLabel is a QFrame too: a bare QFrame rule
    // would draw the border and background around the labels inside as well.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: #F9FAFB; border: 1px solid #EAECF0; border-radius: 10px; }")
                            .arg(QString::fromLatin1(name)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new QLabel(card);
    icon->setPixmap(QIcon(iconPath).pixmap(24, 24));
    icon->setFixedSize(24, 24);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(body, 1);
    if (corner) row->addWidget(corner, 0, Qt::AlignTop);
    return card;
}

}  // namespace

// One builder shared by all views of the process, returned by reference so that it can be
// assigned. It starts empty, which means no buttons unless the page supplies its own builder. A
// view already drawn picks up a new one only at its next rebuild.
OnlineOrderDetailWidget::ActionRowBuilder& OnlineOrderDetailWidget::actionRowBuilder() {
    static ActionRowBuilder builder;
    return builder;
}

OnlineOrderDetailWidget::OnlineOrderDetailWidget(OnlineOrderUiModel order, QString orderIdText,
                                                 OnlineOrderType source, OnlineOrderDetailCallbacks callbacks,
                                                 QWidget* parent)
    : QWidget(parent),
      order_(std::move(order)),
      orderIdText_(std::move(orderIdText)),
      source_(source),
      callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("onlineOrderDetail"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#onlineOrderDetail { background: white; }"));
    // The amounts, the column and large_ must all be set before rebuild, which reads each of them.
    amountDetail_ = onlineOrderViewAmounts(order_);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    large_ = windowIsLarge();
    rebuild();
}

// Without a parent the widget has no real window to measure yet, so it counts as large;
// resizeEvent corrects this once it is placed and sized.
bool OnlineOrderDetailWidget::windowIsLarge() const {
    const QWidget* top = parentWidget() ? window() : nullptr;
    return !top || top->width() >= kOnlineDetailLargeWidth;
}

void OnlineOrderDetailWidget::setOrder(OnlineOrderUiModel order, QString orderIdText) {
    // Must come before order_ is replaced, as it compares the old id with the new. A reload of the
    // same order keeps the confirmation, another order starts without it.
    if (order.proformaInvoiceId != order_.proformaInvoiceId) trackerConfirmed_ = false;
    order_ = std::move(order);
    orderIdText_ = std::move(orderIdText);
    // Worked out again for the same order too: once accepted in part it comes
    // back with its accepted quantities, and the breakdown must be theirs.
    amountDetail_ = onlineOrderViewAmounts(order_);
    rebuild();
}

void OnlineOrderDetailWidget::setTrackerConfirmed(bool confirmed) {
    // An unchanged flag returns early, since a rebuild creates a new scroll area and so loses the
    // reader's scroll position.
    if (trackerConfirmed_ == confirmed) return;
    // Stored before the rebuild, because the action builder receives this view and can ask
    // trackerConfirmed() while it makes the buttons.
    trackerConfirmed_ = confirmed;
    rebuild();
}

void OnlineOrderDetailWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool large = windowIsLarge();
    // Rebuilds only when the limit is crossed: a window going from 1300 to 1250 keeps its widgets,
    // from 1210 to 1190 it changes layout. large_ is updated first because rebuild draws by it.
    if (large != large_) {
        large_ = large;
        rebuild();
    }
}

// Replaces the whole content from the current members. Pointers to widgets inside the old content
// must not be kept across this call.
void OnlineOrderDetailWidget::rebuild() {
    if (content_) {
        column_->removeWidget(content_);
        content_->hide();
        // Deletion is deferred because the rebuild may have been started by a button inside this
        // content, whose handler is still running. Until then the old content is hidden and out of
        // the layout, so the two never show together.
        content_->deleteLater();
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("onlineOrderDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("onlineOrderDetailBody"));
    // White under the order as around it: the scroll area would show the
    // window's grey through a body without a background of its own.
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("QWidget#onlineOrderDetailBody { background: white; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildHeader());
    column->addWidget(buildAmountRow());
    // The narrow layout calls the builder twice: buildAmountRow has already asked for the compact
    // buttons, and this asks for the full-width ones. The builder may return null for either form,
    // and that row is then left out. The page's own builder takes precedence over the shared one.
    if (!large_) {
        if (const ActionRowBuilder& builder = callbacks_.buildActions ? callbacks_.buildActions : actionRowBuilder()) {
            if (QWidget* wide = builder(*this, true)) {
                // Set after the builder returns, so it replaces any object name the builder gave
                // the widget.
                wide->setObjectName(QStringLiteral("onlineOrderActionsFullWidth"));
                column->addWidget(wide);
            }
        }
    }
    const auto texts = zt_widgets::textsOf(this);
    // The number is the order's itemCount field, not the length of the list drawn below.
    const QString itemsText = QString::number(order_.itemCount) + QStringLiteral(" Items");
    if (large_) {
        auto* row = new QWidget(body);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        auto* timeline = new OrderStatusTimeline(order_.statusHistory, true, row);
        // The width the panel was drawn for, or wider, by up to a third, when
        // a terminal's larger font needs it for a status such as "ACKNOWLEDGED".
        timeline->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // Under the Fixed policy the size hint is the width, held to these limits: a hint of 200
        // gives 230, 270 stays 270 and 400 gives 310.
        timeline->setMinimumWidth(230);
        timeline->setMaximumWidth(310);
        h->addWidget(timeline, 0, Qt::AlignTop);
        h->addWidget(new zt_widgets::VerticalDottedLine(-1, 4, 4, QColor(0xD0, 0xD5, 0xDD), row));
        auto* rest = new QWidget(row);
        auto* v = new QVBoxLayout(rest);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        // Null means there is nothing to show; the check keeps a null pointer out of the layout.
        // The item list below follows the same rule.
        if (QWidget* meta = buildOrderMeta()) v->addWidget(meta);
        v->addWidget(buildContactSection(true));
        v->addWidget(onlineDetailLabel(itemsText, "onlineOrderItemCount", QStringLiteral("font-weight: 600;")));
        if (QWidget* items = buildItemList()) v->addWidget(items);
        v->addWidget(new zt_widgets::PriceDetailWidget(amountDetail_));
        // Takes up the spare height when the timeline is the taller side, so the sections stay
        // together at the top.
        v->addStretch();
        h->addWidget(rest, 1);
        column->addWidget(row);
    } else {
        if (QWidget* meta = buildOrderMeta()) column->addWidget(meta);
        // The narrow layout shows the customer only; passing false leaves the rider card out even
        // when the order has rider data.
        column->addWidget(buildContactSection(false));
        column->addWidget(new OrderStatusTimeline(order_.statusHistory, false, body));
        column->addWidget(onlineDetailLabel(itemsText, "onlineOrderItemCount", QStringLiteral("font-weight: 600;")));
        if (QWidget* items = buildItemList()) column->addWidget(items);
        auto* divider = new QFrame(body);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #EAECF0;"));
        column->addWidget(divider);
        column->addWidget(new zt_widgets::PriceDetailWidget(amountDetail_));
    }
    column->addStretch();
    // Called once the body has its layout, which QScrollArea needs in order to show it. The scroll
    // area then owns the body, so deleting content_ later removes everything inside.
    scroll->setWidget(body);
    content_ = scroll;
    column_->addWidget(scroll);
    (void)texts;
}

// The large layout puts the id and the moment on one row; the narrow one puts date and time on the
// first row and the id beneath. An order without a valid creation time gets empty labels instead
// of a made-up date.
QWidget* OnlineOrderDetailWidget::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("onlineOrderHeader"));
    const QString idStyle = QStringLiteral("font-size: 18px; font-weight: 700; color: #101828;");
    const QDateTime created = order_.createdAt;
    if (large_) {
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        QLabel* id = onlineDetailLabel(orderIdText_, "onlineOrderIdText", idStyle);
        // The id gives way before the date does: its own width is ignored and it takes what the
        // row has left.
        id->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(id, 1);
        const QString when = created.isValid() ? zt_core::DateTimeUtils::displayOrderDate(created) + QStringLiteral(" | ") +
                                                     zt_core::DateTimeUtils::displayOrderTime(created)
                                               : QString();
        row->addWidget(onlineDetailLabel(when, "onlineOrderDateTime", QStringLiteral("color: #667085;")));
    } else {
        auto* column = new QVBoxLayout(header);
        column->setContentsMargins(0, 0, 0, 0);
        auto* row = new QHBoxLayout;
        row->addWidget(onlineDetailLabel(created.isValid() ? zt_core::DateTimeUtils::displayOrderDate(created) : QString(),
                                         "onlineOrderDate", QStringLiteral("color: #667085;")));
        row->addStretch();
        row->addWidget(onlineDetailLabel(created.isValid() ? zt_core::DateTimeUtils::displayOrderTime(created) : QString(),
                                         "onlineOrderTime", QStringLiteral("color: #667085;")));
        column->addLayout(row);
        QLabel* id = onlineDetailLabel(orderIdText_, "onlineOrderIdText", idStyle);
        id->setWordWrap(true);
        column->addWidget(id);
    }
    return header;
}

QWidget* OnlineOrderDetailWidget::buildAmountRow() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("onlineOrderAmountRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The total is the order's grossBill as received, not a figure worked out from amountDetail_
    // or the lines.
    h->addWidget(onlineDetailLabel(zt_core::NumberFormatter::getCurrencyFormat(order_.grossBill), "onlineOrderGrossBill",
                                   QStringLiteral("font-size: 22px; font-weight: 700; color: #1570EF;")));
    h->addStretch();
    // Asked for in both layouts, with false for the compact form. The reference binds to the
    // chosen function without copying it, and an empty function skips the block.
    if (const ActionRowBuilder& builder = callbacks_.buildActions ? callbacks_.buildActions : actionRowBuilder()) {
        if (QWidget* compact = builder(*this, false)) {
            compact->setObjectName(QStringLiteral("onlineOrderActionsCompact"));
            h->addWidget(compact);
        }
    }
    return row;
}

// Collects the lines that have text and returns null when there are none, so callers must check
// before adding. Blank is judged on trimmed text, but the value is shown as it came.
QWidget* OnlineOrderDetailWidget::buildOrderMeta() {
    std::vector<std::pair<QString, QString>> lines;
    if (order_.aggregatorOrderId && !order_.aggregatorOrderId->trimmed().isEmpty()) {
        lines.emplace_back(QStringLiteral("Aggregator Order ID: "), *order_.aggregatorOrderId);
    }
    if (!order_.remarks.trimmed().isEmpty()) lines.emplace_back(QStringLiteral("PI Remarks: "), order_.remarks);
    if (lines.empty()) return nullptr;
    auto* meta = new QWidget;
    meta->setObjectName(QStringLiteral("onlineOrderMeta"));
    auto* column = new QVBoxLayout(meta);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const auto& [label, value] : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(onlineDetailLabel(label, "onlineOrderMetaLabel", QStringLiteral("font-size: 12px; color: #667085;")));
        QLabel* text = onlineDetailLabel(value, "onlineOrderMetaValue", QStringLiteral("font-size: 14px; color: #101828;"));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return meta;
}

QWidget* OnlineOrderDetailWidget::buildContactSection(bool withRider) {
    // Runs before the cards are made because the customer icon is loaded from a path under the
    // zt_widgets assets.
    zt_widgets::ensureWidgetAssets();
    QWidget* customer = onlineInfoCardShell(
        "onlineOrderCustomerCard", QStringLiteral(":/packages/zt_widgets/assets/svg/person_rounded.svg"),
        onlineInfoTextBlock(order_.customer.customerName, order_.customer.phone, "onlineOrderCustomer"));
    // The customer card is returned bare here; the wrapper row below exists only when there are
    // two cards to hold.
    if (!withRider || !order_.rider.hasData()) return customer;
    // Stays null without an OTP, and the card shell then adds no corner.
    QWidget* pill = nullptr;
    if (!order_.rider.otp.trimmed().isEmpty()) {
        QLabel* otp = onlineDetailLabel(order_.rider.otp, "onlineOrderRiderOtp",
                                        QStringLiteral("background: #1570EF; color: white; font-weight: 700;"
                                                       " border-radius: 10px; padding: 2px 8px;"));
        pill = otp;
    }
    QWidget* rider = onlineInfoCardShell("onlineOrderRiderCard", QStringLiteral(":/assets/svg/two_wheeler.svg"),
                                         onlineInfoTextBlock(order_.rider.name, order_.rider.phone, "onlineOrderRider"),
                                         pill);
    auto* both = new QWidget;
    auto* row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(customer, 1);
    row->addWidget(rider, 1);
    return both;
}

// Returns null for an order without lines, which the caller must check.
QWidget* OnlineOrderDetailWidget::buildItemList() {
    if (order_.items.empty()) return nullptr;
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("onlineOrderItems"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (size_t i = 0; i < order_.items.size(); ++i) {
        // Dividers go between lines only, so three lines get two.
        if (i > 0) column->addWidget(new DashedDivider(list));
        column->addWidget(buildSingleItem(order_.items[i]));
    }
    return list;
}

// Price and total are worked out here from the line. With a base price of 100, modifiers adding up
// to 20 and a billed quantity of 3, unit is 120, the quantity line reads 3 × 120 and the total on
// the right is 360, each amount in currency format.
QWidget* OnlineOrderDetailWidget::buildSingleItem(const OnlineOrderItemUi& line) {
    const qint64 q = onlineBilledQuantity(line);
    const double unit = line.productBasePrice + onlineLineModifierTotal(line);
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("onlineOrderItem"));
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    QLabel* name = onlineDetailLabel(line.productName, "onlineOrderItemName", QStringLiteral("font-weight: 700;"));
    name->setWordWrap(true);
    // Room for two lines of text plus 4 pixels: with a line spacing of 16 the name may be 36 high,
    // however far it wraps.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 4);
    left->addWidget(name);
    // A price of zero or less counts as not given and gets no label.
    if (line.mrp > 0) {
        const QString mrp = zt_core::doDoreroRir() ? QStringLiteral("RRP") : QStringLiteral("MRP");
        left->addWidget(onlineDetailLabel(mrp + QLatin1Char(' ') + zt_core::NumberFormatter::getCurrencyFormat(line.mrp),
                                          "onlineOrderItemMrp", QStringLiteral("color: #667085; font-size: 12px;")));
    }
    // Listed for information: their prices are already part of unit, so they must not be added to
    // the total again.
    for (const OnlineOrderItemModifier& modifier : line.modifiers) {
        left->addWidget(onlineDetailLabel(QStringLiteral("+ ") + modifier.modifierName + QStringLiteral(" | ") +
                                              zt_core::NumberFormatter::price(modifier.unitPrice, onlineDetailCurrency()),
                                          "onlineOrderItemModifier", QStringLiteral("color: #667085; font-size: 12px;")));
    }
    left->addWidget(onlineDetailLabel(QString::number(q) + QStringLiteral(" × ") +
                                          zt_core::NumberFormatter::getCurrencyFormat(unit),
                                      "onlineOrderItemQuantity", QStringLiteral("font-weight: 700;")));
    row->addLayout(left, 1);
    row->addWidget(onlineDetailLabel(zt_core::NumberFormatter::getCurrencyFormat(static_cast<double>(q) * unit),
                                     "onlineOrderItemTotal", QStringLiteral("font-weight: 700;")),
                   0, Qt::AlignTop);
    return item;
}

// ---- OrderStatusTimeline ----

QString OrderStatusTimeline::timeText(const QString& time) {
    // Text that cannot be read as a moment is returned unchanged, so the history shows what was
    // received instead of a gap.
    const std::optional<QDateTime> moment = onlineDetailMoment(time);
    if (!moment) return time;
    return zt_core::DateTimeUtils::displayOrderDate(*moment) + QStringLiteral(" | ") +
           zt_core::DateTimeUtils::displayOrderTime(*moment);
}

// Reads the entries during construction only and keeps no reference to them. A changed history
// therefore needs a new timeline, which the detail view creates at each rebuild.
OrderStatusTimeline::OrderStatusTimeline(const std::vector<OrderStatusInfo>& entries, bool large, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orderStatusTimeline"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // An empty history ends here with a height of zero, before the box and the title are made.
    if (entries.empty()) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(0);
        return;
    }
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("orderStatusTimelineBox"));
    if (large) {
        // Only the large layout draws a border, and the side margins below go with it: 12 inside
        // the border, 0 without one, so the narrow timeline lines up with the sections around it.
        box->setStyleSheet(QStringLiteral("QFrame#orderStatusTimelineBox { border: 1px solid #EAECF0; border-radius: 10px; }"));
    }
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(large ? 12 : 0, 12, large ? 12 : 0, 12);
    column->setSpacing(0);
    column->addWidget(onlineDetailLabel(zt_widgets::textsOf(this)->order_status(), "orderStatusTitle",
                                        QStringLiteral("font-weight: 700; margin-bottom: 8px;")));
    // Entries are drawn in the order given; nothing is sorted here.
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* item = new QWidget(box);
        item->setObjectName(QStringLiteral("orderStatusEntry"));
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* dot = new QLabel(item);
        dot->setFixedSize(10, 10);
        // A radius of half the 10-pixel size turns the square label into a round dot.
        dot->setStyleSheet(QStringLiteral("background: #07C545; border-radius: 5px;"));
        row->addWidget(dot, 0, Qt::AlignTop);
        const QString status = OnlineOrderStatuses::getLocalizedStatus(this, entries[i].status);
        // A blank time leaves its label empty, and the status still shows.
        const QString time = entries[i].time.trimmed().isEmpty() ? QString() : timeText(entries[i].time);
        QLabel* statusLabel = onlineDetailLabel(status, "orderStatusEntryStatus", QStringLiteral("font-weight: 600;"));
        QLabel* timeLabel = onlineDetailLabel(time, "orderStatusEntryTime", QStringLiteral("color: #667085; font-size: 12px;"));
        // The large layout stacks the time under the status to suit its narrow panel; the other
        // one has the full width and puts the time at the right edge.
        if (large) {
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(statusLabel);
            texts->addWidget(timeLabel);
            row->addLayout(texts, 1);
        } else {
            row->addWidget(statusLabel);
            row->addStretch();
            row->addWidget(timeLabel);
        }
        column->addWidget(item);
        // The joining line is drawn after every entry but the last, so four statuses get three
        // lines and none hangs below the end.
        if (i + 1 < entries.size()) {
            auto* join = new QHBoxLayout;
            // The left margin of 4 brings the line in under the middle of the 10-pixel dot.
            join->setContentsMargins(4, 2, 0, 2);
            auto* line = new zt_widgets::VerticalDottedLine(18, 3, 3, QColor(0x07, 0xC5, 0x45), box);
            join->addWidget(line, 0, Qt::AlignLeft);
            column->addLayout(join);
        }
    }
}

}  // namespace rodi

#include "moc_online_order_detail_widget.cpp"
