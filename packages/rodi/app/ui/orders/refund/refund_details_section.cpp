/*
 * Lays the block out once, in the constructor, from the order detail and the refunded groups
 * passed in; neither is kept, so a changed order needs a new widget. The static helpers work out
 * the amount, the count and the texts, and the constructor turns them into labels. The refunded
 * lines go into a content widget that is either shown outright or put under a fold button, whose
 * toggling is the one thing that changes after construction.
 */
#include "rodi/app/ui/orders/refund/refund_details_section.h"

#include <cmath>

#include <QFrame>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Within 1e-9 of a whole number the quantity prints as an integer. Otherwise it is rounded to
// three decimals, then loses its trailing zeros and last a bare point, in that order: 1.25 gives
// "1.250" and then "1.25", while 2.0004 gives "2.000", "2." and finally "2".
QString refundSectionQuantity(double quantity) {
    if (std::fabs(quantity - std::round(quantity)) < 1e-9) return QString::number(static_cast<qint64>(std::round(quantity)));
    return QString::number(quantity, 'f', 3).remove(QRegularExpression(QStringLiteral("0+$"))).remove(QRegularExpression(QStringLiteral("\\.$")));
}

QString refundSectionUnit(const QString& name) {
    // The receipts' short names, whatever the stored case.
    zt_core::MeasurementUnit unit;
    // The name is recased to one capital and lower case before the lookup, so "KILOGRAM" is looked
    // up as "Kilogram". If shortText() hands the same text back there is no short form, and the
    // stored spelling is returned, trimmed but not recased.
    const QString trimmed = name.trimmed();
    unit.displayText = trimmed.isEmpty() ? trimmed : trimmed.left(1).toUpper() + trimmed.mid(1).toLower();
    const QString shortName = unit.shortText();
    return shortName == unit.displayText ? trimmed : shortName;
}

}  // namespace

// A positive voidAmount wins and the payments are not looked at. Otherwise payments of 500, -120
// and -30 give 150. The result is never negative, and 0 makes the constructor leave out the amount
// chip.
double RefundDetailsSection::refundAmountOf(const zt_core::OrderDetail& detail) {
    if (detail.summary.voidAmount > 0) return detail.summary.voidAmount;
    double back = 0;
    for (const zt_core::OrderPaymentDetail& p : detail.payments) {
        if (p.amount < 0) back += std::fabs(p.amount);
    }
    return back;
}

// Counts lines, not quantities: a bundle of three lines and a group without bundleId holding two
// lines give 1 + 2 = 3, whatever quantity each line had refunded.
int RefundDetailsSection::refundedItemCount(const std::vector<zt_core::GroupedOrderDetailItem>& refunded) {
    int count = 0;
    for (const auto& group : refunded) count += group.bundleId ? 1 : static_cast<int>(group.items.size());
    return count;
}

QString RefundDetailsSection::lineText(const zt_core::OrderDetailItem& line) {
    return refundSectionQuantity(line.voidQuantity) + refundSectionUnit(line.displayUnitName) + QStringLiteral(" × ") +
           line.productName;
}

// Time and employee are each optional, and blanks count as absent. With both absent the text is
// empty and the constructor adds no label for it. The two-argument arg() fills both places in one
// pass, so a "%2" inside the time would not be replaced.
QString RefundDetailsSection::trailText(const zt_core::OrderDetailItem& line) {
    const QString time = line.voidTimeLocal.trimmed();
    const QString user = line.voidUser.trimmed();
    if (!time.isEmpty() && !user.isEmpty()) return QStringLiteral("Refunded on %1 by %2").arg(time, user);
    if (!time.isEmpty()) return QStringLiteral("Refunded on ") + time;
    if (!user.isEmpty()) return QStringLiteral("Refunded by ") + user;
    return {};
}

RefundDetailsSection::RefundDetailsSection(const zt_core::OrderDetail& detail,
                                           const std::vector<zt_core::GroupedOrderDetailItem>& refunded,
                                           bool fullyRefunded, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("refundDetailsSection"));
    setProperty("fullyRefunded", fullyRefunded);
    const auto texts = zt_widgets::textsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 8);
    auto* block = new QFrame(this);
    block->setObjectName(QStringLiteral("refundDetailsBlock"));
    // The selector names the frame, so the border and background do not spread to the labels
    // inside it.
    block->setStyleSheet(QStringLiteral("#refundDetailsBlock { background: #FEF3F2; border: 1px solid #FECDCA; border-radius: 8px; }"));
    outer->addWidget(block);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(12, 12, 12, 12);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(QStringLiteral("↩"), block);
    icon->setStyleSheet(QStringLiteral("color: #D92D20; font-size: 20px;"));
    header->addWidget(icon);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(fullyRefunded ? QStringLiteral("This order has been fully refunded") : QStringLiteral("Refund details"), block);
    title->setObjectName(QStringLiteral("refundDetailsTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: 700; color: #B42318;"));
    auto* subtitle = new QLabel(fullyRefunded ? QStringLiteral("All items from this order were voided.")
                                              : QStringLiteral("Refunded items are listed below for easy tracking."),
                                block);
    subtitle->setStyleSheet(QStringLiteral("color: #667085;"));
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    // Filled first and placed in the column last, because its place depends on fullyRefunded:
    // straight under the header, or below the fold button.
    auto* content = new QWidget(block);
    content->setObjectName(QStringLiteral("refundDetailsContent"));
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 4, 0, 0);
    const double amount = refundAmountOf(detail);
    if (amount > 0) {
        auto* chip = new QLabel(QStringLiteral("Refund Amount: ") + zt_core::NumberFormatter::price(amount), content);
        chip->setObjectName(QStringLiteral("refundAmountChip"));
        chip->setStyleSheet(QStringLiteral("background: #FEE4E2; color: #B42318; border-radius: 10px; padding: 2px 8px;"));
        lines->addWidget(chip, 0, Qt::AlignLeft);
    }
    // Counted by index because the dotted divider goes between groups, not after the last one:
    // three groups get two dividers.
    for (std::size_t g = 0; g < refunded.size(); ++g) {
        const auto& group = refunded[g];
        if (group.bundleName && !group.bundleName->isEmpty()) {
            auto* heading = new QLabel(*group.bundleName, content);
            // QLabel otherwise guesses the format from the text, and a name that looks like markup
            // would be rendered instead of shown as it is.
            heading->setTextFormat(Qt::PlainText);
            heading->setObjectName(QStringLiteral("refundedBundleName"));
            heading->setStyleSheet(QStringLiteral("font-weight: 700;"));
            lines->addWidget(heading);
        }
        for (const auto& line : group.items) {
            auto* row = new QHBoxLayout;
            auto* left = new QVBoxLayout;
            auto* name = new QLabel(lineText(line), content);
            name->setObjectName(QStringLiteral("refundedLine"));
            left->addWidget(name);
            const QString trail = trailText(line);
            if (!trail.isEmpty()) {
                auto* when = new QLabel(trail, content);
                when->setObjectName(QStringLiteral("refundedTrail"));
                when->setStyleSheet(QStringLiteral("color: #667085; font-size: 11px;"));
                left->addWidget(when);
            }
            // The stretch pushes the amount to the right edge; its top alignment keeps it level
            // with the product line when a trail line sits below.
            row->addLayout(left, 1);
            auto* value = new QLabel(zt_core::NumberFormatter::price(line.voidAmount), content);
            value->setObjectName(QStringLiteral("refundedAmount"));
            value->setStyleSheet(QStringLiteral("color: #D92D20;"));
            row->addWidget(value, 0, Qt::AlignRight | Qt::AlignTop);
            lines->addLayout(row);
        }
        if (g + 1 < refunded.size()) {
            auto* dots = new QFrame(content);
            dots->setFixedHeight(1);
            dots->setStyleSheet(QStringLiteral("border-top: 1px dotted #FDA29B;"));
            lines->addSpacing(6);
            lines->addWidget(dots);
            lines->addSpacing(6);
        }
    }
    // Nothing to unfold here: the content stays visible and the fold button is never made.
    if (fullyRefunded) {
        column->addWidget(content);
        return;
    }
    const int count = refundedItemCount(refunded);
    auto* fold = new QToolButton(block);
    fold->setObjectName(QStringLiteral("refundDetailsFold"));
    fold->setCheckable(true);
    fold->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fold->setArrowType(Qt::RightArrow);
    fold->setText(texts->view_refunded_items() + QStringLiteral("\n") + QString::number(count) + QStringLiteral(" item") +
                  (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" refunded"));
    fold->setProperty("subtitle", QString::number(count) + QStringLiteral(" item") + (count == 1 ? QString() : QStringLiteral("s")) +
                                      QStringLiteral(" refunded"));
    fold->setAutoRaise(true);
    column->addWidget(fold);
    column->addWidget(content);
    // The toggled signal fires on changes alone, so the starting state is set by hand and must
    // agree: button unchecked, arrow to the right, content hidden.
    content->setVisible(false);
    connect(fold, &QToolButton::toggled, content, [fold, content](bool open) {
        content->setVisible(open);
        fold->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
}

}  // namespace rodi

#include "moc_refund_details_section.cpp"
