/*
 * Lays out the payment panel as one column whose content depends on the tender state: either the
 * banner with a tender grid and settlement buttons, or the banner with a confirm button. Amounts
 * and visibility come from the functions in tenders, all fed by one input snapshot taken when the
 * panel is built. A change of pay type runs buildGrid() again on a fresh snapshot, while the other
 * parts built here stay as they were. Taps leave through the callbacks in the options, and the
 * panel changes no payment itself.
 */
#include "zt_widgets/payment/payment_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_core/utils/currency_text.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/payment_type_tile.h"

namespace zt_widgets {

// The colours come in two pairs: white content on a primary fill when highlighted, primary content
// on white with a border otherwise. The content colour is shared by the title, amount, arrow and
// the built-in icon; a custom icon keeps its own colours.
SettlementButton::SettlementButton(const QString& iconPath, const QString& title, std::function<void()> onTap,
                                   bool isHighlighted, double amount, QWidget* customIcon, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("settlementButton"));
    const QColor primary = themePrimary();
    const QColor content = isHighlighted ? QColor(Qt::white) : primary;
    setFixedHeight(66);
    setCursor(Qt::PointingHandCursor);
    // The style selects by class name, with Qt's "--" standing for the namespace separator.
    // PaymentWidget gives each button another object name after construction, so a selector on
    // "settlementButton" would stop matching.
    setStyleSheet(isHighlighted
                      ? QStringLiteral("zt_widgets--SettlementButton { background: %1; border-radius: 14px; border: none; }")
                            .arg(cssColor(primary))
                      : QStringLiteral("zt_widgets--SettlementButton { background: white; border-radius: 14px; border: 1.4px solid %1; }")
                            .arg(cssColor(primary)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(12);
    auto* iconBox = new QFrame(this);
    iconBox->setObjectName(QStringLiteral("settlementIconBox"));
    iconBox->setFixedSize(40, 40);
    iconBox->setStyleSheet(QStringLiteral("#settlementIconBox { background: %1; border-radius: 10px; border: none; }")
                               .arg(cssColor(withOpacity(isHighlighted ? QColor(Qt::white) : primary,
                                                         isHighlighted ? 0.18 : 0.10))));
    auto* iconRow = new QHBoxLayout(iconBox);
    iconRow->setContentsMargins(0, 0, 0, 0);
    // A custom icon wins and iconPath is then not used. Callers may pass it without a parent:
    // setParent() below hands it to the icon box, which deletes it along with the button.
    QWidget* glyph = customIcon ? customIcon : widgetIconAt(iconPath, 20, content, iconBox);
    glyph->setParent(iconBox);
    iconRow->addWidget(glyph, 0, Qt::AlignCenter);
    row->addWidget(iconBox);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("settlementTitle"));
    caption->setTextFormat(Qt::PlainText);
    applyTextStyle(caption, zt_core::TextStyle{content, 600, 13});
    texts->addWidget(caption);
    PriceTextOptions price;
    price.fontSize = 16;
    price.amountColor = content;
    auto* amountText = new PriceTextWrapper(amount, price, this);
    amountText->setObjectName(QStringLiteral("settlementAmount"));
    texts->addWidget(amountText);
    row->addLayout(texts);
    row->addStretch(1);
    row->addWidget(widgetIcon(QStringLiteral("arrow_forward"), 15, 15, content, this));
    // The callable is copied before it runs, so it outlives a tap that deletes this button. On a
    // highlighted button the frame is dark, because a primary one would not stand out from the
    // primary fill.
    KeyActivation::enable(this, [this] {
        const auto tap = onTap_;
        if (tap) tap();
    }, {.arrows = false, .frameRadius = 14, .frameColor = isHighlighted ? QColor(0xFF161747u) : primary});
}

// The release counts only inside the button, so pressing and then dragging off cancels the tap.
void SettlementButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// Both limits belong to the range above them: 599 gives 2 columns, 600 and 1199 give 4, and 1200
// gives 2 again.
int PaymentWidget::gridColumns(int windowWidth) { return (windowWidth < 600 || windowWidth >= 1200) ? 2 : 4; }

// Returns a copy of the tender inputs with the pay type read at this moment. Without an
// observable, the pay type stored in the inputs stands.
TenderListInput PaymentWidget::inputNow() const {
    TenderListInput in = options_.tenders;
    if (options_.payType) in.payType = options_.payType->value();
    return in;
}

// From top to bottom: banner, grid, paid parts, stretch, refund note, settlement buttons, confirm
// button. The stretch takes the spare height, which pushes whatever follows it to the foot of the
// panel.
PaymentWidget::PaymentWidget(PaymentWidgetOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("paymentWidget"));
    const TenderListInput in = inputNow();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    PayableAmountBannerOptions banner;
    banner.remainingAmount = in.remainingAmount;
    banner.totalAmount = in.totalAmount;
    banner.isRefund = in.isRefund;
    banner.isCreditSettlement = in.isCreditSettlement;
    banner.isAddBalance = in.isAddBalance;
    banner.payType = options_.payType;
    banner.selectedPayments = in.selectedPayments;
    banner.onRemovePayment = options_.onRemovePayment;
    banner.selectedPayment = options_.selectedPayment;
    banner.payableAmountLabel = options_.payableAmountLabel;
    banner.refundAmountLabel = options_.refundAmountLabel;
    banner.payInFullLabel = options_.payInFullLabel;
    banner.splitPaymentLabel = options_.splitPaymentLabel;
    // While tenders are offered the paid parts go under them, so a part
    // paid never moves a tile from under the cashier's finger.
    banner.partsBelow = !in.isPaymentComplete;
    // This has to come before the next statement, which moves the banner options away. A null
    // result means there is nothing to place under the grid.
    QWidget* parts = banner.partsBelow ? PayableAmountBanner::paidParts(banner, this) : nullptr;
    column->addWidget(new PayableAmountBanner(std::move(banner), this));

    if (in.isPaymentComplete) {
        column->addStretch(1);
    } else {
        // grid_ and gridLayout_ are set in this branch alone and stay null once the payment is
        // complete. buildGrid() uses gridLayout_ unchecked, so it is called and connected only
        // here.
        grid_ = new QWidget(this);
        grid_->setObjectName(QStringLiteral("tenderGrid"));
        gridLayout_ = new QGridLayout(grid_);
        gridLayout_->setContentsMargins(10, 10, 10, 0);
        gridLayout_->setSpacing(24);
        column->addWidget(grid_);
        if (parts) column->addWidget(parts);
        column->addStretch(1);
        buildGrid();
        // With this as the context object, Qt drops the connection when the panel is destroyed, so
        // the lambda cannot run on a deleted panel.
        if (options_.payType) connect(options_.payType, &ObservablePayType::changed, this, [this] { buildGrid(); });
    }

    if (tenders::showDisabledTenderNote(in)) {
        auto* note = new QWidget(this);
        note->setObjectName(QStringLiteral("refundNoBalanceNote"));
        auto* noteRow = new QHBoxLayout(note);
        noteRow->setContentsMargins(12, 4, 12, 4);
        noteRow->setSpacing(6);
        noteRow->addWidget(widgetIcon(QStringLiteral("info_outline"), 14, 14, QColor(0xFF737491u), note));
        auto* text = new QLabel(options_.refundNoBalanceNote, note);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        applyTextStyle(text, zt_core::TextStyle{QColor(0xFF737491u), 400, 11});
        noteRow->addWidget(text, 1);
        column->addWidget(note);
    }
    // Binds an action to its payment and amount by value. The callback thus gets the same amount
    // the button was built to show, and the bound callable does not depend on options_.
    const auto settle = [](const std::function<void(const zt_core::Payment&, double)>& action,
                               const zt_core::Payment& payment, double amount) {
        return [action, payment, amount] {
            if (action) action(payment, amount);
        };
    };
    // The two differ by what is still open on loyalty: cash leaves that part out, a credit note
    // does not.
    const double cash = tenders::cashSettlementAmount(in);
    const double issue = tenders::issueCreditNoteAmount(in);
    if (tenders::showCashSettlement(in)) {
        auto* button = new SettlementButton(QStringLiteral("assets/svg/cash_icon.svg"), QStringLiteral("Cash Settlement"),
                                            settle(options_.onCashSettlement, tenders::cashPayment(), cash), true, cash,
                                            nullptr, this);
        button->setObjectName(QStringLiteral("cashSettlementButton"));
        column->addWidget(button);
        // The column's spacing of 20 counts once between two widgets, so a spacer of 8 - 20 = -12
        // leaves a gap of 8. The 12 - 20 further down leaves 12 in the same way.
        column->addSpacing(8 - 20);
    }
    if (tenders::showIssueCreditNote(in)) {
        // Stays null unless the currency code is a dirham one and its currency is found; the
        // button then falls back to the credit note icon.
        QWidget* dirham = nullptr;
        if (tenders::usesDirhamIcon(options_.currencyCode)) {
            if (const auto currency = zt_core::CustomCurrencyHelper::getCurrency(options_.currencyCode)) {
                // Made without a parent, as SettlementButton takes it over.
                auto* icon = new QLabel;
                icon->setObjectName(QStringLiteral("dirhamIcon"));
                icon->setPixmap(QPixmap::fromImage(
                    zt_core::SvgIcon::render(currency->iconAsset, QSize(20, 20), themePrimary())));
                dirham = icon;
            }
        }
        auto* button = new SettlementButton(QStringLiteral("assets/svg/credit_note_icon.svg"),
                                            QStringLiteral("Issue Credit Note"),
                                            settle(options_.onIssueCreditNote, tenders::creditNotePayment(), issue),
                                            false, issue, dirham, this);
        button->setObjectName(QStringLiteral("issueCreditNoteButton"));
        column->addWidget(button);
        column->addSpacing(12 - 20);
    }
    // The check already requires nectorPayment to be set, which is what allows the dereference
    // below. The amount is the cash one, the same value the check tests.
    if (tenders::showNectorWalletSettlement(in)) {
        auto* button = new SettlementButton(QStringLiteral("assets/svg/wallet_icon.svg"),
                                            QStringLiteral("Nector Wallet Settlement"),
                                            settle(options_.onNectorWalletSettlement, *in.nectorPayment, cash), false,
                                            cash, nullptr, this);
        button->setObjectName(QStringLiteral("nectorSettlementButton"));
        column->addWidget(button);
        column->addSpacing(12 - 20);
    }
    if (in.isPaymentComplete) {
        zt_core::PrimaryButtonOptions look;
        look.height = 60;
        auto* confirm = new zt_core::PrimaryButton(
            in.isRefund ? QStringLiteral("Confirm Refund") : QStringLiteral("Confirm Payment"), true, look, this);
        confirm->setObjectName(QStringLiteral("confirmPaymentButton"));
        // A key press goes through click(), so keyboard and mouse both end in the clicked handler
        // below and onConfirm has one place of call.
        KeyActivation::enable(confirm, [confirm] { confirm->click(); }, {.arrows = false, .frameColor = QColor(Qt::white)});
        connect(confirm, &QPushButton::clicked, this, [this] {
            if (options_.onConfirm) options_.onConfirm();
        });
        auto* inset = new QVBoxLayout;
        inset->setContentsMargins(16, 16, 16, 16);
        inset->addWidget(confirm);
        column->addLayout(inset);
    }
    // A gap narrowed under the last settlement has nothing below it to close
    // up to: left in, it would cut that button off at the panel's foot.
    if (const int last = column->count() - 1; last >= 0) {
        // The sign tells the gaps apart: a narrowed one has a negative height, whereas a stretch
        // has height 0 and stays. With the confirm button shown the last item is a layout, so
        // spacerItem() gives null. takeAt() hands the item over, hence the delete.
        if (QSpacerItem* gap = column->itemAt(last)->spacerItem(); gap && gap->sizeHint().height() < 0)
            delete column->takeAt(last);
    }
}

// Throws away the tiles and builds them anew, so amounts, enabled state and the set of tenders all
// reflect the current pay type. Needs gridLayout_ to be set.
void PaymentWidget::buildGrid() {
    // takeAt() gives up the layout item but not the widget it holds; that still belongs to grid_
    // and would stay on screen if it were not deleted too.
    while (QLayoutItem* item = gridLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const TenderListInput in = inputNow();
    const auto configured = tenders::toMap(options_.paymentIcons);
    // A width of 0 or less means the window's width at the time of building. The panel does not
    // watch for resizing, so the column count changes only when the grid is built again.
    int width = options_.windowWidth;
    if (width <= 0) width = window() ? window()->width() : 1280;
    const int columns = gridColumns(width);
    int place = 0;
    for (const zt_core::Payment& payment : tenders::visiblePaymentModes(in)) {
        PaymentTypeTile::Options tile;
        tile.isEnabled = tenders::isTileEnabled(in, payment);
        // Payments are compared by key alone, so a differing name or id does not affect the
        // selection.
        tile.isSelected = options_.selectedPayment && options_.selectedPayment->key == payment.key;
        tile.iconPath = tenders::icon(payment.key, configured);
        tile.title = options_.paymentLabel ? options_.paymentLabel(payment) : payment.name;
        if (const auto label = options_.shortcutLabels.find(payment.key); label != options_.shortcutLabels.end())
            tile.shortcutLabel = label->second;
        tile.amountLabel = tenders::paymentAmountLabel(in, payment.key);
        // Outside a refund the message stays unset, and a disabled tile gives its default text.
        if (in.isRefund) tile.disabledMessage = options_.refundNoBalanceNote;
        // The payment is captured by value, since the list being looped over is a temporary that
        // ends with the loop.
        tile.onTap = [this, payment] {
            if (options_.onPaymentTap) options_.onPaymentTap(payment);
        };
        auto* widget = new PaymentTypeTile(std::move(tile), grid_);
        // Fills row by row: with 4 columns, the sixth tile has place 5 and lands in row 1, column
        // 1, counting from 0.
        gridLayout_->addWidget(widget, place / columns, place % columns);
        ++place;
    }
    gridLayout_->setRowStretch(gridLayout_->rowCount(), 1);
}

}  // namespace zt_widgets

#include "moc_payment_widget.cpp"
