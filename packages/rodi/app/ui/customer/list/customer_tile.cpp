/*
 * Draws a customer as a painted row and offers the same type badge as a stand-alone label. The
 * delegate keeps no data of its own: text, type, selection and the progress flag come from the
 * model's roles at paint time. Row height and painting work from the same paddings and font
 * helpers, so a change to a line, a font or a gap in one has to be made in the other, or text is
 * cut off or tiles drift apart.
 */
#include "rodi/app/ui/customer/list/customer_tile.h"

#include <QPainter>
#include <QPainterPath>

#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 10;
constexpr int kLineGap = 2;
constexpr int kBadgePadX = 10;
constexpr int kBadgePadY = 2;
constexpr int kBadgeGap = 6;
const QColor kLightText(0x9A, 0xA5, 0xB1);

QFont nameFont(QFont font) {
    font.setWeight(QFont::DemiBold);
    return font;
}

// A fixed pixel size: the badge keeps its size when the list's font grows, while the three text
// lines grow with it.
QFont badgeFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

}  // namespace

CustomerTypeBadge::CustomerTypeBadge(zt_core::CustomerType type, QWidget* parent)
    : QLabel(getBadgeText(parent, type), parent) {
    setObjectName(QStringLiteral("customerTypeBadge"));
    const QColor colour = colourOf(type);
    // Each arg() fills the lowest marker left, so the order counts: blue gives rgba(42, 106, 180,
    // 20). The radius, padding and font size repeat what paint() uses for its pill; change both
    // together.
    setStyleSheet(QStringLiteral("QLabel#customerTypeBadge { color: %1; background: rgba(%2, %3, %4, 20);"
                                 " border-radius: 10px; padding: 2px 10px; font-size: 12px; }")
                      .arg(colour.name())
                      .arg(colour.red())
                      .arg(colour.green())
                      .arg(colour.blue()));
}

QString CustomerTypeBadge::getBadgeText(const QObject* context, zt_core::CustomerType type) {
    const auto texts = zt_widgets::textsOf(context);
    return type == zt_core::CustomerType::company ? texts->company() : texts->individual();
}

QColor CustomerTypeBadge::colourOf(zt_core::CustomerType type) {
    return QColor(type == zt_core::CustomerType::company ? QStringLiteral("#2A6AB4") : QStringLiteral("#F68E1E"));
}

// The taller of the text column and the badge decides. With a name 17 high, lines of 16 and a
// badge of 19 it is 2 * 10 + max(17 + 2 * (2 + 16), 19) + 8 = 81.
int CustomerTileDelegate::rowHeight(const QFont& font) {
    const int name = QFontMetrics(nameFont(font)).height();
    const int line = QFontMetrics(font).height();
    const int badge = QFontMetrics(badgeFont(font)).height() + 2 * kBadgePadY;
    return 2 * kPadY + std::max(name + 2 * (kLineGap + line), badge) + kRowGap;
}

QSize CustomerTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width() > 0 ? option.rect.width() : 200, rowHeight(option.font)};
}

void CustomerTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The row's height includes the gap, so it is taken off the bottom here and left unpainted.
    const QRect tile = option.rect.adjusted(0, 0, 0, -kRowGap);
    // The progress row has no customer behind it, so it leaves before the customer roles are read,
    // with its own restore() to match the save().
    if (index.data(ProgressRole).toBool()) {
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(tile, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
        return;
    }
    QPainterPath outline;
    // A pen is centred on its path: half a pixel in keeps the 1 px border inside the tile, as the
    // full pixel does for the 2 px ring.
    outline.addRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter->fillPath(outline, Qt::white);
    // The keyboard's row shows where Enter goes, over the selection's border.
    const bool current = (option.state & QStyle::State_HasFocus) != 0;
    if (current) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(tile).adjusted(1, 1, -1, -1), 8, 8);
        painter->setPen(QPen(QColor(QLatin1String(kFocusBorder)), 2));
        painter->drawPath(ring);
    } else if (index.data(SelectedRole).toBool()) {
        painter->setPen(QPen(QColor(QLatin1String(kSelectedBorder)), 1));
        painter->drawPath(outline);
    }

    const QRect inner = tile.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    // The badge at the top right.
    const QFont small = badgeFont(option.font);
    const QFontMetrics smallMetrics(small);
    const QString badge = index.data(BadgeTextRole).toString();
    const QColor colour = CustomerTypeBadge::colourOf(static_cast<zt_core::CustomerType>(index.data(TypeRole).toInt()));
    // QRect::right() is left + width - 1, hence the + 1. With inner from 12 to 287 and a badge 70
    // wide, it starts at 218 and ends at 287.
    const QRect badgeRect(inner.right() + 1 - (smallMetrics.horizontalAdvance(badge) + 2 * kBadgePadX), inner.top(),
                          smallMetrics.horizontalAdvance(badge) + 2 * kBadgePadX, smallMetrics.height() + 2 * kBadgePadY);
    QColor wash = colour;
    wash.setAlpha(20);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(badgeRect), 10, 10);
    painter->fillPath(pill, wash);
    painter->setFont(small);
    painter->setPen(colour);
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    // Name, phone and e-mail, cut short with an ellipsis when the list is narrow.
    const int textWidth = std::max(0, badgeRect.left() - kBadgeGap - inner.left());
    const QColor text = option.palette.color(QPalette::Text);
    int top = inner.top();
    // Each call moves `top` down by its line and the gap, so the order of the calls is the order
    // on the tile.
    const auto line = [&](const QFont& font, const QString& value, const QColor& pen) {
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(pen);
        painter->drawText(QRect(inner.left(), top, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(value, Qt::ElideRight, textWidth));
        top += metrics.height() + kLineGap;
    };
    line(nameFont(option.font), index.data(Qt::DisplayRole).toString(), text);
    line(option.font, index.data(PhoneRole).toString(), text);
    line(option.font, index.data(EmailTextRole).toString(), index.data(EmailMissingRole).toBool() ? kLightText : text);
    painter->restore();
}

}  // namespace rodi

#include "moc_customer_tile.cpp"
