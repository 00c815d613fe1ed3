#pragma once

#include <functional>
#include <memory>
#include <set>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace zt_core {
class DisabledBox;
}

namespace zt_l10n {
class AppLocalizations;
}

namespace rodi {

// The catalogue of the nearest scope, English where the widget has none.
std::shared_ptr<const zt_l10n::AppLocalizations> inventoryTexts(const QWidget* context);

class BillingCategoryCubit;
class BillingSubCategoryCubit;
class BillingProductCubit;
class BarcodeProductCubit;
class SearchProductCubit;
class ProductInteractionCubit;
class ProductDetailsListCubit;
class StockTransactionCubit;
class RequestStockCubit;
class CreatePurchaseOrderCubit;
namespace cart {
class CartBloc;
class CalculateCartCubit;
}  // namespace cart

// The state holders of one inventory document, made new for its operation
// page (the sale in progress is untouched) and shared by its cart page.
struct InventoryOperationHolders {
    InventoryOperationHolders();
    ~InventoryOperationHolders();
    std::unique_ptr<BillingCategoryCubit> categories;
    std::unique_ptr<BillingSubCategoryCubit> subCategories;
    std::unique_ptr<BillingProductCubit> products;
    std::unique_ptr<cart::CartBloc> cart;
    std::unique_ptr<cart::CalculateCartCubit> priced;
    std::unique_ptr<ProductInteractionCubit> interaction;
    std::unique_ptr<SearchProductCubit> search;
    std::unique_ptr<BarcodeProductCubit> barcode;
    std::unique_ptr<StockTransactionCubit> stock;
    std::unique_ptr<RequestStockCubit> request;  // a stock request's posting
    std::unique_ptr<CreatePurchaseOrderCubit> purchase;  // a purchase order's, after its preview
    std::unique_ptr<ProductDetailsListCubit> details;
    // A question is open: a second Proceed (a double tap, Enter twice) asks nothing.
    bool asking = false;
};

// Asks the kind's question and, confirmed, posts what the cart holds then
// with the priced view of exactly those lines; an empty cart posts nothing,
// a priced view still catching up is refused with its reason. A stock
// request goes through its own holder, a purchase order through its own after
// its preview. The outcome is the operation page's to show.
QCoro::Task<void> handleInventoryOperation(QWidget* context, InventoryOperationHolders* holders,
                                           InventoryOperationMode mode);

// The lines of an inventory document: searchable, each opened (its quantity
// or batch page) by a tap or Enter and removed by its delete button, with
// product details read once per product. Embedded beside the grid from
// 1200 px; pushed as a page below with its own top bar and action bar
// ("View Detail" opens the price breakdown, which closes at every new
// calculation; the main button confirms; the clear button asks first). A
// read-only document's lines and clear button ignore touches.
class InventoryCartPage : public QWidget {
    Q_OBJECT
public:
    InventoryCartPage(InventoryOperationHolders* holders, bool showAsPage, bool readOnly, InventoryOperationMode mode,
                      QWidget* parent = nullptr);
    // Pushes the page full screen over the operation page; done when it closes.
    static QCoro::Task<QVariant> navigate(QWidget* context, InventoryOperationHolders* holders, bool readOnly,
                                          InventoryOperationMode mode);

    QString title() const;
    QString buttonText() const;
    void setSearchText(const QString& text);
    QLineEdit* searchField() const { return search_; }
    QWidget* priceSheet() const { return priceSheet_; }
    void togglePriceSheet();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildLines();
    void rebuildBar();
    void closePriceSheet();
    void clearCart();
    static QCoro::Task<void> askClearCart(QPointer<InventoryCartPage> page);

    InventoryOperationHolders* holders_;
    bool showAsPage_;
    bool readOnly_;
    InventoryOperationMode mode_;
    QString searchText_;
    QLineEdit* search_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* empty_ = nullptr;
    QWidget* listHolder_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* barHolder_ = nullptr;
    zt_core::DisabledBox* barBox_ = nullptr;
    QPointer<QWidget> priceSheet_;
    std::set<qint64> requested_;  // the products whose detail was asked for
    bool asking_ = false;
};

}  // namespace rodi
