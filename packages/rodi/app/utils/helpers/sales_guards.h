#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_sync/download/sync_runners.h"

class QLabel;

namespace rodi {

// The guards the home and billing screens run before the cashier works.
// Their decisions live in the domain tier; these show the dialogs and snacks.

// When the store manages counters, billing needs a selected counter: with
// none stored the cashier picks one of the eligible counters, and the
// counter's data is wiped and downloaded again under "Setting up your
// counter". True when a counter is selected (or counters are not managed).
// A failed download clears the chosen counter, so the next visit asks again
// instead of selling from emptied tables, and is thrown on after its text
// was shown.
struct CounterManagementFlow {
    static QCoro::Task<bool> ensureCounterSelectedAndResync(QWidget* context);
};

// The progress of the counter's download.
class CounterSyncProgressDialog : public QWidget {
    Q_OBJECT
public:
    explicit CounterSyncProgressDialog(QWidget* parent = nullptr);
    // The same ring under another heading (the counter list's own sync).
    CounterSyncProgressDialog(const QString& title, const QString& line, QWidget* parent = nullptr);
    // Redraws only when the record differs from the one shown.
    void show(const zt_sync::SyncInformation& information);
    int percent() const { return percent_; }
    QString stepText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<zt_sync::SyncInformation> shown_;
    int percent_ = 0;
    QWidget* ring_ = nullptr;
    QLabel* step_ = nullptr;
    QLabel* message_ = nullptr;
};

// When the store demands a sync at the start of each day, the first visit of
// the day to the home or billing screen asks for it ("Mandatory Sync") and
// opens the sync page; only a completed sync stores the day, so leaving
// the page without one asks again on the next visit. One at a time.
struct MandatorySyncGuard {
    static QCoro::Task<void> ensureForDateChange(QWidget* context);
    static bool isRunning();
};

// The stock limits of a sale, with the snack "Quantity exceeds available
// inventory." when a quantity is refused. `mode` none: the billing mode is
// unknown, and the limits apply.
struct BillingInventoryLimitHelper {
    static bool ensureProductQty(QWidget* context, std::optional<BillingMode> mode,
                                 const std::vector<zt_core::CartItem>& cart, const zt_core::CartItem* changed,
                                 const zt_core::Product& product, double requested,
                                 const std::optional<zt_core::MeasurementUnit>& measurementUnit = std::nullopt);
    static bool ensureBatchVariantQty(QWidget* context, std::optional<BillingMode> mode,
                                      const zt_core::BatchVariant& variant, const std::vector<zt_core::CartItem>& cart,
                                      const zt_core::CartItem* changed, const zt_core::Product& product,
                                      double requested);
    // The new quantity of the cart's line at `lineIndex` (the line itself
    // is left out of what the others use): the product is loaded (its
    // failure shown); a custom item is never limited.
    static QCoro::Task<bool> ensureCartItemQty(QWidget* context, std::optional<BillingMode> mode,
                                               std::vector<zt_core::CartItem> cart, std::size_t lineIndex,
                                               double newQuantity);
};

}  // namespace rodi
