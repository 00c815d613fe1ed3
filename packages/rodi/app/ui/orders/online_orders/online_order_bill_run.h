#pragma once

// An online order turned into a paid sale of the till: its lines (a line
// refused whole is not billed; with item-group allocation, the batches the
// cashier picks), its discounts and charges priced by the cart calculation,
// its customer and payments, saved through the one order-creation path. One
// run per page at a time, from the tap until the save answers; before
// saving, the order is fetched again and the run stops when its status moved
// on (another terminal billed or changed it). The pickers, alerts and
// messages belong to the page and come through the host.

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/add_flow/add_page_models.h"
#include "rodi/domain/models/online_order_ui_model.h"

namespace rodi {

namespace cart {
class CalculateCartCubit;
class SelectedCustomerCubit;
}  // namespace cart
class CreateOrderCubit;

struct OnlineOrderBillHost {
    // The page is still shown: a run stops at its next check when not.
    std::function<bool()> shown;
    // The batch picker; none when it was closed without a result.
    std::function<QCoro::Task<std::optional<BatchVariantSelection>>(BatchVariantParam)> pickBatches;
    // "Low Stock Alert" with the names.
    std::function<QCoro::Task<void>(QStringList names)> lowStockAlert;
    // False (after the page's alert) when offline.
    std::function<QCoro::Task<bool>()> ensureOnline;
    std::function<void(const QString& message)> snack;
    // The list and the order's detail again.
    std::function<void(const QString& proformaInvoiceId)> reload;
};

class OnlineOrderBillRun : public QObject {
    Q_OBJECT
public:
    OnlineOrderBillRun(OnlineOrderBillHost host, cart::CalculateCartCubit* calculateCart,
                       cart::SelectedCustomerCubit* selectedCustomer, CreateOrderCubit* createOrder,
                       QObject* parent = nullptr);

    bool busy() const { return busy_; }
    // Starts billing the order as shown (its status is the one its buttons
    // were drawn for); false, and nothing done, while a run is under way.
    bool start(OnlineOrderUiModel order);
    // A sale of the order waits on this till for the outbox: the order is
    // billed and cannot be billed again here. The outbox is the record (it
    // outlives the page and a restart); this is what was last read of it.
    bool saleKept(const QString& proformaInvoiceId) const { return kept_.contains(proformaInvoiceId); }
    // Reads the outbox again for a kept sale of the order; saleKeptChanged
    // when the answer differs from what saleKept said.
    void checkSaleKept(const QString& proformaInvoiceId);
    // The failure dialog of the run's sale went: the sale was withdrawn (the
    // order billable again) or kept; the run ends and the pane reloads.
    void failureSettled(const QString& proformaInvoiceId, bool kept);

signals:
    void busyChanged(bool busy);
    void saleKeptChanged(const QString& proformaInvoiceId, bool kept);

private:
    QCoro::Task<void> run(OnlineOrderUiModel order);
    // Whether the outbox holds an unsent sale of the order, remembered.
    QCoro::Task<bool> readSaleKept(QString proformaInvoiceId);
    // The cart's lines and, for each, the position of its order line.
    struct CartLines {
        std::vector<zt_core::CartItem> items;
        std::vector<std::size_t> lineOf;
    };
    QCoro::Task<std::optional<CartLines>> cartItemsWithBatchAllocation(std::vector<OnlineOrderItemUi> lines);
    void setBusy(bool busy);
    void onCreateOrderState();
    bool shown() const { return host_.shown && host_.shown(); }

    OnlineOrderBillHost host_;
    QPointer<cart::CalculateCartCubit> calculateCart_;
    QPointer<cart::SelectedCustomerCubit> selectedCustomer_;
    QPointer<CreateOrderCubit> createOrder_;
    bool busy_ = false;
    // The order whose sale was handed to the order creation; its answer ends
    // the run, or, for a sale kept in the outbox, its failure dialog does.
    std::optional<QString> saving_;
    QSet<QString> kept_;
};

}  // namespace rodi
