/*
 * Builds the top of the payment panel: a title with the total, the parts paid so far, the balance
 * left and, for ordinary sales, a full/split selector. The constructor lays everything out once
 * from its own copy of the options, which nothing here alters later, so a changed list of payments
 * needs a new banner. Only the pay type stays live: a tap or a key sets it on the caller's
 * ObservablePayType, whose changed signal repaints the selector. That object is held by plain
 * pointer and must outlive the banner. The same two row helpers serve the constructor and
 * paidParts, so the rows match in both places.
 */
#include "zt_widgets/payment/payable_amount_banner.h"

#include <cmath>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/tap_label.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_widgets {

namespace {

QLabel* bannerText(const QString& text, double size, int weight, QColor color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // tender names come from the back office
    label->setText(text);
    applyTextStyle(label, zt_core::TextStyle{color, weight, size});
    return label;
}

// The amount goes on as given. addRemainingRow rounds its figure first, while the paid rows and
// the total are handed over unrounded.
PriceTextWrapper* bannerPrice(double amount, double size, QColor color, QWidget* parent) {
    PriceTextOptions o;
    o.fontSize = size;
    o.amountColor = color;
    return new PriceTextWrapper(amount, o, parent);
}

}  // namespace

// Scales to whole cents, rounds and scales back: 0.125 becomes 12.5, then 13, then 0.13, and
// -0.125 becomes -0.13. It also clears the residue of binary sums, so 0.30000000000000004 comes
// out as 0.3.
double roundedToCents(double amount) { return std::round(amount * 100.0) / 100.0; }

QString PayableAmountBanner::tenderRowText(bool isRefund, const QString& tenderName) {
    return (isRefund ? QStringLiteral("Refund via ") : QStringLiteral("Paid Via ")) + tenderName;
}

namespace {
// The remove control's side; the remaining balance keeps the same room at
// its right so that its amount stands under the paid parts' amounts.
constexpr int kRemoveSize = 25;

// The parts paid so far, one row each with its remove control.
void addPaidRows(const PayableAmountBannerOptions& options, QWidget* parent, QVBoxLayout* body) {
    // Rows follow the list's order, and nothing is merged: two parts paid with the same tender
    // give two rows, each with its own remove control.
    for (const auto& selected : options.selectedPayments) {
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("tenderRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(bannerText(PayableAmountBanner::tenderRowText(options.isRefund, selected.payment.name), 12, 600,
                                   QColor(0xFF45456Cu), row),
                        1);
        line->addWidget(bannerPrice(selected.acceptModel.amount(), 12, QColor(0xFF2A6AB4u), row));
        // The button keeps its own copies of the callback and the payment, because the click comes
        // long after the loop variable and, for paidParts, perhaps the caller's options are gone.
        // With no callback set the click does nothing. The row is not taken away here; that is
        // left to whoever handles the callback.
        auto remove = options.onRemovePayment;
        ZtIconButton::Look look;
        look.size = kRemoveSize;
        look.radius = 12;
        look.iconName = QStringLiteral("close_small");
        look.iconColor = QColor(0xFFEF4444u);
        look.iconInset = QMargins(5, 5, 5, 5);
        auto* close = new ZtIconButton(look, [remove, selected] {
            if (remove) remove(selected);
        }, row);
        close->setToolTip(QStringLiteral("Remove Amount"));
        close->setObjectName(QStringLiteral("removeAmount"));
        line->addWidget(close);
        body->addWidget(row);
    }
}

// What is left to pay, once a part is paid.
void addRemainingRow(const PayableAmountBannerOptions& options, QWidget* parent, QVBoxLayout* body) {
    // The balance is the caller's figure, not the total less the rows above, so remainingAmount
    // has to be kept in step with selectedPayments.
    if (!options.selectedPayments.empty()) {
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("remainingBalance"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(bannerText(QStringLiteral("Remaining Balance"), 12, 600, QColor(0xFF45456Cu), row), 1);
        auto* amount = bannerPrice(roundedToCents(options.remainingAmount), 12, QColor(0xFF161747u), row);
        amount->setObjectName(QStringLiteral("remainingAmount"));
        line->addWidget(amount);
        // A widget, not a spacer: the row's spacing then comes before it
        // just as it comes before a paid part's remove control.
        auto* room = new QWidget(row);
        room->setObjectName(QStringLiteral("remainingRoom"));
        room->setFixedSize(kRemoveSize, 1);
        line->addWidget(room);
        body->addWidget(row);
    }
}
}  // namespace

QWidget* PayableAmountBanner::paidParts(const PayableAmountBannerOptions& options, QWidget* parent) {
    // The caller gets a null pointer rather than an empty box, so it must check the result before
    // placing it.
    if (options.selectedPayments.empty()) return nullptr;
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("paidParts"));
    // The id selector confines the background and the rounding to this frame; a bare rule would be
    // inherited by the labels and buttons inside it.
    box->setStyleSheet(QStringLiteral("#paidParts { background: #F2F9FA; border-radius: 16px; }"));
    auto* body = new QVBoxLayout(box);
    body->setContentsMargins(16, 8, 16, 8);
    body->setSpacing(6);
    addPaidRows(options, box, body);
    addRemainingRow(options, box, body);
    return box;
}

PayableAmountBanner::PayableAmountBanner(PayableAmountBannerOptions options, QWidget* parent)
    : QFrame(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("payableAmountBanner"));
    setStyleSheet(QStringLiteral("#payableAmountBanner { background: #F2F9FA; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("bannerHeader"));
    // The header paints its own colour over the banner's top, so it repeats the 16px radius there;
    // otherwise its square corners would cover the rounded ones.
    header->setStyleSheet(QStringLiteral("#bannerHeader { background: #F0F9FF; border-top-left-radius: 16px; "
                                         "border-top-right-radius: 16px; }"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(8, 24, 8, 8);
    headerColumn->setSpacing(8);
    auto* title = bannerText(options_.isRefund ? options_.refundAmountLabel : options_.payableAmountLabel, 14, 500,
                             QColor(0xFF161747u), header);
    title->setObjectName(QStringLiteral("bannerTitle"));
    title->setAlignment(Qt::AlignCenter);
    headerColumn->addWidget(title);
    auto* total = bannerPrice(options_.totalAmount, 25, QColor(0xFF161747u), header);
    total->setObjectName(QStringLiteral("bannerTotal"));
    headerColumn->addWidget(total, 0, Qt::AlignHCenter);
    column->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 8);
    body->setSpacing(6);
    // With partsBelow neither row helper runs here, and the body holds at most the divider.
    // Otherwise the order is paid parts, divider, remaining balance.
    if (!options_.partsBelow) addPaidRows(options_, this, body);
    // Any one of the three flags takes away both the divider and the selector.
    const bool plainSale = !options_.isRefund && !options_.isCreditSettlement && !options_.isAddBalance;
    if (plainSale) {
        auto* divider = new HorizontalDottedLine(-1, 6, 6, QColor(0xFFF0F9FFu), this);
        divider->setObjectName(QStringLiteral("bannerDivider"));
        body->addWidget(divider);
    }
    if (!options_.partsBelow) addRemainingRow(options_, this, body);
    column->addLayout(body);

    // Unless all three conditions hold, no selector is built and full_ and split_ stay null.
    // paintSelector uses both labels and the pay type without a check, so it may only be called
    // from inside this block.
    if (plainSale && options_.payType && tenders::isPositiveAmount(options_.remainingAmount)) {
        auto* selector = new QWidget(this);
        selector->setObjectName(QStringLiteral("payTypeSelector"));
        auto* line = new QHBoxLayout(selector);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        ObservablePayType* payType = options_.payType;
        full_ = new TapLabel(options_.payInFullLabel, [this, payType] {
            if (isFullEnabled()) payType->setValue(PayType::full);
        }, selector);
        full_->setObjectName(QStringLiteral("payInFull"));
        split_ = new TapLabel(options_.splitPaymentLabel, [this, payType] {
            if (isSplitEnabled()) payType->setValue(PayType::split);
        }, selector);
        split_->setObjectName(QStringLiteral("splitPayment"));
        // The two options are one row for the keys: Left and Right move,
        // Enter or Space choose.
        KeyActivation::enable(full_, [this, payType] {
            if (isFullEnabled()) payType->setValue(PayType::full);
        }, {.group = QStringLiteral("payTypeOption")});
        KeyActivation::enable(split_, [this, payType] {
            if (isSplitEnabled()) payType->setValue(PayType::split);
        }, {.group = QStringLiteral("payTypeOption")});
        line->addWidget(full_, 1);
        line->addWidget(split_, 1);
        column->addWidget(selector);
        // The banner is the connection's context, so the link ends when the banner is destroyed.
        // The direct call that follows is needed because ObservablePayType signals only a change
        // of value, never the value it starts with.
        connect(payType, &ObservablePayType::changed, this, [this] { paintSelector(); });
        paintSelector();
    }
}

// Full payment is open only before the first part is taken: once 300 of 1000 is paid the list has
// one entry and this turns false. The pay type itself is not switched here.
bool PayableAmountBanner::isFullEnabled() const { return options_.selectedPayments.empty(); }

// Having no tender chosen leaves splitting enabled; only the no-charge key turns it off.
bool PayableAmountBanner::isSplitEnabled() const {
    return !(options_.selectedPayment && options_.selectedPayment->key == QLatin1String("PAYMENT_NO_CHARGE"));
}

void PayableAmountBanner::paintSelector() {
    const PayType current = options_.payType->value();
    // Chosen and enabled are independent: an option that is chosen but disabled keeps the primary
    // fill and is drawn at half opacity. The last flag picks which bottom corner is rounded, so
    // that the pair follows the banner's own outline.
    const auto paint = [](QLabel* option, bool chosen, bool enabled, bool last) {
        const QColor fill = chosen ? themePrimary() : QColor(0xFFE2F4FFu);
        const QColor text = chosen ? QColor(Qt::white) : QColor(0xFF161747u);
        option->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding: 12px; font-size: 14px; "
                                             "font-weight: 700; %3 }")
                                  .arg(cssColor(fill), cssColor(text),
                                       last ? QStringLiteral("border-bottom-right-radius: 16px;")
                                            : QStringLiteral("border-bottom-left-radius: 16px;")));
        // A widget owns its graphics effect and deletes the old one when a new one is set, so
        // making one on every repaint does not pile them up.
        auto* fade = new QGraphicsOpacityEffect(option);
        fade->setOpacity(enabled ? 1.0 : 0.5);
        option->setGraphicsEffect(fade);
        option->setEnabled(enabled);
    };
    paint(full_, current == PayType::full, isFullEnabled(), false);
    paint(split_, current == PayType::split, isSplitEnabled(), true);
}

}  // namespace zt_widgets

#include "moc_payable_amount_banner.cpp"
