#pragma once

// The paged list of stored customers that the customers page and the
// issue-credit picker share: the "loaded/total" badge, one tile per customer
// (the selected one bordered), a progress row while the next page loads, the
// error or "No Customers" centred. A page that lands adds only its own rows;
// while the rows do not fill the view (a tall window, large type) the next
// page is read at once, since such a list can never be scrolled to its end.

#include <functional>
#include <vector>

#include <QWidget>

#include "rodi/domain/customers/get_customers_cubit.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

class CustomerTile;

class CustomerListView : public QWidget {
    Q_OBJECT
public:
    // `onTap` gets the id of a tapped tile.
    CustomerListView(GetCustomersCubit* customers, zt_core::SingleSelectionCubit<qint64>* selection,
                     std::function<void(qint64)> onTap, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return scroll_; }
    // "20/45"; empty while no list is shown.
    QString badgeText() const;
    // The tiles shown, in order.
    const std::vector<CustomerTile*>& tiles() const { return tiles_; }
    // How many tiles were made since the view opened (a rebuild makes them again).
    int tilesMade() const { return tilesMade_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void clearTiles();
    void markSelection();
    void onScrolled(int value);
    void fillViewport();

    GetCustomersCubit* customers_;
    zt_core::SingleSelectionCubit<qint64>* selection_;
    std::function<void(qint64)> onTap_;
    QLabel* badge_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* host_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLabel* status_ = nullptr;   // progress, error or "No Customers"
    QLabel* moreRow_ = nullptr;  // progress while the next page loads
    std::vector<CustomerTile*> tiles_;
    std::vector<qint64> tileIds_;
    int tilesMade_ = 0;
    bool rangeMoving_ = false;
};

}  // namespace rodi
