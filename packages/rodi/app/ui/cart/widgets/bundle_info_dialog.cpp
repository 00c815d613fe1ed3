/*
 * Builds the read-only view of a bundle line: one panel per group with a row for each child,
 * framed by a title and a Close button. The same builder serves a dialog opened for a cart line
 * and a pop-up opened from the badge, and the flag dialogRows picks the row style and object name.
 * Both check that the line has a bundle before making the box, which reads the bundle unchecked.
 * Texts are filled in while the widgets are built, so an open box does not follow later changes to
 * the line.
 */
#include "rodi/app/ui/cart/widgets/bundle_info_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::cart {

namespace {

// Size is in pixels, weight the CSS number, such as 600. The look lives in the label's own style
// sheet, so a caller that wants a border or padding must append to it; a plain setStyleSheet would
// drop the colour and font.
QLabel* bundleText(const QString& text, int size, int weight, const QString& color, QWidget* parent,
                   const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; }")
                             .arg(color)
                             .arg(size)
                             .arg(weight));
    return label;
}

// The currency is read from the session on each call, so rows already built keep the one they were
// made with.
QString bundlePrice(double amount) {
    return zt_core::NumberFormatter::price(amount, zt_auth::SessionManager::instance().currencyCode());
}

// One child: name, modifiers, price (struck-through higher amount first),
// discount, and the quantity for the whole line.
QWidget* bundleChildRow(const zt_core::CartItem& bundleLine, const zt_core::CartItem& child, bool dialogRow,
                        QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(dialogRow ? QStringLiteral("bundleItemRow") : QStringLiteral("bundleChildRow"));
    auto* across = new QHBoxLayout(row);
    across->setContentsMargins(0, 4, 0, 4);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // A batch variant's name replaces the product's and is shown as stored; only the product's own
    // name goes through toNormalCase.
    const QString name = child.batchVariant ? child.batchVariant->name : zt_core::toNormalCase(child.name);
    column->addWidget(bundleText(name, 13, 600, child.nonProduct ? QStringLiteral("#9CA3AF") : QStringLiteral("#111827"),
                                 row, QStringLiteral("bundleChildName")));
    if (child.modifiers && !child.modifiers->empty()) {
        column->addWidget(bundleText(child.modifierSummary(), 11, 500, QStringLiteral("#EA580C"), row,
                                     QStringLiteral("bundleChildModifiers")));
    }
    auto* prices = new QHBoxLayout;
    prices->setSpacing(6);
    // Strictly greater: a cart amount of 120 with a price of 100 shows both, while 100 and 100
    // show a single price.
    if (child.cartAmount() > child.price) {
        auto* struck = bundleText(bundlePrice(child.cartAmount()), 12, 400, QStringLiteral("#9CA3AF"), row,
                                  QStringLiteral("bundleChildStruckPrice"));
        // The style sheet from bundleText sets no text decoration, so the strike-out can be added
        // through the font.
        QFont f = struck->font();
        f.setStrikeOut(true);
        struck->setFont(f);
        prices->addWidget(struck);
    }
    prices->addWidget(bundleText(bundlePrice(child.price), 12, 600, QStringLiteral("#111827"), row,
                                 QStringLiteral("bundleChildPrice")));
    prices->addStretch(1);
    column->addLayout(prices);
    // With a bundle the discount is worked out from the bundle and the child together; the child's
    // own amounts are used only when the line has none.
    const zt_core::AmountDetail amounts =
        bundleLine.bundle ? bundleChildAmountDetail(*bundleLine.bundle, child) : child.amountDetail;
    if (amounts.totalDiscount() != 0) {
        auto* discount = new QHBoxLayout;
        discount->setSpacing(4);
        discount->addWidget(bundleText(QStringLiteral("Discount ") + bundlePrice(amounts.totalDiscount()), 11, 600,
                                       QStringLiteral("#16A34A"), row, QStringLiteral("bundleChildDiscount")));
        if (dialogRow) {
            QStringList lines;
            for (const zt_core::AppliedAmount& d : amounts.discounts()) {
                lines << d.name + QStringLiteral(" : ") + bundlePrice(d.value);
            }
            auto* info = new QToolButton(row);
            info->setObjectName(QStringLiteral("bundleChildDiscountInfo"));
            info->setText(QStringLiteral("i"));
            info->setToolTip(lines.join(QLatin1Char('\n')));
            // A click shows the same text as the tool tip on hover, placed at the button's lower
            // left corner. The button is the connection's context too, so the captured pointer
            // cannot outlive it.
            QObject::connect(info, &QToolButton::clicked, info,
                             [info] { QToolTip::showText(info->mapToGlobal(QPoint(0, info->height())), info->toolTip(), info); });
            discount->addWidget(info);
        }
        discount->addStretch(1);
        column->addLayout(discount);
    }
    across->addLayout(column, 1);
    const QString qty = bundleChildQtyText(child, bundleLine.qty);
    // A non-product child gets no quantity in the dialog, while the pop-up adds the text for every
    // child.
    if (dialogRow) {
        if (!child.nonProduct) {
            auto* box = bundleText(qty, 12, 600, QStringLiteral("#111827"), row, QStringLiteral("bundleChildQty"));
            box->setFixedWidth(50);
            box->setAlignment(Qt::AlignCenter);
            box->setStyleSheet(box->styleSheet() +
                               QStringLiteral(" QLabel { border: 1px solid #D1D5DB; border-radius: 6px; padding: 4px; }"));
            across->addWidget(box);
        }
    } else {
        across->addWidget(bundleText(qty, 11, 500, QStringLiteral("#374151"), row, QStringLiteral("bundleChildQty")));
    }
    return row;
}

// A box with a title, the content and one "Close" action.
QWidget* bundleBox(const zt_core::CartItem& line, bool dialogRows, QWidget* context, const QString& name) {
    // The line must hold a bundle here. The content gets this width fixed and the scroll area asks
    // for 16 more, 396 for 380, which leaves some room beside it for a vertical scroll bar.
    const int width = zt_core::ContextExt::isMobile(context) ? 260 : 380;
    auto* view = new QWidget;
    view->setObjectName(name);
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 12px; }").arg(name));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(16, 16, 16, 12);
    column->addWidget(bundleText(zt_core::toNormalCase(line.bundle->info.bundleName), 16, 700, QStringLiteral("#111827"),
                                 view, QStringLiteral("bundleInfoTitle")));
    auto* scroll = new QScrollArea(view);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildBundleInfoContent(line, dialogRows, width));
    scroll->setMinimumWidth(width + 16);
    column->addWidget(scroll, 1);
    auto* close = new QPushButton(zt_widgets::textsOf(context)->close(), view);
    close->setObjectName(QStringLiteral("bundleInfoClose"));
    QObject::connect(close, &QPushButton::clicked, view, [view] { zt_core::AppNavigator::pop(view); });
    column->addWidget(close, 0, Qt::AlignRight);
    return view;
}

}  // namespace

// Without a parent the caller must place the result; bundleBox gives it to its scroll area, which
// then owns it. A line without a bundle yields an empty widget of the given width.
QWidget* buildBundleInfoContent(const zt_core::CartItem& line, bool dialogRows, int width, QWidget* parent) {
    auto* content = new QWidget(parent);
    content->setObjectName(QStringLiteral("bundleInfoContent"));
    content->setFixedWidth(width);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (line.bundle) {
        for (const zt_core::SelectedBundleGroup& group : line.bundle->groups) {
            auto* panel = new QFrame(content);
            panel->setObjectName(QStringLiteral("bundleGroupPanel"));
            panel->setStyleSheet(
                QStringLiteral("QFrame#bundleGroupPanel { background: #F9FAFB; border-radius: 8px; }"));
            auto* inner = new QVBoxLayout(panel);
            inner->setContentsMargins(8, 8, 8, 8);
            if (group.groupId != -1) {
                inner->addWidget(bundleText(zt_core::toNormalCase(group.groupName), 13, 700, QStringLiteral("#374151"),
                                            panel, QStringLiteral("bundleGroupName")));
            }
            for (const zt_core::CartItem& child : group.cartItem) inner->addWidget(bundleChildRow(line, child, dialogRows, panel));
            column->addWidget(panel);
        }
    }
    column->addStretch(1);
    return content;
}

// The widgets hold only texts made from the line and no reference to it, so the caller may change
// or drop the line while the dialog is open.
void showBundleInfoDialog(QWidget* context, const zt_core::CartItem& line) {
    if (!context || !line.bundle) return;
    zt_core::AppNavigator::openDialog(context, bundleBox(line, true, context, QStringLiteral("bundleInfoDialog")), true);
}

// The line is copied into the badge, as the pop-up is built from it later, on a click. The badge
// therefore shows the bundle as it was at construction; a changed line needs a new badge.
CartBundleBadge::CartBundleBadge(const zt_core::CartItem& line, QWidget* parent) : QFrame(parent), line_(line) {
    setObjectName(QStringLiteral("cartBundleBadge"));
    // The zero size comes on top of hiding, so the badge takes no room even if it is shown later.
    if (!line_.bundle) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* chip = bundleText(zt_core::toNormalCase(line_.bundle->info.bundleName), 11, 700, QStringLiteral("#4338CA"),
                            this, QStringLiteral("cartBundleBadgeName"));
    chip->setStyleSheet(chip->styleSheet() +
                        QStringLiteral(" QLabel { background: #EEF2FF; border-radius: 6px; padding: 2px 6px; }"));
    row->addWidget(chip);
    auto* info = new QToolButton(this);
    info->setObjectName(QStringLiteral("cartBundleBadgeInfo"));
    info->setText(QStringLiteral("i"));
    connect(info, &QToolButton::clicked, this, &CartBundleBadge::openPopup);
    row->addWidget(info);
    row->addStretch(1);
}

// Checked again because this is public and can be called on a badge without a bundle, which has no
// button but would still reach bundleBox.
void CartBundleBadge::openPopup() {
    if (!line_.bundle) return;
    zt_core::AppNavigator::openDialog(this, bundleBox(line_, false, this, QStringLiteral("bundleBadgePopup")), true);
}

}  // namespace rodi::cart

#include "moc_bundle_info_dialog.cpp"
