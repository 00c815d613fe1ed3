#pragma once

// The two tiles of the held-order pages: a held order in the list (id, line
// count, date and time, total, its type and "|| On Hold" badges) and one of
// its cart lines in the detail (name with variant, attributes, quantity,
// modifiers, a bundle's items, price).

#include <functional>
#include <optional>

#include <QFrame>
#include <QString>
#include <QStringList>

#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// "1 item", "3 items", "No items".
QString holdOrderItemCount(std::size_t lines, const QObject* context = nullptr);
// The badge of a held order's type code: "Sales Orders", "Sales Quotations",
// "Proforma Invoice"; none for the stock and back-office kinds; "New Sale"
// for "ORDER" and any code no kind bears.
std::optional<QString> holdOrderTypeLabel(const QString& code, const QObject* context = nullptr);

// A line's texts: "Name (Red)"; "L | Cotton"; "x1.5"; "Modifiers: Extra
// Cheese, Mayo"; "Bundle: Name" and one "Group: Item (Variant) x2" line per item.
QString holdOrderLineTitle(const zt_core::CartItem& line);
QString holdOrderLineAttributes(const zt_core::CartItem& line);
QString holdOrderLineQuantity(const zt_core::CartItem& line);
QString holdOrderLineModifiers(const zt_core::CartItem& line);
QStringList holdOrderBundleLines(const zt_core::CartItem& line);

class HoldOrderTile : public QFrame {
    Q_OBJECT
public:
    HoldOrderTile(zt_core::HoldOrder holdOrder, std::function<void()> onTap, bool isSelected, bool showTypeLabel,
                  QWidget* parent = nullptr);

    const zt_core::HoldOrder& holdOrder() const { return holdOrder_; }
    bool isSelected() const { return isSelected_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    zt_core::HoldOrder holdOrder_;
    std::function<void()> onTap_;
    bool isSelected_;
};

class HoldOrderItemTile : public QFrame {
    Q_OBJECT
public:
    explicit HoldOrderItemTile(const zt_core::CartItem& line, QWidget* parent = nullptr);
};

}  // namespace rodi
