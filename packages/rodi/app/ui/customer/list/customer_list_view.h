#pragma once

// The paged list of stored customers that the customers page and the
// issue-credit picker share: the "loaded/total" badge, one painted tile per
// customer (the selected one bordered), a progress row at the end while the
// next page loads, the error or "No Customers" centred. A page that lands
// adds only its own rows, and only the rows in view are drawn, so a page
// costs the same at any depth. While the rows do not fill the view (a tall
// window, large type) the next page is read at once, since such a list can
// never be scrolled to its end. The list is one stop of Tab; the arrows move
// in it, Enter or Space opens the row, as a tap does.

#include <functional>
#include <optional>

#include <QAbstractListModel>
#include <QWidget>

#include "rodi/domain/customers/get_customers_cubit.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QListView;

namespace rodi {

// The rows of a list state, the progress row after them while the next page
// is read; roles as CustomerTileDelegate reads them.
class CustomerRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Appends when `shown` extends the rows held, else starts anew.
    void show(const GetCustomersResult* shown, bool progress);
    void setSelected(std::optional<qint64> id);
    // The customer rows (the progress row not counted).
    int customerCount() const { return static_cast<int>(rows_.count); }
    const zt_core::CustomerInfo* customerAt(int row) const;
    int rowOf(qint64 id) const;
    // Customer rows added since the model was made; a fresh start adds them all again.
    int rowsMade() const { return rowsMade_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GetCustomersResult rows_;
    bool progress_ = false;
    std::optional<qint64> selected_;
    int rowsMade_ = 0;
};

class CustomerListView : public QWidget {
    Q_OBJECT
public:
    // `onTap` gets the id of a tapped row.
    CustomerListView(GetCustomersCubit* customers, zt_core::SingleSelectionCubit<qint64>* selection,
                     std::function<void(qint64)> onTap, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    CustomerRowsModel* rows() const { return model_; }
    // "20/45"; empty while no list is shown.
    QString badgeText() const;
    // The customer rows shown.
    int rowCount() const { return model_->customerCount(); }
    // Whether the progress row stands after the rows.
    bool showsProgressRow() const { return model_->rowCount() > model_->customerCount(); }
    // Where the row is drawn in the list's viewport (scroll it into view first).
    QRect rowRect(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void tapRow(int row);
    void onScrolled(int value);
    void fillViewport();

    GetCustomersCubit* customers_;
    zt_core::SingleSelectionCubit<qint64>* selection_;
    std::function<void(qint64)> onTap_;
    QLabel* badge_ = nullptr;
    QListView* list_ = nullptr;
    CustomerRowsModel* model_ = nullptr;
    QLabel* status_ = nullptr;  // progress, error or "No Customers"
    bool offsetPulled_ = false;  // the next offset change is the range's, not a scroll
};

}  // namespace rodi
