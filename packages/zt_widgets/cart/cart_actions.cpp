/*
 * Decides which cart buttons a billing situation calls for, then builds the dark bar, the
 * small-window footer and the sheet of further options. The bar and the footer work alike: the
 * constructor copies the situation, sets its has flags from the callbacks it was given, asks
 * cartBarButtons or cartFooterButtons for an ordered list, and walks that list in a switch that
 * makes one widget per entry. The list is computed once, so a changed situation needs a new
 * widget; only the bar's amount and the footer's header suffix can be replaced in place. Callbacks
 * are copied into the click handlers because the options die with the constructor.
 */
#include "zt_widgets/cart/cart_actions.h"

#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "zt_core/widgets/svg_icon.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/split_action_button.h"
#include "zt_widgets/common/tap_label.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_widgets {

using Kind = CartButton::Kind;
using zt_core::TableStatus;

// The charge button's chip copies this text when it is built, so a shortcut changed later does not
// reach a chip already on screen.
std::optional<QString> openPaymentShortcutLabel() {
    const auto* manager = zt_core::AppShortcutManager::current();
    if (!manager) return std::nullopt;
    const auto shortcut = manager->byId(QStringLiteral("open_payment"));
    if (!shortcut) return std::nullopt;
    return zt_core::PlatformShortcutLabel::format(*shortcut);
}

namespace {

// A fine-dining table's KOT button and, but on a secondary terminal, its bill
// button; a printed bill is charged instead.
void appendTableButtons(std::vector<CartButton>& out, const CartSituation& s, const QString& chargeText) {
    // The status is optional, and an empty optional equals neither value, so a table without a
    // status takes the last branch and gets "Print KOT".
    const bool running = s.tableStatus == TableStatus::orderRunning;
    const bool printed = s.tableStatus == TableStatus::billPrinted;
    if (printed) {
        // The third field is the enabled flag: a button without its callback is still listed, but
        // greyed out, so the row keeps its layout.
        out.push_back({Kind::reOpen, QStringLiteral("Re-Open"), s.hasReOpen});
    } else if (running) {
        out.push_back({Kind::kotSplit, QStringLiteral("Save & Print KOT"), s.hasKot});
    } else {
        out.push_back({Kind::printKot, QStringLiteral("Print KOT"), s.hasKot});
    }
    // The KOT or Re-Open button is already in the list by now, so a secondary terminal ends up
    // with that one alone; a printed bill there shows just "Re-Open".
    if (s.isSlaveDevice) return;
    // Example for a main terminal: a running order with disableAutomaticPrint off gives kotSplit
    // and printBill; with it on, kotSplit and billSplit. Once the bill is printed the pair is
    // reOpen and charge.
    if (printed) {
        out.push_back({Kind::charge, chargeText});
    } else if (s.disableAutomaticPrint) {
        out.push_back({Kind::billSplit, QStringLiteral("Save & Print Bill"), s.hasPrintBill});
    } else {
        out.push_back({Kind::printBill, QStringLiteral("Save & Print Bill"), s.hasPrintBill});
    }
}

}  // namespace

// The order of the tests is the rule here: the first matching mode returns its own complete list,
// and later modes are not looked at. A situation with both isDedoDodi and isTakeaway set therefore
// gets the table buttons in the bar, while the footer tests takeaway first and decides the other
// way.
std::vector<CartButton> cartBarButtons(const CartSituation& s) {
    std::vector<CartButton> out;
    const bool running = s.tableStatus == TableStatus::orderRunning;
    // Void mode ignores the remaining flags, the secondary terminal's included, and leaves both
    // entries enabled; whether "Remove & Re-Print" can be pressed is settled by the widgets from
    // onVoidReprint.
    if (s.isVoidMode) {
        out.push_back({Kind::voidCancel, QStringLiteral("Cancel")});
        out.push_back({Kind::voidReprint, QStringLiteral("Remove & Re-Print")});
        return out;
    }
    if (s.isDedoDodi) {
        if (s.showDeleteCart) out.push_back({Kind::deleteCart, {}});
        // The trailing space matters: the amount is drawn by a separate widget right after this
        // label, in a row with no spacing. The footer passes "Charge" without it because it shows
        // no amount.
        appendTableButtons(out, s, QStringLiteral("Charge "));
        return out;
    }
    if (s.isTakeaway) {
        if (s.showDeleteCart) out.push_back({Kind::deleteCart, {}});
        // A running takeaway order has no save button. A status that is not set counts as not
        // running, so a new order does get one.
        if (!running) {
            out.push_back({Kind::save, s.isQsr ? QStringLiteral("Save and Charge") : QStringLiteral("Save Order"),
                           s.hasKot});
        }
        // Charging is offered next to saving only when no KOT callback was given. Example: a
        // takeaway order that is not running, without onKot, on a main terminal and not isQsr
        // gives a disabled "Save Order" followed by "Charge ". With isQsr the save button itself
        // leads to the charge, so a second one is left out.
        if (!s.hasKot && !s.isSlaveDevice && !s.isQsr) out.push_back({Kind::charge, QStringLiteral("Charge ")});
        return out;
    }
    // The retail layout lists the delete button whatever showDeleteCart says; that flag counts for
    // tables and takeaway here, and for the footer.
    out.push_back({Kind::deleteCart, {}});
    // The empty text is a signal, not an omission: CartActionBar reads it as the retail charge
    // button and composes the label from its own options. Giving this entry a text would switch it
    // to the table and takeaway handling.
    if (!s.isSlaveDevice) out.push_back({Kind::charge, {}});
    if (s.showMoreDetail) out.push_back({Kind::moreDetail, {}});
    return out;
}

// Collects the icon buttons first and the order buttons after them, since the footer lays them out
// from left to right in list order. Unlike cartBarButtons it does not return per mode until the
// icons are in.
std::vector<CartButton> cartFooterButtons(const CartSituation& s, const CartFooterFlags& flags) {
    std::vector<CartButton> out;
    // Void mode must return before the icons below are added, otherwise delete or view-cart would
    // appear beside the two void buttons.
    if (s.isVoidMode) return cartBarButtons(s);
    const bool running = s.tableStatus == TableStatus::orderRunning;
    if (s.showDeleteCart) out.push_back({Kind::deleteCart, {}});
    if ((s.isDedoDodi || s.isTakeaway) && flags.showViewCart) out.push_back({Kind::viewCart, {}});
    if (flags.showMoreOptions) out.push_back({Kind::moreOptions, {}});
    // The primary button belongs to the retail layout; tables and takeaway orders put their own
    // save, KOT, bill or charge buttons in its place.
    if (flags.showPrimary && !s.isDedoDodi && !s.isTakeaway && !s.isSlaveDevice) out.push_back({Kind::primary, {}});
    if (s.isTakeaway) {
        // For a takeaway order showPrimary switches the whole save and charge group, so with it
        // off only the icons remain. The table buttons further down do not depend on it.
        if (!flags.showPrimary) return out;
        if (!running) {
            out.push_back({Kind::save, s.isQsr ? QStringLiteral("Save and Charge") : QStringLiteral("Save Order"),
                           s.hasKot});
        }
        if (!s.hasKot && !s.isSlaveDevice && !s.isQsr) out.push_back({Kind::charge, QStringLiteral("Charge")});
        return out;
    }
    if (s.isDedoDodi) appendTableButtons(out, s, QStringLiteral("Charge"));
    return out;
}

namespace {

// Shared by both widgets for their flat text buttons. The enabled flag and the callback are
// independent: an enabled button with an empty callback can be pressed but does nothing, so
// callers that want it greyed out must pass bool(callback) themselves. The default colours are the
// bar's; the footer passes its own fill, radius and disabled fill.
QPushButton* barButton(const QString& text, QColor textColor, bool enabled, std::function<void()> onTap,
                       QWidget* parent, QColor fill = Qt::white, int radius = 10,
                       QColor disabledFill = QColor(0xFF6B7280u)) {
    // A push button reads "&" as a mnemonic mark.
    auto* b = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    b->setMinimumHeight(45);
    b->setEnabled(enabled);
    // The disabled rule fixes the text to white, because a coloured label is meant for the normal
    // fill and not for the grey one.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: %3px; font-weight: 700; "
                                    "font-size: 14px; border: none; padding: 0 12px; } "
                                    "QPushButton:disabled { background: %4; color: white; }")
                         .arg(cssColor(fill), cssColor(textColor), QString::number(radius), cssColor(disabledFill)));
    // An empty std::function throws when called, so it is not connected at all.
    if (onTap) QObject::connect(b, &QPushButton::clicked, b, [onTap] { onTap(); });
    return b;
}

// Shows the charge button's shortcut chip only while the button has room
// for it beside the text and the amount: a narrow cart pane drops the chip
// rather than cut it (or the amount) off.
class ChargeChipFitter : public QObject {
public:
    // Owned by the button through the QObject parent, which is why the caller can create it and
    // drop the pointer. The chip and the texts must be children of the same button, as bare
    // pointers to them are kept.
    ChargeChipFitter(QWidget* button, QWidget* chip, std::vector<QWidget*> texts)
        : QObject(button), button_(button), chip_(chip), texts_(std::move(texts)) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            // The 16 is the row's two side margins of 8 and the 10 is the gap before the chip,
            // both set in chargeButton; change them together. Example: a chip of 40, a label of 50
            // and an amount of 60 need 16 + 10 + 40 + 50 + 60 = 176, so the chip shows at 176 and
            // is hidden at 175.
            int needed = 16 + 10 + chip_->sizeHint().width();
            for (QWidget* text : texts_) needed += text->sizeHint().width();
            // The sum above uses size hints, not current widths, so a hidden chip still counts in
            // full and comes back as soon as the button is wide enough.
            chip_->setVisible(button_->width() >= needed);
        }
        // The event is only observed. Returning true would keep the button from handling its own
        // resize or show.
        return false;
    }

private:
    QWidget* button_;
    QWidget* chip_;
    std::vector<QWidget*> texts_;
};

// Keeps the charge button at least as wide as its face's label and amount
// (the chip may go): a push button sizes itself by its own text, which is
// empty here, so a long label ("Create Purchase Order") would be cut under
// the amount. Measured again whenever the face is laid out anew (a style
// sheet above may change its font).
class ChargeFaceWidth : public QObject {
public:
    // Like the chip's filter, this object lives as long as the button that is its parent. It needs
    // the button's layout for the margins, so that layout should be in place by the time the first
    // event arrives.
    ChargeFaceWidth(QWidget* button, std::vector<QWidget*> texts)
        : QObject(button), button_(button), texts_(std::move(texts)) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A child whose size hint changes makes Qt send its parent a LayoutRequest, so the minimum
        // follows a longer label or amount as well as a change of font or style.
        if (watched == button_ &&
            (type == QEvent::Show || type == QEvent::LayoutRequest || type == QEvent::Polish ||
             type == QEvent::StyleChange || type == QEvent::FontChange)) {
            const QMargins m = button_->layout() ? button_->layout()->contentsMargins() : QMargins();
            // Example: margins of 8 and 8, a label of 150 and an amount of 70 give a minimum of
            // 236. The chip and its gap are left out on purpose, as the narrow button is allowed
            // to lose them.
            int needed = m.left() + m.right();
            for (QWidget* text : texts_) needed += text->sizeHint().width();
            if (button_->minimumWidth() != needed) button_->setMinimumWidth(needed);
        }
        return false;
    }

private:
    QWidget* button_;
    std::vector<QWidget*> texts_;
};

// The charge button's face: the text, or the label and the amount, and the
// payment shortcut chip.
QWidget* chargeButton(const QString& text, std::optional<double> amount, const std::optional<QString>& shortcut,
                      std::function<void()> onCharge, QWidget* parent) {
    // The button's own text stays empty; the label, the amount and the chip are child widgets laid
    // out over it, so that the amount can be updated without touching the label. It is created
    // enabled whether or not onCharge is set.
    auto* b = barButton(QString(), QColor(0xFF2A6AB4u), true, std::move(onCharge), parent);
    b->setObjectName(QStringLiteral("chargeButton"));
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    // This stretch and the one at the end of the row share the spare width equally, which keeps
    // the face centred.
    row->addStretch();
    auto* label = new QLabel(text, b);
    label->setObjectName(QStringLiteral("chargeText"));
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, zt_core::TextStyle{QColor(0xFF2A6AB4u), 700, 14});
    // Without this the label would be the target of the mouse instead of the button beneath it.
    // The amount and the chip need the same.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    std::vector<QWidget*> texts{label};
    if (amount) {
        PriceTextOptions o;
        o.fontSize = 14;
        o.amountColor = QColor(0xFF2A6AB4u);
        auto* price = new PriceTextWrapper(*amount, o, b);
        // CartActionBar looks the amount up by this object name to update it later, so the two
        // strings must match.
        price->setObjectName(QStringLiteral("chargeAmount"));
        price->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(price);
        texts.push_back(price);
    }
    // The list is copied here and moved into the chip fitter below. Swapping the two would leave
    // this object with an empty list and a minimum of the margins alone. It is also made without a
    // shortcut, since the label and the amount need their room either way.
    new ChargeFaceWidth(b, texts);
    if (shortcut) {
        row->addSpacing(10);
        auto* chip = new QLabel(*shortcut, b);
        chip->setObjectName(QStringLiteral("chargeShortcut"));
        chip->setStyleSheet(QStringLiteral("QLabel { color: #2A6AB4; font-size: 11px; font-weight: 700; "
                                           "background: rgba(42,106,180,46); border: 1px solid rgba(42,106,180,102); "
                                           "border-radius: 6px; padding: 3px 8px; }"));
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A fixed size policy stops the layout from squeezing the chip; it is shown whole or
        // hidden by the fitter.
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(chip);
        new ChargeChipFitter(b, chip, std::move(texts));
    }
    row->addStretch();
    return b;
}

}  // namespace

// The bar's style sheet names the same colour in hex, so change both together.
QColor CartActionBar::ground() { return QColor(0xFF2B5066u); }

// Painted by the bar itself: a page's style sheet above it must not leave the
// white labels on a light ground.
void CartActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ground());
}

CartActionBar::CartActionBar(CartActionBarOptions o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cartActionBar"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector is the bar's object name, so the background does not spread to the labels and
    // buttons inside. The name must be set to the same string.
    setStyleSheet(QStringLiteral("#cartActionBar { background: #2B5066; }"));
    setFixedHeight(90);
    CartSituation s = o.situation;
    // The caller's values for these three flags are overwritten, so a button's enabled state
    // cannot disagree with the callbacks. This has to happen before the list is computed.
    s.hasKot = bool(o.onKot);
    s.hasPrintBill = bool(o.onPrintBill);
    s.hasReOpen = bool(o.onReOpen);
    buttons_ = cartBarButtons(s);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 0, 0, 0);
    row->setSpacing(0);
    auto* optionArea = new QHBoxLayout;
    optionArea->setContentsMargins(12, 16, 12, 16);
    for (std::size_t i = 0; i < o.options.size(); ++i) {
        const auto& [label, icon] = o.options[i];
        auto* cell = new QWidget(this);
        // The second half of an option is a value to print for inventory and an icon name
        // otherwise, which is why the two branches treat it so differently. The inventory cells
        // are plain labels and do not call onOptionTap.
        cell->setFixedWidth(o.isInventory ? 150 : 110);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(o.isInventory ? 4 : 8);
        if (o.isInventory) {
            auto* name = new QLabel(label, cell);
            name->setTextFormat(Qt::PlainText);
            name->setAlignment(Qt::AlignCenter);
            applyTextStyle(name, zt_core::TextStyle{Qt::white, 700, 13});
            auto* value = new QLabel(icon, cell);
            value->setTextFormat(Qt::PlainText);
            value->setAlignment(Qt::AlignCenter);
            applyTextStyle(value, zt_core::TextStyle{Qt::white, 600, 15});
            column->addWidget(name);
            column->addWidget(value);
        } else {
            column->addWidget(widgetIcon(icon, 22, 22, QColor(Qt::white), cell), 0, Qt::AlignHCenter);
            auto tap = o.onOptionTap;
            // A plain copy, because a structured binding cannot be captured by a lambda before
            // C++20, and the option list is gone by the time of the tap.
            const QString chosen = label;
            auto* caption = new TapLabel(label, [tap, chosen] {
                if (tap) tap(chosen);
            }, cell);
            caption->setObjectName(QStringLiteral("cartOption"));
            applyTextStyle(caption, zt_core::TextStyle{Qt::white, 600, 12});
            // A caption longer than the cell ("Proforma Invoice") widens its
            // own cell rather than losing its first and last letters.
            const int needed = caption->fontMetrics().horizontalAdvance(label) + 12;
            if (needed > cell->minimumWidth()) cell->setFixedWidth(needed);
            column->addWidget(caption);
        }
        optionArea->addWidget(cell);
        // Dividers go between cells, so three options get two of them and a single option none.
        if (i + 1 < o.options.size()) {
            auto* divider = new QWidget(this);
            divider->setFixedWidth(1);
            divider->setStyleSheet(QStringLiteral("background: rgba(229,231,235,77);"));
            optionArea->addWidget(divider);
        }
    }
    optionArea->addStretch();
    // The stretch factor hands the spare width to the options, while the button box beside them
    // keeps its minimum of 420.
    row->addLayout(optionArea, 1);

    auto* buttonsBox = new QWidget(this);
    buttonsBox->setObjectName(QStringLiteral("cartButtons"));
    buttonsBox->setMinimumWidth(420);
    auto* buttons = new QHBoxLayout(buttonsBox);
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->setSpacing(12);
    const QColor blue(0xFF2A6AB4u);
    for (const CartButton& b : buttons_) {
        QWidget* w = nullptr;
        switch (b.kind) {
            case Kind::deleteCart: {
                auto remove = o.onDeleteCart;
                // With disableDelete the button is still drawn as usual but ignores the tap; it is
                // not greyed out.
                const bool deaf = o.disableDelete;
                w = deleteCartButton([remove, deaf] {
                    if (remove && !deaf) remove();
                }, buttonsBox);
                w->setObjectName(QStringLiteral("cartDeleteButton"));
                break;
            }
            case Kind::charge: {
                // Retail label, traced: an amount of 12.5 with the default chargeLabel gives
                // "Charge " followed by the price; no amount but a chargeText gives that text
                // alone; neither gives "View Cart". The other modes bring their own text and show
                // an amount of 0 when none was given.
                const bool retail = b.text.isEmpty();
                const QString text = retail ? (o.amount ? o.chargeLabel + QLatin1Char(' ')
                                                        : o.chargeText.value_or(QStringLiteral("View Cart")))
                                            : b.text;
                const std::optional<double> amount = retail ? o.amount : std::optional<double>(o.amount.value_or(0));
                // The chip is for the retail button alone, and even there not for inventory or
                // when the caller turned it off.
                w = chargeButton(text, amount, o.isInventory || !retail || !o.chargeShowsPaymentShortcut ? std::nullopt : openPaymentShortcutLabel(),
                                 o.onCharge, buttonsBox);
                break;
            }
            case Kind::save: {
                auto kot = o.onKot;
                auto charge = o.onCharge;
                const bool qsr = s.isQsr;
                // One button, two actions: with isQsr it goes to the charge callback, otherwise it
                // calls onKot with true. A plain button has no second choice to offer, so the
                // argument is fixed here, whereas the split buttons receive the callback itself.
                w = barButton(b.text, o.kotColor, b.enabled, [kot, charge, qsr] {
                    if (qsr) {
                        if (charge) charge();
                    } else if (kot) {
                        kot(true);
                    }
                }, buttonsBox);
                break;
            }
            case Kind::printKot: {
                auto kot = o.onKot;
                w = barButton(b.text, o.kotColor, b.enabled, [kot] {
                    if (kot) kot(true);
                }, buttonsBox);
                break;
            }
            case Kind::kotSplit:
                // The footer builds its KOT split button with the same name string, and the bill
                // split button has one of its own; keep the pairs equal in both places.
                w = SavePrintSplitButton::build(o.onKot, Qt::white, QColor(0xFF6B7280u), o.kotColor, 45, 10,
                                                QStringLiteral("Save & Print KOT"), QStringLiteral("Save KOT"),
                                                QStringLiteral("dedoDodiLastSavePrintKotAction"), buttonsBox);
                break;
            case Kind::reOpen:
                w = barButton(b.text, QColor(0xFF01B19Du), b.enabled, o.onReOpen, buttonsBox);
                break;
            case Kind::printBill: {
                auto bill = o.onPrintBill;
                w = barButton(b.text, blue, b.enabled, [bill] {
                    if (bill) bill(true);
                }, buttonsBox);
                break;
            }
            case Kind::billSplit:
                w = SavePrintSplitButton::build(o.onPrintBill, Qt::white, QColor(0xFF6B7280u), blue, 45, 10,
                                                QStringLiteral("Save & Print Bill"), QStringLiteral("Save Order"),
                                                QStringLiteral("dedoDodiLastSavePrintAction"), buttonsBox);
                break;
            case Kind::voidCancel:
                w = barButton(b.text, QColor(0xFFEF4444u), true, o.onVoidCancel, buttonsBox, QColor(0xFFFEF2F2u));
                break;
            case Kind::voidReprint:
                // The list leaves this entry enabled, so the callback is checked here. "Cancel"
                // above stays enabled in any case.
                w = barButton(b.text, QColor(0xFFF68E1Eu), bool(o.onVoidReprint), o.onVoidReprint, buttonsBox);
                break;
            case Kind::moreDetail:
                w = ZtIconButton::make(QStringLiteral("arrow_upward"), Qt::white, false, std::nullopt, o.onMoreDetail,
                                       std::nullopt, buttonsBox);
                w->setToolTip(QStringLiteral("View More Detail"));
                break;
            case Kind::viewCart:
            case Kind::moreOptions:
            // The continue applies to the loop, not the switch, and so skips addWidget while w is
            // still null. A new kind must either set w or leave this way.
            case Kind::primary: continue;  // the footer's alone
        }
        // Delete and more-detail are icons that keep their own width; the text buttons share what
        // is left in equal parts.
        const bool grows = b.kind != Kind::deleteCart && b.kind != Kind::moreDetail;
        buttons->addWidget(w, grows ? 1 : 0);
    }
    row->addWidget(buttonsBox);
    // Null when the list has no charge button or the retail one was built without an amount. The
    // lists hold at most one charge button, so the name is unambiguous.
    amount_ = buttonsBox->findChild<PriceTextWrapper*>(QStringLiteral("chargeAmount"));
}

// Replaces the number in an amount that is already shown. It cannot add one: on a bar built as
// "View Cart" the call has no effect.
void CartActionBar::setAmount(double amount) {
    if (amount_) amount_->setPrice(amount);
}

CartActionWidget::CartActionWidget(CartActionWidgetOptions o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cartActionWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#cartActionWidget { background: white; }"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);  // a footer as high as its content
    CartSituation s = o.situation;
    s.hasKot = bool(o.onKot);
    s.hasPrintBill = bool(o.onPrintBill);
    s.hasReOpen = bool(o.onReOpen);
    // As in the bar, the has flags above must be set first, since the list takes its enabled
    // states from them.
    buttons_ = cartFooterButtons(s, o.flags);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    // Ties the footer's minimum size to its content, so the surrounding layout cannot press the
    // rows into each other.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(o.headerSuffix ? o.headerText + QStringLiteral(" (") + *o.headerSuffix + QLatin1Char(')')
                                            : o.headerText,
                             this);
    title->setObjectName(QStringLiteral("cartFooterHeader"));
    // The text is kept without its suffix so that setHeaderSuffix can start afresh each time
    // instead of adding a second pair of brackets.
    headerText_ = o.headerText;
    header_ = title;
    title->setTextFormat(Qt::PlainText);
    applyTextStyle(title, zt_core::TextStyle{QColor(0xFF161747u), 500, 12});
    header->addWidget(title, 1);
    auto* arrow = ZtIconButton::make(QStringLiteral("arrow_upward"), themePrimary(), false, std::nullopt, o.onHeaderTap,
                                     std::nullopt, this);
    arrow->setObjectName(QStringLiteral("cartFooterArrow"));
    header->addWidget(arrow);
    column->addLayout(header);
    column->addWidget(new HorizontalDottedLine(-1, 3, 3, QColor(0xFFE5E7EBu), this));

    // Without options both the tiles and the gap above them are left out; the gap below is always
    // added, as the button row needs it after the dotted line too.
    if (!o.options.empty()) {
        column->addSpacing(12);
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(8);
        tiles->addStretch();
        for (const auto& [label, icon] : o.options) {
            auto tap = o.onOptionTap;
            const QString chosen = label;
            ZtIconButton::Look look;
            look.size = 50;
            look.radius = 8;
            look.fill = QColor(0xFFF2F9FAu);
            look.iconName = icon;
            look.iconColor = themePrimary();
            look.iconInset = QMargins(15, 15, 15, 15);
            auto* tile = new ZtIconButton(look, [tap, chosen] {
                if (tap) tap(chosen);
            }, this);
            tile->setObjectName(QStringLiteral("cartOptionTile"));
            // The tile is given an icon and no caption, so the tooltip is where the option's name
            // can be read.
            tile->setToolTip(label);
            tiles->addWidget(tile);
        }
        tiles->addStretch();
        column->addLayout(tiles);
    }
    column->addSpacing(12);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    const QColor blue(0xFF2A6AB4u), orange(0xFFF68E1Eu), soft(0xFFFEF4E8u), grey(0xFFE5E7EBu);
    for (const CartButton& b : buttons_) {
        QWidget* w = nullptr;
        // Text buttons share the row's width; the icon cases switch this off to stay at their own
        // size.
        bool grows = true;
        switch (b.kind) {
            case Kind::deleteCart: {
                auto remove = o.onDeleteCart;
                const bool deaf = o.disableDelete;
                w = deleteCartButton([remove, deaf] {
                    if (remove && !deaf) remove();
                }, this);
                w->setObjectName(QStringLiteral("cartDeleteButton"));
                grows = false;
                break;
            }
            case Kind::viewCart: {
                auto view = o.onViewCart ? o.onViewCart : o.onPrimary;
                w = ZtIconButton::make(QStringLiteral("ic_fd_view_cart"), themePrimary(), true, std::nullopt, view,
                                       QMargins(13, 13, 13, 13), this);
                w->setObjectName(QStringLiteral("viewCartButton"));
                grows = false;
                break;
            }
            case Kind::moreOptions:
                w = ZtIconButton::make(QStringLiteral("apps"), themePrimary(), true, std::nullopt, o.onMoreOptions,
                                       QMargins(13, 13, 13, 13), this);
                w->setObjectName(QStringLiteral("moreOptionsButton"));
                grows = false;
                break;
            case Kind::primary: {
                zt_core::PrimaryButtonOptions look;
                if (o.primaryShowsPaymentShortcut) look.shortcutLabel = openPaymentShortcutLabel().value_or(QString());
                auto* primary = new zt_core::PrimaryButton(o.primaryButtonText, bool(o.onPrimary), look, this);
                // The button is created disabled when onPrimary is empty, and then nothing is
                // connected either.
                if (o.onPrimary) connect(primary, &QPushButton::clicked, this, [f = o.onPrimary] { f(); });
                w = primary;
                break;
            }
            case Kind::save: {
                auto kot = o.onKot;
                auto primary = o.onPrimary;
                const bool qsr = s.isQsr;
                // The footer has no charge callback of its own, so with isQsr saving goes to
                // onPrimary, where the bar would call onCharge.
                w = barButton(b.text, orange, b.enabled, [kot, primary, qsr] {
                    if (qsr) {
                        if (primary) primary();
                    } else if (kot) {
                        kot(true);
                    }
                }, this, soft, 12, grey);
                break;
            }
            case Kind::printKot: {
                auto kot = o.onKot;
                w = barButton(b.text, orange, b.enabled, [kot] {
                    if (kot) kot(true);
                }, this, soft, 12, grey);
                break;
            }
            case Kind::kotSplit:
                w = SavePrintSplitButton::build(o.onKot, soft, grey, orange, 45, 12, QStringLiteral("Save & Print KOT"),
                                                QStringLiteral("Save KOT"),
                                                QStringLiteral("dedoDodiLastSavePrintKotAction"), this);
                break;
            case Kind::reOpen:
                w = barButton(b.text, QColor(0xFF01B19Du), b.enabled, o.onReOpen, this, soft, 12, grey);
                break;
            case Kind::charge:
                // Also wired to onPrimary, and enabled by that callback rather than by the list
                // entry, which leaves it on. The label stands alone here, so a plain button is
                // enough and no chargeButton is built.
                w = barButton(b.text, Qt::white, bool(o.onPrimary), o.onPrimary, this, blue, 12, grey);
                break;
            case Kind::printBill: {
                auto bill = o.onPrintBill;
                w = barButton(b.text, Qt::white, b.enabled, [bill] {
                    if (bill) bill(true);
                }, this, blue, 12, grey);
                break;
            }
            case Kind::billSplit:
                w = SavePrintSplitButton::build(o.onPrintBill, blue, QColor(0xFF9CA3AFu), Qt::white, 45, 12,
                                                QStringLiteral("Save & Print Bill"), QStringLiteral("Save Order"),
                                                QStringLiteral("dedoDodiLastSavePrintAction"), this);
                break;
            case Kind::voidCancel:
                w = barButton(b.text, QColor(0xFFEF4444u), true, o.onVoidCancel, this, QColor(0xFFFEF2F2u), 12, grey);
                break;
            case Kind::voidReprint:
                w = barButton(b.text, Qt::white, bool(o.onVoidReprint), o.onVoidReprint, this, orange, 12, grey);
                break;
            // Skips the row for the same reason as in the bar: no widget was made, and the lines
            // below would use a null pointer.
            case Kind::moreDetail: continue;  // the bar's alone
        }
        // A fallback for widgets that have no name yet, such as those from barButton; the names
        // given in the cases above are kept.
        if (w->objectName().isEmpty()) w->setObjectName(QStringLiteral("cartFooterButton"));
        row->addWidget(w, grows ? 1 : 0);
    }
    column->addLayout(row);
}

// Rebuilds the whole line from the bare header text. With "Items" as header, a suffix of "3" shows
// "Items (3)", a following "4" shows "Items (4)", and no suffix goes back to "Items". The format
// must match the one in the constructor.
void CartActionWidget::setHeaderSuffix(std::optional<QString> suffix) {
    header_->setText(suffix ? headerText_ + QStringLiteral(" (") + *suffix + QLatin1Char(')') : headerText_);
}

MenuOptionTile::MenuOptionTile(const QString& title, QWidget* icon, std::function<void()> onTap, QColor color,
                               QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("menuOptionTile"));
    setStyleSheet(QStringLiteral("#menuOptionTile { background: %1; border-radius: 8px; }").arg(cssColor(color)));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(6);
    // The icon may be null, and the title then takes the row alone. Otherwise the tile becomes its
    // parent and deletes it, so the caller must not keep or reuse it elsewhere.
    if (icon) {
        icon->setParent(this);
        // The tile takes the tap, so the icon must not swallow it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        icon->show();  // made without a parent, it stays hidden after the move otherwise
    }
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("menuOptionTitle"));
    caption->setTextFormat(Qt::PlainText);
    applyTextStyle(caption, zt_core::TextStyle{QColor(0xFF161747u), 700, 12});
    row->addWidget(caption, 1);
}

void MenuOptionTile::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release, not on press: letting go of the mouse outside the tile cancels the tap, and
    // other mouse buttons are ignored. An empty callback leaves the tile without effect.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

MoreCartOptionsWidget::MoreCartOptionsWidget(std::vector<zt_core::MenuOption> options, std::function<void()> onClose,
                                             std::function<void(const zt_core::MenuOption&)> onOptionSelected,
                                             std::function<void()> onShowDb, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("moreCartOptions"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The content takes the width of the view and scrolls vertically only, so the tiles stretch
    // with the sheet instead of needing a horizontal bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    // Created without a parent on purpose: the scroll area takes ownership in setWidget at the
    // end, after the layout has been filled.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(new BottomSheetHeader(
        QStringLiteral("More Cart Options"),
        QStringLiteral("Discounts, charges, holding or voiding the order, and the other actions on this cart"),
        std::move(onClose), true, content));
    column->addSpacing(16);
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Each tile's handler holds its own copies of the option and of the callback, because the
        // vector is destroyed when the constructor returns. The callback is copied rather than
        // moved since the next tile needs it again.
        const zt_core::MenuOption option = options[i];
        auto chosen = onOptionSelected;
        // The icon gets neither an action nor a parent: the tile adopts it and receives the taps
        // itself.
        auto* icon = ZtIconButton::make(option.icon, themePrimary(), false, std::nullopt, nullptr,
                                        QMargins(13, 13, 13, 13), nullptr);
        column->addWidget(new MenuOptionTile(option.title, icon, [chosen, option] {
            if (chosen) chosen(option);
        }, QColor(0xFFF0F9FFu), content));
        // The gap after the last tile is added below the loop, so it exists even with no options;
        // the header and "Other Options" are then 16 + 16 = 32 apart.
        if (i + 1 < options.size()) column->addSpacing(16);
    }
    column->addSpacing(16);
    auto* other = new QLabel(QStringLiteral("Other Options"), content);
    applyTextStyle(other, zt_core::TextStyle{QColor(0xFF737491u), 600, 12});
    column->addWidget(other);
    column->addSpacing(16);
    auto* db = ZtIconButton::make(QStringLiteral("database"), themePrimary(), false, std::nullopt, nullptr,
                                  QMargins(13, 13, 13, 13), nullptr);
    auto* showDb = new MenuOptionTile(QStringLiteral("Show DB"), db, std::move(onShowDb), QColor(0xFFF3F4F6u), content);
    showDb->setObjectName(QStringLiteral("showDbTile"));
    column->addWidget(showDb);
    // Takes up the spare height on a tall sheet, so the rows stay together at the top.
    column->addStretch();
    scroll->setWidget(content);
}

}  // namespace zt_widgets

#include "moc_cart_actions.cpp"
