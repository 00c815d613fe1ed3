/*
 * Builds one payment tile from its options and routes a left click or a key press into activate(),
 * which either runs the tap callback or explains in a snack bar why the tile is off. The look is
 * settled in the constructor and not updated later, so a changed selection, amount or enabled
 * state needs a new tile.
 */
#include "zt_widgets/payment/payment_type_tile.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

// The stretches added first and last keep the icon, title and optional labels centred in height,
// however many of the optional ones are present.
PaymentTypeTile::PaymentTypeTile(Options options, QWidget* parent) : QFrame(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("paymentTypeTile"));
    setStyleSheet(QStringLiteral("#paymentTypeTile { background: %1; border-radius: 12px; }")
                      .arg(options_.isSelected ? QStringLiteral("#F0FDF4") : QStringLiteral("#F0F9FF")));
    setMinimumSize(150, 120);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addStretch();
    column->addWidget(widgetIconAt(options_.iconPath, 36, std::nullopt, this), 0, Qt::AlignHCenter);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("tileTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setText(options_.title);
    title->setAlignment(Qt::AlignCenter);
    applyTextStyle(title, zt_core::TextStyle{QColor(0xFF161747u), 600, 14});
    column->addWidget(title);
    if (options_.shortcutLabel) {
        auto* chip = new QLabel(*options_.shortcutLabel, this);
        chip->setObjectName(QStringLiteral("tileShortcut"));
        chip->setStyleSheet(QStringLiteral("QLabel { color: #737491; font-size: 11px; font-weight: 600; "
                                           "background: rgba(255,255,255,178); border: 1px solid rgba(115,116,145,64); "
                                           "border-radius: 6px; padding: 3px 8px; }"));
        column->addWidget(chip, 0, Qt::AlignHCenter);
    }
    if (options_.amountLabel) {
        PriceTextOptions o;
        o.fontSize = 13;
        o.amountColor = QColor(0xFF161747u);
        auto* amount = new PriceTextWrapper(*options_.amountLabel, o, this);
        amount->setObjectName(QStringLiteral("tileAmount"));
        column->addWidget(amount, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    // The effect fades the tile with its children. The widget itself stays enabled in Qt's sense,
    // so a faded tile still receives the click that activate() answers with the message.
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(options_.isEnabled ? 1.0 : 0.5);
    setGraphicsEffect(fade);
    KeyActivation::enable(this, [this] { activate(); }, {.frameRadius = 12});
}

// Only a missing message falls back to the default; one that is set is returned as it is.
QString PaymentTypeTile::disabledText(const std::optional<QString>& message) {
    return message.value_or(QStringLiteral("This payment mode is currently inactive."));
}

void PaymentTypeTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    activate();
}

void PaymentTypeTile::activate() {
    if (!options_.isEnabled) {
        zt_core::showSnackBar(this, disabledText(options_.disabledMessage));
        return;
    }
    // The tap rebuilds the grid, this tile with it.
    const auto tap = options_.onTap;
    // The local copy keeps the callable alive when the call deletes this tile and its options_.
    // Nothing after the call may touch a member.
    if (tap) tap();
}

}  // namespace zt_widgets

#include "moc_payment_type_tile.cpp"
