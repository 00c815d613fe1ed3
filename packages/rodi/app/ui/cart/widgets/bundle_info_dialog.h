#pragma once

#include <QFrame>
#include <QWidget>

#include "zt_core/models/sale/cart_item.h"

namespace rodi::cart {

// What a bundle line holds, group by group: each child with its price inside
// the bundle, its discount and its quantity for the whole line. Returns at
// once and stays until closed; does nothing for a line without a bundle.
// The dialog's content is "bundleInfoContent", its rows "bundleItemRow".
void showBundleInfoDialog(QWidget* context, const zt_core::CartItem& line);

// The bundle's name in a chip with an information button that opens a
// pop-up of the same groups; takes no room for a line without a bundle.
class CartBundleBadge : public QFrame {
    Q_OBJECT
public:
    explicit CartBundleBadge(const zt_core::CartItem& line, QWidget* parent = nullptr);
    // The pop-up ("bundleBadgePopup", rows "bundleChildRow").
    void openPopup();

private:
    zt_core::CartItem line_;
};

// The panels of the dialog (dialogRows true) or of the badge's pop-up: one
// per group, its name unless the group id is -1, then one row per child.
QWidget* buildBundleInfoContent(const zt_core::CartItem& line, bool dialogRows, int width, QWidget* parent = nullptr);

}  // namespace rodi::cart
