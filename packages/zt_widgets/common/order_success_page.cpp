/*
 * Builds the page shown after an order, refund, stock or similar operation has gone through: a
 * picture above a white card whose lines depend on the type held in the model variant. The
 * constructor does all the work once, and the page has no way here to show another model later. It
 * visits model_ and fills the card through the line, tiles and actionBar helpers, which parent
 * each widget to the card or to a container in it. The callbacks in the options are copied into
 * the action labels, which run them on a tap or from the keyboard.
 */
#include "zt_widgets/common/order_success_page.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "zt_core/widgets/svg_icon.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/tap_label.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

using namespace zt_core;

namespace {

// The u suffix picks QColor's QRgb constructor, which ignores the alpha byte and gives an opaque
// colour.
const QColor kSuccessDark(0xFF161747u);
const QColor kSuccessGrey(0xFF737491u);

QLabel* successLine(const QString& text, double size, int weight, QColor color, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text is set before the text itself, so a name or message that contains angle brackets
    // is shown as written and not read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    applyTextStyle(label, TextStyle{color, weight, size});
    return label;
}

// The callback is copied twice, for the tap and for the keys, so both ways in do the same. It may
// be empty: the label is then still shown and takes focus, and the key action does nothing.
TapLabel* successAction(const QString& text, std::function<void()> onTap, QWidget* parent) {
    auto* label = new TapLabel(text, onTap, parent);
    label->setMinimumWidth(120);
    applyTextStyle(label, TextStyle{kSuccessDark, 500, 13});
    label->setCursor(Qt::PointingHandCursor);
    // A row for the keys: Left and Right move along it.
    KeyActivation::enable(label, [onTap] {
        if (onTap) onTap();
    }, {.group = QStringLiteral("successAction")});
    return label;
}

QWidget* infoTile(const QString& label, const QString& value, const QString& name, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(name);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = successLine(label, 12, 400, kSuccessGrey, tile);
    // Overrides the centring that successLine gives, as the caption and its value line up on the
    // left edge of the tile.
    caption->setAlignment(Qt::AlignLeft);
    auto* text = successLine(value, 14, 600, kSuccessDark, tile);
    text->setAlignment(Qt::AlignLeft);
    // The value can be looked up apart from its tile: a tile named tileTime holds a label named
    // tileTimeValue.
    text->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(caption);
    column->addWidget(text);
    return tile;
}

QWidget* actionBar(const std::vector<std::pair<QString, std::function<void()>>>& actions, QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("successActions"));
    // The id selector keeps the background and radius on the bar itself; a bare rule would be
    // inherited by the labels inside it.
    bar->setStyleSheet(QStringLiteral("#successActions { background: #F0F9FF; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 14, 12, 14);
    row->setSpacing(16);
    row->addStretch();
    // The labels are laid out in the order of the list and share the bar as parent, which is what
    // makes them one group for the arrow keys.
    for (const auto& [label, action] : actions) row->addWidget(successAction(label, action, bar));
    row->addStretch();
    return bar;
}

PriceTextWrapper* successAmount(double amount, QWidget* parent) {
    PriceTextOptions o;
    o.fontSize = 30;
    o.amountColor = kSuccessDark;
    auto* price = new PriceTextWrapper(amount, o, parent);
    price->setObjectName(QStringLiteral("successAmount"));
    return price;
}

}  // namespace

// Tries the text as ISO date and time with milliseconds, then without, then as a Unix time, and
// shows it unchanged if none fits. A time that cannot be read is therefore still visible on the
// page, while a missing or blank one becomes a dash.
QString successTimeText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return QStringLiteral("-");
    QDateTime moment = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!moment.isValid()) moment = QDateTime::fromString(*text, Qt::ISODate);
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    // Only text made wholly of digits is taken for a Unix time. One too long for 64 bits leaves ok
    // false, so the moment stays invalid and the text is returned as it came.
    if (!moment.isValid() && digits.match(*text).hasMatch()) {
        bool ok = false;
        const qint64 value = text->toLongLong(&ok);
        if (ok) {
            // The length decides the unit: the ten digits of 1700000000 are seconds and the
            // thirteen of 1700000000000 are milliseconds, and both give the same moment in
            // November 2023. Any other length is read as milliseconds too.
            moment = text->size() == 10 ? QDateTime::fromSecsSinceEpoch(value) : QDateTime::fromMSecsSinceEpoch(value);
        }
    }
    if (!moment.isValid()) return *text;
    return DateTimeUtils::formatDate(moment, QStringLiteral("MMM d, yyyy, hh:mm a"));
}

// Keeps the first appearance of each name and its order, so Cash, Card, Cash gives "Cash, Card".
// The comparison is case-sensitive, and an empty list gives a dash.
QString successPaymentMethodsText(const QStringList& names) {
    QStringList distinct;
    for (const QString& n : names) {
        if (!distinct.contains(n)) distinct << n;
    }
    return distinct.isEmpty() ? QStringLiteral("-") : distinct.join(QStringLiteral(", "));
}

// Zero takes the plural, as in "0 Products".
QString productWord(qint64 count) { return count == 1 ? QStringLiteral("Product") : QStringLiteral("Products"); }
QString itemWord(qint64 count) { return count == 1 ? QStringLiteral("Item") : QStringLiteral("Items"); }

// Holding an order has its own animation; every other model type shares the one for done.
QString OrderSuccessPageWidget::animationAsset(const StatusScreenModel& model) {
    return std::holds_alternative<HoldOrderSuccessParam>(model) ? QStringLiteral("assets/lottie/hold.json")
                                                                 : QStringLiteral("assets/lottie/done.json");
}

OrderSuccessPageWidget::OrderSuccessPageWidget(StatusScreenModel model, OrderSuccessPageOptions options,
                                               QWidget* parent)
    : QWidget(parent), model_(std::move(model)), options_(std::move(options)) {
    // From here on read model_ and options_, not the parameters, which have been moved from.
    setObjectName(QStringLiteral("orderSuccessPage"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    // This stretch and the one added last share the spare height, which keeps the picture and card
    // in the middle of the page.
    column->addStretch();
    // The picture: a still check stands for the animation.
    const bool hold = std::holds_alternative<HoldOrderSuccessParam>(model_);
    auto* picture = widgetIcon(QStringLiteral("check_circle"), 116, 116,
                               hold ? QColor(0xFFF68E1Eu) : QColor(0xFF07C545u), this);
    picture->setObjectName(QStringLiteral("successPicture"));
    column->addWidget(picture, 0, Qt::AlignHCenter);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("successCard"));
    card->setStyleSheet(QStringLiteral("#successCard { background: white; border-radius: 12px; }"));
    // The card follows its content between 320 and 700 px; beyond that the stretches beside it
    // take the width.
    card->setMaximumWidth(700);
    card->setMinimumWidth(320);
    auto* body = new QVBoxLayout(card);
    body->setContentsMargins(12, 20, 12, 20);
    body->setSpacing(8);
    // Adds one centred line to the card, below what is there already, so the order of the calls in
    // each branch is the order on screen. The object name is optional and is set for lines that
    // need to be found later.
    const auto line = [&](const QString& text, double size, int weight, QColor color, const QString& name = {}) {
        auto* l = successLine(text, size, weight, color, card);
        if (!name.isEmpty()) l->setObjectName(name);
        body->addWidget(l);
        return l;
    };
    // Puts ready-made tiles side by side in the middle of the card. The tiles already have the
    // card as parent, so the layout places them without taking ownership.
    const auto tiles = [&](std::vector<QWidget*> list) {
        auto* row = new QHBoxLayout;
        row->setSpacing(40);
        row->addStretch();
        for (QWidget* t : list) row->addWidget(t);
        row->addStretch();
        body->addLayout(row);
    };
    const QString& cur = options_.currency;
    const OrderSuccessPageOptions& o = options_;
    // The generic lambda is compiled once for each type the variant can hold. The if constexpr
    // chain drops the branches for other types, which is why each may use fields that the others
    // lack. A type added to the variant without a branch would still compile and show an empty
    // card.
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            // M is the bare type: m is a const reference, and without the decay none of these
            // comparisons would match.
            if constexpr (std::is_same_v<M, OrderStatusModel>) {
                // In this branch the caller can replace the wording through the options; the text
                // given here is the fallback.
                line(o.titleText.value_or(QStringLiteral("Order Created!")), 16, 700, QColor(0xFF07C545u),
                     QStringLiteral("successTitle"));
                body->addWidget(successAmount(m.grossBill, card), 0, Qt::AlignHCenter);
                line(o.amountPaidText.value_or(QStringLiteral("Total amount paid")), 14, 400, kSuccessGrey);
                tiles({infoTile(o.orderIdLabel.value_or(QStringLiteral("Order ID")),
                                m.orderSummary.orderID.value_or(QStringLiteral("-")), QStringLiteral("tileOrderId"), card),
                       infoTile(o.paymentMethodLabel.value_or(QStringLiteral("Payment Method")),
                                successPaymentMethodsText(m.paymentNames), QStringLiteral("tilePayment"), card),
                       infoTile(o.dateTimeLabel.value_or(QStringLiteral("Date & Time")),
                                successTimeText(m.orderSummary.orderCreationTimeLocal), QStringLiteral("tileTime"),
                                card)});
                // The send callback takes the whole variant, while m is just the type inside it.
                // The lambda holds its own copy, as it runs long after this visit has ended.
                const StatusScreenModel whole = model_;
                // Wrapped only when it is set, so a missing callback reaches the label as an empty
                // function and not as a wrapper that would throw when it calls an empty one.
                auto send = o.onSendInvoice;
                body->addWidget(actionBar(
                    {{o.viewDetailsLabel.value_or(QStringLiteral("View Details")), o.onViewDetails},
                     {o.printReceiptLabel.value_or(QStringLiteral("Print Receipt")), o.onPrintReceipt},
                     {o.viewPdfLabel.value_or(QStringLiteral("View PDF")), o.onViewInvoice},
                     {o.sendInvoiceLabel.value_or(QStringLiteral("Send Invoice")),
                      send ? std::function<void()>([send, whole] { send(whole); }) : std::function<void()>()}},
                    card));
            } else if constexpr (std::is_same_v<M, HoldOrderSuccessParam>) {
                line(QStringLiteral("On Hold"), 16, 600, kSuccessDark, QStringLiteral("successTitle"));
                // The line is left out when there is no ID, so no bare caption is shown.
                if (!m.holdOrderId.isEmpty()) {
                    line(QStringLiteral("Hold Order ID: ") + m.holdOrderId, 13, 400, kSuccessGrey,
                         QStringLiteral("holdOrderId"));
                }
                // The currency from the options is passed to the formatter here; the large amounts
                // made by successAmount are given the number alone.
                line(QStringLiteral("Total: ") + NumberFormatter::price(m.total, cur), 18, 700, kSuccessDark);
                body->addWidget(actionBar({{QStringLiteral("View All"), o.onViewAll}}, card));
            } else if constexpr (std::is_same_v<M, RefundOrderSuccessParam>) {
                line(QStringLiteral("Refund Completed"), 16, 700, kSuccessDark, QStringLiteral("successTitle"));
                body->addWidget(successAmount(m.totalRefunded, card), 0, Qt::AlignHCenter);
                line(QStringLiteral("Total Refunded"), 14, 400, kSuccessGrey);
                tiles({infoTile(QStringLiteral("Date & Time"), successTimeText(m.refundTime), QStringLiteral("tileTime"),
                                card),
                       infoTile(QStringLiteral("Order ID"), m.orderId.value_or(QStringLiteral("-")),
                                QStringLiteral("tileOrderId"), card),
                       infoTile(QStringLiteral("Refund ID"), m.refundOrderId.value_or(QStringLiteral("-")),
                                QStringLiteral("tileRefundId"), card)});
                // The refund has no print callback of its own: it shares onPrintReceipt with the
                // created order, so the caller's handler has to suit the model it passed.
                body->addWidget(actionBar({{QStringLiteral("Print Refund Invoice"), o.onPrintReceipt}}, card));
            } else if constexpr (std::is_same_v<M, PIStatusModel>) {
                line(QStringLiteral("The proforma invoice was created successfully."), 18, 600, kSuccessDark,
                     QStringLiteral("successTitle"));
                line(QStringLiteral("Total : ") + NumberFormatter::price(m.report.PISummary.grossBill, cur), 24, 700,
                     kSuccessDark);
                // The same copy as for a created order, since this lambda too outlives the visit.
                const StatusScreenModel whole = model_;
                auto send = o.onSendInvoice;
                body->addWidget(actionBar(
                    {{QStringLiteral("View Invoice"), o.onViewInvoice},
                     {QStringLiteral("Send Invoice"),
                      send ? std::function<void()>([send, whole] { send(whole); }) : std::function<void()>()},
                     {QStringLiteral("View Details"), o.onViewDetails}},
                    card));
            } else if constexpr (std::is_same_v<M, CreditSettlementSuccessModel>) {
                line(QStringLiteral("Amount Settled"), 18, 600, kSuccessDark, QStringLiteral("successTitle"));
                // This type, the added balance and the purchase order have no action bar, so the
                // callbacks in the options go unused for them.
                line(QStringLiteral("Amount Due: ") + NumberFormatter::price(m.amountDue, cur), 24, 700, kSuccessDark);
            } else if constexpr (std::is_same_v<M, CustomerBalanceStatusModel>) {
                line(QStringLiteral("Balance Added"), 18, 600, kSuccessDark, QStringLiteral("successTitle"));
                line(QStringLiteral("Amount Added : ") + NumberFormatter::price(m.amount, cur), 24, 700, kSuccessDark);
            } else if constexpr (std::is_same_v<M, CreatePurchaseOrderStatusModel>) {
                line(m.message, 16, 700, kSuccessDark, QStringLiteral("successTitle"));
                line(QStringLiteral("Vendor Name : ") + m.vendorName, 14, 400, kSuccessGrey);
                line(QStringLiteral("Total Products : ") + QString::number(m.totalProducts), 22, 700, kSuccessDark);
                // A missing ID leaves the caption with nothing after it, unlike the tiles, which
                // show a dash.
                line(QStringLiteral("Purchase Order ID : ") + m.purchaseOrderID.value_or(QString()), 22, 700,
                     kSuccessDark);
                line(QStringLiteral("Shipment Mode : ") + m.shipmentMode, 22, 700, kSuccessDark);
            } else if constexpr (std::is_same_v<M, AddStockStatusModel>) {
                // The model's own message comes first, and the fixed title is used when it is
                // empty.
                line(m.message.isEmpty() ? QStringLiteral("Stock Added") : m.message, 18, 600, kSuccessDark,
                     QStringLiteral("successTitle"));
                if (!m.sourceName.isEmpty()) line(m.sourceName, 12, 400, kSuccessGrey);
                // The count is followed by its word, as in "Total Products : 1 Product" or "Total
                // Products : 3 Products".
                line(QStringLiteral("Total Products : ") + QString::number(m.totalProducts) + QLatin1Char(' ') +
                         productWord(m.totalProducts),
                     22, 700, kSuccessDark, QStringLiteral("stockProducts"));
                // The quantity is compared as it is and not passed to itemWord, which takes a
                // whole number: 1.5 would be cut to 1 there and read "Item".
                line(QStringLiteral("Quantity ") + QString::number(m.totalQuantity) + QLatin1Char(' ') +
                         (m.totalQuantity == 1.0 ? QStringLiteral("Item") : QStringLiteral("Items")),
                     12, 400, kSuccessGrey, QStringLiteral("stockQuantity"));
                line(QStringLiteral("Transaction ID : ") + QString::number(m.transactionID), 22, 700, kSuccessDark);
                body->addWidget(actionBar({{QStringLiteral("View Invoice"), o.onViewInvoice}}, card));
            } else if constexpr (std::is_same_v<M, RequestStockStatusModel>) {
                line(QStringLiteral("The stock requisition was submitted successfully."), 16, 700, kSuccessDark,
                     QStringLiteral("successTitle"));
                line(m.fulfillmentSourceType, 12, 400, kSuccessGrey);
                line(QStringLiteral("Total Products : ") + QString::number(m.totalItemNumber), 22, 700, kSuccessDark);
                line(QStringLiteral("Requisition ID : ") + QString::number(m.requisitionID), 22, 700, kSuccessDark);
                body->addWidget(actionBar({{QStringLiteral("View Invoice"), o.onViewInvoice}}, card));
            }
        },
        model_);
    // Centred by a row, not by alignment: an aligned item is given the height
    // the card needs at the column's whole width, so a title that wraps at the
    // card's own width would be cut, and the actions below it with it.
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(card);
    centred->addStretch();
    column->addLayout(centred);
    // Balances the stretch at the top; without it the card would sit at the bottom edge.
    column->addStretch();
}

}  // namespace zt_widgets

#include "moc_order_success_page.cpp"
