#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/billing_param.h"
#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "rodi/domain/billing/scan_mode/scan_mode_scan_flow.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_core/models/restaurant/item_summary.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_payment/domain/payment_result.h"

class QLineEdit;

namespace zt_core {
class AppShortcutsScope;
}

namespace rodi {

class AddProductHandler;
class DedoDodiSocketOperationsBloc;
class ScanModeCartTable;
class ScanModeFooter;
class ScannerStatusPill;

// How a settled scan-mode sale is paid and what follows its saving. The
// payment hand-over of the billing checkout is to take `pay`'s place; by
// default the payment page is opened as it stands.
struct ScanModeCheckout {
    std::function<QCoro::Task<std::optional<zt_payment::ZTPaymentSuccess>>(
        QWidget* context, zt_core::PaymentRequest request, std::vector<zt_core::ItemSummary> items)>
        pay;
    // Prints the saved sale's receipt; empty prints nothing.
    std::function<QCoro::Task<void>(QWidget* context, CreateOrderResult saved)> printReceipt;
    // Shows the saved sale; `reprint` prints the receipt again.
    std::function<void(QWidget* context, const CreateOrderResult& saved, std::function<void()> reprint)> showSuccess;

    static ScanModeCheckout& shared();
};

// The barcode-first sale screen of large windows: search and scanner status
// on top, the cart as a table, the totals and settle at the bottom.
class ScanModeBillingPage : public QWidget {
    Q_OBJECT
public:
    static ScanModeBillingPage* withBlocProvider(DedoDodiSocketOperationsBloc* socket,
                                                 std::shared_ptr<const BillingParam> param);
    explicit ScanModeBillingPage(std::shared_ptr<const BillingParam> param, BillingCatalogueSources sources = {},
                                 QWidget* parent = nullptr);
    ~ScanModeBillingPage() override;

    // The keyboard scanner's clock; tests put a manual one in its place.
    static zt_core::MillisClock& scanClock();

    BillingStateHolders& holders() { return holders_; }
    QLineEdit* searchField() const { return search_; }
    int scanCount() const { return scanCount_; }
    const QString& cartFilter() const { return cartFilter_; }
    // The cart's new lines the table shows.
    std::vector<std::shared_ptr<zt_core::CartItem>> shownLines() const;

    QCoro::Task<void> handleScannedBarcode(QString code);
    void setCartFilter(const QString& filter);
    QCoro::Task<void> onIncrement(int row);
    void onDecrement(int row);
    void onDelete(int row);
    QCoro::Task<void> onPriceEdit(int row);
    QCoro::Task<void> handleSettleTap();
    void handleClearTap();
    void dispatchShortcut(const QString& id);

signals:
    // A sale was saved (after the payment page) and its receipt sent.
    void saleSaved();

private:
    void start();
    void onCartChanged();
    void onPricedChanged();
    void onOrderSaverChanged();
    QCoro::Task<void> applyScanOutcome(ScanOutcome outcome);
    // The cart's index of the shown row; -1 when there is none.
    int cartIndexOf(int row) const;
    std::optional<qint64> selectedChannelId();

    std::shared_ptr<const BillingParam> param_;
    BillingStateHolders holders_;
    std::unique_ptr<AddProductHandler> handler_;
    std::unique_ptr<ScanModeScanFlow> scanFlow_;
    zt_core::BarcodeScanController* scanner_ = nullptr;
    zt_core::AppShortcutsScope* shortcuts_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLineEdit* filter_ = nullptr;
    ScannerStatusPill* pill_ = nullptr;
    ScanModeCartTable* table_ = nullptr;
    ScanModeFooter* footer_ = nullptr;
    QString cartFilter_;
    int scanCount_ = 0;
    std::optional<CreateOrderResult> lastSale_;
    bool closing_ = false;
};

}  // namespace rodi
