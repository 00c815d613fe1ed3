#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "rodi/domain/inventory/operation/inventory_operation_rules.h"
#include "rodi/domain/inventory/operation/inventory_scan_gate.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/sub_category.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/order/status_screen_model.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

class BillingScaffoldPage;
class ProductTile;

// The product finder of every stock document: the billing screen's
// category rail, sub-category chips, paged grid (50 a page, zero stock
// shown, no bundles), search and scanner over a cart of its own priced at
// cost. A tap follows the kind's rules (batch page, quantity page, refusals);
// a scan (keyboard scanner ending with Enter while the page is in front, or
// the camera) is looked up in the local catalogue; one made while a quantity
// or batch page is open waits until it closes. A document loaded from a
// source document shows its lines read-only and the catalogue at 60 %,
// answering taps and scans with "Cannot Add Products.". Proceed confirms at
// once from 1200 px (the cart beside the grid), below opens the cart page.
// Posting shows "Please wait"; its result opens the result screen, a
// refusal its message, discrepancies the review.
class InventoryOperationPage : public QWidget {
    Q_OBJECT
public:
    InventoryOperationPage(InventoryOperationMode mode, std::vector<zt_core::CartItem> cartItems = {},
                           QWidget* parent = nullptr);
    ~InventoryOperationPage() override;
    // Makes the page's holders and pushes it full screen; returns at once.
    static void navigate(QWidget* context, InventoryOperationMode mode, std::vector<zt_core::CartItem> cartItems = {});

    QString getTitle() const;
    bool disableUserInteraction() const;
    std::vector<std::pair<QString, QString>> inventoryCartOptions() const;
    const QString& cartQtyDisplay() const { return cartQtyDisplay_; }
    InventoryOperationHolders& holders() { return holders_; }
    BillingScaffoldPage* scaffold() const { return scaffold_; }
    InventoryCartPage* cartPanel() const { return cartPanel_; }
    const std::vector<ProductTile*>& productTiles() const { return productTiles_; }

    // A complete scanned code, from the keyboard scanner or the camera.
    void onScan(const QString& code);
    void handleProductTap(const zt_core::Product& product, std::optional<zt_core::CartItem> existCart = std::nullopt);
    void handleProceedTap();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildCategoryWidget();
    QWidget* buildSubCategoryWidget();
    QWidget* buildProductsWidget();
    QWidget* buildSummary();
    void loadProducts(std::optional<qint64> categoryId = std::nullopt, std::optional<qint64> subCategoryId = std::nullopt);
    void rebuildCategories();
    void refreshCategorySelection();
    void rebuildSubCategories();
    void refreshSubCategorySelection();
    void rebuildProducts();
    void refreshTileLabels();
    void onCartChanged();
    void refreshSummary();
    void onInteraction();
    void onBarcode();
    void onStockTransaction();
    void onRequestStock();
    void onPurchaseOrder();
    void lookUp(const QString& code);
    void addLine(const zt_core::Product& product, const inventory_operation::InventoryLineChoice& choice, bool replaceQty);
    bool inFront() const;
    void handleDeleteCart();
    QCoro::Task<void> handleOnScanTap();
    static QCoro::Task<void> navigateBatchVariantPage(QPointer<InventoryOperationPage> page, zt_core::Product product,
                                                      std::optional<std::vector<zt_core::BatchVariant>> preloaded);
    static QCoro::Task<void> navigateWeighScalePage(QPointer<InventoryOperationPage> page, zt_core::Product product,
                                                    std::optional<zt_core::CartItem> existCart);
    static QCoro::Task<void> chooseProduct(QPointer<InventoryOperationPage> page, std::vector<zt_core::Product> products);
    static QCoro::Task<std::vector<zt_core::Product>> searchSuggestions(QPointer<InventoryOperationPage> page,
                                                                        QString text);
    void addPageClosed();
    static QCoro::Task<QVariantList> suggestionRows(QPointer<InventoryOperationPage> page, QString text);
    static QCoro::Task<void> openSortPage(QPointer<InventoryOperationPage> page);
    static QCoro::Task<void> pushPage(QWidget* context, QWidget* page);
    static QCoro::Task<void> askClearCart(QPointer<InventoryOperationPage> page);
    static QCoro::Task<void> openCartPage(QPointer<InventoryOperationPage> page);
    static QCoro::Task<void> openResult(QPointer<InventoryOperationPage> page, zt_core::StatusScreenModel model);
    static QCoro::Task<void> openReview(QPointer<InventoryOperationPage> page);

    InventoryOperationMode mode_;
    InventoryOperationHolders holders_;
    zt_core::SingleSelectionCubit<zt_core::Category> categorySelection_;
    zt_core::SingleSelectionCubit<zt_core::SubCategory> subCategorySelection_;
    QString cartQtyDisplay_ = QStringLiteral("0 items");
    QString currency_;
    inventory_operation::InventoryScanGate scans_;
    BillingScaffoldPage* scaffold_ = nullptr;
    InventoryCartPage* cartPanel_ = nullptr;
    QVBoxLayout* categoryList_ = nullptr;
    QScrollArea* categoryScroll_ = nullptr;
    QWidget* chipContainer_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    QScrollArea* gridScroll_ = nullptr;
    QWidget* gridContainer_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLabel* gridMessage_ = nullptr;
    QWidget* summary_ = nullptr;
    QVBoxLayout* summaryRows_ = nullptr;
    std::vector<ProductTile*> productTiles_;
    std::map<qint64, QString> tileLabels_;
    int keyHandler_ = 0;
    bool progressShown_ = false;
    bool closing_ = false;
    bool firstShown_ = false;
    bool searchPrepared_ = false;
};

}  // namespace rodi
