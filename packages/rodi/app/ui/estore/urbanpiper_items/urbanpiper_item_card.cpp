/*
 * Holds the rows of one channel group and paints each of them as a card. show() swaps in a new
 * list and clears the ticks, and setSelected() then replaces the whole set of ticked ids. The
 * delegate reads the name, badge, price line and tick through the model's roles, so it never
 * handles a product itself. The item list is a bare pointer, and the catalogue held beside it
 * keeps it valid, so the two must change together.
 */
#include "rodi/app/ui/estore/urbanpiper_items/urbanpiper_item_card.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include "rodi/domain/estore/urbanpiper_items/urbanpiper_items_cubit.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

namespace {

const QColor kCardAccentBlue(0x2A, 0x6A, 0xB4);
const QColor kCardLightBorder(0xE5, 0xE7, 0xEB);
const QColor kCardGreyText(0x6B, 0x72, 0x80);
const QColor kCardDarkText(0x16, 0x17, 0x47);
constexpr int kCardPad = 12;
constexpr int kCardCheck = 18;
constexpr int kCardAvatar = 36;

}  // namespace

// A name of "  espresso" gives "E". The blank check comes first because at(0) needs at least one
// character.
QString urbanpiperAvatarText(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("?");
    // A character outside the basic plane is two code units: both, or none is whole.
    const int length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

// A missing SKU and one of only spaces both leave the price alone; " A1 " is appended as "A1".
QString urbanpiperPriceLine(const zt_core::Product& product, const QString& currencyCode) {
    QString line = zt_core::NumberFormatter::price(product.price, currencyCode);
    const QString sku = product.sku.value_or(QString()).trimmed();
    if (!sku.isEmpty()) line += QStringLiteral("  \u2022  SKU ") + sku;
    return line;
}

// ---- the model ----

void UrbanpiperItemsModel::show(std::shared_ptr<const UrbanpiperItemsCatalogue> catalogue,
                                const std::vector<const zt_core::Product*>* items, QString currencyCode) {
    // The swap has to sit between begin and end of the reset, so that views drop their old indexes
    // before the row count changes.
    beginResetModel();
    catalogue_ = std::move(catalogue);
    items_ = items;
    currency_ = std::move(currencyCode);
    // Ticks belong to the list just replaced, so the new list starts with none and setSelected()
    // has to come after show().
    selected_.clear();
    endResetModel();
}

// Comparing as sets ignores order and repeats: 3, 5, 5 after 5, 3 counts as no change and emits
// nothing.
void UrbanpiperItemsModel::setSelected(const std::vector<qint64>& ids) {
    std::unordered_set<qint64> next(ids.begin(), ids.end());
    if (next == selected_) return;
    selected_ = std::move(next);
    const int rows = rowCount();
    // One signal covers the full range instead of working out which rows changed. With no rows
    // there is no valid index to name, hence the check.
    if (rows > 0) emit dataChanged(index(0), index(rows - 1), {SelectedRole});
}

// Gives null before the first show() and for a row out of range. data() relies on this for an
// invalid index, whose row is -1.
const zt_core::Product* UrbanpiperItemsModel::productAt(int row) const {
    if (!items_ || row < 0 || row >= static_cast<int>(items_->size())) return nullptr;
    return (*items_)[static_cast<std::size_t>(row)];
}

// The list is flat, so a valid parent, which is itself a card, has no children.
int UrbanpiperItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !items_ ? 0 : static_cast<int>(items_->size());
}

QVariant UrbanpiperItemsModel::data(const QModelIndex& index, int role) const {
    const zt_core::Product* p = productAt(index.row());
    if (!p) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return p->name;
        case IdRole: return p->id;
        case AvatarRole: return urbanpiperAvatarText(p->name);
        case PriceLineRole: return urbanpiperPriceLine(*p, currency_);
        // Ticks are looked up by product id, not by row.
        case SelectedRole: return selected_.count(p->id) > 0;
        default: return {};
    }
}

// ---- the card ----

QSize UrbanpiperItemCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // No width of its own: a card is as wide as the list shows it.
    return QSize(0, kCardHeight + kGap);
}

// Paints from back to front: shadow, card, focus ring, check box, badge, text. Each part is placed
// from the right edge of the one before it and centred on the card's middle line.
void UrbanpiperItemCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool ticked = index.data(UrbanpiperItemsModel::SelectedRole).toBool();
    const bool focused = option.state.testFlag(QStyle::State_HasFocus);
    QRect row = option.rect;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        row.setRight(std::min(row.right(), view->viewport()->width() - 1));  // never under the scroll bar
    }
    // The gap comes off the bottom of the row: a row of 72 leaves a card 62 high, after 1 px at
    // the top and 9 at the bottom. The spare pixel on each side keeps the border inside the row.
    const QRectF card = QRectF(row.adjusted(1, 1, -1, -kGap - 1));

    // Drawn before the white card, which covers all of it but the 2 px strip that shows below.
    if (ticked) {  // the soft shadow under a ticked card
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(42, 106, 180, 28));
        painter->drawRoundedRect(card.translated(0, 2), 12, 12);
    }
    painter->setBrush(Qt::white);
    painter->setPen(QPen(ticked ? kCardAccentBlue : kCardLightBorder, ticked ? 1.5 : 1.0));
    painter->drawRoundedRect(card, 12, 12);
    if (focused) {  // the keyboard's card
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(42, 106, 180, 120), 2, Qt::DashLine));
        painter->drawRoundedRect(card.adjusted(3, 3, -3, -3), 10, 10);
    }

    // The check box.
    const QRectF box(card.left() + kCardPad, card.center().y() - kCardCheck / 2.0, kCardCheck, kCardCheck);
    painter->setPen(QPen(ticked ? kCardAccentBlue : QColor(0x9C, 0xA3, 0xAF), 1.5));
    painter->setBrush(ticked ? kCardAccentBlue : Qt::white);
    painter->drawRoundedRect(box, 4, 4);
    if (ticked) {
        // In the box of 18 the stroke runs from (4, 9) down to (7.5, 13) and up to (14, 5).
        QPainterPath tick;
        tick.moveTo(box.left() + 4, box.center().y());
        tick.lineTo(box.left() + 7.5, box.bottom() - 5);
        tick.lineTo(box.right() - 4, box.top() + 5);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(tick);
    }

    // The letter badge.
    const QRectF avatar(box.right() + kCardPad, card.center().y() - kCardAvatar / 2.0, kCardAvatar, kCardAvatar);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xE8, 0xF1, 0xFB));
    painter->drawEllipse(avatar);
    QFont letter = option.font;
    letter.setPixelSize(16);
    letter.setWeight(QFont::DemiBold);
    painter->setFont(letter);
    painter->setPen(kCardAccentBlue);
    painter->drawText(avatar, Qt::AlignCenter, index.data(UrbanpiperItemsModel::AvatarRole).toString());

    // The name over the price line, each one line with an ellipsis.
    const qreal textLeft = avatar.right() + kCardPad;
    // Check box, badge and padding take 90 px on the left and 12 on the right, so a card 500 wide
    // leaves 398 for text.
    const int textWidth = static_cast<int>(card.right() - kCardPad - textLeft);
    QFont nameFont = option.font;
    nameFont.setPixelSize(14);
    nameFont.setWeight(QFont::DemiBold);
    QFont lineFont = option.font;
    lineFont.setPixelSize(12);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics lineMetrics(lineFont);
    // Both lines and the 2 px between them are centred as one block: heights of 17 and 15 make 34,
    // so the text starts 17 above the middle.
    const qreal top = card.center().y() - (nameMetrics.height() + 2 + lineMetrics.height()) / 2.0;
    painter->setFont(nameFont);
    painter->setPen(kCardDarkText);
    painter->drawText(QRectF(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    painter->setFont(lineFont);
    painter->setPen(kCardGreyText);
    painter->drawText(QRectF(textLeft, top + nameMetrics.height() + 2, textWidth, lineMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      lineMetrics.elidedText(index.data(UrbanpiperItemsModel::PriceLineRole).toString(),
                                             Qt::ElideRight, textWidth));
    // Pairs with the save() at the top, so the pen, brush, font and antialiasing set here do not
    // leak into the next card.
    painter->restore();
}

}  // namespace rodi

#include "moc_urbanpiper_item_card.cpp"
