/*
 * Feeds the product catalogue's views from a shared list and paints their cells.
 * ProductsCatalogModel exposes the first count_ products, plus one extra row at the end for a
 * spinner while more are loading. ProductsTableDelegate paints a product cell by cell in columns,
 * while ProductCatalogTile paints it as a single tile. Both draw pictures through their own
 * ProductPictureBox, which shows a letter until the image cache has the picture and then has the
 * view repaint.
 */
#include "rodi/app/ui/catalog/products_catalog_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "rodi/domain/catalog/product_detail_cubit.h"
#include "zt_core/services/image_cache.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/text_extensions.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QColor kCatalogCellText(0x45, 0x45, 0x6C);
const QColor kCatalogDarkText(0x16, 0x17, 0x47);
const QColor kCatalogOddRow(0xF2, 0xF9, 0xFA);
const QColor kCatalogRowBorder(0xE8, 0xE8, 0xED);
const QColor kCatalogGrey(0x73, 0x74, 0x91);

// Sizes are in pixels to match the fixed pixel geometry of the rows. The font is taken by value,
// so the caller's stays as it was; the weight is on QFont's scale, where 700 is bold.
QFont catalogFont(QFont font, int pixels, int weight) {
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void paintCatalogSpinner(QPainter* painter, const QRect& area) {
    const QRect ring(area.center() - QPoint(11, 11), QSize(22, 22));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(zt_widgets::themePrimary(), 2));
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // starts at the top and runs 270 degrees over the left side and the bottom, leaving the upper
    // right quarter open.
    painter->drawArc(ring, 90 * 16, 270 * 16);
    painter->restore();
}

}  // namespace

// Brings the model to a new list, count and spinner, with the smallest change it can report. The
// count must not exceed the list's length, because product() checks rows against the count alone.
void ProductsCatalogModel::show(std::shared_ptr<const std::vector<zt_core::ProductDetail>> list, std::size_t count,
                                bool loadingMore) {
    const int oldRows = rowCount();
    // Lists are compared by pointer, not by content: a new vector resets the model even when its
    // products are equal, and so does a smaller count. A reset makes views drop their selection
    // and current row, which is why plain growth takes the other path.
    if (list != list_ || count < count_) {
        beginResetModel();
        list_ = std::move(list);
        count_ = count;
        loadingMore_ = loadingMore;
        endResetModel();
        return;
    }
    // The same list grew and/or the spinner row came or went: only the tail changes.
    const int newRows = static_cast<int>(count) + (loadingMore ? 1 : 0);
    // The spinner goes first because it stands after the last product. From 10 products and a
    // spinner to 20 without one, row 10 is removed and then rows 10 to 19 are inserted.
    if (loadingMore_ && !loadingMore) {
        beginRemoveRows({}, static_cast<int>(count_), static_cast<int>(count_));
        loadingMore_ = false;
        endRemoveRows();
    }
    // Read again after the removal, as the first inserted row must be the number of rows the views
    // know at this moment. rowCount() works from count_ and loadingMore_, so both may change only
    // between the begin and end calls.
    const int shown = rowCount();
    if (newRows > shown) {
        beginInsertRows({}, shown, newRows - 1);
        count_ = count;
        loadingMore_ = loadingMore;
        endInsertRows();
    } else {
        count_ = count;
        loadingMore_ = loadingMore;
    }
    Q_UNUSED(oldRows);
}

// Null for the spinner row, for rows out of range and before a list is set; callers use that to
// tell a product row. The pointer leads into the shared list, so don't keep it beyond the next
// show().
const zt_core::ProductDetail* ProductsCatalogModel::product(int row) const {
    if (!list_ || row < 0 || row >= static_cast<int>(count_)) return nullptr;
    return &(*list_)[static_cast<std::size_t>(row)];
}

int ProductsCatalogModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children, as Qt expects from models that are not trees.
    return parent.isValid() ? 0 : static_cast<int>(count_) + (loadingMore_ ? 1 : 0);
}

int ProductsCatalogModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QString ProductsCatalogModel::cellText(const zt_core::ProductDetail& d, int column, const QString& currency) {
    using namespace product_detail_text;
    switch (column) {
        case id: return QString::number(d.product.id);
        case name: return zt_core::toNormalCase(d.product.name);
        case category: return categoryPath(d);
        case brand: return orDash(d.brandName);
        // Qualified because inside this class the plain name sku finds the column first and hides
        // the function brought in by the using directive.
        case sku: return product_detail_text::sku(d);
        case barcode: return orDash(d.barcode);
        case hsn: return orDash(d.hsnCode);
        case mrp: return zt_core::NumberFormatter::price(d.mrp, currency);
        case sellingPrice: return zt_core::NumberFormatter::price(d.product.price, currency);
        default: return {};
    }
}

QVariant ProductsCatalogModel::data(const QModelIndex& index, int role) const {
    const zt_core::ProductDetail* d = product(index.row());
    // The spinner row has no product, so it gives no text and no alignment; the delegates paint it
    // on their own.
    if (!d) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return cellText(*d, index.column(), zt_widgets::sessionCurrencyCode());
    // Relies on the column order: mrp and the columns after it hold prices and align right, the
    // ones before it align left. The value is stored as Qt::Alignment, the type
    // ProductsTableDelegate::paint() reads back, and headerData() follows the same rule.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() >= mrp ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant ProductsCatalogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The titles stand in the order of the column values used in cellText(), so a column added or
    // moved there must be added or moved here as well.
    static const char* const headers[columnCount_] = {"Product ID", "Name", "Category", "Brand", "SKU",
                                                      "Barcode", "HSN Code", "MRP", "Selling Price"};
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(headers[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (section >= mrp ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

// Draws the product's picture, or the first letter of its name on the theme colour, cut to a
// rounded box. An empty name gives a question mark. The save and restore around it keep the clip
// from cutting what the delegate draws next.
void ProductPictureBox::paint(QPainter* painter, const QRect& box, int radius, const zt_core::Product& product,
                              bool upperLetter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(box), radius, radius);
    const QString address = product.image.value_or(QString());
    std::optional<QImage> picture;
    if (!address.isEmpty()) {
        auto& cache = zt_core::ImageCache::instance();
        picture = cache.cached(address);
        // Painting happens often, so each address is asked for once in this object's life. If the
        // fetch brings nothing, the letter stays and no new request is made from here.
        if (!picture && asked_.insert(address).second) {
            QPointer<QWidget> view(view_);
            // The callback ignores the image it is handed and just repaints; the next paint takes
            // it from the cache. The view may be gone by then, hence the QPointer.
            cache.fetch(address, view_, [view](std::optional<QImage>) {
                if (view) view->update();
            });
        }
    }
    painter->setClipPath(clip);
    if (picture) {
        // Covering the box: the middle of the picture at the box's shape.
        const QSizeF covered = QSizeF(picture->size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        painter->drawImage(QRectF(QPointF(box.center()) - QPointF(covered.width() / 2, covered.height() / 2), covered),
                           *picture);
    } else {
        painter->fillPath(clip, zt_widgets::themePrimary());
        QString letter = product.name.isEmpty() ? QStringLiteral("?") : product.name.left(1);
        if (upperLetter) letter = letter.toUpper();
        painter->setPen(Qt::white);
        // The letter is two fifths of the box's height, rounded down: 14 pixels in the table's box
        // of 36 and 20 in the tile's box of 52.
        painter->setFont(catalogFont(painter->font(), box.height() * 2 / 5, 700));
        painter->drawText(box, Qt::AlignCenter, letter);
    }
    painter->restore();
}

ProductsTableDelegate::ProductsTableDelegate(QWidget* view) : QStyledItemDelegate(view), pictures_(view) {}

// Widths are fixed for each column; the height is 64 for a product and 54 for the spinner row.
QSize ProductsTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ProductsCatalogModel*>(index.model());
    if (model && model->isSpinnerRow(index.row())) return {ProductsCatalogModel::kFixedWidths[index.column()], 54};
    return {ProductsCatalogModel::kFixedWidths[index.column()], 64};
}

void ProductsTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ProductsCatalogModel*>(index.model());
    if (!model) return;
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, index.row() % 2 ? kCatalogOddRow : QColor(Qt::white));
    if (model->isSpinnerRow(index.row())) {
        // The delegate is called for each cell of the row, so the spinner is drawn in the first
        // column only; the other cells get just their background.
        if (index.column() == 0) paintCatalogSpinner(painter, QRect(r.topLeft(), QSize(r.width(), r.height())));
        painter->restore();
        return;
    }
    painter->setPen(kCatalogRowBorder);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // A bar at the left edge marks the focus, drawn only if the first column's own cell has it.
    // The pen is 2 wide and centred on its line, so one pixel of offset keeps it inside the cell.
    if (option.state & QStyle::State_HasFocus && index.column() == 0) {
        painter->setPen(QPen(zt_widgets::themePrimary(), 2));
        painter->drawLine(r.topLeft() + QPoint(1, 0), r.bottomLeft() + QPoint(1, 0));
    }
    const zt_core::ProductDetail* d = model->product(index.row());
    const QRect inner = r.adjusted(12, 14, -12, -14);
    QString text = index.data(Qt::DisplayRole).toString();
    if (index.column() == ProductsCatalogModel::name && d) {
        const QRect box(inner.left(), r.center().y() - 18, 36, 36);
        pictures_.paint(painter, box, 8, d->product, true);
        // The 46 is the picture's 36 plus a gap of 10. The text is cut with the font set just
        // below, so the font must be set before the metrics are read.
        const QRect nameRect = inner.adjusted(46, 0, 0, 0);
        painter->setFont(catalogFont(option.font, 13, 700));
        painter->setPen(kCatalogDarkText);
        painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, nameRect.width()));
    } else {
        painter->setFont(catalogFont(option.font, 13, 500));
        painter->setPen(kCatalogCellText);
        const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        painter->drawText(inner, align, painter->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
    }
    painter->restore();
}

ProductCatalogTile::ProductCatalogTile(QWidget* view) : QStyledItemDelegate(view), pictures_(view) {}

QSize ProductCatalogTile::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Picture height 52, 8 of space above and below, and 1 for the dividing line: 69 in all.
    // paint() takes the same 17 off again, so change the two together.
    return {option.rect.width(), 52 + 16 + 1};
}

void ProductCatalogTile::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ProductsCatalogModel*>(index.model());
    if (!model) return;
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, Qt::white);
    if (model->isSpinnerRow(index.row())) {
        paintCatalogSpinner(painter, r);
        painter->restore();
        return;
    }
    const zt_core::ProductDetail* d = model->product(index.row());
    if (!d) {
        painter->restore();
        return;
    }
    const zt_core::Product& p = d->product;
    // Stops one pixel short of the bottom, where the dividing line is drawn at the end.
    if (option.state & QStyle::State_HasFocus) painter->fillRect(r.adjusted(0, 0, 0, -1), QColor(0xF0, 0xF9, 0xFF));
    const QRect tile = r.adjusted(12, 8, -12, -9);
    int left = tile.left();
    // Without a name neither picture nor letter is drawn, and the texts start at the tile's left
    // edge.
    if (!p.name.isEmpty()) {
        pictures_.paint(painter, QRect(left, tile.top(), 52, 52), 16, p, false);
        left += 52 + 12;
    }
    const QString price = zt_core::NumberFormatter::price(p.price, zt_widgets::sessionCurrencyCode());
    const QFont priceFont = catalogFont(option.font, 14, 700);
    // The price is measured first, in the font it is drawn with, because the name and SKU get what
    // is left. In a row 360 wide with a picture and a price width of 60, the texts run from 76 for
    // 203 pixels, which leaves a gap of 8 before the price at 287.
    const int priceWidth = QFontMetrics(priceFont).horizontalAdvance(price) + 4;
    const QRect texts(left, tile.top(), tile.right() - left - priceWidth - 8, 52);
    const QFont nameFont = catalogFont(option.font, 13, 600);
    painter->setFont(nameFont);
    painter->setPen(kCatalogDarkText);
    const QString name = zt_core::toNormalCase(p.name);
    const bool hasSku = p.sku && !p.sku->isEmpty();
    // With an SKU the 52 pixels are shared: the name has 20 from offset 6 and the SKU 20 from
    // offset 28. Without one the name is centred over the full height.
    const QRect nameRect = hasSku ? texts.adjusted(0, 6, 0, -26) : texts;
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(name, Qt::ElideRight, nameRect.width()));
    if (hasSku) {
        painter->setFont(catalogFont(option.font, 11, 400));
        painter->setPen(kCatalogGrey);
        const QRect skuRect = texts.adjusted(0, 28, 0, -4);
        painter->drawText(skuRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(QStringLiteral("SKU: ") + *p.sku, Qt::ElideRight,
                                                            skuRect.width()));
    }
    painter->setFont(priceFont);
    painter->setPen(QColor(0x2A, 0x6A, 0xB4));
    painter->drawText(QRect(tile.right() - priceWidth, tile.top(), priceWidth, 52), Qt::AlignRight | Qt::AlignVCenter,
                      price);
    painter->setPen(QColor(0xD1, 0xD5, 0xDB));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

}  // namespace rodi

#include "moc_products_catalog_model.cpp"
