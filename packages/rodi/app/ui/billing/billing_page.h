#pragma once

// The sale screen. It opens on the catalogue (categories, chips, a paged
// grid priced for the selected channel) and the cart; once its first frame
// is out it restores a held order and runs the start checks (mandatory
// sync, counter, day and shift). Its state is BillingPageState, which
// reaches the screen only through the host calls this page implements.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/utils/clock.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QScrollArea;
class QVBoxLayout;

namespace zt_core {
class AppShortcutsScope;
class BarcodeScanController;
class Debouncer;
}  // namespace zt_core

namespace rodi {

namespace cart {
class CartPage;
class DedoDodiCartPage;
struct DedoDodiCartHolders;
}  // namespace cart
class AddProductHandler;
class AfterRepaintCall;
class BillingCheckoutScreen;
class BillingPageState;
class BillingSalePorts;
class BillingScaffoldPage;
struct BillingScaffoldParams;
class CategoryTile;
class CategoryFilterChip;
class ProductTile;
class DedoDodiSocketOperationsBloc;

class BillingPage : public QWidget, public BillingPageHost {
    Q_OBJECT
public:
    // The scan-mode page when the entry rule asks for it (until that page
    // is built, a not-built page); else this page, pushed over `context`
    // (replacing it with `replace`). With a parameter the result is the
    // page's completion; without one it is pushed under "/billing" and the
    // result is empty at once.
    // `socketOperations` is the app-wide fine-dining holder the page tells
    // its changes to; none: the app scope's, found when the page is shown.
    static QCoro::Task<QVariant> navigate(QWidget* context, std::shared_ptr<const BillingParam> param = nullptr,
                                          bool replace = false, DedoDodiSocketOperationsBloc* socketOperations = nullptr);
    // The page with its state holders; the "/billing" route builds it.
    static BillingPage* withBlocProvider(std::shared_ptr<const BillingParam> param = nullptr,
                                         DedoDodiSocketOperationsBloc* socketOperations = nullptr);

    explicit BillingPage(std::shared_ptr<const BillingParam> param, QWidget* parent = nullptr);
    ~BillingPage() override;

    BillingPageState& pageState() const { return *state_; }
    const std::shared_ptr<const BillingParam>& param() const { return param_; }
    // The proceed action: the cart page, the payment page or a document's flow.
    void proceed() override;
    // The payment shortcut: the payment page for a cart with lines.
    void navigateToPayment() override;
    BillingCheckoutScreen& checkout() const { return *checkout_; }
    BillingScaffoldPage* scaffold() const { return scaffold_; }

    // Every tap of the grid, the search and a scan lands here; the add
    // decision and the page's add handler make the product cart lines.
    void handleProductTap(const zt_core::Product& product, cart::CartLinePtr existCart = nullptr);
    AddProductHandler& addProductHandler() const { return *addHandler_; }

    // ---- BillingPageHost ----
    bool stillShown() const override;
    bool isLargeWindow() const override;
    void showSnackBar(const QString& message, SnackKind kind = SnackKind::error) override;
    void showProgress(const QString& text) override;
    void hideProgress() override;
    void closePage() override;
    QCoro::Task<void> ensureMandatorySync() override;
    QCoro::Task<bool> ensureCounterSelectedAndResync() override;
    QCoro::Task<bool> ensureDayAndShiftOpened() override;
    void clearSearchText() override;
    void scrollCategoryIntoView(int index) override;
    void onProductInteraction() override;
    void tapProduct(const zt_core::Product& product) override;
    void addScannedProduct(const BarcodeAddition& addition) override;
    QCoro::Task<std::optional<zt_core::Product>> chooseScannedProduct(std::vector<zt_core::Product> products) override;
    void openBatchVariantPage(const zt_core::Product& product, std::vector<zt_core::BatchVariant> variants) override;
    QCoro::Task<bool> confirmChannelChange() override;
    void openOrderDetail(const QString& orderId) override;
    void openTransactions() override;
    void openHeldOrders() override;
    void openOngoingOrders() override;
    bool isCurrentRoute() const override;
    void popToTables() override;
    void closeTopRoute() override;
    void showPrintBillConfirmation(bool shouldPrint, std::function<void()> onConfirm) override;
    QCoro::Task<std::optional<QString>> pickVoidReason() override;
    void showPrinterError(const GenericPrintResponse& response, std::function<void()> reprint = {}) override;

    // ---- the action bar, the shortcuts and the cart options ----
    QCoro::Task<CartOptionAnswer> runCartOption(QString label) override;
    QCoro::Task<CartOptionAnswer> openMoreOptionCart() override;
    QCoro::Task<void> startProformaFlow() override;
    // The "More" sheet as the fine-dine cart asks for it (no proforma entry;
    // it runs the proforma itself): hand it to DedoDodiCartPage's inputs.
    QCoro::Task<CartOptionAnswer> openFineDineMoreOptions(bool includeSplitBill, bool includeVoid);
    QCoro::Task<bool> holdSale() override;
    QCoro::Task<bool> confirmClearCart() override;
    QCoro::Task<bool> showClearCartSuggestion(BillingMode mode, bool canHold) override;
    void focusSearch() override;
    void openAddCustomer() override;
    void closePriceDetailSheet() override;
    bool closeViewDetailSheet() override;
    void scheduleUpdateOrderSync() override;
    QCoro::Task<void> printSplitBills(QVariant jobs) override;
    void quickPay(QuickPayKind kind) override;
    void onUserLogout() override;
    void onMasterLogout() override;
    // The price detail sheet over the cart bar: opens it, or closes the open one.
    void togglePriceDetailSheet(QWidget* tapped);
    QWidget* priceDetailSheet() const { return priceSheet_; }
    // The search field's camera scan; a read code goes the way of a scan.
    QCoro::Task<void> handleOnScanTap();
    // The drawer over the page, with the page's guard and coupon release.
    void openDrawer();
    // The top bar's more button: the app's option drop-down.
    void handleMoreOptionTap();
    zt_core::AppShortcutsScope* shortcuts() const { return shortcuts_; }
    zt_core::Debouncer* searchDebouncer() const { return searchDebouncer_.get(); }

    // The clock of the pages' scan collectors (tests type on their own).
    static zt_core::MillisClock& scanClock();
    zt_core::BarcodeScanController* scanner() const { return scanner_; }
    // The embedded retail cart page (its quick pay serves the pay shortcuts);
    // none until the cart's first state, and none for a restaurant order.
    cart::CartPage* cartPanel() const { return cartPage_; }
    // The embedded cart of a restaurant order (a table, a take-away, quick-
    // service or home-delivery order); none until the cart's first state,
    // and none for every other page.
    cart::DedoDodiCartPage* fineDineCartPanel() const { return fineDinePage_; }
    // The page's holders as the fine-dine cart works on them, embedded or pushed.
    cart::DedoDodiCartHolders fineDineHolders();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the window's back: the page is left only where the back
    // rule allows; otherwise the key is held back and the cart stays.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The grid's visible width: its cells keep their shape as it changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCategoryColumn();
    QWidget* buildSubCategoryRow();
    QWidget* buildProductArea();
    QWidget* buildCartPanel();
    void ensureCartPage();
    // Loads what the first line will need (see CartPage::warmFirstLine).
    void warmFirstLine();
    void ensureFineDineCartPanel();
    // The cart bar: shown while the cart has items (a restaurant order's sent
    // ones count), with the priced total of a restaurant order.
    void refreshCartBar();
    // The product and category lists repaint only what a resize uncovers.
    void keepCatalogueOnResize();
    void rebuildCategories();
    void refreshCategorySelection();
    void rebuildSubCategories();
    void refreshSubCategorySelection();
    void rebuildProducts();
    // A cart change: each tile of the grid takes its product's new quantity
    // label in place; the grid itself stays as laid out.
    void refreshQuantityLabels();
    std::optional<QString> quantityLabelOf(qint64 productId) const;
    // The product's first cart line while its tile shows a quantity, else none.
    cart::CartLinePtr firstCartLineOf(qint64 productId) const;
    void refreshBrandBanner();
    void onCartChanged();
    void onCartQtyDisplayChanged();
    // The customer display's copy of the cart: once a turn, after the repaint
    // that the change asked for, from the cart (`priced` false) or its priced
    // view, whichever changed last.
    void scheduleDisplayPush(bool priced);
    void pushToDisplay();
    int gridColumns() const;
    // The height of a grid cell for the grid's width and its columns.
    int gridCellHeight(int columns) const;
    // A new width of the same columns: the tiles take the new height.
    void refitProductTiles();
    static QCoro::Task<QVariantList> searchSuggestions(QPointer<BillingPage> page, QString text);
    static QCoro::Task<void> openSortPage(QPointer<BillingPage> page);
    // The held orders' type of the page's mode: the document's code, "ORDER" for a sale.
    QString heldOrderType() const;

    // The cart options' part of the build and of the page's wiring.
    void wireCartOptions(BillingScaffoldParams& params);
    void installCartOptions();
    void refreshCartOptions();

    std::shared_ptr<const BillingParam> param_;
    std::unique_ptr<BillingPageState> state_;
    // What the hold and the discount guards reach through the page.
    std::unique_ptr<BillingSalePorts> salePorts_;
    std::unique_ptr<AddProductHandler> addHandler_;
    std::unique_ptr<BillingCheckoutScreen> checkout_;
    BillingScaffoldPage* scaffold_ = nullptr;
    bool closing_ = false;
    bool firstFrameDone_ = false;
    // The display's push, once a turn after the repaint (a scan's line is on
    // screen before every line is copied for the display).
    AfterRepaintCall* displayPush_ = nullptr;
    bool displayFromPriced_ = false;
    int laidOutColumns_ = 0;
    bool rangeJustChanged_ = false;

    QVBoxLayout* categoryList_ = nullptr;
    QScrollArea* categoryScroll_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    QWidget* chipContainer_ = nullptr;
    QWidget* brandBanner_ = nullptr;
    QLabel* brandBannerText_ = nullptr;
    QScrollArea* gridScroll_ = nullptr;
    QWidget* gridContainer_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLabel* gridMessage_ = nullptr;
    cart::CartPage* cartPage_ = nullptr;
    cart::DedoDodiCartPage* fineDinePage_ = nullptr;
    QVBoxLayout* cartColumn_ = nullptr;
    QLabel* cartSummary_ = nullptr;
    double cartAmount_ = 0;
    std::map<qint64, QString> quantityLabels_;
    // The product tiles of the grid as last laid out.
    std::vector<ProductTile*> productTiles_;
    zt_core::BarcodeScanController* scanner_ = nullptr;
    zt_core::AppShortcutsScope* shortcuts_ = nullptr;
    std::unique_ptr<zt_core::Debouncer> searchDebouncer_;
    QPointer<QWidget> priceSheet_;
};

}  // namespace rodi
