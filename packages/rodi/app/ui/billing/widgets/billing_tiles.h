#pragma once

// The tiles of the billing catalogue: a category of the column, a chip of
// the sub-category row, a product of the grid and its quantity overlay.
// Each is drawn from its values and calls its tap action; none reads a
// state holder.

#include <functional>
#include <optional>

#include <QColor>
#include <QFrame>
#include <QSize>
#include <QString>

#include "zt_core/models/catalogue/product.h"

class QLabel;

class QHBoxLayout;

namespace zt_widgets {
class HighlightText;
}  // namespace zt_widgets

namespace rodi {

// The packaged picture a category's image text names: the part before
// ".svg", reduced to a safe base name, under "assets/svg/"; none when the
// text names no packaged picture.
std::optional<QString> packagedCategoryImage(const QString& imageText);
// A packaged vector picture drawn at the size.
QLabel* svgPicture(const QString& path, QSize size, QWidget* parent = nullptr);
// The pricing rule's mark beside a price (up red, down green, else an
// adjustment mark in orange; the rule's description as tooltip); none
// without a rule.
QLabel* pricingRuleIcon(const zt_core::Product& product, QWidget* parent = nullptr);
// The product's price in bold (14 points) and its rule's mark, added to the
// row; the price widget is returned.
QWidget* addPriceWithRule(QHBoxLayout* row, const zt_core::Product& product, QWidget* parent);

class CategoryTile : public QFrame {
    Q_OBJECT
public:
    CategoryTile(qint64 categoryId, const QString& name, const QString& imageText, bool selected,
                 std::function<void()> onTap, QColor selectedColor, QColor barColor, QWidget* parent = nullptr);
    qint64 categoryId() const { return categoryId_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QString nameText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 categoryId_;
    bool selected_;
    std::function<void()> onTap_;
    QColor selectedColor_;
    QColor barColor_;
    QLabel* name_ = nullptr;
};

class CategoryFilterChip : public QFrame {
    Q_OBJECT
public:
    CategoryFilterChip(const QString& label, bool selected, std::function<void()> onTap,
                       std::optional<QColor> chipColor = std::nullopt, QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QString labelText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();
    bool selected_;
    std::function<void()> onTap_;
    QColor chipColor_;
    QLabel* label_ = nullptr;
};

// The quantity already in the cart over the product's picture; nothing for
// an empty label. A new label pulses the text.
class QuantityOverlay : public QFrame {
    Q_OBJECT
public:
    QuantityOverlay(const QString& quantityLabel, const QString& imageText, QWidget* parent = nullptr);
    QString labelText() const { return label_; }
    void setLabel(const QString& quantityLabel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    zt_widgets::HighlightText* text_ = nullptr;
};

class ProductTile : public QFrame {
    Q_OBJECT
public:
    ProductTile(const zt_core::Product& product, std::optional<QString> quantityLabel, std::function<void()> onTap,
                QWidget* parent = nullptr);
    qint64 productId() const { return productId_; }
    // The lower line: "Bundle Price" for a dynamic bundle, else the price.
    QString priceLine() const;
    std::optional<QString> quantityLabel() const { return quantityLabel_; }
    // The cart's quantity changed: the overlay takes the new label, or gives
    // the picture its place back without one. The rest of the tile stays.
    void setQuantityLabel(std::optional<QString> quantityLabel);

    static bool isDynamicBundle(const zt_core::Product& product);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qint64 productId_;
    std::optional<QString> quantityLabel_;
    std::function<void()> onTap_;
    QString imageText_;
    QLabel* initials_ = nullptr;
    QuantityOverlay* overlay_ = nullptr;
    QLabel* priceLine_ = nullptr;
    QWidget* price_ = nullptr;
};

}  // namespace rodi
