#pragma once

#include <memory>
#include <set>
#include <span>
#include <vector>

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "zt_core/models/catalogue/product_detail.h"

namespace rodi {

// The products list of the catalogue as one model under both views: the
// nine-column table and the tile list (column 0). While a next page is read
// it has one more row, the spinner's. A page appended to the same list is
// inserted, a new list resets the model, so 100,000 rows cost no widget.
class ProductsCatalogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { id, name, category, brand, sku, barcode, hsn, mrp, sellingPrice, columnCount_ };
    static constexpr int kFixedWidths[columnCount_] = {96, 260, 180, 140, 140, 150, 120, 120, 130};
    static constexpr int kFixedTotal = 1336;
    // 260 and whatever the table's width leaves beyond the fixed 1336.
    static int nameWidth(int available) { return 260 + std::max(0, available - kFixedTotal); }

    explicit ProductsCatalogModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void show(std::shared_ptr<const std::vector<zt_core::ProductDetail>> list, std::size_t count, bool loadingMore);
    const zt_core::ProductDetail* product(int row) const;
    bool isSpinnerRow(int row) const { return loadingMore_ && row == static_cast<int>(count_); }
    int productCount() const { return static_cast<int>(count_); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell texts, as the table draws them.
    static QString cellText(const zt_core::ProductDetail& detail, int column, const QString& currency);

private:
    std::shared_ptr<const std::vector<zt_core::ProductDetail>> list_;
    std::size_t count_ = 0;
    bool loadingMore_ = false;
};

// Draws a product's picture box from zt_core's ImageCache, asking for the
// picture once and repainting `view` when it comes; the letter on the theme
// colour until then, or without an address.
class ProductPictureBox {
public:
    explicit ProductPictureBox(QWidget* view) : view_(view) {}
    void paint(QPainter* painter, const QRect& box, int radius, const zt_core::Product& product, bool upperLetter);

private:
    QWidget* view_;
    std::set<QString> asked_;
};

// The table's cells: striped rows, the name cell with its picture box, the
// spinner row while a page is read.
class ProductsTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductsTableDelegate(QWidget* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable ProductPictureBox pictures_;
};

// A product tile of the narrow list: picture box 52 (the name's first
// letter, as typed, without a picture; none for an empty name), the name in
// normal case with "SKU: " under it, the price; a thin divider below.
class ProductCatalogTile : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductCatalogTile(QWidget* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable ProductPictureBox pictures_;
};

}  // namespace rodi
