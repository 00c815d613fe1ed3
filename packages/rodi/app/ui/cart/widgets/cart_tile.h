#pragma once

#include <functional>
#include <optional>

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/catalogue/product_detail.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"

class QLayout;
class QLabel;
class QToolButton;

namespace rodi::cart {

// The one-line summary of a line's modifiers: "Cheese | ₹20.00 +2 More".
class ModifierItemWidget : public QFrame {
    Q_OBJECT
public:
    ModifierItemWidget(const QString& modifierName, double modifierAmount, int moreCount, QWidget* parent = nullptr);
    QString text() const;
    // The chip's text for the session's currency.
    static QString textFor(const QString& modifierName, double modifierAmount, int moreCount);

private:
    QLabel* label_ = nullptr;
};

// A line of a sale's cart: name, unit price, discount, modifiers, warning,
// bundle, batch details and remarks, the stepper or the weighed quantity.
// Every change but the price and the remarks goes through the callbacks;
// those two it posts to the cart it is given.
class CartTile : public QFrame {
    Q_OBJECT
public:
    struct Options {
        zt_core::CartItem line;
        // The cart's own shared line, for the price and remarks events (they
        // find the line by identity); none: the tile posts a copy.
        CartItemPtr lineRef;
        CartBloc* cart = nullptr;
        std::function<void()> onIncrease;
        std::function<void()> onDecrease;
        std::function<void(double)> onQtyEntered;
        std::function<void()> onDelete;
        std::function<void()> onTap;
        bool pieceUnit = true;
        std::optional<zt_core::AmountDetail> lineAmount;
        bool editable = true;
        bool showInstructionAction = false;
    };
    explicit CartTile(Options options, QWidget* parent = nullptr);

    const zt_core::CartItem& line() const { return options_.line; }
    bool editable() const { return options_.editable; }
    // Whether the price row offers the price change: the line allows it and
    // so does the store ("enableVariablePricing").
    bool variablePricing() const;

    // The bundle information dialog of a bundle line, set by the screen
    // that has it; none: the info button is not shown.
    static std::function<void(QWidget* context, const zt_core::CartItem& line)>& bundleInfoOpener();

    // The price change and the remarks change as the tile's controls start them.
    QCoro::Task<void> changePrice();
    QCoro::Task<void> changeRemarks();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildPriceRow();
    QWidget* buildDiscountRow();
    QWidget* buildBatchChips();
    QWidget* buildTrailing();
    CartItemPtr lineForEvents() const;

    Options options_;
    QLayout* batchRow_ = nullptr;
};

// A line of an inventory document: quantity, name, cost and product details.
class InventoryCartTile : public QFrame {
    Q_OBJECT
public:
    struct Options {
        zt_core::CartItem line;
        CartItemPtr lineRef;
        CartBloc* cart = nullptr;
        std::optional<zt_core::ProductDetail> productDetail;
        std::function<void()> onDelete;
        std::function<void()> onTap;
    };
    explicit InventoryCartTile(Options options, QWidget* parent = nullptr);
    // "2Kg X", "3 X".
    static QString quantityText(const zt_core::CartItem& line);
    QCoro::Task<void> changePrice();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Options options_;
};

// The staff check of the price change; by default PermissionGate::ensure.
// Tests answer it themselves.
using LinePricePermission = std::function<QCoro::Task<bool>(QWidget* context, QString message, QString key, bool enforced)>;
LinePricePermission& linePricePermission();

// The price change both tiles share: the authorisation, the "Set Product
// Price" prompt over the current price, and UpdateCartPrice for a number.
QCoro::Task<void> changeLinePrice(QWidget* tile, CartBloc* cart, CartItemPtr line);
// "120.0" for 120: the prompt's starting text.
QString plainPriceText(double price);
// The prompt's text as a price: a decimal number, blanks around it ignored.
std::optional<double> parsePriceText(const QString& text);

}  // namespace rodi::cart
