#pragma once

// The items of one channel group as painted cards: a check box, the letter
// badge, the name (bold, one line) and under it the price and the SKU. Only
// the cards in view are drawn and a tick repaints without rebuilding the
// list, so a group of 100,000 items ticks as quickly as one of ten.

#include <memory>
#include <unordered_set>
#include <vector>

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include "zt_core/models/catalogue/product.h"

namespace rodi {

class UrbanpiperItemsCatalogue;

// The letter badge: the first character of the trimmed name in upper case,
// "?" for a blank name.
QString urbanpiperAvatarText(const QString& name);
// The grey line: the price in the currency, then "  •  SKU " and the trimmed
// SKU unless it is blank.
QString urbanpiperPriceLine(const zt_core::Product& product, const QString& currencyCode);

class UrbanpiperItemsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        AvatarRole,
        PriceLineRole,
        SelectedRole,
    };
    using QAbstractListModel::QAbstractListModel;

    // A new list: the group's items, kept alive by their catalogue.
    void show(std::shared_ptr<const UrbanpiperItemsCatalogue> catalogue,
              const std::vector<const zt_core::Product*>* items, QString currencyCode);
    // New ticks on the same list: the cards repaint, nothing is rebuilt.
    void setSelected(const std::vector<qint64>& ids);
    bool shows(const UrbanpiperItemsCatalogue* catalogue, const std::vector<const zt_core::Product*>* items) const {
        return catalogue_.get() == catalogue && items_ == items;
    }
    const zt_core::Product* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const UrbanpiperItemsCatalogue> catalogue_;
    const std::vector<const zt_core::Product*>* items_ = nullptr;
    std::unordered_set<qint64> selected_;
    QString currency_;
};

class UrbanpiperItemCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 64;
    static constexpr int kGap = 8;  // between two cards
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace rodi
