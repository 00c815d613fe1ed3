#include "zt_widgets/cart/cart_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/theme/text_styles.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/split_action_button.h"
#include "zt_widgets/common/tap_label.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

using Kind = CartButton::Kind;
using zt_core::TableStatus;

std::optional<QString> openPaymentShortcutLabel() {
    const auto* manager = zt_core::AppShortcutManager::current();
    if (!manager) return std::nullopt;
    const auto shortcut = manager->byId(QStringLiteral("open_payment"));
    if (!shortcut) return std::nullopt;
    return zt_core::PlatformShortcutLabel::format(*shortcut);
}

std::vector<CartButton> cartBarButtons(const CartSituation& s) {
    std::vector<CartButton> out;
    const bool running = s.tableStatus == TableStatus::orderRunning;
    const bool printed = s.tableStatus == TableStatus::billPrinted;
    if (s.isVoidMode) {
        out.push_back({Kind::voidCancel, QStringLiteral("Cancel")});
        out.push_back({Kind::voidReprint, QStringLiteral("Remove & Re-Print")});
        return out;
    }
    if (s.isDedoDodi) {
        if (s.showDeleteCart) out.push_back({Kind::deleteCart, {}});
        if (printed) {
            out.push_back({Kind::reOpen, QStringLiteral("Re-Open"), s.hasReOpen});
        } else if (running) {
            out.push_back({Kind::kotSplit, QStringLiteral("Save & Print KOT"), s.hasKot});
        } else {
            out.push_back({Kind::printKot, QStringLiteral("Print KOT"), s.hasKot});
        }
        if (!s.isSlaveDevice) {
            if (printed) {
                out.push_back({Kind::charge, QStringLiteral("Charge ")});
            } else if (s.disableAutomaticPrint) {
                out.push_back({Kind::billSplit, QStringLiteral("Save & Print Bill"), s.hasPrintBill});
            } else {
                out.push_back({Kind::printBill, QStringLiteral("Save & Print Bill"), s.hasPrintBill});
            }
        }
        return out;
    }
    if (s.isTakeaway) {
        if (s.showDeleteCart) out.push_back({Kind::deleteCart, {}});
        if (!running) {
            out.push_back({Kind::save, s.isQsr ? QStringLiteral("Save and Charge") : QStringLiteral("Save Order"),
                           s.hasKot});
        }
        if (!s.hasKot && !s.isSlaveDevice && !s.isQsr) out.push_back({Kind::charge, QStringLiteral("Charge ")});
        return out;
    }
    out.push_back({Kind::deleteCart, {}});
    if (!s.isSlaveDevice) out.push_back({Kind::charge, {}});
    if (s.showMoreDetail) out.push_back({Kind::moreDetail, {}});
    return out;
}

namespace {

QPushButton* barButton(const QString& text, QColor textColor, bool enabled, std::function<void()> onTap,
                       QWidget* parent, QColor fill = Qt::white) {
    // A push button reads "&" as a mnemonic mark.
    auto* b = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    b->setMinimumHeight(45);
    b->setEnabled(enabled);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 10px; font-weight: 700; "
                                    "font-size: 14px; border: none; padding: 0 12px; } "
                                    "QPushButton:disabled { background: #6B7280; color: white; }")
                         .arg(cssColor(fill), cssColor(textColor)));
    if (onTap) QObject::connect(b, &QPushButton::clicked, b, [onTap] { onTap(); });
    return b;
}

// The charge button's face: the text, or the label and the amount, and the
// payment shortcut chip.
QWidget* chargeButton(const QString& text, std::optional<double> amount, const std::optional<QString>& shortcut,
                      std::function<void()> onCharge, QWidget* parent) {
    auto* b = barButton(QString(), QColor(0xFF2A6AB4u), true, std::move(onCharge), parent);
    b->setObjectName(QStringLiteral("chargeButton"));
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    row->addStretch();
    auto* label = new QLabel(text, b);
    label->setObjectName(QStringLiteral("chargeText"));
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, zt_core::TextStyle{QColor(0xFF2A6AB4u), 700, 14});
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    if (amount) {
        PriceTextOptions o;
        o.fontSize = 14;
        o.amountColor = QColor(0xFF2A6AB4u);
        auto* price = new PriceTextWrapper(*amount, o, b);
        price->setObjectName(QStringLiteral("chargeAmount"));
        price->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(price);
    }
    if (shortcut) {
        row->addSpacing(10);
        auto* chip = new QLabel(*shortcut, b);
        chip->setObjectName(QStringLiteral("chargeShortcut"));
        chip->setStyleSheet(QStringLiteral("QLabel { color: #2A6AB4; font-size: 11px; font-weight: 700; "
                                           "background: rgba(42,106,180,46); border: 1px solid rgba(42,106,180,102); "
                                           "border-radius: 6px; padding: 3px 8px; }"));
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chip);
    }
    row->addStretch();
    return b;
}

}  // namespace

CartActionBar::CartActionBar(CartActionBarOptions o, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cartActionBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#cartActionBar { background: #2B5066; }"));
    setFixedHeight(90);
    CartSituation s = o.situation;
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
            const QString chosen = label;
            auto* caption = new TapLabel(label, [tap, chosen] {
                if (tap) tap(chosen);
            }, cell);
            caption->setObjectName(QStringLiteral("cartOption"));
            applyTextStyle(caption, zt_core::TextStyle{Qt::white, 600, 12});
            column->addWidget(caption);
        }
        optionArea->addWidget(cell);
        if (i + 1 < o.options.size()) {
            auto* divider = new QWidget(this);
            divider->setFixedWidth(1);
            divider->setStyleSheet(QStringLiteral("background: rgba(229,231,235,77);"));
            optionArea->addWidget(divider);
        }
    }
    optionArea->addStretch();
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
                const bool deaf = o.disableDelete;
                w = deleteCartButton([remove, deaf] {
                    if (remove && !deaf) remove();
                }, buttonsBox);
                break;
            }
            case Kind::charge: {
                const bool retail = b.text.isEmpty();
                const QString text = retail ? (o.amount ? o.chargeLabel + QLatin1Char(' ')
                                                        : o.chargeText.value_or(QStringLiteral("View Cart")))
                                            : b.text;
                const std::optional<double> amount = retail ? o.amount : std::optional<double>(o.amount.value_or(0));
                w = chargeButton(text, amount, o.isInventory || !retail ? std::nullopt : openPaymentShortcutLabel(),
                                 o.onCharge, buttonsBox);
                break;
            }
            case Kind::save: {
                auto kot = o.onKot;
                auto charge = o.onCharge;
                const bool qsr = s.isQsr;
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
                w = barButton(b.text, QColor(0xFFF68E1Eu), bool(o.onVoidReprint), o.onVoidReprint, buttonsBox);
                break;
            case Kind::moreDetail:
                w = ZtIconButton::make(QStringLiteral("arrow_up"), Qt::white, false, std::nullopt, o.onMoreDetail,
                                       std::nullopt, buttonsBox);
                w->setToolTip(QStringLiteral("View More Detail"));
                break;
        }
        const bool grows = b.kind != Kind::deleteCart && b.kind != Kind::moreDetail;
        buttons->addWidget(w, grows ? 1 : 0);
    }
    row->addWidget(buttonsBox);
}

}  // namespace zt_widgets
