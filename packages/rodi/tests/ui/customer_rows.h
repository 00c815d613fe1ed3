#pragma once

// Finding and tapping a customer's row in the painted customer list, as a
// cashier's finger does: scrolled into view, then clicked where it is drawn.

#include <functional>

#include <QListView>
#include <QTest>

#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "rodi/app/ui/customer/list/customer_tile.h"
#include "zt_testing/test_support.h"

namespace rodi::testing {

// What the row shows under `role` (CustomerTileDelegate's roles; the display role is the full name).
inline QVariant customerRowData(const CustomerListView* view, int row, int role = Qt::DisplayRole) {
    return view->rows()->data(view->rows()->index(row), role);
}

// The first row whose `role` reads `text`, or -1.
inline int customerRowWith(const CustomerListView* view, const QString& text, int role = Qt::DisplayRole) {
    for (int row = 0; row < view->rowCount(); ++row)
        if (customerRowData(view, row, role).toString() == text) return row;
    return -1;
}

inline bool customerRowSelected(const CustomerListView* view, int row) {
    return customerRowData(view, row, CustomerTileDelegate::SelectedRole).toBool();
}

// Scrolls the row into the list's view and clicks its middle; false when it never came into view.
inline bool tapCustomerRow(CustomerListView* view, int row) {
    QListView* list = view->list();
    const QModelIndex index = view->rows()->index(row);
    const bool shown = zt_testing::spinUntil(
        [&] {
            list->scrollTo(index);
            const QRect drawn = view->rowRect(row);
            return drawn.height() > 0 && list->viewport()->rect().contains(drawn.center());
        },
        2000);
    if (!shown) return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, view->rowRect(row).center());
    return true;
}

}  // namespace rodi::testing
