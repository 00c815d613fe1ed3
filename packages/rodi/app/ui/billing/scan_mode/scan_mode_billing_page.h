#pragma once

// The barcode-first sale screen of large windows: search, camera scan, the
// custom item and the scanner status on top, the customer and the discount,
// loyalty and charge chips below it, the cart as a table, the totals and the
// footer's actions at the bottom. It sells over the billing page's own state
// (BillingPageState, without the catalogue grid) and its checkout: the one
// payment hand-over, the order saver's results, the receipt printed at once
// and again from the success page, the proforma with its "Retry".

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "rodi/domain/billing/scan_mode/scan_mode_scan_flow.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/scanner/barcode_scan_controller.h"

class QLineEdit;
class QPushButton;
class QHBoxLayout;

namespace zt_core {
class AppShortcutsScope;
class Debouncer;
}  // namespace zt_core

namespace zt_widgets {
class SearchField;
}

namespace rodi {

namespace cart {
struct CalculateCartState;
}

class AddProductHandler;
class AfterRepaintCall;
class BillingCheckoutScreen;
class BillingSalePorts;
class BillingPageState;
class BillingSearchResult;
class DedoDodiSocketOperationsBloc;
class ScanModeCartSearch;
class ScanModeCartTable;
class ScanModeFooter;
class ScannerStatusPill;

class ScanModeBillingPage : public QWidget, public BillingPageHost {
    Q_OBJECT
public:
    static ScanModeBillingPage* withBlocProvider(DedoDodiSocketOperationsBloc* socket,
                                                 std::shared_ptr<const BillingParam> param);
    explicit ScanModeBillingPage(std::shared_ptr<const BillingParam> param, BillingCatalogueSources sources = {},
                                 QWidget* parent = nullptr);
    ~ScanModeBillingPage() override;

    // The keyboard scanner's clock; tests put a manual one in its place.
    static zt_core::MillisClock& scanClock();

    // Where the cart reaches the customer display: every cart state, and
    // every priced view (no total while it could not price the cart). The
    // customer display service's own pushes by default; empty pushes show
    // nothing.
    struct CustomerDisplayPushes {
        std::function<void(const cart::CartState& state)> cart;
        std::function<void(const cart::CartState& state, const cart::CalculateCartState& priced)> calculated;
    };
    static CustomerDisplayPushes& customerDisplay();
    // Where the held-order helper finds this page's cart, priced view,
    // customer and order saver (the billing page's sale ports); called once
    // per page. Empty: the page's own holders, as on the billing page.
    static std::function<void(QWidget* page, BillingStateHolders& holders)>& salePortsHook();
    // The add-customer page: the saved customer, none when closed. Empty:
    // the cart pages' hook, else a page that says it is not available yet.
    static std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(QWidget*, zt_core::AddCustomerParam)>&
    addCustomerHook();

    BillingPageState& pageState() const { return *state_; }
    BillingStateHolders& holders();
    BillingCheckoutScreen& checkout() const { return *checkout_; }
    zt_widgets::SearchField* searchBar() const { return searchBar_; }
    QLineEdit* searchField() const;
    QWidget* customerField() const { return customerField_; }
    ScanModeCartSearch* cartSearch() const { return cartSearch_; }
    int scanCount() const { return scanCount_; }
    const QString& cartFilter() const { return cartFilter_; }
    // The cart's new lines the table shows.
    std::vector<std::shared_ptr<zt_core::CartItem>> shownLines() const;

    QCoro::Task<void> handleScannedBarcode(QString code,
                                           zt_database::BarcodeMatch match = zt_database::BarcodeMatch::exactOnly);
    void setCartFilter(const QString& filter);
    QCoro::Task<void> onIncrement(int row);
    void onDecrement(int row);
    void onDelete(int row);
    QCoro::Task<void> onPriceEdit(int row);
    void onRowTap(int row);

    // The product search: none for blank text, else the products found
    // priced for the sale's channel and customer.
    QCoro::Task<std::vector<zt_core::Product>> searchProducts(QString text);
    void handleSearchResultSelection(const BillingSearchResult& result);
    // The search field's camera scan; a read code goes the way of a scan.
    QCoro::Task<void> handleOnScanTap();
    QCoro::Task<void> handleCustomItemTap();

    QCoro::Task<void> handleSettleTap();
    QCoro::Task<void> handleHoldTap();
    QCoro::Task<void> handleMoreTap();
    QCoro::Task<void> handleProformaTap();
    void handleClearTap();
    // The price breakdown of the priced cart over the page.
    void handleExpandTap();
    QCoro::Task<void> handleDiscountTap();
    QCoro::Task<void> handleLoyaltyTap();
    QCoro::Task<void> handleChargesTap();
    void handleCartOptionResult(ScanModeCartOption tapped, const CartOptionAnswer& answer);
    // The customer field's choice, its clear and its add entry.
    void pickCustomer(qint64 customerId);
    void clearCustomer();
    QCoro::Task<void> openAddCustomerPage(std::optional<zt_core::AddCustomerParam> param);
    void dispatchShortcut(const QString& id);

    // ---- BillingPageHost ----
    bool stillShown() const override { return !closing_; }
    bool isLargeWindow() const override;
    void showSnackBar(const QString& message, SnackKind kind = SnackKind::error) override;
    void showProgress(const QString& text) override;
    void hideProgress() override;
    void closePage() override;
    QCoro::Task<void> ensureMandatorySync() override { co_return; }
    QCoro::Task<bool> ensureCounterSelectedAndResync() override;
    QCoro::Task<bool> ensureDayAndShiftOpened() override;
    void clearSearchText() override;
    void scrollCategoryIntoView(int) override {}
    QCoro::Task<CartOptionAnswer> runCartOption(QString label) override;
    QCoro::Task<bool> holdSale() override;
    QCoro::Task<bool> confirmClearCart() override;
    void focusSearch() override;
    void openAddCustomer() override;

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // A sale was saved after its payment (its receipt is on its way).
    void saleSaved();

private:
    QCoro::Task<void> start();
    void onCartChanged();
    void onPricedChanged();
    void onOrderSaverChanged();
    void onCustomerLoaded();
    void rebuildCustomerField();
    QCoro::Task<void> applyScanOutcome(ScanOutcome outcome);
    QCoro::Task<void> runChip(ScanModeCartOption tapped, QString label);
    // The cart's index of the shown row; -1 when there is none.
    int cartIndexOf(int row) const;

    std::shared_ptr<const BillingParam> param_;
    std::unique_ptr<BillingPageState> state_;
    std::unique_ptr<BillingCheckoutScreen> checkout_;
    std::unique_ptr<BillingSalePorts> salePorts_;
    std::unique_ptr<AddProductHandler> handler_;
    std::unique_ptr<ScanModeScanFlow> scanFlow_;
    std::unique_ptr<zt_core::Debouncer> searchDebouncer_;
    zt_core::BarcodeScanController* scanner_ = nullptr;
    zt_core::AppShortcutsScope* shortcuts_ = nullptr;
    zt_widgets::SearchField* searchBar_ = nullptr;
    ScanModeCartSearch* cartSearch_ = nullptr;
    QHBoxLayout* chips_ = nullptr;
    QWidget* customerField_ = nullptr;
    ScannerStatusPill* pill_ = nullptr;
    ScanModeCartTable* table_ = nullptr;
    ScanModeFooter* footer_ = nullptr;
    QPointer<QWidget> priceSheet_;
    QString cartFilter_;
    int scanCount_ = 0;
    // The customer the cashier picked in the field, until its detail is read.
    std::optional<qint64> pendingCustomerId_;
    bool closing_ = false;
    bool started_ = false;
    // The customer display's push, once a turn after the repaint: the cart
    // of whichever of the cart and its priced view changed last.
    void scheduleDisplayPush(bool priced);
    AfterRepaintCall* displayPush_ = nullptr;
    bool displayFromPriced_ = false;
};

}  // namespace rodi
